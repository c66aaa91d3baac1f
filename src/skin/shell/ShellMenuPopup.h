#pragma once
// The shell controls' context menu in the skin: the verbs open through the
// skinned popup engine of the control's form, in the skin of its menus, as
// every other menu of a skinned form does.
#include "platform/shell/ShellContextMenu.h"

namespace tovrel {

class TControl;

// The popup ShowItemContextMenu shows the control's verbs through; null (the
// framework's popup menu) when the control's form has no skinned form
// component.
TShellMenuPopup SkinnedShellMenuPopup(TControl& control);

} // namespace tovrel
