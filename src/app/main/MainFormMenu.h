#pragma once
// The main window's menu bar: the five menus with their items, found by
// component name, over the window's skin and frame. The items' commands
// belong to the jobs they start and are bound by the window.
#include <string_view>

#include "app/main/MainFormJob.h"

namespace tovrel {

class TMainMenu;
class TMenuItem;
class TskSkinForm;
class TskSkinMainMenu;
class TskSkinMainMenuBar;

class TMainFormMenu : public TMainFormJob {
public:
    TMainMenu* MainMenu() const;
    // A menu item by its component name ("N4"), or null.
    TMenuItem* MenuItem(std::string_view name) const;

protected:
    // The menus and the bar that shows them in `frame`'s caption area.
    void BuildMenu(TskSkinForm& frame);

private:
    TskSkinMainMenu* skSkinMainMenu1 = nullptr;
    TskSkinMainMenuBar* skSkinMainMenuBar1 = nullptr;
};

} // namespace tovrel
