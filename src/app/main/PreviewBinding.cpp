#include "app/main/PreviewBinding.h"

#include "app/main/MainForm.h"
#include "app/main/PreviewScreen.h"
#include "platform/ctrls/Button.h"
#include "platform/rtl/Files.h"
#include "player/Player.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinStdLabel.h"

namespace tovrel {

bool TPreviewBinding::Open(const std::string& fileName, std::string& error)
{
    TFFPlayer& player = *form_.FFPlayer;
    form_.Panel6->KeepClientSize();
    form_.PrepareOpen();
    if ((player.AVLibLoaded() || player.LoadAVLib(ProgramFolder() + "LibAV")) &&
        player.Open(fileName, form_.Panel6, form_.OpenPausedBox()->Checked()))
        return true;
    error = player.LastErrMsg();
    return false;
}

void TPreviewBinding::Pause()
{
    form_.FFPlayer->Pause();
}

void TPreviewBinding::Resume()
{
    form_.FFPlayer->Resume();
}

void TPreviewBinding::Stop()
{
    form_.FFPlayer->Stop(true);
}

void TPreviewBinding::Seek(std::int64_t time, bool anyFrame)
{
    form_.FFPlayer->Seek(time, anyFrame ? SeekFlag(TSeekFlag::sfAny) : TSeekFlags{}, false);
}

void TPreviewBinding::SetMuted(bool muted)
{
    form_.FFPlayer->Options.Mute = muted;
}

void TPreviewBinding::ShowDuration(const std::string& text)
{
    form_.Label2->SetCaption(text);
}

void TPreviewBinding::ShowPosition(const std::string& text)
{
    form_.Label3->SetCaption(text);
}

int TPreviewBinding::SeekBarMax() const
{
    return form_.skSkinSlider1->MaxValue();
}

int TPreviewBinding::SeekBarValue() const
{
    return form_.skSkinSlider1->Value();
}

void TPreviewBinding::SetSeekBarValue(int value)
{
    form_.skSkinSlider1->SetValue(value);
}

void TPreviewBinding::ResetSeekBar()
{
    TskSkinSlider& bar = *form_.skSkinSlider1;
    bar.SetIncrement(5);
    bar.SetMaxValue(bar.Width());
    bar.SetValue(0);
}

void TPreviewBinding::ShowMuted(bool muted)
{
    form_.skSkinButton20->SetVisible(muted);
    form_.skSkinButton16->SetVisible(!muted);
}

void TPreviewBinding::ShowNoPicture()
{
    form_.Panel6->Invalidate();
}

void TPreviewBinding::Log(const std::string& line)
{
    form_.Log(line);
}

void TPreviewBinding::Notice(const std::string& text)
{
    form_.Notice(text);
}

} // namespace tovrel
