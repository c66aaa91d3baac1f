#include "skin/menus/SkinPopupMenu.h"

#include "platform/vcl/Forms.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuHost.h"

namespace tovrel {

TskSkinMenuHost* FindSkinForm(const TComponent* AForm)
{
    if (AForm == nullptr)
        return nullptr;
    for (int i = 0; i < AForm->ComponentCount(); ++i)
        if (auto* host = dynamic_cast<TskSkinMenuHost*>(AForm->Components(i)))
            return host;
    return nullptr;
}

TskSkinPopupMenu::TskSkinPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner)
{
    FPopupPoint = Point(-1, -1);
}

TskSkinMenuHost* TskSkinPopupMenu::FindHost() const
{
    if (TComponent* component = FSkinComponent)
        return dynamic_cast<TskSkinMenuHost*>(component);
    if (TForm* form = FComponentForm)
        return FindSkinForm(form);
    TComponent* owner = Owner();
    auto* form = dynamic_cast<TForm*>(owner);
    if (form == nullptr && owner != nullptr)
        form = dynamic_cast<TForm*>(owner->Owner());
    if (form == nullptr)
        return nullptr;
    // An MDI child's form component shows its menus through the main form's.
    TskSkinMenuHost* host = FindSkinForm(form);
    if (host != nullptr && form->FormStyle() == fsMDIChild && Application->MainForm() != nullptr)
        return FindSkinForm(Application->MainForm());
    return host;
}

bool TskSkinPopupMenu::Show(TControl* ACtrl, TRect R, bool popupUp, bool needsSkin)
{
    if (OnPopup)
        OnPopup(this);
    TskSkinMenuHost* host = FindHost();
    if (host == nullptr || host->SkinMenu() == nullptr)
        return false;
    if (FSD == nullptr)
        FSD = host->MenusSkinData() != nullptr ? host->MenusSkinData() : host->SkinData();
    if (needsSkin && FSD == nullptr)
        return false;
    TskSkinMenu* engine = host->SkinMenu();
    // A menu of the form that is still open (the menu bar's, another popup's) ends first.
    if (engine->Visible())
        host->SkinMenuClose();
    FPopupPoint = Point(R.Left, R.Top);
    host->SkinMenuOpen();
    engine->Popup(ACtrl, FSD, 0, R, Items(), popupUp);
    // Nothing to show: the form leaves the menu state at once, or its menu
    // keyboard would take every key with no menu to drive.
    if (!engine->Visible())
        host->SkinMenuClose();
    // Only a menu that opened may fire it; otherwise a later menu's close would.
    if (FOnMenuClose && engine->Visible())
        engine->SetOnMenuClose(FOnMenuClose);
    return engine->Visible();
}

void TskSkinPopupMenu::Popup(int X, int Y)
{
    Show(nullptr, Rect(X, Y, X, Y), false, false);
}

bool TskSkinPopupMenu::PopupFromRect(TRect R, bool popupUp)
{
    return Show(nullptr, R, popupUp, false);
}

bool TskSkinPopupMenu::Popup2(TControl* ACtrl, int X, int Y)
{
    return Show(ACtrl, Rect(X, Y, X, Y), false, true);
}

bool TskSkinPopupMenu::PopupFromRect2(TControl* ACtrl, TRect R, bool popupUp)
{
    return Show(ACtrl, R, popupUp, false);
}

} // namespace tovrel
