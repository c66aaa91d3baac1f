// The skinned form's system menu: its items follow the form's state (merged
// into the user's own SystemMenu when one is set), it opens at a right click
// on the caption, under the system-menu button, or by Alt+Space, and any
// message that ends menus closes it.
#include "platform/vcl/ControlMessages.h"
#include "platform/vcl/MDIClient.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/WindowPos.h"
#include "platform/wm/WindowState.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/data/ResourceStrData.h"
#include "skin/forms/SkinForm.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupMenu.h"

namespace tovrel {

namespace {

// One row per standard item: Name is what IsStandardItem matches, ResName is the key looked up in
// the skin's resource strings, and Caption is the built-in text used when none are loaded.
struct TSysMenuRow {
    const char* Name;
    const char* ResName;
    const char* Caption;
};

constexpr TSysMenuRow kMinimizeRow{"BSF_MINITEM", "MI_MINCAPTION", "Mi&nimize"},
    kMaximizeRow{"BSF_MAXITEM", "MI_MAXCAPTION", "Ma&ximize"},
    kRestoreRow{"BSF_RESTORE", "MI_RESTORECAPTION", "&Restore"},
    kRollUpRow{"BSF_ROLLUP", "MI_ROLLUPCAPTION", "Ro&llUp"},
    kTrayRow{"BSF_MINTOTRAY", "MI_MINTOTRAYCAPTION", "Minimize to &Tray"},
    kCloseRow{"BSF_CLOSE", "MI_CLOSECAPTION", "&Close"};

// Matching goes by name alone, so a user's own item given one of these names counts as standard
// and is removed along with them.
bool IsStandardItem(const TMenuItem& item)
{
    for (const TSysMenuRow& row : {kMinimizeRow, kMaximizeRow, kRestoreRow, kRollUpRow, kTrayRow, kCloseRow})
        if (item.Name() == row.Name)
            return true;
    return false;
}

// Frees the standard items merged into a user's menu, wherever they stand.
void RemoveStandardItems(TMenuItem& items)
{
    for (int i = items.Count() - 1; i >= 0; --i)
        if (IsStandardItem(*items.Items(i)))
            items.Delete(i);
}

} // namespace

void TskSkinForm::InstallSystemMenu()
{
    // The engine comes first, because the shortcut handler, the key filter and every menu setting
    // work through skinMenu_.
    skinMenu_ = new TskSkinMenu(this, dynamic_cast<TForm*>(FForm));
    skinMenu_->AlphaBlendValue = 200; // the form's menus are less see-through than the engine's default
    FSysMenu = new TPopupMenu(this);
    TrayMenu();
    // A handler the form had keeps running, first, as the component's own.
    OnShortCut = FForm->OnShortCut;
    // The component's handler, taken over from the form, gets the key first; FormShortCut decides
    // only when that handler is absent or leaves handled false.
    FForm->OnShortCut = [this](WORD key, TShiftState shift, bool& handled) {
        if (OnShortCut) {
            OnShortCut(key, shift, handled);
            if (handled)
                return;
        }
        handled = FormShortCut(key, shift);
    };
    // In the menu bar's menu mode the bar routes the keys of an open popup;
    // so does a popup the form opened (SkinMenuOpen), so that the Esc that
    // closes its last level also closes the form's side of it.
    skinMenu_->KeyFilter = [this](WORD key) {
        // False leaves the key to the engine; true tells it that MenuKeyDown has taken it.
        if (!inMainMenu_ && !inMenu_)
            return false;
        MenuKeyDown(key);
        return true;
    };
}

// Builds fresh items in a fixed order, each only when the form's state allows: Minimize, then
// Restore and Maximize in the order the flag picks, then RollUp, Tray, and Close, which is always
// present and always last. A normal form with all border icons gets Minimize, Maximize, RollUp,
// Minimize to Tray, Close; a maximized one gets Minimize, Restore, RollUp, Minimize to Tray,
// Close.
std::vector<TMenuItem*> TskSkinForm::CreateStandardSysMenuItems(bool restoreBeforeMaximize)
{
    std::vector<TMenuItem*> items;
    const auto add = [this, &items](const TSysMenuRow& row, std::function<void()> command) {
        auto* item = new TMenuItem(this);
        item->SetName(row.Name);
        item->SetCaption(FSD && FSD->ResourceStrData() ? FSD->ResourceStrData()->GetResStr(row.ResName)
                                                       : std::string(row.Caption));
        item->OnClick = [command = std::move(command)](TObject*) { command(); };
        items.push_back(item);
        return item;
    };
    const bool rolledUp = FRollUpState, mdiChild = FForm->FormStyle() == fsMDIChild;
    const auto maximize = [&] {
        if (FWindowState != wsMaximized && borderIcons_.Contains(TskBorderIcon::biMaximize))
            add(kMaximizeRow, [this] { ApplyWindowState(wsMaximized); });
    };
    const auto restore = [&] {
        if (FWindowState != wsNormal || rolledUp)
            add(kRestoreRow, [this] { RestoreCommand(); });
    };
    if (FWindowState != wsMinimized && borderIcons_.Contains(TskBorderIcon::biMinimize))
        add(kMinimizeRow, [this] { MinimizeCommand(); });
    if (restoreBeforeMaximize) {
        restore();
        maximize();
    } else {
        maximize();
        restore();
    }
    if (!(mdiChild && FWindowState == wsMaximized) && !rolledUp && FWindowState != wsMinimized &&
        borderIcons_.Contains(TskBorderIcon::biRollUp))
        add(kRollUpRow, [this] { ApplyRollUpState(true); });
    if (borderIcons_.Contains(TskBorderIcon::biMinimizeToTray))
        add(kTrayRow, [this] { MinimizeToTray(); });
    // Close gets Ctrl+F4 in an MDI child and Alt+F4 elsewhere; add returns the item so that the
    // shortcut can be set on it.
    add(kCloseRow, [this] { FForm->Close(); })->SetShortCut(ShortCut(VK_F4, TShiftState{mdiChild ? ssCtrl : ssAlt}));
    return items;
}

TskSkinPopupMenu* TskSkinForm::TrayMenu()
{
    if (FSysTrayMenu)
        return FSysTrayMenu;
    FSysTrayMenu = new TskSkinPopupMenu(this);
    FSysTrayMenu->SetComponentForm(dynamic_cast<TForm*>(FForm));
    // Built-in captions: the menu is made before any skin is chosen.
    const auto add = [this](const char* name, const char* caption, std::function<void()> command) {
        auto* item = new TMenuItem(this);
        item->SetName(name);
        item->SetCaption(caption);
        if (command)
            item->OnClick = [command = std::move(command)](TObject*) { command(); };
        FSysTrayMenu->Items()->Add(item);
        return item;
    };
    add("TRAY_BSF_RESTORE", kRestoreRow.Caption, [this] { RestoreFromTray(); });
    add("", "-", nullptr);
    // The shortcut comes from IsMDIChild at the time the tray menu is built, not when it opens.
    add("TRAY_BSF_CLOSE", kCloseRow.Caption, [this] {
        FForm->Close();
    })->SetShortCut(ShortCut(VK_F4, TShiftState{IsMDIChild() ? ssCtrl : ssAlt}));
    return FSysTrayMenu;
}

void TskSkinForm::CreateDefaultSysMenu()
{
    // The menu is rebuilt on each request, so its items match the form's state at that moment.
    FSysMenu->Items()->Clear();
    std::vector<TMenuItem*> items = CreateStandardSysMenuItems(false);
    // Every item but Close goes first, then a separator only when something precedes Close, then
    // Close itself. {Minimize, Maximize, Close} gives Minimize, Maximize, -, Close, and {Close}
    // alone gives just Close. items is never empty, so back() is valid.
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        FSysMenu->Items()->Add(items[i]);
    if (items.size() > 1) {
        auto* line = new TMenuItem(this);
        line->SetCaption("-");
        FSysMenu->Items()->Add(line);
    }
    FSysMenu->Items()->Add(items.back());
}

void TskSkinForm::SetSystemMenu(TPopupMenu* Value)
{
    if (Value == systemMenu_.Get())
        return;
    // The menu being replaced loses the merged standard items, so only its own items remain in it.
    if (TPopupMenu* old = systemMenu_)
        RemoveStandardItems(*old->Items());
    systemMenu_ = Value;
}

void TskSkinForm::UpdateSystemMenu()
{
    TPopupMenu* menu = systemMenu_;
    if (!menu)
        return;
    // Items merged by an earlier call are taken out first, so repeated calls do not stack copies.
    RemoveStandardItems(*menu->Items());
    // The default menu's items carry the same names under this component.
    FSysMenu->Items()->Clear();
    std::vector<TMenuItem*> items = CreateStandardSysMenuItems(true);
    TMenuItem* close = items.back();
    items.pop_back();
    // Each item is inserted at index 0 while walking backwards, which keeps their order at the
    // top. {Minimize, Restore, Maximize} ends up first in that order, and Close goes below the
    // user's items.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        menu->Items()->Insert(0, *it);
    menu->Items()->Add(close);
}

TMenuItem* TskSkinForm::GetSystemMenuItems()
{
    if (TPopupMenu* menu = systemMenu_) {
        // With UseDefaultSysMenu off, this call merges no standard items and shows the user's menu
        // as it stands.
        if (UseDefaultSysMenu)
            UpdateSystemMenu();
        return menu->Items();
    }
    CreateDefaultSysMenu();
    return FSysMenu->Items();
}

void TskSkinForm::PopupSystemMenuAtRect(TRect R)
{
    if (!DisableSystemMenu)
        PopupSystemItems(GetSystemMenuItems(), R);
}

void TskSkinForm::PopupSystemItems(TMenuItem* Items, TRect R)
{
    if (DisableSystemMenu)
        return;
    // An MDI child's menu is opened by its frame's skin form, using that form's engine and menu
    // skin; without a frame skin form nothing opens.
    TskSkinForm* opener = IsMDIChild() ? GetSkinForm(MDIFrameForm()) : this;
    if (!opener)
        return;
    opener->SkinMenuOpen();
    opener->skinMenu_->Popup(nullptr, opener->MenusSkin(), 0, R, Items, false);
}

void TskSkinForm::PopupSystemMenu(int X, int Y)
{
    PopupSystemMenuAtRect(Rect(X, Y, X, Y));
}

void TskSkinForm::PopupSystemMenuAtButton()
{
    // Only the first enabled system-menu button is used; with none, no menu opens.
    for (auto& object : ObjectList) {
        TskCommandButton* button = object->CommandButton();
        if (!button || button->Command != TskStdCommand::cmSysMenu || !object->Enabled)
            continue;
        // A child form's window lies in its parent's client area.
        RECT window{};
        GetWindowRect(FForm->Handle(), &window);
        // GetWindowRect gives screen coordinates, so adding the window's corner turns the button's
        // window-relative rectangle into a screen rectangle for the popup.
        PopupSystemMenuAtRect(Offset(object->ObjectRect, window.Left, window.Top));
        return;
    }
}

void TskSkinForm::CheckCloseMenus(unsigned Msg)
{
    if (!IsSkinMenuCloseMessage(Msg))
        return;
    if (ShowObjectHint)
        HideFrameHint();
    if (!skinMenu_)
        return;
    // At most one branch acts. Main-menu mode with no popup ends the bar's mode; otherwise a
    // visible popup is hidden; otherwise the form's open menu state is closed. Failing all of
    // those, an MDI frame passes the message to its active child's skin form, which is skipped
    // when it is this form, so the call cannot loop back.
    if (inMainMenu_ && !inMenu_)
        EndMainMenu();
    else if (skinMenu_->Visible())
        skinMenu_->Hide();
    else if (inMenu_)
        SkinMenuClose();
    else if (IsMDIFrame() && FForm->Visible())
        // A menu its active child opened closes as the frame's would; a child being freed has none.
        if (TMDIClient* client = FindMDIClient(FForm);
            client && client->ActiveMDIChild() &&
            !static_cast<TComponent*>(client->ActiveMDIChild())->ComponentState().Contains(csDestroying))
            if (TskSkinForm* child = GetSkinForm(client->ActiveMDIChild()); child && child != this)
                child->CheckCloseMenus(Msg);
    CancelFocusedEditors();
}

TskSkinData* TskSkinForm::MenusSkin() const
{
    // Menu-specific skin data wins over the form's; empty skin data counts as none, so Popup then
    // gets null.
    TskSkinData* skin = menusSD_ ? menusSD_.Get() : FSD.Get();
    return skin && !skin->Empty ? skin : nullptr;
}

void TskSkinForm::DoPopupMenu(TPopupMenu* Menu, int X, int Y)
{
    if (!Menu || !skinMenu_)
        return;
    if (Menu->OnPopup)
        Menu->OnPopup(Menu);
    if (skinMenu_->Visible())
        SkinMenuClose();
    SkinMenuOpen();
    // This path uses the form's own skin data, not MenusSkin, so any menu-specific skin data is
    // passed over here.
    TskSkinData* skin = FSD;
    skinMenu_->Popup(nullptr, skin && !skin->Empty ? skin : nullptr, 0, Rect(X, Y, X, Y), Menu->Items(), false);
}

void TskSkinForm::PopupSkinMenu(TPopupMenu* Menu, TPoint P)
{
    PopupSkinMenu1(Menu, Rect(P.X, P.Y, P.X, P.Y), false);
}

void TskSkinForm::PopupSkinMenu1(TPopupMenu* Menu, TRect R, bool popupUp)
{
    if (!Menu || !skinMenu_)
        return;
    SkinMenuOpen();
    skinMenu_->Popup(nullptr, MenusSkin(), 0, R, Menu->Items(), popupUp);
}

void TskSkinForm::CancelFocusedEditors()
{
    // Only a visible MDI frame form acts, and only while the component is not loading, designed or
    // being destroyed.
    if (!FForm || FForm->FormStyle() != fsMDIForm || !FForm->Visible() || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDesigning) || ComponentState().Contains(csDestroying))
        return;
    for (int i = 0; i < FForm->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TWinControl*>(FForm->Components(i));
        const bool editor = dynamic_cast<TskSkinCustomComboBox*>(control) || dynamic_cast<TskSkinCustomEdit*>(control);
        // Only a focused, visible skinned combo box or edit whose window exists gets
        // CM_CANCELMODE.
        if (editor && control->Visible() && control->HandleAllocated() && control->Focused())
            SendMessage(control->Handle(), CM_CANCELMODE, 0, 0);
    }
}

} // namespace tovrel
