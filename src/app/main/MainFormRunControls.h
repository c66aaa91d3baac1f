#pragma once
// The main window's tool bar, which runs the batch (start, stop, pause,
// resume, options, the add drop-down).

namespace tovrel {

class TskSkinButton;
class TskSkinMenuSpeedButton;
class TskSkinPopupMenu;
class TskSkinToolBar;

class TMainFormRunControls {
public:
    TskSkinButton* OptionsButton() const { return skSkinButton19; }

protected:
    TskSkinToolBar* skSkinToolBar2 = nullptr;
    TskSkinMenuSpeedButton* skSkinMenuSpeedButton1 = nullptr;
    TskSkinPopupMenu* skSkinPopupMenu1 = nullptr; // the add drop-down's menu
    TskSkinButton *skSkinButton2 = nullptr, *skSkinButton10 = nullptr, *skSkinButton11 = nullptr,
                  *skSkinButton12 = nullptr, *skSkinButton19 = nullptr;
};

} // namespace tovrel
