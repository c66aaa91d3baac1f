#pragma once
// The main window's tool bar, which runs the batch (start, stop, pause,
// resume, options, the add drop-down), and the pictures its commands show
// enabled and disabled.

namespace tovrel {

class TImage;
class TskSkinButton;
class TskSkinMenuSpeedButton;
class TskSkinToolBar;

class TMainFormRunControls {
public:
    TskSkinButton* OptionsButton() const { return skSkinButton19; }

protected:
    TskSkinToolBar* skSkinToolBar2 = nullptr;
    TskSkinMenuSpeedButton* skSkinMenuSpeedButton1 = nullptr;
    TskSkinButton *skSkinButton2 = nullptr, *skSkinButton10 = nullptr, *skSkinButton11 = nullptr,
                  *skSkinButton12 = nullptr, *skSkinButton19 = nullptr;
    // The command buttons' enabled and disabled pictures, never shown themselves.
    TImage *Image4 = nullptr, *Image5 = nullptr, *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr,
           *Image9 = nullptr, *Image10 = nullptr, *Image11 = nullptr, *Image12 = nullptr, *Image13 = nullptr,
           *Image14 = nullptr, *Image15 = nullptr, *Image16 = nullptr, *Image17 = nullptr;
};

} // namespace tovrel
