#pragma once
// The main window's preview at work: the file open in the panel, its play,
// pause, stop and mute buttons, the seek bar and the player's events, bound
// to the preview controller, which decides what they do; over the panel's
// controls and its settings panel. The window supplies the player (which it
// keeps last, so the player's threads end before anything here), its log and
// notices, and the file list's selection and focus.
#include <cstdint>
#include <memory>
#include <string>

#include "app/main/MainFormPreviewControls.h"
#include "app/main/MainFormPreviewSettings.h"
#include "platform/vcl/Object.h"

namespace tovrel {

class TCustomPlayer;
class TPreviewBinding;
class TPreviewController;
class TSurface;
struct TRect;

class TMainFormPreview : public TMainFormPreviewSettings, public TMainFormPreviewControls {
public:
    // Opens the file in the preview, paused on its first picture; selecting
    // a row calls it. False, with a notice, when the file cannot be played.
    // With "Open Paused" unchecked it plays at once.
    bool OpenPreview(const std::string& fileName);
    // Opens T_Movie_PLayer_FileName as OpenPreview does.
    bool Button31Click();
    void skSkinButton13Click();
    void skSkinButton14Click();
    // Back to the start of the file, paused; nothing without a file.
    void skSkinButton15Click();
    void SetPreviewMuted(bool muted);
    void skSkinButton16Click() { SetPreviewMuted(true); }
    void skSkinButton20Click() { SetPreviewMuted(false); }
    // The seek bar's press and release: pause, then seek to its place and play.
    void skSkinSlider1MouseDown();
    void skSkinSlider1MouseUp();
    // The player's OnHook, in its video thread while its Hook is on: the
    // picture's time and the program's icon onto the picture.
    void FFPlayerHook(TCustomPlayer* Sender, TSurface& ABitmap, std::int64_t time);
    const std::string& PreviewFile() const;
    TPreviewController& Preview() { return *previewController_; }
    // Called after the preview's position or play state was shown.
    TNotifyEvent OnPreviewChange;

protected:
    TMainFormPreview();
    ~TMainFormPreview() override;

    // The panel with the picture, the seek bar and times, the play, pause,
    // stop and sound buttons and the hidden full-screen one.
    void BuildPreviewControls();
    // A button in the panel, with a picture or its hint as its caption.
    TskSkinButton* AddPreviewButton(const char* name, const char* hint, int image, TRect bounds);
    // A place in the panel's button row.
    static TRect PreviewButtonPlace(int left, int width);

    // Binds the buttons, the seek bar and the player's events to the
    // controller, and puts the player on the screen.
    void HookPreviewPlayer();
    // Nothing the player reports may reach the window on its way out.
    void UnhookPreviewPlayer();
    // Ends the preview's playback when its row has gone (no reopening).
    void StopPreviewPlayer();
    TWinControl* VideoHost() const override;

private:
    friend class TPreviewBinding;

    void FFPlayerFileOpen(std::int64_t duration, int frameWidth, int frameHeight, int& screenWidth, int& screenHeight);
    void FFPlayerPosition(std::int64_t pts);
    void FFPlayerState(int state);
    void HookPreviewFrames();

    // The panel's file, times and seek bar; the player, which delivers to
    // them until it ends, is the window's and ends first.
    std::unique_ptr<TPreviewBinding> previewBinding_;
    std::unique_ptr<TPreviewController> previewController_;
    std::shared_ptr<const TSurface> hookIcon_; // the program's icon, for FFPlayerHook
};

} // namespace tovrel
