#pragma once
// The main window's preview panel: the picture, the seek bar and times, the
// play and sound buttons, and the hidden settings panel beside the
// window (volume, screen choice, open paused, stay on top, the streams).

namespace tovrel {

class TCheckBox;
class TComboBox;
class TPanel;
class TPreviewScreen;
class TTrackBar;
class TWinControl;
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
    // The hidden settings panel (right of the client area).
    TPanel* PreviewSettingsPanel() const { return Panel5; }
    TTrackBar* VolumeBar() const { return TrackBar2; }
    TComboBox* ScreenBox() const { return cboScreens; }
    TComboBox* VideoStreamBox() const { return cboVideo; }
    TComboBox* AudioStreamBox() const { return cboAudio; }
    TComboBox* SubtitleStreamBox() const { return cboSubtitle; }
    TCheckBox* OpenPausedBox() const { return chkOpenPaused; }
    TCheckBox* StayOnTopBox() const { return chkStayOnTop; }
    // The control the last open sized the picture by, or null (the desktop's size).
    TWinControl* ScreenControl() const { return FScreenControl; }

protected:
    TskSkinPanel* skSkinPanelPreview = nullptr;
    TPreviewScreen* Panel6 = nullptr;
    TskSkinSlider* skSkinSlider1 = nullptr;
    TskSkinStdLabel *Label2 = nullptr, *Label3 = nullptr;
    TskSkinButton *skSkinButton13 = nullptr, *skSkinButton14 = nullptr, *skSkinButton15 = nullptr,
                  *skSkinButton16 = nullptr, *skSkinButton17 = nullptr, *skSkinButton20 = nullptr;
    TPanel* Panel5 = nullptr;
    TTrackBar *TrackBar1 = nullptr, *TrackBar2 = nullptr;
    TComboBox *cboVideoDriver = nullptr, *cboAudioDriver = nullptr, *cboScreens = nullptr, *cboVideo = nullptr,
              *cboAudio = nullptr, *cboSubtitle = nullptr;
    TCheckBox *chkOpenPaused = nullptr, *chkStayOnTop = nullptr;
    TWinControl* FScreenControl = nullptr;
};

} // namespace tovrel
