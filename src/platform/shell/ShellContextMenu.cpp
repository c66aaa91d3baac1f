/*
 * Shows an item's verbs in a popup and passes the chosen one to the owner, or runs it. The popup
 * is picked in a fixed order: the one installed through SetShellMenuPopup, then the caller's, then
 * a TPopupMenu built from the verbs.
 */
#include "platform/shell/ShellContextMenu.h"

#include "platform/vcl/Menus.h"

#include <algorithm>

namespace tovrel {

namespace {

TShellMenuPopup& MenuPopup()
{
    // One process-wide presenter, created on first use; while it is set it takes precedence over
    // every caller's popup.
    static TShellMenuPopup popup;
    return popup;
}

} // namespace

void SetShellMenuPopup(TShellMenuPopup popup)
{
    MenuPopup() = std::move(popup);
}

std::unique_ptr<TPopupMenu> ShellVerbMenu(const std::vector<TShellVerb>& verbs, int& chosen)
{
    auto menu = std::make_unique<TPopupMenu>(nullptr);
    for (const TShellVerb& verb : verbs) {
        auto* item = new TMenuItem(menu.get());
        item->SetCaption(std::string(verb.Caption));
        // The Id is captured by value, so each item keeps its own Id even after `verbs` is gone.
        item->OnClick = [&chosen, id = verb.Id](TObject*) { chosen = id; };
        menu->Items()->Add(item);
    }
    return menu;
}

int PopupShellVerbMenu(const std::vector<TShellVerb>& verbs, TPoint screenPoint)
{
    int chosen = 0;
    // The menu is a temporary and is freed at the end of this statement. So only a click handled
    // while Popup runs can set `chosen`; otherwise 0 comes back.
    ShellVerbMenu(verbs, chosen)->Popup(screenPoint.X, screenPoint.Y);
    return chosen;
}

void ShowItemContextMenu(IbsShellVerbHandler* Owner, const TskShellFolder* folder, TPoint screenPoint,
                         const TShellMenuPopup& popup)
{
    if (!folder)
        return;
    const std::vector<TShellVerb> verbs = ItemVerbs(*folder);
    if (verbs.empty())
        return;
    const TShellMenuPopup& shown = MenuPopup() ? MenuPopup() : popup;
    const int chosen = shown ? shown(verbs, screenPoint) : PopupShellVerbMenu(verbs, screenPoint);
    const auto verb = std::find_if(verbs.begin(), verbs.end(), [&](const TShellVerb& v) { return v.Id == chosen; });
    // An Id that no verb carries is ignored like 0. For example, a popup that returns 7 when no
    // verb has Id 7 does nothing.
    if (chosen == 0 || verb == verbs.end())
        return;
    const std::string name(verb->Verb);
    bool handled = false;
    if (Owner)
        Owner->ExecuteCommand(name, handled);
    // Short-circuit: RunShellVerb is not called once the owner has handled the verb.
    const bool succeeded = handled || RunShellVerb(*folder, name);
    if (Owner)
        Owner->CommandCompleted(name, succeeded);
}

} // namespace tovrel
