// The preview panel: the video host, seek bar, time labels and the play,
// pause, stop and mute buttons, bound with the player's events to the
// preview controller, which decides what they do.
#include "app/main/MainFormPreview.h"

#include "app/main/MainForm.h"

#include "app/main/MainFormGeometry.h"
#include "app/main/PreviewBinding.h"
#include "app/main/PreviewScreen.h"
#include "app/options/PlacedControl.h"
#include "platform/ctrls/Button.h"
#include "player/Player.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/data/PngImageList.h"
#include "skin/data/SkinData.h"

#include <cstdio>

namespace tovrel {

namespace {

using namespace main_layout;

// This is the text both time labels show before the controller has a file's times to give them.
constexpr const char* kNoTime = "N/A";
// These are panel coordinates, and each row is placed from the one above it. The seek bar top is
// 22 + 202 + 6 = 230, the labels top is 256 and the buttons top is 280.
constexpr int kScreenLeft = 8, kScreenTop = 22, kScreenWidth = 269, kScreenHeight = 202;
constexpr int kSeekBarWidth = 241, kSeekBarTop = kScreenTop + kScreenHeight + 6;
constexpr int kLabelsTop = kSeekBarTop + 26, kButtonsTop = kLabelsTop + 24, kButtonSize = 28;
// These are indices into ButtonImages(). A button given -1 instead shows its hint as its caption.
constexpr int kPlayImage = 7, kStopImage = 8, kPauseImage = 9, kOptionsImage = 11;

} // namespace

// The order matters. The panel's controls come first, because HookPreviewPlayer binds their
// events. The player is made before HookPreviewPlayer, which puts it on the screen and sets its
// callbacks. The capture button only exists once BuildPreviewSettings has run.
void TMainForm::BuildPreviewPanel()
{
    BuildPreviewControls();
    // The snapshot buttons sit in the preview's button row.
    skSkinButton22 = AddPreviewButton("skSkinButton22", "快照", -1, PreviewButtonPlace(164, 52));
    // The snapshot button has no picture, so its hint becomes its caption; the settings button
    // uses the options picture.
    skSkinButton23 = AddPreviewButton("skSkinButton23", "设置", kOptionsImage, PreviewButtonPlace(220, kButtonSize));
    BuildSnapshotMenu(*this, skSkinData1);

    FFPlayer = std::make_unique<TFFPlayer>();
    HookPreviewPlayer();
    BuildPreviewSettings();
    CaptureButton()->OnClick = [this](TObject*) { btnCaptureClick(); };
}

TMainFormPreview::TMainFormPreview() = default;
TMainFormPreview::~TMainFormPreview() = default;

// All preview buttons share one row at kButtonsTop and are kButtonSize high. For example, a left
// of 40 and a width of 28 give a 28 x 28 button at (40, 280).
TRect TMainFormPreview::PreviewButtonPlace(int left, int width)
{
    return Bounds(left, kButtonsTop, width, kButtonSize);
}

// The hint is always set and shown. An index of 0 or more sets the picture, and a negative one
// makes the hint the caption instead.
TskSkinButton* TMainFormPreview::AddPreviewButton(const char* name, const char* hint, int image, TRect bounds)
{
    auto* button = Placed<TskSkinButton>(&Window(), *skSkinPanelPreview, bounds, name);
    button->Hint = hint;
    button->SetShowHint(true);
    if (image >= 0) {
        button->SetImageList(ButtonImages());
        button->SetImageIndex(image);
    } else {
        button->SetCaption(hint);
    }
    button->SetSkinData(SkinData());
    return button;
}

void TMainFormPreview::BuildPreviewControls()
{
    TForm& window = Window();
    TskSkinData* skin = SkinData();
    // The group box fills the space right of the left column, from kListTop to 5 px above the
    // client bottom.
    skSkinPanelPreview = Placed<TskSkinGroupBox>(
        &window, window, Rect(kMargin + kLeftWidth + kMargin, kListTop, kClientWidth - kMargin, kClientHeight - 5),
        "skSkinPanelPreview");
    skSkinPanelPreview->SetCaption("视频预览");
    skSkinPanelPreview->SetSkinData(skin);

    TskSkinPanel& panel = *skSkinPanelPreview;
    Panel6 =
        Placed<TPreviewScreen>(&window, panel, Bounds(kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight), "Panel6");
    Panel6->KeepClientSize();

    // The seek bar is centred under the screen: 8 + (269 - 241) / 2 gives a left of 22.
    const int seekLeft = kScreenLeft + (kScreenWidth - kSeekBarWidth) / 2;
    skSkinSlider1 =
        Placed<TskSkinSlider>(&window, panel, Bounds(seekLeft, kSeekBarTop, kSeekBarWidth, 22), "skSkinSlider1");
    skSkinSlider1->SetSkinData(skin);

    Label3 = Placed<TskSkinStdLabel>(&window, panel, Bounds(seekLeft, kLabelsTop, 110, 18), "Label3");
    // Label2, the duration, ends where the seek bar ends: 22 + 241 - 110 gives a left of 153.
    // Label3, the position, starts at the bar's left.
    Label2 =
        Placed<TskSkinStdLabel>(&window, panel, Bounds(seekLeft + kSeekBarWidth - 110, kLabelsTop, 110, 18), "Label2");
    for (TskSkinStdLabel* label : {Label2, Label3}) {
        label->SetCaption(kNoTime);
        label->SetSkinData(skin);
    }

    const auto at = PreviewButtonPlace;
    skSkinButton13 = AddPreviewButton("skSkinButton13", "播放", kPlayImage, at(8, kButtonSize));
    skSkinButton14 = AddPreviewButton("skSkinButton14", "暂停", kPauseImage, at(40, kButtonSize));
    skSkinButton15 = AddPreviewButton("skSkinButton15", "停止", kStopImage, at(72, kButtonSize));
    // The two mute buttons are 52 px wide because they carry a caption rather than a picture.
    skSkinButton16 = AddPreviewButton("skSkinButton16", "静音", -1, at(104, 52));
    // Mute off sits on the mute button's place and shows while the sound is off.
    skSkinButton20 = AddPreviewButton("skSkinButton20", "静音", -1, at(104, 52));
    skSkinButton20->SetCaption("取消静音");
    skSkinButton20->SetVisible(false);
    // Full screen: hidden and without a handler, as the form has it.
    skSkinButton17 = AddPreviewButton("skSkinButton17", "全屏", -1, at(252, kButtonSize));
    skSkinButton17->SetVisible(false);
}

void TMainFormPreview::HookPreviewPlayer()
{
    skSkinButton13->OnClick = [this](TObject*) { skSkinButton13Click(); };
    skSkinButton14->OnClick = [this](TObject*) { skSkinButton14Click(); };
    skSkinButton15->OnClick = [this](TObject*) { skSkinButton15Click(); };
    skSkinButton16->OnClick = [this](TObject*) { skSkinButton16Click(); };
    skSkinButton20->OnClick = [this](TObject*) { skSkinButton20Click(); };
    skSkinSlider1->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { skSkinSlider1MouseDown(); };
    skSkinSlider1->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { skSkinSlider1MouseUp(); };

    // The controller keeps references to the binding through both of its roles. previewBinding_ is
    // declared before previewController_, so the controller is destroyed first and never holds a
    // dead binding.
    previewBinding_ = std::make_unique<TPreviewBinding>(*this);
    previewController_ = std::make_unique<TPreviewController>(*previewBinding_, *previewBinding_);
    TFFPlayer& player = Player();
    Panel6->SetPlayer(&player);
    // The player's size request is answered through the reference parameters screenWidth and
    // screenHeight, which FFPlayerFileOpen fills.
    player.SetOnFileOpen(
        [this](TCustomPlayer*, std::int64_t duration, int frameWidth, int frameHeight, int& screenWidth,
               int& screenHeight) { FFPlayerFileOpen(duration, frameWidth, frameHeight, screenWidth, screenHeight); });
    player.SetOnPosition([this](TCustomPlayer*, std::int64_t pts) { FFPlayerPosition(pts); });
    player.SetOnState([this](TCustomPlayer*, TPlayState state) { FFPlayerState(state); });
    HookPreviewFrames();
}

TWinControl* TMainFormPreview::VideoHost() const
{
    return Panel6;
}

// This clears the position, state and frame callbacks, so none of them calls into the window while
// the player shuts down.
void TMainFormPreview::UnhookPreviewPlayer()
{
    TFFPlayer& player = Player();
    player.SetOnPosition(nullptr);
    player.SetOnState(nullptr);
    player.SetOnHook(nullptr);
}

const std::string& TMainFormPreview::PreviewFile() const
{
    // This forwarder, like the others, dereferences the controller, so HookPreviewPlayer must have
    // run first.
    return previewController_->FileName();
}

bool TMainFormPreview::OpenPreview(const std::string& fileName)
{
    return previewController_->Open(fileName);
}

bool TMainFormPreview::Button31Click()
{
    return previewController_->Reopen();
}

void TMainFormPreview::skSkinButton13Click()
{
    previewController_->Play();
    FocusFileList();
}

void TMainFormPreview::skSkinButton14Click()
{
    previewController_->Pause();
    FocusFileList();
}

void TMainFormPreview::skSkinButton15Click()
{
    // The preview of the selected row only: after the list was cleared or
    // the selection left, the file previewed last may be no row's any more.
    if (SelectedIndex() < 0 || PreviewFile().empty())
        return;
    previewController_->Stop();
    FocusFileList();
}

void TMainFormPreview::StopPreviewPlayer()
{
    previewController_->EndPlayback();
}

void TMainFormPreview::SetPreviewMuted(bool muted)
{
    previewController_->SetMuted(muted);
}

void TMainFormPreview::skSkinSlider1MouseDown()
{
    previewController_->SeekBarPressed();
}

void TMainFormPreview::skSkinSlider1MouseUp()
{
    previewController_->SeekBarReleased();
}

// The duration is divided by 1e6 for the log, so 90500000 logs as "duration: 90.50". The line must
// fit the 128-character buffer or snprintf cuts it off.
void TMainFormPreview::FFPlayerFileOpen(std::int64_t duration, int frameWidth, int frameHeight, int& screenWidth,
                                        int& screenHeight)
{
    char line[128];
    std::snprintf(line, sizeof line, "duration: %.2f, frame size: %dx%d", double(duration) / 1e6, frameWidth,
                  frameHeight);
    Log(Player().AVProbe().FileInfoText());
    Log(line);
    // The size handed back is that of the screen control PrepareOpen resolved, or the desktop's
    // when none was found.
    const TSize screen = PreviewScreenSize();
    screenWidth = screen.cx;
    screenHeight = screen.cy;
    // The controller learns the duration before the stream boxes are filled from the opened file's
    // probe.
    previewController_->FileOpened(duration);
    FillStreamBoxes();
}

void TMainFormPreview::FFPlayerPosition(std::int64_t pts)
{
    previewController_->PositionChanged(pts);
    // Listeners are notified only after the controller has handled the position, so they see the
    // new state.
    if (OnPreviewChange)
        OnPreviewChange(&Window());
}

void TMainFormPreview::FFPlayerState(int state)
{
    // The form's style follows the state before the controller reacts to it.
    ApplyPreviewStateToForm(state);
    previewController_->StateChanged(state);
    if (OnPreviewChange)
        OnPreviewChange(&Window());
}

} // namespace tovrel
