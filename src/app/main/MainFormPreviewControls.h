/*
 * Holds the preview panel's controls as plain pointers and exposes them through accessors named
 * for their role rather than the form's names. Every pointer starts null, and the preview's
 * BuildPreviewControls fills them, so each accessor returns null before that runs. No member here
 * frees any of them. The duration and position labels and the two mute buttons are told apart only
 * by these accessors.
 */
#pragma once
// The main window's preview panel: the picture, the seek bar and times, the
// play and sound buttons.

namespace tovrel {

class TPreviewScreen;
class TskSkinButton;
class TskSkinPanel;
class TskSkinSlider;
class TskSkinStdLabel;

class TMainFormPreviewControls {
public:
    TskSkinPanel* PreviewPanel() const { return skSkinPanelPreview; }
    TPreviewScreen* PreviewScreen() const { return Panel6; }
    TskSkinSlider* SeekBar() const { return skSkinSlider1; }
    TskSkinStdLabel* DurationLabel() const { return Label2; }
    TskSkinStdLabel* PositionLabel() const { return Label3; }
    TskSkinButton* PlayButton() const { return skSkinButton13; }
    TskSkinButton* PauseButton() const { return skSkinButton14; }
    TskSkinButton* StopButton() const { return skSkinButton15; }
    TskSkinButton* MuteOnButton() const { return skSkinButton16; }
    TskSkinButton* FullScreenButton() const { return skSkinButton17; }
    TskSkinButton* MuteOffButton() const { return skSkinButton20; }

protected:
    TskSkinPanel* skSkinPanelPreview = nullptr;
    TPreviewScreen* Panel6 = nullptr;
    TskSkinSlider* skSkinSlider1 = nullptr;
    // Label2 is the duration on the right and Label3 the position on the left, as the accessors
    // map them.
    TskSkinStdLabel *Label2 = nullptr, *Label3 = nullptr;
    // skSkinButton16 and skSkinButton20 share one place, and only one of them is visible at a
    // time. skSkinButton17 stays hidden.
    TskSkinButton *skSkinButton13 = nullptr, *skSkinButton14 = nullptr, *skSkinButton15 = nullptr,
                  *skSkinButton16 = nullptr, *skSkinButton17 = nullptr, *skSkinButton20 = nullptr;
};

} // namespace tovrel
