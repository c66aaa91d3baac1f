#pragma once
// The drop shadow of a popup window (menu level, images menu, hint) whose
// window class has CS_DROPSHADOW: the compositor shadow of TskFormShadow,
// shown below the window while it is visible and following its bounds. Where
// no compositor runs nothing shows.
#include "platform/wm/WinTypes.h"
#include "skin/draw/FormShadow.h"

namespace tovrel {

class TWinControl;

class TskDropShadow {
public:
    // Called with each message of the window, before it handles it (the
    // window's place and visibility are already set by then).
    void WindowMessage(TWinControl& window, UINT message);
    bool Visible() const { return shadow_.Visible(); }

private:
    TskFormShadow shadow_;
};

} // namespace tovrel
