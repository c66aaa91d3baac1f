/*
 * Builds the preview's settings panel, a single column of volume, driver, screen, stream and
 * option controls, and carries its choices to the player. BuildPreviewSettings must run before
 * anything else here, since every other method reads its controls. PrepareOpen turns the chosen
 * screen name into FScreenControl and sets the player's drivers, and PreviewScreenSize later reads
 * that control. FillStreamBoxes lists the probed file's streams, and ApplyPreviewStateToForm turns
 * play states into the window's form style.
 */
#include "app/main/MainFormPreviewSettings.h"

#include "platform/ctrls/Button.h"
#include "platform/ctrls/ComboBox.h"
#include "platform/ctrls/Panel.h"
#include "platform/ctrls/TrackBar.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "player/Player.h"

#include <string>
#include <utility>

namespace tovrel {

namespace {

// Rows are 24 px apart. The panel's height is 8 + rows * 24, which gives 440 for its 18 rows.
constexpr int kPanelLeft = 1276, kPanelWidth = 300, kRowHeight = 24;

// Settings the panel holds that nothing reads.
constexpr const char* kInertChecks[] = {"chkMute",           "chkHook",         "chkWaterMark",
                                        "chkDisableDisplay", "chkDisableAudio", "chkDisableVideo"};

// Row n of the panel sits at y 4 + n * 24, is 292 px wide and 22 px high, leaving a 2 px gap to
// the next row.
template <class T> T* OnPanel(TComponent* owner, TWinControl& panel, int row, const char* name)
{
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(&panel);
    control->SetBounds(4, 4 + row * kRowHeight, kPanelWidth - 8, kRowHeight - 2);
    // The panel lies outside the window: Tab would carry the focus where no one sees it.
    control->SetTabStop(false);
    return control;
}

// The first item is selected, so a filled box never starts without a choice.
void SetItems(TComboBox& box, std::initializer_list<const char*> items)
{
    for (const char* item : items)
        box.Items()->Add(item);
    box.SetItemIndex(0);
}

// The indices follow the box's item order: 1 is DirectDraw and 2 is GDI. Any other index, -1
// included, falls back to the default driver.
TVideoDriver VideoDriverAt(int index)
{
    return index == 1 ? vdDirectDraw : index == 2 ? vdGDI : vdDefault;
}

TAudioDriver AudioDriverAt(int index)
{
    return index == 1 ? adDirectSound : index == 2 ? adWaveOut : adDefault;
}

// Selects "<prefix><index>" when the box has it.
void SelectStream(TComboBox& box, const char* prefix, int index)
{
    // When the name is missing, IndexOf gives -1 and the box is left without a selection.
    box.SetItemIndex(box.Items()->IndexOf(prefix + std::to_string(index)));
}

} // namespace

void TMainFormPreviewSettings::BuildPreviewSettings()
{
    TForm& form = Window();
    Panel5 = new TPanel(&form);
    Panel5->SetName("Panel5");
    Panel5->SetParent(&form);
    int row = 0;
    TrackBar1 = OnPanel<TTrackBar>(&form, *Panel5, row++, "TrackBar1");
    TrackBar2 = OnPanel<TTrackBar>(&form, *Panel5, row++, "TrackBar2");
    // The volume runs from 0 to 128 and starts at full. Each move is written straight into the
    // player's options.
    TrackBar2->SetRange(0, 128);
    TrackBar2->SetPosition(128);
    TrackBar2->OnChange = [this](TObject*) { TrackBar2Change(); };

    cboVideoDriver = OnPanel<TComboBox>(&form, *Panel5, row++, "cboVideoDriver");
    SetItems(*cboVideoDriver, {"Default", "DDraw", "GDI"});
    cboAudioDriver = OnPanel<TComboBox>(&form, *Panel5, row++, "cboAudioDriver");
    SetItems(*cboAudioDriver, {"Default", "DSound", "waveOut"});
    cboScreens = OnPanel<TComboBox>(&form, *Panel5, row++, "cboScreens");
    // The aspect box is placed but kept in no member, so nothing reads it.
    OnPanel<TComboBox>(&form, *Panel5, row++, "cboAspectRatio");
    // The stream boxes stay disabled until FillStreamBoxes finds a choice to offer.
    for (auto [box, name] :
         {std::pair{&cboVideo, "cboVideo"}, std::pair{&cboAudio, "cboAudio"}, std::pair{&cboSubtitle, "cboSubtitle"}}) {
        *box = OnPanel<TComboBox>(&form, *Panel5, row++, name);
        (*box)->SetEnabled(false);
    }

    chkOpenPaused = OnPanel<TCheckBox>(&form, *Panel5, row++, "chkOpenPaused");
    chkOpenPaused->SetCaption("Open Paused");
    chkOpenPaused->SetChecked(true);
    chkStayOnTop = OnPanel<TCheckBox>(&form, *Panel5, row++, "chkStayOnTop");
    chkStayOnTop->SetCaption("Stay On Top");
    for (const char* name : kInertChecks)
        OnPanel<TCheckBox>(&form, *Panel5, row++, name);
    btnCapture = OnPanel<TButton>(&form, *Panel5, row++, "btnCapture");
    btnCapture->SetCaption("Capture");
    // The panel's height is set only once the row count is known.
    Panel5->SetBounds(kPanelLeft, 0, kPanelWidth, 8 + row * kRowHeight);
}

// The video host's name comes first. Then come the form's direct windowed children in tab order 0,
// 1, 2 and so on, stopping at the first order no child has. With tab orders 0, 1 and 3, only 0 and
// 1 are listed.
void TMainFormPreviewSettings::FillScreenList()
{
    cboScreens->Items()->Clear();
    cboScreens->Items()->Add(VideoHost()->Name());
    const TForm& form = Window();
    for (int order = 0;; ++order) {
        TWinControl* found = nullptr;
        for (int i = 0; i < form.ControlCount() && !found; ++i)
            if (auto* child = dynamic_cast<TWinControl*>(form.Controls(i)); child && child->TabOrder() == order)
                found = child;
        if (!found)
            break;
        cboScreens->Items()->Add(found->Name());
    }
    cboScreens->SetItemIndex(0);
}

void TMainFormPreviewSettings::PrepareOpen()
{
    const std::string name = cboScreens->Text();
    // Only the form's direct children are searched. That is why the video host, which sits inside
    // the preview panel, needs the check below.
    FScreenControl = FindFormChild(name);
    // The list's first name is the video host's, which sits in the preview
    // panel rather than on the form: without it the picture would be sized
    // to the desktop and shown cropped.
    if (!FScreenControl && name == VideoHost()->Name())
        FScreenControl = VideoHost();
    // The chosen control is given its window handle before the player might use it.
    if (FScreenControl)
        FScreenControl->HandleNeeded();
    Player().Options.VideoDriver = VideoDriverAt(cboVideoDriver->ItemIndex());
    Player().Options.AudioDriver = AudioDriverAt(cboAudioDriver->ItemIndex());
}

TWinControl* TMainFormPreviewSettings::FindFormChild(const std::string& name)
{
    const TForm& form = Window();
    for (int i = 0; i < form.ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(form.Controls(i)); child && child->Name() == name)
            return child;
    return nullptr;
}

TSize TMainFormPreviewSettings::PreviewScreenSize() const
{
    // Without a resolved control, the picture is sized to the whole desktop.
    if (FScreenControl)
        return {FScreenControl->Width(), FScreenControl->Height()};
    return {Screen->Width(), Screen->Height()};
}

void TMainFormPreviewSettings::FillStreamBoxes()
{
    // Each box's list is cleared and refilled inside BeginUpdate and EndUpdate.
    const auto boxes = {cboVideo, cboAudio, cboSubtitle};
    for (TComboBox* box : boxes) {
        box->Items()->BeginUpdate();
        box->Items()->Clear();
    }
    TAVProbe& probe = Player().AVProbe();
    // Each stream index lands in at most one box; a stream of any other kind is listed nowhere.
    for (int i = 0; i < probe.StreamCount(); ++i) {
        if (probe.IsVideoStream(i))
            cboVideo->Items()->Add("Video#" + std::to_string(i));
        else if (probe.IsAudioStream(i))
            cboAudio->Items()->Add("Audio#" + std::to_string(i));
        else if (probe.IsSubtitleStream(i))
            cboSubtitle->Items()->Add("Subtitle#" + std::to_string(i));
    }
    for (TComboBox* box : boxes)
        box->Items()->EndUpdate();

    const bool hasVideo = Player().VideoStreamIndex() >= 0;
    // Video and audio need at least two streams to offer a choice. Subtitles need only one,
    // because "Subtitle#-1" is added in front as the choice of none, and only while the box is
    // enabled.
    cboVideo->SetEnabled(cboVideo->Items()->Count() >= 2 && hasVideo);
    SelectStream(*cboVideo, "Video#", Player().VideoStreamIndex());
    cboAudio->SetEnabled(cboAudio->Items()->Count() >= 2 && Player().AudioStreamIndex() >= 0);
    SelectStream(*cboAudio, "Audio#", Player().AudioStreamIndex());
    cboSubtitle->SetEnabled(cboSubtitle->Items()->Count() >= 1 && hasVideo);
    if (cboSubtitle->Enabled()) {
        cboSubtitle->Items()->Insert(0, "Subtitle#-1");
        SelectStream(*cboSubtitle, "Subtitle#", Player().SubtitleStreamIndex());
    }
}

// Play and resume raise the window to stay on top only when the box is checked. Pause, step and
// stop all return it to normal.
void TMainFormPreviewSettings::ApplyPreviewStateToForm(int state)
{
    switch (state) {
    case psPlay:
    case psResume:
        if (chkStayOnTop->Checked())
            Window().SetFormStyle(fsStayOnTop);
        break;
    case psPause:
    case psStep: Window().SetFormStyle(fsNormal); break;
    case psStop:
        Window().SetFormStyle(fsNormal);
        // When the player has a screen, the host is repainted at once after stopping.
        if (Player().ScreenHandle()) {
            VideoHost()->Invalidate();
            VideoHost()->Update();
        }
        break;
    default: break;
    }
}

void TMainFormPreviewSettings::TrackBar2Change()
{
    // The player reads the volume from its options; the track bar's 0 to 128 range is passed
    // through unchanged.
    Player().Options.AudioVolume = TrackBar2->Position();
}

} // namespace tovrel
