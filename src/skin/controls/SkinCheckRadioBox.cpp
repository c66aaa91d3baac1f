/*
 * State and layout of the skinned check box and radio button. The constructor sets up the hover
 * blend timer. SetChecked, SetState and Toggle change the checked or grayed state, handle group
 * exclusion and send OnClick through DoClick; ActionChange keeps DoClick silent while following an
 * action. GetSkinData copies a check-radio entry. CalcSize fits CIRect and NewTextArea to the
 * current width for the painting code, and LookUpEntry runs the two in that order so a picture
 * always matches the control's size.
 */
#include "skin/controls/SkinCheckRadioBox.h"

#include "platform/vcl/Actions.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel {

TskSkinCheckRadioBox::TskSkinCheckRadioBox(TComponent* AOwner)
    : TskSkinCustomControl(AOwner), MorphTimer(std::make_unique<TTimer>(nullptr))
{
    // The timer starts off; StartMorphing enables it only while a blend is running.
    MorphTimer->SetEnabled(false);
    MorphTimer->SetInterval(kMorphInterval);
    MorphTimer->SetOnTimer([this](TObject*) { MorphTick(); });
    // OnClick comes from the box's own rules, not from every release.
    ControlStyle.Exclude(csClickEvents);
    SetSkinDataName("checkbox");
    // Keeps the position and gives a default size of 150 by 25.
    SetBounds(Left(), Top(), 150, 25);
}

TskSkinCheckRadioBox::~TskSkinCheckRadioBox()
{
    // The timer's handler captures this, so it is disabled before the box is torn down.
    StopMorphing();
}

void TskSkinCheckRadioBox::SetChecked(bool Value)
{
    FChecked = Value;
    // FState changes only when checking or when it was cbChecked. Unchecking a grayed box clears
    // FChecked but leaves cbGrayed.
    if (Value || FState == cbChecked)
        FState = Value ? cbChecked : cbUnchecked;
    Repaint();
    // A sibling unchecked by UncheckGroup goes through SetChecked(false), which does not reach
    // UncheckGroup again because its FChecked is then false.
    if (FChecked && GroupIndex != 0)
        UncheckGroup();
    // A radio button being unchecked, including by UncheckGroup, sends no OnClick; a check box
    // sends it both ways.
    if (!radio_ || FChecked)
        DoClick();
}

void TskSkinCheckRadioBox::UncheckGroup()
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TskSkinCheckRadioBox*>(parent->Controls(i));
        // Any TskSkinCheckRadioBox on the same parent takes part, check box or radio alike, as
        // long as its GroupIndex matches.
        if (sibling && sibling != this && sibling->GroupIndex == GroupIndex && sibling->Checked())
            sibling->SetChecked(false);
    }
}

void TskSkinCheckRadioBox::SetState(TCheckBoxState Value)
{
    FState = Value;
    // Only cbChecked counts as checked; cbGrayed clears FChecked.
    FChecked = Value == cbChecked;
    Repaint();
    DoClick();
}

void TskSkinCheckRadioBox::Toggle()
{
    // Toggling a checked radio button does nothing: it can only be unchecked by another of its
    // group.
    if (!radio_)
        SetChecked(!FChecked);
    else if (!FChecked)
        SetChecked(true);
}

void TskSkinCheckRadioBox::ActionChange(TObject* sender, bool checkDefaults)
{
    TskSkinCustomControl::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action || (checkDefaults && FChecked))
        return;
    // OnClick is the action's handler by now: a click here would execute the
    // action on each change of its own state, and a handler that toggles
    // Checked would never return.
    followingAction_ = true;
    SetChecked(action->Checked());
    followingAction_ = false;
}

void TskSkinCheckRadioBox::DoClick()
{
    if (followingAction_)
        return;
    if (OnClick)
        OnClick(this);
}

void TskSkinCheckRadioBox::SetAllowGrayed(bool Value)
{
    allowGrayed_ = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetRadio(bool Value)
{
    radio_ = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetFlat(bool Value)
{
    flat_ = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    // Only the flat picture wraps its caption. The non-flat box draws a single line, so it needs
    // no repaint.
    if (flat_)
        Repaint();
}

void TskSkinCheckRadioBox::SetImages(TCustomImageList* Value)
{
    FImages = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetImageIndex(int Value)
{
    FImageIndex = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetCanFocused(bool Value)
{
    FCanFocused = Value;
    SetTabStop(Value);
}

void TskSkinCheckRadioBox::GetSkinData()
{
    TskSkinCustomControl::GetSkinData();
    if (FIndex == -1)
        return;
    // FIndex is the position in the skin's control list found by the base GetSkinData.
    const auto* entry = dynamic_cast<const TskDataSkinCheckRadioControl*>(SkinData()->CtrlList[FIndex].get());
    if (!entry) {
        // An entry of another kind has no marks to show: the default look.
        FIndex = -1;
        return;
    }
    FontName = entry->FontName;
    FontStyle = entry->FontStyle;
    FontHeight = entry->FontHeight;
    FontColor = entry->FontColor;
    ActiveFontColor = entry->ActiveFontColor;
    FrameFontColor = entry->FrameFontColor;
    UnEnabledFontColor = entry->UnEnabledFontColor;
    // An empty hot picture falls back to the normal one.
    ActiveSkinRect = IsNullRect(entry->ActiveSkinRect) ? entry->SkinRect : entry->ActiveSkinRect;
    CheckImageArea = entry->CheckImageArea;
    TextArea = entry->TextArea;
    marks_ = TskCheckMarkRects::Of(*entry);
    Morphing = entry->Morphing;
    MorphKind = entry->MorphKind;
    if (flat_) {
        // Transparent over the parent: no shape and no blend of its own.
        Morphing = false;
        G.MaskPicture = nullptr;
    }
}

void TskSkinCheckRadioBox::LookUpEntry()
{
    GetSkinData();
    // Copies are passed, so the control's bounds are not changed here; only CIRect and NewTextArea
    // are refreshed.
    int w = Width(), h = Height();
    CalcSize(w, h);
}

void TskSkinCheckRadioBox::CalcSize(int& AWidth, int& AHeight)
{
    // A flat box keeps whatever size it is given.
    if (flat_)
        return;
    TskSkinCustomControl::CalcSize(AWidth, AHeight);
    if (FIndex == -1)
        return;
    // dw is how much wider the control is than its skin image. For example, a 100-wide skin on a
    // 150-wide box gives dw 50. The text area's right edge then moves 50 to the right, and a mark
    // placed right of the text shifts by 50 too.
    const int dw = AWidth - G.SkinRect.Width();
    NewTextArea = TextArea;
    NewTextArea.Right += dw;
    TRect area = CheckImageArea;
    if (TextArea.Right < CheckImageArea.Right) {
        // The mark sits right of the text and moves with the right edge.
        area.Left += dw;
        area.Right += dw;
    }
    const int cw = marks_.Check.Width(), ch = marks_.Check.Height();
    // The mark is centred in its area with integer division. A 20 by 20 area and a 13 by 13 check
    // give left = area.Left + 3 and top = area.Top + 3.
    const int left = area.Left + (area.Width() - cw) / 2, top = area.Top + (area.Height() - ch) / 2;
    CIRect = Rect(left, top, left + cw, top + ch);
}

void TskSkinCheckRadioBox::ChangeSkinData()
{
    // A flat box has no shape of its own, so it rereads the entry and repaints instead of taking
    // the base class's resize path.
    if (flat_) {
        GetSkinData();
        Repaint();
        return;
    }
    TskSkinCustomControl::ChangeSkinData();
}

void TskSkinCheckRadioBox::CheckParentBackground()
{
    // Only the flat box shows the parent's background through itself.
    if (flat_)
        Repaint();
}

bool TskSkinCheckRadioBox::HasFocusFrame() const
{
    return FCanFocused && Focused();
}

TskSkinCheckRadioBox::TLook TskSkinCheckRadioBox::CurrentLook() const
{
    TLook look;
    look.State = FState;
    look.MouseIn = FMouseIn;
    look.Focus = HasFocusFrame();
    // In non-flat mode the keyboard focus also selects the hot image.
    look.Hot = FMouseIn || look.Focus;
    look.Enabled = Enabled();
    return look;
}

void TskSkinCheckRadioBox::Paint()
{
    if (Width() < 1 || Height() < 1)
        return;
    // The whole picture is built in an off-screen bitmap and copied to the canvas in one Draw.
    TBitmap B(Width(), Height());
    BuildImage(B, CurrentLook());
    Canvas()->Draw(0, 0, &B);
}

void TskSkinCheckRadioBox::PaintSkinTo(TCanvas* C, int X, int Y, bool checked)
{
    // The entry and areas are refreshed first, so the picture matches the current size even before
    // any paint.
    LookUpEntry();
    TLook look = CurrentLook();
    look.Focus = false;
    // A grayed state is kept; the checked argument only chooses between checked and unchecked.
    look.State = FState == cbGrayed ? cbGrayed : checked ? cbChecked : cbUnchecked;
    TBitmap B(Width(), Height());
    if (flat_) {
        if (FIndex == -1) {
            // Without an entry, the flat default frame shows no hover colour, and a grayed state
            // is dropped as well.
            look.DefaultFrame = true;
            look.State = checked ? cbChecked : cbUnchecked;
        }
        BuildFlatImage(B, look);
    } else if (FIndex != -1) {
        // The plain picture: no hot marks, the normal font colour.
        look.Hot = look.MouseIn = false;
        look.Enabled = true;
        BuildBoxImage(B, G.SkinRect, look);
    } else {
        // A non-flat box without an entry draws nothing here.
        return;
    }
    C->Draw(X, Y, &B);
}

} // namespace tovrel
