#pragma once
// The preview panel's logic without its controls: which file is open, its
// length, whether the seek bar is held, and what the panel shows for each of
// the player's events and each button. The player and the panel are reached
// through two small interfaces: the window binds its controls and player to
// them, tests their own fakes.
#include <cstdint>
#include <string>

namespace tovrel {

// The player as the panel drives it.
class IPreviewPlayer {
public:
    virtual ~IPreviewPlayer() = default;
    // Opens the file (the media libraries loaded first); false with `error` said.
    virtual bool Open(const std::string& fileName, std::string& error) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0; // waits for the playback to end
    // To `time` (microseconds); `anyFrame` lands on any frame, not a key frame.
    virtual void Seek(std::int64_t time, bool anyFrame) = 0;
    virtual void SetMuted(bool muted) = 0;
};

// What the panel shows.
class IPreviewPanel {
public:
    virtual ~IPreviewPanel() = default;
    virtual void ShowDuration(const std::string& text) = 0;
    virtual void ShowPosition(const std::string& text) = 0;
    // The seek bar's place, 0 to SeekBarMax().
    virtual int SeekBarMax() const = 0;
    virtual int SeekBarValue() const = 0;
    virtual void SetSeekBarValue(int value) = 0;
    // A new file: the seek bar's scale is its width, its place 0.
    virtual void ResetSeekBar() = 0;
    virtual void ShowMuted(bool muted) = 0;
    // The picture area shows no file.
    virtual void ShowNoPicture() = 0;
    virtual void Log(const std::string& line) = 0;
    virtual void Notice(const std::string& text) = 0;
};

class TPreviewController {
public:
    TPreviewController(IPreviewPlayer& player, IPreviewPanel& panel) : player_(player), panel_(panel) {}

    // Opens `fileName`; false, with a notice and the labels at "N/A", when it
    // cannot be played. The next open starts afresh either way.
    bool Open(const std::string& fileName);
    // Opens the current file again.
    bool Reopen() { return Open(T_Movie_PLayer_FileName); }
    const std::string& FileName() const { return T_Movie_PLayer_FileName; }
    std::int64_t Duration() const { return FDuration; }
    bool SeekBarHeld() const { return skSkinSlider1_down_UP != "UP"; }

    // ---- buttons ----
    void Play() { player_.Resume(); }
    void Pause() { player_.Pause(); }
    // Back to the start of the file, paused; nothing without a file. An open
    // that throws ends the playback and gives a notice.
    void Stop();
    // The file's row has gone: the playback ends, nothing is reopened.
    void EndPlayback();
    void SetMuted(bool muted);
    // The seek bar pressed and released: paused while held, then to its place
    // (when the file's length gives the bar a time scale) and playing.
    void SeekBarPressed();
    void SeekBarReleased();

    // ---- the player's events, in the main thread ----
    void FileOpened(std::int64_t duration);
    void PositionChanged(std::int64_t pts);
    // Logs the state's name; the end goes back to the start, paused.
    void StateChanged(int state);

private:
    IPreviewPlayer& player_;
    IPreviewPanel& panel_;
    std::string T_Movie_PLayer_FileName;
    std::int64_t FDuration = 0;
    // "Down" while the seek bar is held, "UP" otherwise.
    std::string skSkinSlider1_down_UP = "UP";
};

} // namespace tovrel
