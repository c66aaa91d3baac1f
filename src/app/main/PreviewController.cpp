#include "app/main/PreviewController.h"

#include "player/PlayerTypes.h"

#include <cstdio>
#include <exception>
#include <iterator>

namespace tovrel {

namespace {

constexpr const char* kNoTime = "N/A";
constexpr const char* kStateNames[] = {"Play", "Pause", "Resume", "Step", "Stop", "End"};

// Seconds with two decimals, as the time labels show them.
std::string Seconds(std::int64_t microseconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", double(microseconds) / 1e6);
    return text;
}

} // namespace

bool TPreviewController::Open(const std::string& fileName)
{
    T_Movie_PLayer_FileName = fileName;
    panel_.SetSeekBarValue(0);
    std::string error;
    if (player_.Open(fileName, error))
        return true;
    // The panel stays usable: labels back to "no file", the next open starts afresh.
    panel_.Log(error);
    FDuration = 0;
    panel_.ShowDuration(kNoTime);
    panel_.ShowPosition(kNoTime);
    panel_.ShowNoPicture();
    panel_.Notice("无法预览文件：" + fileName + "\n" + error);
    return false;
}

void TPreviewController::Stop()
{
    if (T_Movie_PLayer_FileName.empty())
        return;
    player_.Stop();
    try {
        Reopen();
    } catch (const std::exception& error) {
        player_.Stop();
        panel_.Notice(error.what());
    }
}

void TPreviewController::EndPlayback()
{
    player_.Stop();
    panel_.SetSeekBarValue(0);
}

void TPreviewController::SetMuted(bool muted)
{
    player_.SetMuted(muted);
    panel_.ShowMuted(muted);
}

void TPreviewController::SeekBarPressed()
{
    skSkinSlider1_down_UP = "Down";
    player_.Pause();
}

void TPreviewController::SeekBarReleased()
{
    player_.Pause();
    // Without a known duration the bar has no time scale: the place is not a time.
    if (const int max = panel_.SeekBarMax(); FDuration > 0 && max > 0)
        player_.Seek(FDuration * panel_.SeekBarValue() / max, false);
    player_.Resume();
    skSkinSlider1_down_UP = "UP";
}

void TPreviewController::FileOpened(std::int64_t duration)
{
    FDuration = duration;
    // An unknown length comes as -1 µs; a still picture's is a true 0.
    panel_.ShowDuration(duration >= 0 ? Seconds(duration) : kNoTime);
    panel_.ShowPosition("0.0");
    panel_.ResetSeekBar();
}

void TPreviewController::PositionChanged(std::int64_t pts)
{
    if (SeekBarHeld())
        return;
    panel_.ShowPosition(Seconds(pts));
    if (pts >= 0 && FDuration > 0)
        panel_.SetSeekBarValue(int(std::int64_t(panel_.SeekBarMax()) * pts / FDuration));
}

void TPreviewController::StateChanged(int state)
{
    if (state >= 0 && state < int(std::size(kStateNames)))
        panel_.Log(kStateNames[state]);
    if (state != psEnd)
        return;
    // The preview never ends by itself: back to the start, paused. Paused
    // first, so the sound device takes nothing from the start before the
    // pause lands: that sound would be heard now and missing at the next play.
    player_.Pause();
    player_.Seek(0, true);
    panel_.SetSeekBarValue(0);
    panel_.ShowPosition("0.0");
}

} // namespace tovrel
