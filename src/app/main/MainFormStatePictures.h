#pragma once
// The state pictures of the run and row command buttons: hidden images, one
// shown while a button is enabled and another while it is disabled. The
// window supplies itself (their owner) and the buttons.
#include "app/main/MainFormJob.h"

namespace tovrel {

class TImage;
class TskSkinButton;

class TMainFormStatePictures : public TMainFormJob {
protected:
    // The buttons that show state pictures; null before they are made.
    struct TStateButtons {
        TskSkinButton *Start, *Stop, *Pause, *Resume, *Remove, *Rename, *Clear;
    };

    // What the pictures need of the window.
    virtual TStateButtons StateButtons() const = 0;

    void BuildStatePictures();
    // Each run and row command button takes the picture of its state.
    void ShowStatePictures();

private:
    // The command buttons' enabled and disabled pictures, never shown themselves.
    TImage *Image4 = nullptr, *Image5 = nullptr, *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr,
           *Image9 = nullptr, *Image10 = nullptr, *Image11 = nullptr, *Image12 = nullptr, *Image13 = nullptr,
           *Image14 = nullptr, *Image15 = nullptr, *Image16 = nullptr, *Image17 = nullptr;
};

} // namespace tovrel
