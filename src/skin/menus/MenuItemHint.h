#pragma once
// What a menu needs of a hint component to show its items' hints: the hint
// components live above the menus, so the menus know them by this face.
#include <string>

namespace tovrel {

class TskMenuItemHint {
public:
    // Shows AHint below the cursor after the hint pause.
    virtual void ActivateHint2(const std::string& AHint) = 0;
    virtual void HideHint() = 0;

protected:
    ~TskMenuItemHint() = default;
};

} // namespace tovrel
