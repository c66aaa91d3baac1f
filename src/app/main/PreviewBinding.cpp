/*
 * Adapts the preview controller's player and panel calls to the main form's preview parts. Player
 * calls go to the form's player, and display calls set its labels, seek bar, mute buttons and
 * picture area. It holds no state of its own, so every call reads and writes the form's controls
 * directly.
 */
#include "app/main/PreviewBinding.h"

#include "app/main/MainFormPreview.h"
#include "app/main/PreviewScreen.h"
#include "platform/ctrls/Button.h"
#include "platform/rtl/Files.h"
#include "player/Player.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinStdLabel.h"

namespace tovrel {

// Before the player opens the file, the picture area's client size is kept and the form gets ready
// to open. The player starts paused if the form's open-paused box is checked.
bool TPreviewBinding::Open(const std::string& fileName, std::string& error)
{
    TFFPlayer& player = preview_.Player();
    preview_.PreviewScreen()->KeepClientSize();
    preview_.PrepareOpen();
    // The AV library is loaded from the "LibAV" folder next to the program only when it is not
    // loaded yet. A failed load skips the open. On either failure, the player's last error message
    // goes back to the caller.
    if ((player.AVLibLoaded() || player.LoadAVLib(ProgramFolder() + "LibAV")) &&
        player.Open(fileName, preview_.PreviewScreen(), preview_.OpenPausedBox()->Checked()))
        return true;
    error = player.LastErrMsg();
    return false;
}

void TPreviewBinding::Pause()
{
    preview_.Player().Pause();
}

void TPreviewBinding::Resume()
{
    preview_.Player().Resume();
}

void TPreviewBinding::Stop()
{
    preview_.Player().Stop(true);
}

void TPreviewBinding::Seek(std::int64_t time, bool anyFrame)
{
    // With anyFrame set, the seek may stop on any frame, not just a key frame; otherwise no seek
    // flags are passed.
    preview_.Player().Seek(time, anyFrame ? SeekFlag(TSeekFlag::sfAny) : TSeekFlags{}, false);
}

void TPreviewBinding::SetMuted(bool muted)
{
    preview_.Player().Options.Mute = muted;
}

void TPreviewBinding::ShowDuration(const std::string& text)
{
    preview_.DurationLabel()->SetCaption(text);
}

void TPreviewBinding::ShowPosition(const std::string& text)
{
    preview_.PositionLabel()->SetCaption(text);
}

int TPreviewBinding::SeekBarMax() const
{
    return preview_.SeekBar()->MaxValue();
}

int TPreviewBinding::SeekBarValue() const
{
    return preview_.SeekBar()->Value();
}

void TPreviewBinding::SetSeekBarValue(int value)
{
    preview_.SeekBar()->SetValue(value);
}

void TPreviewBinding::ResetSeekBar()
{
    // The maximum becomes the bar's width in pixels, so one unit is one pixel: a 400-wide bar runs
    // from 0 to 400. The value is reset to 0 last, after the new range is in place.
    TskSkinSlider& bar = *preview_.SeekBar();
    bar.SetIncrement(5);
    bar.SetMaxValue(bar.Width());
    bar.SetValue(0);
}

void TPreviewBinding::ShowMuted(bool muted)
{
    // The two buttons are toggled opposite ways, so exactly one of them shows: the "off" button
    // while muted.
    preview_.MuteOffButton()->SetVisible(muted);
    preview_.MuteOnButton()->SetVisible(!muted);
}

void TPreviewBinding::ShowNoPicture()
{
    preview_.PreviewScreen()->Invalidate();
}

void TPreviewBinding::Log(const std::string& line)
{
    preview_.Log(line);
}

void TPreviewBinding::Notice(const std::string& text)
{
    preview_.Notice(text);
}

} // namespace tovrel
