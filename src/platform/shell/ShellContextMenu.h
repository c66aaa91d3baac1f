#pragma once
// An item's context menu. The verbs show in a popup that returns the chosen
// command: the one the caller gives (the skinned controls' menu in their
// form's skin), else the framework's popup menu (TPopupMenu, so an installed
// popup presenter shows it). SetShellMenuPopup replaces both (a test's that
// picks).
#include "platform/rtl/Types.h"
#include "platform/shell/ShellVerbs.h"

#include <functional>
#include <memory>
#include <vector>

namespace tovrel {

class TPopupMenu;

// Shows verbs at a screen point and returns the chosen verb's Id, 0 for none.
using TShellMenuPopup = std::function<int(const std::vector<TShellVerb>& verbs, TPoint screenPoint)>;
// Null goes back to the caller's popup.
void SetShellMenuPopup(TShellMenuPopup popup);
// A popup menu of the verbs' captions; clicking an item writes its verb's Id
// to `chosen`, which must outlive the menu.
std::unique_ptr<TPopupMenu> ShellVerbMenu(const std::vector<TShellVerb>& verbs, int& chosen);
// The default: ShellVerbMenu popped up at the point.
int PopupShellVerbMenu(const std::vector<TShellVerb>& verbs, TPoint screenPoint);

// Shows the item's verbs at screenPoint through `popup` (null: the default);
// a chosen verb goes to Owner's ExecuteCommand first and runs unless Owner
// handled it; Owner's CommandCompleted then hears whether it succeeded (a
// handled verb counts as succeeded). Nothing for a nullptr item or when no
// verb applies.
void ShowItemContextMenu(IbsShellVerbHandler* Owner, const TskShellFolder* folder, TPoint screenPoint,
                         const TShellMenuPopup& popup = {});

} // namespace tovrel
