// The form component's side of the main menu bar: the open and close
// protocol of its menus, the application hook that hands the keys to the
// menus while they are open, Alt and F10 (SC_KEYMENU) and the accelerators.
#include "platform/vcl/MDIClient.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Keys.h"
#include "skin/draw/LayerManager.h"
#include "skin/forms/AnimateObject.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/menus/MenuMessageHook.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"

namespace tovrel {

namespace {

// A row of the open popup answers the key as its accelerator.
bool PopupHasAccel(const TskSkinMenu& engine, WORD Key)
{
    const TskSkinPopupWindow* top = engine.Visible() ? engine.TopLevel() : nullptr;
    if (!top)
        return false;
    for (const auto& row : top->ItemList)
        if (IsAccel(Key, row->MenuItem->Caption()))
            return true;
    return false;
}

} // namespace

void TskSkinForm::SetMainMenuBar(TskSkinMainMenuBar* Value)
{
    mainMenuBar_ = Value;
}

void TskSkinForm::HookApp()
{
    if (FInAppHook)
        return;
    FInAppHook = true;
    PushMenuMessageHook(this, [this](MSG& msg, bool& handled) {
        if (msg.message == WM_KEYDOWN) {
            const WORD key = WORD(msg.wParam);
            msg.message = WM_NULL;
            handled = true;
            MenuKeyDown(key);
        } else if (msg.message == WM_MOUSEWHEEL) {
            msg.message = WM_NULL;
            handled = true;
        }
    });
}

void TskSkinForm::UnHookApp()
{
    if (!FInAppHook)
        return;
    FInAppHook = false;
    RemoveMenuMessageHook(this);
}

void TskSkinForm::SkinMenuOpen()
{
    if (!inMainMenu_)
        HookApp();
    if (!inMenu_) {
        inMenu_ = true;
        if (OnSkinMenuOpen)
            OnSkinMenuOpen(this);
    }
}

void TskSkinForm::SkinMenuClose()
{
    if (FMenuLayerManager->IsVisible())
        FMenuLayerManager->Hide();
    inMenu_ = false;
    // The button whose menu was open comes up; an MDI child's system menu
    // opened in this, its frame's, engine.
    if (!ReleaseMenuObject() && IsMDIFrame())
        if (TMDIClient* client = FindMDIClient(FForm); client && client->ActiveMDIChild())
            if (TskSkinForm* child = GetSkinForm(client->ActiveMDIChild()))
                child->ReleaseMenuObject();
    UnHookApp();
    if (OnSkinMenuClose)
        OnSkinMenuClose(this);
    if (inMainMenu_) {
        inMainMenu_ = false;
        if (TskSkinMainMenuBar* bar = mainMenuBar_)
            bar->EndMenuMode();
        if (OnMainMenuExit)
            OnMainMenuExit(this);
    }
}

bool TskSkinForm::ReleaseMenuObject()
{
    for (auto& object : ObjectList)
        if (object->ReleaseFromMenu())
            return true;
    return false;
}

void TskSkinForm::EndMainMenu()
{
    inMainMenu_ = false;
    if (skinMenu_->Visible())
        skinMenu_->Hide();
    if (TskSkinMainMenuBar* bar = mainMenuBar_)
        bar->EndMenuMode();
    UnHookApp();
    if (OnMainMenuExit)
        OnMainMenuExit(this);
}

void TskSkinForm::EndSkinMenu()
{
    inMenu_ = false;
    if (TskSkinMainMenuBar* bar = mainMenuBar_)
        bar->ReleaseDownItem();
    if (OnSkinMenuClose)
        OnSkinMenuClose(this);
}

bool TskSkinForm::CheckMainMenuAccel(WORD Key)
{
    TskSkinMainMenuBar* bar = mainMenuBar_;
    return bar && bar->CheckAccelerator(Key);
}

bool TskSkinForm::RightMovesAlongBar() const
{
    const TskSkinPopupWindow* top = skinMenu_->Visible() ? skinMenu_->TopLevel() : nullptr;
    return !top || top->ActiveItem == -1 || !top->ItemList[std::size_t(top->ActiveItem)]->HasSubMenu();
}

void TskSkinForm::MenuKeyDown(WORD Key)
{
    // While its frame has a menu open, a child's keys drive that menu.
    if (IsMDIChild())
        if (TskSkinForm* frame = GetSkinForm(MDIFrameForm());
            frame && frame != this && (frame->inMenu_ || frame->inMainMenu_ || frame->skinMenu_->Visible())) {
            frame->MenuKeyDown(Key);
            return;
        }
    TskSkinMainMenuBar* bar = mainMenuBar_;
    // A letter of the open popup's rows picks its row before the bar's items.
    if (inMainMenu_ && !PopupHasAccel(*skinMenu_, Key) && CheckMainMenuAccel(Key))
        return;
    if (Key == VK_ESCAPE && inMainMenu_ && !inMenu_) {
        EndMainMenu();
        return;
    }
    if (bar && inMainMenu_ && Key == VK_LEFT && skinMenu_->LevelCount() <= 1) {
        bar->PriorMainMenuItem();
        return;
    }
    if (bar && inMainMenu_ && Key == VK_RIGHT && RightMovesAlongBar()) {
        bar->NextMainMenuItem();
        return;
    }
    if ((Key == VK_RETURN || Key == VK_DOWN) && bar && bar->PressActiveItem())
        return;
    if (!skinMenu_->Visible())
        return;
    // A row's command may free the form: nothing is touched after it but for Esc, which runs none.
    const bool escape = Key == VK_ESCAPE;
    skinMenu_->TopLevel()->PopupKeyDown(Key);
    if (!escape || skinMenu_->LevelCount() != 0)
        return;
    if (inMainMenu_)
        EndSkinMenu();
    else
        SkinMenuClose();
}

void TskSkinForm::KeyMenu()
{
    if (inMainMenu_) {
        EndMainMenu();
        return;
    }
    if (skinMenu_->Visible())
        skinMenu_->Hide();
    if (TskSkinMainMenuBar* bar = mainMenuBar_)
        bar->EnterMenuMode();
}

bool TskSkinForm::FormShortCut(WORD Key, TShiftState Shift)
{
    if (Key == VK_SPACE && Shift == TShiftState{ssAlt}) {
        PopupSystemMenuAtButton();
        FInShortCut = false;
        return true;
    }
    FInShortCut = false;
    TskSkinMainMenuBar* bar = mainMenuBar_;
    const bool alt = Shift == TShiftState{ssAlt} && Key != VK_F4;
    // The form's menu first, then a merged child's: an Alt key opens the
    // bar's item, other keys are the menu's short cuts.
    TMainMenu* child = bar && bar->ChildMenuIn ? bar->GetChildMainMenu() : nullptr;
    for (TMainMenu* menu : {bar && bar->MainMenu() ? bar->MainMenu() : FMainMenu.Get(), child}) {
        if (!menu || FInShortCut)
            continue;
        if (alt && CheckMainMenuAccel(Key))
            return true;
        FInShortCut = menu->IsShortCut(Key, Shift);
    }
    return FInShortCut;
}

} // namespace tovrel
