// The menu bar's buttons of a maximized MDI child: made when a child is
// maximized, placed at both ends of the items area, enabled from the child's
// border icons, and carrying out their commands on the child.
#include "skin/forms/MenuBarMDIButton.h"

#include "skin/draw/MorphedImage.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/GraphicsObjects.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinViewEntries.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/menus/SkinMenu.h"

#include <array>

namespace tovrel {

namespace {

// The built-in look's fill while pressed, its fill under the pointer and its frame under the
// pointer, used by DefaultDraw.
constexpr TColor kDownFill = TColor(0xB59385), kHotFill = TColor(0xD2BDB6), kHotFrame = TColor(0x800000);

// Made in this order, each put in front: the list reads system menu, close, restore, minimize.
constexpr std::array kButtonCommands = {TskStdCommand::cmMinimize, TskStdCommand::cmMaximize, TskStdCommand::cmClose,
                                        TskStdCommand::cmSysMenu};
// Object names looked up in the skin when the bar has no skin index (FIndex == -1), one per
// command at the same position of kButtonCommands.
constexpr std::array<const char*, 4> kDefaultButtonNames = {"MinButton", "MaxButton", "CloseButton", "SysMenuButton"};
// Positions in ObjectList after CreateButtons. Each button is inserted at the front, so the last
// made (system menu) sits at 0 and the first made (minimize) at 3. CheckButtons uses them only
// when exactly four buttons are there.
constexpr int kSysMenuObject = 0, kMinimizeObject = 3;

// The form component of the bar's maximized child, whose border icons set the buttons' enabled
// states.
TskSkinForm* ChildSkinForm(const TskSkinMainMenuBar& bar)
{
    return GetSkinForm(MenuBarMaximizedChild(bar));
}

} // namespace

// Null when the bar has no form component; otherwise the form component's own choice of maximized
// child.
TCustomForm* MenuBarMaximizedChild(const TskSkinMainMenuBar& bar)
{
    const TskSkinForm* form = bar.SkinForm();
    return form ? form->GetMaximizedMDIChild() : nullptr;
}

// FSkinSupport records whether the skin had an entry. With none, Command and DownRect keep their
// defaults and CreateButtons gives the button its command.
TskSkinMainMenuBarButton::TskSkinMainMenuBarButton(TskSkinMainMenuBar* parent, const TskDataSkinMainMenuBarButton* data)
    : TskMenuBarObject(parent, data), FSkinSupport(data != nullptr)
{
    if (!data)
        return;
    Command = data->Command;
    DownRect = data->DownRect;
}

// One look is chosen in order: nothing for an empty rectangle, the built-in look without a skin
// picture, the pressed rectangle while pressed with the pointer on it, a blend while the morph
// factor is between its ends, else the hot or normal rectangle.
void TskSkinMainMenuBarButton::Draw(TCanvas& Cnvs)
{
    if (ObjectRect.Width() <= 0 || ObjectRect.Height() <= 0)
        return;
    if (!FSkinSupport || !Picture) {
        DefaultDraw(Cnvs);
        return;
    }
    // The pressed picture shows only while the pointer stays on the pressed button; dragged off
    // it, the button shows the normal or hot look.
    if (FDown && FMouseIn && !IsNullRect(DownRect)) {
        Cnvs.CopyRect(ObjectRect, Picture->Canvas(), DownRect);
        return;
    }
    // Morphing still has a way to go: towards 1 while hot, towards 0 while not. At either end the
    // plain rectangle is copied instead.
    const bool morphing = EnableMorphing() && ((Active && FMorphKf < 1) || (!Active && FMorphKf > 0));
    if (morphing) {
        const int w = ObjectRect.Width(), h = ObjectRect.Height();
        // Both looks are copied into bitmaps of the object's size, and DrawMorphed mixes them by
        // FMorphKf into B, which is drawn at the object's corner.
        TBitmap normal(w, h), hot(w, h), B(w, h);
        normal.Canvas()->CopyRect(Rect(0, 0, w, h), Picture->Canvas(), SkinRect);
        hot.Canvas()->CopyRect(Rect(0, 0, w, h), Picture->Canvas(), ActiveSkinRect);
        DrawMorphed(B, normal, hot, MorphKind, FMorphKf);
        Cnvs.Draw(ObjectRect.Left, ObjectRect.Top, &B);
        return;
    }
    // A missing active rectangle falls back to the normal one, so a skin without a hot look shows
    // no change on hover.
    Cnvs.CopyRect(ObjectRect, Picture->Canvas(), Active && !IsNullRect(ActiveSkinRect) ? ActiveSkinRect : SkinRect);
}

// The look is built in an off-screen bitmap and copied to the canvas in one blit.
void TskSkinMainMenuBarButton::DefaultDraw(TCanvas& Cnvs)
{
    const int w = ObjectRect.Width(), h = ObjectRect.Height();
    TBitmap B(w, h);
    TCanvas& C = *B.Canvas();
    const TRect whole = Rect(0, 0, w, h);
    const bool pressed = FDown && FMouseIn;
    // Framed in navy while the pointer is on it; at rest plain, as the items.
    C.Brush()->SetColor(FMouseIn ? kHotFrame : clBtnFace);
    C.FillRect(whole);
    C.Brush()->SetColor(pressed ? kDownFill : FMouseIn ? kHotFill : clBtnFace);
    C.FillRect(Rect(1, 1, w - 1, h - 1));
    // The glyph's top-left corner, about centred; a press moves it one pixel right and down.
    // Example: a 20 by 18 button gives X = 5 and Y = 5, or 6 and 6 while pressed.
    const int X = w / 2 - 5 + (pressed ? 1 : 0), Y = h / 2 - 4 + (pressed ? 1 : 0);
    const COLORREF color = ColorToRGB(Enabled ? clBtnText : clBtnShadow);
    HDC dc = C.Handle();
    switch (Command) {
    case TskStdCommand::cmClose: DrawCloseImage(dc, X, Y, color); break;
    // The maximize command of a maximized child restores it (ExecuteCommand applies wsNormal), so
    // it shows the restore glyph.
    case TskStdCommand::cmMaximize: DrawRestoreImage(dc, X, Y, color); break;
    case TskStdCommand::cmMinimize: DrawMinimizeImage(dc, X, Y, color); break;
    case TskStdCommand::cmSysMenu: DrawSysMenuImage(dc, X, Y, color); break;
    default: break;
    }
    BitBlt(Cnvs.Handle(), ObjectRect.Left, ObjectRect.Top, w, h, dc, 0, 0, SRCCOPY);
}

void TskSkinMainMenuBarButton::MouseDown(int /*X*/, int /*Y*/, TMouseButton Button)
{
    // A press is ignored while the button is already down, for any button but the left one, and on
    // a disabled button.
    if (!Enabled || Button != mbLeft || FDown)
        return;
    FDown = true;
    // With a pressed picture the factor is set to the hot end, so a morph after release starts
    // from the hot look.
    if (EnableMorphing() && !IsNullRect(DownRect))
        FMorphKf = 1;
    Parent->DrawObject(*this);
    // The system menu opens on the press.
    if (Command == TskStdCommand::cmSysMenu)
        ExecuteCommand();
}

void TskSkinMainMenuBarButton::MouseUp(int /*X*/, int /*Y*/, TMouseButton Button)
{
    // The system-menu button stays down until its menu closes.
    if (!Enabled || Button != mbLeft || Command == TskStdCommand::cmSysMenu)
        return;
    // Drawn at once in its released look; with morphing, ReDraw then carries the change on from
    // there.
    FDown = false;
    Parent->DrawObject(*this);
    if (EnableMorphing())
        ReDraw();
    // Released on the button: the command, which may free this button, comes last.
    if (Active)
        ExecuteCommand();
}

void TskSkinMainMenuBarButton::MouseEnter()
{
    // While held down, a system-menu button or a morphing button only marks itself hot and skips
    // the base class's enter handling. The system-menu button is not redrawn while its menu is
    // open.
    if (FDown && (Command == TskStdCommand::cmSysMenu || EnableMorphing())) {
        FMouseIn = Active = true;
        if (Command != TskStdCommand::cmSysMenu)
            Parent->DrawObject(*this);
        return;
    }
    TskMenuBarObject::MouseEnter();
}

void TskSkinMainMenuBarButton::MouseLeave()
{
    // The held system-menu button keeps its factor at the hot end while its menu is open. Other
    // held buttons redraw without the pointer, which turns off the pressed picture.
    if (FDown && (Command == TskStdCommand::cmSysMenu || EnableMorphing())) {
        FMouseIn = Active = false;
        if (Command == TskStdCommand::cmSysMenu) {
            if (EnableMorphing())
                FMorphKf = 1;
        } else {
            Parent->DrawObject(*this);
        }
        return;
    }
    TskMenuBarObject::MouseLeave();
}

// A double click on the system-menu button closes the child, after the skin menu opened by the
// first click is hidden and the form is told that it closed.
void TskSkinMainMenuBarButton::DblClick()
{
    TCustomForm* child = MenuBarMaximizedChild(*Parent);
    if (Command != TskStdCommand::cmSysMenu || !child)
        return;
    if (TskSkinForm* form = Parent->SkinForm(); form && form->SkinMenu()) {
        form->SkinMenu()->Hide();
        form->SkinMenuClose();
    }
    child->Close();
}

// The child's component may be null while the child exists: restore and minimize need it, close
// does not.
void TskSkinMainMenuBarButton::ExecuteCommand()
{
    TCustomForm* child = MenuBarMaximizedChild(*Parent);
    TskSkinForm* childForm = GetSkinForm(child);
    if (!child)
        return;
    switch (Command) {
    case TskStdCommand::cmClose: child->Close(); break;
    case TskStdCommand::cmMaximize:
        if (childForm)
            childForm->ApplyWindowState(wsNormal);
        break;
    case TskStdCommand::cmMinimize:
        if (childForm)
            childForm->ApplyWindowState(wsMinimized);
        break;
    case TskStdCommand::cmSysMenu: {
        TskSkinMainMenuBar* bar = Parent;
        TskSkinForm* form = bar->SkinForm();
        if (!form || !form->SkinMenu() || !childForm)
            break;
        // The bar is repainted before the menu opens. The menu is placed at the button's screen
        // rectangle and uses the form's menu skin if it has one, else its main skin.
        bar->Repaint();
        const TPoint topLeft = bar->ClientToScreen(Point(ObjectRect.Left, ObjectRect.Top));
        const TRect r = Bounds(topLeft.X, topLeft.Y, ObjectRect.Width(), ObjectRect.Height());
        form->SkinMenuOpen();
        form->SkinMenu()->Popup(bar, form->MenusSkinData() ? form->MenusSkinData() : form->SkinData(), 0, r,
                                childForm->GetSystemMenuItems(), bar->PopupToUp);
        break;
    }
    default: break;
    }
}

// ---- the bar's side ----

void TskSkinMainMenuBar::MDIChildMaximize()
{
    // Runs once per maximize; otherwise a second call would insert four more buttons.
    if (FMDIChildMax)
        return;
    FMDIChildMax = true;
    // The indexes are reset because the buttons inserted at the front shift every item's index.
    OldActiveObject = ActiveObject = MouseCaptureObject = -1;
    CreateButtons();
    if (const TskSkinForm* child = ChildSkinForm(*this))
        CheckButtons(child->BorderIcons());
    ArrangeItems();
    Repaint();
}

// While a maximized child is still there, only the buttons' enabled states follow its border
// icons. Without one, the buttons go and the items take the space back.
void TskSkinMainMenuBar::MDIChildRestore()
{
    if (const TskSkinForm* child = ChildSkinForm(*this)) {
        CheckButtons(child->BorderIcons());
    } else if (FMDIChildMax) {
        FMDIChildMax = false;
        DeleteButtons();
        ArrangeItems();
        Repaint();
    }
}

void TskSkinMainMenuBar::CreateButtons()
{
    // The skin entry is looked up by name. An entry of another class gives null data through
    // dynamic_cast, and that button then draws the built-in look. ButtonsCount counts the inserted
    // buttons, so DeleteButtons removes exactly those from the front.
    ButtonsCount = 0;
    TskSkinData* skin = SkinData();
    for (std::size_t i = 0; i < kButtonCommands.size(); ++i) {
        const std::string name =
            FIndex == -1 ? kDefaultButtonNames[i] : std::array{MinButton, MaxButton, CloseButton, SysMenuButton}[i];
        const TskDataSkinMainMenuBarButton* data = nullptr;
        if (skin && !skin->Empty)
            if (const int index = skin->GetIndex(name); index != -1)
                data = dynamic_cast<const TskDataSkinMainMenuBarButton*>(skin->ObjectList[std::size_t(index)].get());
        auto button = std::make_unique<TskSkinMainMenuBarButton>(this, data);
        // A button the skin lacks keeps the command of its place, not a second Close.
        if (!data)
            button->Command = kButtonCommands[i];
        button->IDName = name;
        ObjectList.insert(ObjectList.begin(), std::move(button));
        ++ButtonsCount;
    }
}

void TskSkinMainMenuBar::DeleteButtons()
{
    // Removes buttons from the front, where CreateButtons put them; the empty-list check stops
    // erasing when the list runs out first.
    for (; ButtonsCount > 0 && !ObjectList.empty(); --ButtonsCount) {
        ActiveObject = MouseCaptureObject = -1;
        ObjectList.erase(ObjectList.begin());
    }
    ButtonsCount = 0;
}

// Every button is enabled first. Only with the full set of four are minimize and the system menu
// disabled when the child lacks their icons; close and restore stay enabled.
void TskSkinMainMenuBar::CheckButtons(TskBorderIcons BorderIcons)
{
    for (int i = 0; i < ButtonsCount; ++i)
        ObjectList[std::size_t(i)]->Enabled = true;
    if (ButtonsCount != 4)
        return;
    if (!BorderIcons.Contains(TskBorderIcon::biMinimize))
        ObjectList[kMinimizeObject]->Enabled = false;
    if (!BorderIcons.Contains(TskBorderIcon::biSystemMenu))
        ObjectList[kSysMenuObject]->Enabled = false;
}

// Takes the buttons' space out of NewItemsRect, leaving the rest for the items. Example: items
// 0..300 and 20 high with built-in buttons: the system menu gets 0..20 and Left becomes 22; close
// 280..300, restore 258..278 and minimize 236..256, and Right becomes 234.
void TskSkinMainMenuBar::PlaceMDIButtons()
{
    if (!FMDIChildMax || ButtonsCount != 4)
        return;
    const int itemsHeight = NewItemsRect.Height();
    auto place = [&](TskMenuBarObject& button, bool atLeft) {
        const auto* own = dynamic_cast<TskSkinMainMenuBarButton*>(&button);
        const bool skinned = own && own->FSkinSupport;
        const int w = skinned ? button.SkinRect.Width() : itemsHeight;
        const int h = skinned ? button.SkinRect.Height() : itemsHeight;
        // A skinned button keeps its picture's size and is centred vertically; a built-in one is a
        // square of the items' height at their top.
        const int top = skinned ? NewItemsRect.Top + itemsHeight / 2 - h / 2 : NewItemsRect.Top;
        const int left = atLeft ? NewItemsRect.Left : NewItemsRect.Right - w;
        button.ObjectRect = Bounds(left, top, w, h);
        (atLeft ? NewItemsRect.Left : NewItemsRect.Right) += atLeft ? w + 2 : -(w + 2);
    };
    place(*ObjectList[0], true);
    for (std::size_t i = 1; i < 4; ++i)
        place(*ObjectList[i], false);
}

// Releases a held system-menu button when its menu closes. It stays hot only if it is the bar's
// active object.
void TskSkinMainMenuBar::SkinMenuClosed()
{
    for (int i = 0; i < ButtonsCount && i < ItemCount(); ++i) {
        auto* button = dynamic_cast<TskSkinMainMenuBarButton*>(ObjectList[std::size_t(i)].get());
        if (!button || button->Command != TskStdCommand::cmSysMenu || !button->FDown)
            continue;
        button->FDown = false;
        if (i != ActiveObject)
            button->Active = button->FMouseIn = false;
        button->ReDraw();
    }
}

} // namespace tovrel
