// The dialog's handlers, in the order the start-up chain and the confirm
// step run them.
#include "app/format/OutputFormatForm.h"
#include "app/format/OutputFormatHost.h"
#include "app/presets/BoxConversions.h"
#include "app/presets/PresetKeys.h"
#include "app/presets/ValueListStep.h"
#include "platform/ctrls/Button.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinOfficeComboBox.h"

namespace tovrel {

namespace {

// The boxes by their numbers: the order the value-list step empties, enables
// and disables them in (not the fill order).
constexpr std::array<TParameterBox, kParameterBoxCount> kClearingOrder = {
    TParameterBox::FrameSize, TParameterBox::VideoBitrate, TParameterBox::AudioBitrate,
    TParameterBox::Aspect,    TParameterBox::FrameRate,    TParameterBox::SampleRate};

} // namespace

// Start-up fills the format box for the category chosen at build time, index 0.
void TForm6::FormCreate(TObject*)
{
    Button2->Click();
}

// A new category replaces the whole format list, through the same step as start-up.
void TForm6::skSkinOfficeComboBox2Change(TObject*)
{
    Button2->Click();
}

// Choosing a format reloads the six parameter boxes for the new category and format pair.
void TForm6::skSkinOfficeComboBox1Click(TObject*)
{
    Button18->Click();
}

// Button5 runs before Button13, so the box texts are written after the preset step has filled the
// pending settings and the output name.
void TForm6::skSkinButton2Click(TObject*)
{
    Button5->Click();
    Button13->Click();
    Close();
}

// This closes without the confirm steps. Changes that Button18 already made (the stored preset key
// and the video-enabled flag) remain.
void TForm6::skSkinButton3Click(TObject*)
{
    Close();
}

// When Category returns null, for instance when the category box has no selection, the format box
// is left empty.
void TForm6::Button2Click(TObject*)
{
    TskSkinOfficeComboBox& formats = *skSkinOfficeComboBox1;
    formats.Items()->Clear();
    formats.Refresh();
    formats.Repaint();
    const TPresetCatalog& catalog = DialogPresets();
    if (const TPresetCategory* category = catalog.Category(skSkinOfficeComboBox2->ItemIndex())) {
        for (const TFormatItem* format : catalog.FormatsOf(category->Position)) {
            TskSkinOfficeItem* item = formats.Items()->Add();
            item->SetTitle(format->Title);
            item->SetCaption(format->Caption);
            item->SetImageIndex(format->ImageIndex);
        }
        formats.Refresh();
        formats.Repaint();
    }
    // An empty box cannot select its first entry: it is left without one,
    // and the value-list step still runs (and finds no row).
    formats.SetItemIndex(formats.Items()->Count() > 0 ? 0 : -1);
}

// Every box is emptied and enabled before filling. If the key is not found, the boxes stay empty
// and enabled, yet the key is still stored and video is still re-enabled.
void TForm6::Button18Click(TObject*)
{
    for (TParameterBox box : kClearingOrder)
        ParameterBox(box)->Items()->Clear();
    for (TParameterBox box : kClearingOrder)
        ParameterBox(box)->SetEnabled(true);
    // The key is built from both indexes, so it changes with either the category or the format.
    const int key = DialogPresetKey(skSkinOfficeComboBox2->ItemIndex(), skSkinOfficeComboBox1->ItemIndex());
    host_.SetPresetKey(key);
    host_.PendingOutputSettings().Video_DisableVideo = false;
    const TParameterBoxesFill fill = FillParameterBoxes(DialogPresets(), key);
    if (!fill.KeyFound)
        return;
    for (TParameterBox box : kParameterBoxes) {
        const TBoxFill& values = fill.Boxes[BoxIndex(box)];
        TskSkinComboBox& combo = *ParameterBox(box);
        for (const std::string& text : values.Items)
            combo.Items()->Add(text);
        // Selected comes from the fill. Items are added first so the index refers to this list.
        combo.SetItemIndex(values.Selected);
    }
    // Disabling happens after the items and selection are set, so a disabled box still shows its
    // default value.
    for (TParameterBox box : kClearingOrder)
        if (!fill.Boxes[BoxIndex(box)].Enabled)
            ParameterBox(box)->SetEnabled(false);
}

void TForm6::Button5Click(TObject*)
{
    const int category = skSkinOfficeComboBox2->ItemIndex();
    const int format = skSkinOfficeComboBox1->ItemIndex();
    host_.SetPresetKey(DialogPresetKey(category, format));
    RunDialogPresetStep(category, format, host_.OutputNameContext(), host_.PendingOutputSettings());
}

// Each box's Text is read, which is what the box shows or holds typed, not its item index. Texts
// are stored at BoxIndex so ApplyBoxTexts can tell which parameter is which.
void TForm6::Button13Click(TObject*)
{
    TBoxTexts texts;
    for (TParameterBox box : kParameterBoxes)
        texts[BoxIndex(box)] = ParameterBox(box)->Text();
    ApplyBoxTexts(texts, host_.PendingOutputSettings());
}

// The clip start and length are set to -1 after the general reset.
void TForm6::Button6Click(TObject*)
{
    TPendingOutputSettings& pending = host_.PendingOutputSettings();
    ResetPendingSettings(pending);
    pending.Video_TimeStart = -1;
    pending.Video_TimeLength = -1;
}

} // namespace tovrel
