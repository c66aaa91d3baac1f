#pragma once
// The preview's settings panel Panel5: plain controls placed right of the
// client area, never seen, whose values the preview reads: the volume, the
// drivers, the screen control, the open-paused and stay-on-top switches,
// and the stream boxes filled when a file opens. The window supplies the
// player, itself (its children are the screen choices) and the video host.
#include <string>

#include "app/main/MainFormJob.h"
#include "platform/rtl/Types.h"

namespace tovrel {

class TButton;
class TCheckBox;
class TComboBox;
class TForm;
class TPanel;
class TTrackBar;
class TWinControl;

class TMainFormPreviewSettings : public TMainFormJob {
public:
    // The hidden settings panel (right of the client area).
    TPanel* PreviewSettingsPanel() const { return Panel5; }
    TTrackBar* VolumeBar() const { return TrackBar2; }
    TComboBox* ScreenBox() const { return cboScreens; }
    TComboBox* VideoStreamBox() const { return cboVideo; }
    TComboBox* AudioStreamBox() const { return cboAudio; }
    TComboBox* SubtitleStreamBox() const { return cboSubtitle; }
    TCheckBox* OpenPausedBox() const { return chkOpenPaused; }
    TCheckBox* StayOnTopBox() const { return chkStayOnTop; }
    // "Capture": saves the previewed picture under a chosen name (the window binds it).
    TButton* CaptureButton() const { return btnCapture; }
    // The control the last open sized the picture by, or null (the desktop's size).
    TWinControl* ScreenControl() const { return FScreenControl; }
    // The volume bar: the player's volume.
    void TrackBar2Change();

protected:
    // The picture's host, which the preview panel has.
    virtual TWinControl* VideoHost() const = 0;

    void BuildPreviewSettings();
    // The start-up step: the video host, then the form's children in tab order.
    void FillScreenList();
    // The screen control and the drivers from the settings panel, before an open.
    void PrepareOpen();
    TSize PreviewScreenSize() const;
    void FillStreamBoxes();
    // Stay on top while playing, when chosen.
    void ApplyPreviewStateToForm(int state);

private:
    // The form's direct windowed child named `name`, or null.
    TWinControl* FindFormChild(const std::string& name);

    TPanel* Panel5 = nullptr;
    TTrackBar *TrackBar1 = nullptr, *TrackBar2 = nullptr;
    TComboBox *cboVideoDriver = nullptr, *cboAudioDriver = nullptr, *cboScreens = nullptr, *cboVideo = nullptr,
              *cboAudio = nullptr, *cboSubtitle = nullptr;
    TCheckBox *chkOpenPaused = nullptr, *chkStayOnTop = nullptr;
    TButton* btnCapture = nullptr;
    TWinControl* FScreenControl = nullptr;
};

} // namespace tovrel
