/*
 * Builds the popup that the shell context menu shows its verbs through on a skinned form. The
 * verbs become a popup menu, which is shown modally by the form's skin menu engine; the clicked
 * item is run, and the value in chosen (starting at 0) is returned. Without a skin menu an empty
 * popup is returned. The lambda holds the control by reference, so the control must outlive it.
 */
#include "skin/shell/ShellMenuPopup.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuHost.h"

namespace tovrel {

TShellMenuPopup SkinnedShellMenuPopup(TControl& control)
{
    TskSkinMenuHost* host = FindSkinForm(GetParentForm(&control));
    if (!host || !host->SkinMenu())
        return {};
    return [&control, host](const std::vector<TShellVerb>& verbs, TPoint screen) {
        int chosen = 0;
        const std::unique_ptr<TPopupMenu> menu = ShellVerbMenu(verbs, chosen);
        menu->PopupComponent = &control;
        if (TMenuItem* item = PopupSkinMenuModal(*host, *menu, screen))
            item->Click();
        return chosen;
    };
}

} // namespace tovrel
