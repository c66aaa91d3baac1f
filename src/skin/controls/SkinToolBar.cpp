// The tool bar's properties, what it hands down to its buttons, and the
// centring of its children.
#include "skin/controls/SkinToolBar.h"

#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/data/SkinButtonEntries.h"

namespace tovrel {

TskSkinToolBar::TskSkinToolBar(TComponent* AOwner) : TskSkinPanel(AOwner)
{
    // The default entry is "toolpanel"; the bar starts 25 high with no border and no forced
    // background.
    SetHeight(25);
    SetDefaultHeight(0);
    SetSkinDataName("toolpanel");
    SetBorderStyle(TskSkinBorderStyle::bvNone);
    FForceBackground = false;
}

TskSkinToolBar::~TskSkinToolBar()
{
    // The scroll timer is killed while the window handle can still exist.
    StopScrollTimer();
}

template <class F> void TskSkinToolBar::ForEachSpeedButton(F&& f)
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* button = dynamic_cast<TskSkinSpeedButton*>(Controls(i)))
            f(*button);
}

void TskSkinToolBar::SetCanScroll(bool Value)
{
    // Stored in any case. Turning scrolling on measures the content; turning it off hides the
    // buttons, which also stops the timer and clears their state.
    canScroll_ = Value;
    if (Value)
        UpdateScrollState();
    else
        SetScrollButtonsVisible(false);
}

void TskSkinToolBar::SetScrollOffset(int Value)
{
    if (Value >= 0)
        FScrollOffset = Value;
}

void TskSkinToolBar::SetScrollTimerInterval(int Value)
{
    if (Value > 0)
        scrollTimerInterval_ = Value;
}

void TskSkinToolBar::SetShowCaptions(bool Value)
{
    if (showCaptions_ == Value)
        return;
    showCaptions_ = Value;
    // Buttons follow the setting only with AutoShowHideCaptions. The bar's width changes only when
    // both widths are non-zero.
    if (AutoShowHideCaptions)
        ForEachSpeedButton([Value](TskSkinSpeedButton& b) { b.SetShowCaption(Value); });
    if (WidthWithCaptions != 0 && WidthWithoutCaptions != 0)
        SetWidth(Value ? WidthWithCaptions : WidthWithoutCaptions);
}

void TskSkinToolBar::SetFlat(bool Value)
{
    flat_ = Value;
    ForEachSpeedButton([Value](TskSkinSpeedButton& b) { b.SetFlat(Value); });
}

void TskSkinToolBar::SetImages(TCustomImageList* Value)
{
    FImages = Value;
    // The list is not handed to the buttons; they are only repainted.
    ForEachSpeedButton([](TskSkinSpeedButton& b) { b.Repaint(); });
}

void TskSkinToolBar::SetSkinData(TskSkinData* Value)
{
    // Other children get nothing except skinned bevels.
    TskSkinPanel::SetSkinData(Value);
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* button = dynamic_cast<TskSkinSpeedButton*>(Controls(i)))
            button->SetSkinData(Value);
        else if (auto* bevel = dynamic_cast<TskSkinBevel*>(Controls(i)))
            bevel->SetSkinData(Value);
    }
}

void TskSkinToolBar::GetSkinData()
{
    TskSkinPanel::GetSkinData();
    // Reset on every call. It stays null when the panel has no entry (FIndex -1) or the skin has
    // no "resizebutton" button control, and DrawScrollButton then draws plain faces.
    ButtonData = nullptr;
    if (FIndex == -1)
        return;
    const int index = FindSkinEntry(SkinData(), "resizebutton");
    if (index != -1)
        ButtonData = dynamic_cast<const TskDataSkinButtonControl*>(SkinData()->CtrlList[std::size_t(index)].get());
}

void TskSkinToolBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The old width lets the growth be measured after the base class has resized.
    const int oldWidth = Width();
    TskSkinPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (AdjustControls)
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* child = Controls(i);
            // Re-applying each child's own bounds runs that child's SetBounds against the new bar
            // size.
            child->SetBounds(child->Left(), child->Top(), child->Width(), child->Height());
        }
    if (canScroll_) {
        // Growth only: a width going from 200 to 260 gives 60, while shrinking or a first sizing
        // from 0 gives 0. UpdateScrollState uses the value and clears it.
        FHSizeOffset = oldWidth != 0 && Width() > oldWidth ? Width() - oldWidth : 0;
        UpdateScrollState();
    }
    // A scrolling bar centres its plain children after every resize, also
    // when it does not adjust them otherwise.
    if (AdjustControls || canScroll_)
        CenterControls();
}

int ToolBarCentredTop(const TControl& control, int top, int height)
{
    // Anything that is not on an adjusting tool bar keeps the top it was given.
    auto* bar = dynamic_cast<TskSkinToolBar*>(control.Parent());
    if (bar == nullptr || !bar->AdjustControls)
        return top;
    const TRect client = bar->GetSkinClientRect();
    // A client area with top 2 and height 21 and a control 16 high give 10 + 2 - 8 = 4.
    return client.Height() / 2 + client.Top - height / 2;
}

void TskSkinToolBar::CenterControls()
{
    const TRect r = GetSkinClientRect();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        // Skinned controls centre themselves when they are bounded.
        if (dynamic_cast<TskSkinControl*>(child) || dynamic_cast<TskGraphicSkinControl*>(child) ||
            child->Align() != alNone)
            continue;
        child->SetTop(r.Top + r.Height() / 2 - child->Height() / 2);
    }
}

void TskSkinToolBar::AdjustClientRect(TRect& Rect) const
{
    // Only visible scroll buttons change the base class's rectangle.
    TskSkinPanel::AdjustClientRect(Rect);
    if (!ScrollButtonsVisible())
        return;
    const int clientWidth = ClientRect().Width(), clientHeight = ClientRect().Height();
    // The client area shifted left by SPosition and at least as wide as the content, so children
    // keep their unscrolled layout. SPosition 30 with SMax 400 and a client width of 176 give -30
    // to 370.
    TRect scrolled{-SPosition, 0, -SPosition + std::max(SMax, clientWidth), clientHeight};
    // Without a skin entry there is a 1-pixel margin above and below. With a border or a resize
    // mode other than 1, the skin's new client rectangle sets the top and bottom; otherwise the
    // full height is kept.
    if (FIndex == -1) {
        scrolled.Top = 1;
        scrolled.Bottom = clientHeight - 1;
    } else if (BorderStyle() != TskSkinBorderStyle::bvNone || G.ResizeMode != 1) {
        scrolled.Top = G.NewClRect.Top;
        scrolled.Bottom = G.NewClRect.Bottom;
    }
    Rect = scrolled;
}

void TskSkinToolBar::CreateControlSkinImage(TBitmap& B)
{
    // The plain panel image is used unless the buttons are shown and the skin is a resize-mode-2
    // picture.
    if (!ScrollButtonsVisible() || G.ResizeMode != 2 || G.Picture == nullptr) {
        TskSkinPanel::CreateControlSkinImage(B);
        return;
    }
    // No end caps while the content is scrolled: only the middle of the strip.
    CreateHSkinImage3(G.LTPt.X, G.SkinRect.Width() - G.RTPt.X, B, *G.Picture, G.SkinRect, Width(),
                      G.Stretch.StretchEffect);
}

} // namespace tovrel
