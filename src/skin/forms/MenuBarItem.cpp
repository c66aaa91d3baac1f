/*
 * Builds the skinned main menu bar's objects and items from the skin's entries and drives their
 * look and behaviour. Mouse events set Active, FMouseIn and FDown; ReDraw then either draws at
 * once through the bar or starts a bar timer, and DoMorphing and AnimationStep move the blend or
 * frame one step and draw it. Items place themselves after the preceding items on every draw and
 * hide when they overflow the bar. Pressing an item with sub-items pops up the form's skin menu;
 * any other item dispatches its command.
 */
#include "skin/forms/MenuBarItem.h"

#include "platform/gdi/Text.h"
#include "platform/vcl/GraphicsObjects.h"
#include "skin/controls/SkinHoverMorph.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/draw/TextHelpers.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/menus/SkinMenu.h"

#include <algorithm>

namespace tovrel {

namespace {

// The built-in look of pressable elements.
constexpr TColor kDownFill = TColor(0xB59385), kHotFill = TColor(0xD2BDB6), kHotFrame = TColor(0x800000);

// Null without a bar or entry, so such objects have no picture and SkinDraw skips them.
TBitmap* EntryPicture(const TskSkinMainMenuBar* bar, const TskDataSkinObject* data)
{
    TskSkinData* skin = bar ? bar->SkinData() : nullptr;
    return skin && data ? skin->ActivePicture(data->ActivePictureIndex) : nullptr;
}

} // namespace

TskMenuBarObject::TskMenuBarObject(TskSkinMainMenuBar* parent, const TskDataSkinObject* data) : Parent(parent)
{
    if (!data)
        return;
    IDName = data->IDName;
    SkinRect = data->SkinRect;
    ActiveSkinRect = data->ActiveSkinRect;
    // Morphing needs an active rectangle to blend towards.
    Morphing = data->Morphing && !IsNullRect(ActiveSkinRect);
    MorphKind = data->MorphKind;
    // baseDownRect_ keeps the entry's own active rectangle, since the item constructor later gives
    // DownRect its own fallback chain.
    DownRect = baseDownRect_ = data->ActiveSkinRect;
    ObjectRect = data->SkinRect;
    Picture = EntryPicture(parent, data);
}

void TskMenuBarObject::ReDraw()
{
    // With morphing on, the bar's morph timer takes over the drawing; otherwise the object is
    // drawn once in its new state.
    if (EnableMorphing())
        Parent->StartMorphTimer();
    else
        Parent->DrawObject(*this);
}

void TskMenuBarObject::MouseEnter()
{
    FMouseIn = Active = true;
    ReDraw();
}

void TskMenuBarObject::MouseLeave()
{
    FMouseIn = Active = false;
    ReDraw();
}

bool TskMenuBarObject::EnableMorphing() const
{
    return Morphing && Parent->SkinEffectsOn();
}

bool TskMenuBarObject::CanMorphing() const
{
    // True while FMorphKf still has room toward its target, 1 when active and 0 when not, and
    // never while pressed unless the entry gave no active rectangle.
    return (!FDown || IsNullRect(baseDownRect_)) && ((Active && FMorphKf < 1) || (!Active && FMorphKf > 0));
}

void TskMenuBarObject::DoMorphing()
{
    FMorphKf = std::clamp(FMorphKf + (Active ? kMorphStep : -kMorphStep), 0.0, 1.0);
    Draw(Parent->BarCanvas());
}

TskSkinMainMenuBarItem::TskSkinMainMenuBarItem(TskSkinMainMenuBar* parent, const TskDataSkinMainMenuItem* data)
    : TskMenuBarObject(parent, data), FSkinSupport(data != nullptr)
{
    if (!data)
        return;
    // The pressed image falls back from the entry's DownRect to the active rectangle, then to the
    // normal one.
    DownRect = !IsNullRect(data->DownRect) ? data->DownRect : !IsNullRect(ActiveSkinRect) ? ActiveSkinRect : SkinRect;
    TextRct = data->TextRct;
    LO = data->ItemLO;
    RO = data->ItemRO;
    StretchEffect = data->StretchEffect;
    FontName = data->FontName;
    FontHeight = data->FontHeight;
    FontStyle = data->FontStyle;
    FontColor = data->FontColor;
    ActiveFontColor = data->ActiveFontColor;
    DownFontColor = data->DownFontColor;
    UnEnabledFontColor = data->UnEnabledFontColor;
    AnimateSkinRect = data->AnimateSkinRect;
    FrameCount = data->FrameCount;
    AnimateInterval = data->AnimateInterval;
    InActiveAnimation = data->InActiveAnimation;
}

bool TskSkinMainMenuBarItem::HasSubItems() const
{
    return MenuItem && MenuItem->Count() > 0;
}

bool TskSkinMainMenuBarItem::EnableAnimation() const
{
    // A strip without frames has no frame size: no animation.
    return FSkinSupport && !IsNullRect(AnimateSkinRect) && FrameCount > 0 && Parent->SkinEffectsOn();
}

void TskSkinMainMenuBarItem::ReDraw()
{
    if (EnableAnimation())
        Parent->StartAnimateTimer(AnimateInterval);
    else
        TskMenuBarObject::ReDraw();
}

bool TskSkinMainMenuBarItem::AnimationStep()
{
    // Active counts up to FrameCount + 1, one past the last frame, where SkinDraw shows the steady
    // active image; inactive counts down to 0. False means there is nothing left to step.
    if (Active && CurrentFrame <= FrameCount)
        ++CurrentFrame;
    else if (!Active && CurrentFrame > 0)
        --CurrentFrame;
    else
        return false;
    Draw(Parent->BarCanvas());
    return true;
}

TRect TskSkinMainMenuBarItem::FrameRect(int k) const
{
    const TRect& a = AnimateSkinRect;
    // Frames are stacked when the strip is taller than the item, otherwise side by side, numbered
    // from 1: a strip 80 high for a 20-high item with FrameCount 4 gives frame 2 the rows Top + 20
    // to Top + 40.
    if (a.Height() > SkinRect.Height()) {
        const int fh = a.Height() / FrameCount;
        return Rect(a.Left, a.Top + (k - 1) * fh, a.Right, a.Top + k * fh);
    }
    const int fw = a.Width() / FrameCount;
    return Rect(a.Left + (k - 1) * fw, a.Top, a.Left + k * fw, a.Bottom);
}

void TskSkinMainMenuBarItem::ResetAnimation()
{
    // When the animation does not run on leaving, the item returns to frame 0 at once.
    if (EnableAnimation() && !InActiveAnimation) {
        CurrentFrame = 0;
        Parent->DrawObject(*this);
    }
}

// ---- reactions ----

void TskSkinMainMenuBarItem::MouseEnter()
{
    TskSkinMainMenuBarItem* down = nullptr;
    TskSkinMainMenuBarItem* active = nullptr;
    // Finds the first other item that is pressed and the first that is lit.
    for (int i = 0; i < Parent->ItemCount(); ++i) {
        TskSkinMainMenuBarItem* other = Parent->Item(i);
        if (!other || other == this)
            continue;
        if (!down && other->FDown)
            down = other;
        if (!active && other->Active)
            active = other;
    }
    if (down) {
        // Moving along the bar with a menu open opens the neighbour's menu.
        down->SetItemDown(false);
        Active = FMouseIn = true;
        // A blend of 1 shows the new item fully hot at once rather than fading in.
        if (EnableMorphing())
            FMorphKf = 1;
        SetItemDown(true);
        return;
    }
    // The item lit before loses its highlight through its own MouseLeave before this one lights.
    if (active)
        active->MouseLeave();
    FMouseIn = Active = true;
    ReDraw();
    if (Parent->OnItemMouseEnter)
        Parent->OnItemMouseEnter(MenuItem);
    if (MenuItem && Parent->Hint != MenuItem->Hint)
        Parent->Hint = MenuItem->Hint;
}

void TskSkinMainMenuBarItem::MouseLeave()
{
    Active = FMouseIn = false;
    ResetAnimation();
    // A pressed item left by the pointer drops straight to the unlit blend.
    if (EnableMorphing() && FDown)
        FMorphKf = 0;
    ReDraw();
    if (Parent->OnItemMouseLeave)
        Parent->OnItemMouseLeave(MenuItem);
}

void TskSkinMainMenuBarItem::MouseDown(int /*X*/, int /*Y*/, TMouseButton Button)
{
    TskSkinForm* form = Parent->SkinForm();
    // Only the left button on an enabled item bound to a menu item of a skinned form reacts.
    if (!Enabled || !form || Button != mbLeft || !MenuItem)
        return;
    if (HasSubItems()) {
        Parent->MenuActive = true;
        SetItemDown(true);
        return;
    }
    // An item without sub-items runs its command on the press.
    if (form->InMainMenu())
        form->EndMainMenu();
    // Menu state is cleared and the item redrawn before its command is dispatched.
    form->SetInMenu(false);
    if (EnableMorphing())
        ReDraw();
    else
        Parent->DrawObject(*this);
    if (TMenu* menu = MenuItem->GetParentMenu())
        menu->DispatchCommand(MenuItem->Command());
}

void TskSkinMainMenuBarItem::SetItemDown(bool Value)
{
    FDown = Value;
    if (Value) {
        FMorphKf = 1;
        Parent->DrawObject(*this);
        TskSkinForm* form = Parent->SkinForm();
        // OnMainMenuEnter fires only when the form is not yet in main-menu mode, so it does not
        // fire again while the form stays in it; PopupItemMenu then sets that mode.
        if (form && !form->InMainMenu() && form->OnMainMenuEnter)
            form->OnMainMenuEnter(Parent);
        PopupItemMenu();
        return;
    }
    // Released because another item takes over: no longer the one in use, so
    // the built-in look (which shows FMouseIn) does not leave it lit.
    Active = FMouseIn = false;
    if (EnableAnimation()) {
        // With InActiveAnimation the frame starts one past the last and ReDraw starts the timer to
        // count it down to 0; otherwise frame 0 is drawn at once.
        CurrentFrame = InActiveAnimation ? FrameCount + 1 : 0;
        if (InActiveAnimation)
            ReDraw();
        else
            Parent->DrawObject(*this);
    } else if (EnableMorphing()) {
        // With Active now false, a blend of 1 lets the morph timer fade the item out from fully
        // hot.
        FMorphKf = 1;
        ReDraw();
    } else {
        Parent->DrawObject(*this);
    }
}

void TskSkinMainMenuBarItem::PopupItemMenu()
{
    TskSkinForm* form = Parent->SkinForm();
    if (!form || !MenuItem)
        return;
    // The popup is anchored to the item's rectangle in screen coordinates.
    const TPoint topLeft = Parent->ClientToScreen(Point(ObjectRect.Left, ObjectRect.Top));
    const TRect R = Rect(topLeft.X, topLeft.Y, topLeft.X + ObjectRect.Width(), topLeft.Y + ObjectRect.Height());
    form->SkinMenuOpen();
    form->SetInMainMenu(true);
    form->SkinMenu()->Popup(nullptr, Parent->SkinData(), 0, R, MenuItem, Parent->PopupToUp);
}

// ---- size and fit ----

int TskSkinMainMenuBarItem::CaptionWidth() const
{
    // A 1 x 1 bitmap only carries the item's font for measuring the caption.
    TBitmap scratch(1, 1);
    Parent->PrepareItemFont(*scratch.Canvas(), *this);
    RECT r = Rect(0, 0, 0, 0);
    WideDrawText(scratch.Canvas()->Handle(), MenuItem ? MenuItem->Caption() : "", r, DT_CALCRECT | DT_CENTER);
    return r.Width();
}

bool TskSkinMainMenuBarItem::CalcObjectRect()
{
    int left = 0;
    // left ends as the right edge of the last item before this one; other bar objects are skipped.
    for (const auto& object : Parent->Objects()) {
        if (object.get() == this)
            break;
        if (dynamic_cast<TskSkinMainMenuBarItem*>(object.get()))
            left = object->ObjectRect.Right;
    }
    const TRect& area = Parent->NewItemsRect;
    if (left == 0)
        left = area.Left;
    const int tw = CaptionWidth();
    // A skinned item is its skin rectangle with the text area swapped for the caption plus 2:
    // SkinRect 60 wide, TextRct 40 and a caption of 55 give 77.
    if (FSkinSupport)
        ObjectRect =
            Rect(left, area.Top, left + SkinRect.Width() - TextRct.Width() + tw + 2, area.Top + SkinRect.Height());
    else
        ObjectRect = Rect(left, area.Top, left + tw + 12, area.Bottom);
    const int limit = area.Right - (Parent->ScrollMenu ? kMenuBarMarkerWidth : 0);
    // An item past the right edge, less the scroll marker when the bar scrolls, sets Scroll and is
    // hidden and disabled, OldEnabled keeping its state to restore once it fits again.
    if (ObjectRect.Right > limit) {
        Parent->Scroll = true;
        if (Visible) {
            OldEnabled = Enabled;
            Enabled = false;
            Visible = false;
        }
        return false;
    }
    if (!Visible) {
        Visible = true;
        Enabled = OldEnabled;
    }
    return true;
}

bool TskSkinMainMenuBarItem::Arrange()
{
    if (FSkinSupport && (IsNullRect(SkinRect) || IsNullRect(TextRct)))
        return false;
    return CalcObjectRect();
}

// ---- drawing ----

void TskSkinMainMenuBarItem::Draw(TCanvas& Cnvs)
{
    if (FSkinSupport)
        SkinDraw(Cnvs);
    else
        DefaultDraw(Cnvs);
}

void TskSkinMainMenuBarItem::PrepareFont(TCanvas& C) const
{
    Parent->PrepareItemFont(C, *this);
}

void TskSkinMainMenuBarItem::DrawCaption(TCanvas& C, TRect R, bool Selected)
{
    // A handler on the menu item replaces the built-in caption drawing.
    if (MenuItem && MenuItem->OnDrawItem) {
        MenuItem->OnDrawItem(this, &C, R, Selected);
        return;
    }
    C.Brush()->SetStyle(bsClear);
    RECT r = R;
    WideDrawText(C.Handle(), MenuItem ? MenuItem->Caption() : "", r,
                 Parent->DrawTextBiDiModeFlags(DT_CENTER | DT_VCENTER));
}

void TskSkinMainMenuBarItem::DefaultDraw(TCanvas& Cnvs)
{
    if (!Arrange())
        return;
    TBitmap B(ObjectRect.Width(), ObjectRect.Height());
    TCanvas& C = *B.Canvas();
    const TRect whole = Rect(0, 0, B.Width(), B.Height());
    if (FDown || FMouseIn) {
        C.Brush()->SetColor(kHotFrame);
        C.FrameRect(whole);
        C.Brush()->SetColor(FDown ? kDownFill : kHotFill);
        C.FillRect(Rect(1, 1, whole.Right - 1, whole.Bottom - 1));
    } else {
        C.Brush()->SetColor(clBtnFace);
        C.FillRect(whole);
    }
    PrepareFont(C);
    const int th = WideTextHeight(C.Handle(), MenuItem ? MenuItem->Caption() : "");
    TRect text = Rect(1, 1, whole.Right - 1, whole.Bottom - 1);
    // Centres the text: an item 20 high with text 14 high gives rows 3 to 17.
    text.Top = (text.Top + text.Bottom) / 2 - th / 2;
    text.Bottom = text.Top + th;
    if (FDown) {
        ++text.Left;
        ++text.Top;
    }
    DrawCaption(C, text, Active);
    Cnvs.Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

void TskSkinMainMenuBarItem::CreateItemImage(TBitmap& B, TCanvas& Cnvs, const TRect& R, bool AActive)
{
    B.SetSize(ObjectRect.Width(), SkinRect.Height());
    TCanvas& C = *B.Canvas();
    // A transparent item in its normal state copies the bar's canvas under it instead of drawing
    // the picture.
    if (Parent->ItemTransparent && RectsEqual(R, SkinRect))
        C.CopyRect(Rect(0, 0, B.Width(), B.Height()), &Cnvs, ObjectRect);
    else
        CreateHSkinImage(LO, RO, B, *Picture, R, ObjectRect.Width(), AActive && StretchEffect);
    PrepareFont(C);
    // Pressed colour wins over hot, hot over enabled, and a disabled or missing menu item gets
    // UnEnabledFontColor.
    C.Font()->SetColor(FDown                             ? DownFontColor
                       : AActive                         ? ActiveFontColor
                       : MenuItem && MenuItem->Enabled() ? FontColor
                                                         : UnEnabledFontColor);
    // The caption's own size from the text area's top-left, 2 px wider.
    RECT text = TextRct;
    WideDrawText(C.Handle(), MenuItem ? MenuItem->Caption() : "", text, DT_CALCRECT);
    text.Right += 2;
    DrawCaption(C, text, AActive);
}

void TskSkinMainMenuBarItem::SkinDraw(TCanvas& Cnvs)
{
    if (!Arrange() || !Picture)
        return;
    TBitmap B;
    const bool morphDone = !EnableMorphing() || (Active && FMorphKf >= 1) || (!Active && FMorphKf <= 0);
    // Precedence: pressed image, then an animation frame in 1..FrameCount, then the steady image
    // once morphing is done, else a blend of normal and hot by FMorphKf.
    if (FDown) {
        CreateItemImage(B, Cnvs, DownRect, true);
    } else if (EnableAnimation() && CurrentFrame >= 1 && CurrentFrame <= FrameCount) {
        CreateItemImage(B, Cnvs, FrameRect(CurrentFrame), true);
    } else if (morphDone) {
        if (Active)
            CreateItemImage(B, Cnvs, IsNullRect(ActiveSkinRect) ? SkinRect : ActiveSkinRect, true);
        else
            CreateItemImage(B, Cnvs, SkinRect, false);
    } else {
        TBitmap normal, hot;
        CreateItemImage(normal, Cnvs, SkinRect, false);
        CreateItemImage(hot, Cnvs, ActiveSkinRect, true);
        B.SetSize(normal.Width(), normal.Height());
        DrawMorphed(B, normal, hot, MorphKind, FMorphKf);
    }
    Cnvs.Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

} // namespace tovrel
