#pragma once
// Where the main window's control groups lie, in client pixels: the file
// list on the left with its buttons and the settings tabs below, the
// preview panel on the right; and the label the settings tabs share.
#include "platform/rtl/Types.h"

namespace tovrel {

class TComponent;
class TWinControl;
class TskSkinData;
class TskSkinStdLabel;

} // namespace tovrel

namespace tovrel::main_layout {

inline constexpr int kClientWidth = 839, kClientHeight = 527;
inline constexpr int kMenuBarHeight = 22, kToolBarHeight = 56;
inline constexpr int kLeftWidth = 530, kMargin = 8;
inline constexpr int kListTop = kMenuBarHeight + kToolBarHeight + 6, kListHeight = 262;
inline constexpr int kListButtonsTop = kListTop + kListHeight + 4, kListButtonsHeight = 32;
inline constexpr int kTabsTop = kListButtonsTop + kListButtonsHeight + 4;

// A skinned label of a box or an edit on a settings tab.
TskSkinStdLabel* AddLabel(TComponent* owner, TWinControl& parent, TskSkinData* skin, const char* caption, TPoint at);

} // namespace tovrel::main_layout
