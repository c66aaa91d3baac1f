// The preset chain on the real boxes: a category fills the format box, a
// format fills the six parameter boxes, and a box's text becomes its pending
// setting. With a row selected, the row follows the boxes: what they show is
// what converts.
#include "app/main/MainFormPresets.h"

#include "app/batch/FileBatch.h"
#include "app/main/MainWindowData.h"
#include "app/presets/BoxConversions.h"
#include "app/presets/OutputFileName.h"
#include "app/presets/PresetKeys.h"
#include "app/presets/RowCodes.h"
#include "app/presets/ValueListStep.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinOfficeComboBox.h"

#include <algorithm>
#include <exception>

namespace tovrel {

namespace {

// The boxes in the order a row's selection sets them.
constexpr TParameterBox kRestoreOrder[] = {TParameterBox::FrameSize,    TParameterBox::VideoBitrate,
                                           TParameterBox::AudioBitrate, TParameterBox::Aspect,
                                           TParameterBox::FrameRate,    TParameterBox::SampleRate};

} // namespace

TPerBox<int> TMainFormPresets::BoxPositions() const
{
    TPerBox<int> positions{};
    for (TParameterBox which : kParameterBoxes)
        positions[BoxIndex(which)] = std::max(0, boxes_[BoxIndex(which)]->ItemIndex());
    return positions;
}

void TMainFormPresets::Button2Click()
{
    TskSkinOfficeItems& formats = *skSkinOfficeComboBox1->Items();
    formats.Clear();
    skSkinOfficeComboBox1->Invalidate();
    const int position = skSkinOfficeComboBox2->ItemIndex();
    if (const std::optional<int> code = CategoryCode(position))
        for (const TFormatItem* format : MainPresets().FormatsOf(position)) {
            TskSkinOfficeItem* item = formats.Add();
            item->SetTitle(format->Title);
            item->SetCaption(format->Caption);
            item->SetImageIndex(*code);
        }
    skSkinOfficeComboBox1->Invalidate();
    skSkinOfficeComboBox1->SetItemIndex(0);
}

void TMainFormPresets::Button18Click()
{
    for (TskSkinComboBox* box : boxes_) {
        box->Items()->Clear();
        box->SetEnabled(true);
    }
    const int key = PresetKey(skSkinOfficeComboBox2->ItemIndex(), skSkinOfficeComboBox1->ItemIndex()).value_or(0);
    Data().All_Trant_Number = key;
    Data().Pending.Video_DisableVideo = false;
    const TParameterBoxesFill fill = FillParameterBoxes(MainPresets(), key);
    if (!fill.KeyFound)
        return;
    for (TParameterBox which : kParameterBoxes) {
        const TBoxFill& values = fill.Boxes[BoxIndex(which)];
        TskSkinComboBox& box = *boxes_[BoxIndex(which)];
        for (const std::string& item : values.Items)
            box.Items()->Add(item);
        // A box whose text changes runs its change handler here.
        box.SetItemIndex(values.Selected);
    }
    // The video boxes of an audio-only format close once all six are filled.
    for (TParameterBox which : kParameterBoxes)
        boxes_[BoxIndex(which)]->SetEnabled(fill.Boxes[BoxIndex(which)].Enabled);
}

void TMainFormPresets::Button13Click()
{
    TBoxTexts texts;
    for (TParameterBox which : kParameterBoxes)
        texts[BoxIndex(which)] = boxes_[BoxIndex(which)]->Text();
    try {
        ApplyBoxTexts(texts, Data().Pending);
    } catch (const std::exception&) {
        // Only a box left empty (a key without lists) has no value to give.
    }
}

std::string TMainFormPresets::SelectedFormatExtension() const
{
    const int format = skSkinOfficeComboBox1->ItemIndex();
    const TskSkinOfficeItems& items = *skSkinOfficeComboBox1->Items();
    return format >= 0 && format < items.Count() ? FormatTitleExtension(items.Items(format)->Title()) : std::string();
}

void TMainFormPresets::skSkinOfficeComboBox1Change()
{
    Button18Click();
    const std::string extension = SelectedFormatExtension();
    // Without a selected row the boxes alone change: the next add takes
    // their texts through the box step.
    if (const int index = SelectedIndex(); index >= 0)
        WriteSelectedRowAfterFormatChange(index, extension);
}

bool TMainFormPresets::TakeRowSettings(const TBatchRow& row)
{
    const auto outside = [](int position) { return position < 0; };
    if (row.Category < 0 || row.Category >= skSkinOfficeComboBox2->Items()->Count() || row.Format < 0 ||
        std::any_of(row.BoxPositions.begin(), row.BoxPositions.end(), outside))
        return false;
    // Each box's change runs the chain for the row: the category fills the
    // formats and takes the first, then the row's own format and its boxes.
    skSkinOfficeComboBox2->SetItemIndex(row.Category);
    if (row.Format >= skSkinOfficeComboBox1->Items()->Count())
        return false;
    skSkinOfficeComboBox1->SetItemIndex(row.Format);
    for (TParameterBox which : kRestoreOrder) {
        TskSkinComboBox& box = *boxes_[BoxIndex(which)];
        const int position = row.BoxPositions[BoxIndex(which)];
        if (position < box.Items()->Count())
            box.SetItemIndex(position);
    }
    return true;
}

void TMainFormPresets::Button5Click(const TPresetStepContext& context)
{
    Data().All_Trant_Number =
        RunPresetStep(skSkinOfficeComboBox2->ItemIndex(), skSkinOfficeComboBox1->ItemIndex(), context, Data().Pending)
            .value_or(0);
}

void TMainFormPresets::RunPresetAndBoxSteps(const TPresetStepContext& context)
{
    Button5Click(context);
    Button13Click();
}

void TMainFormPresets::TakeBoxPositions(TBatchRow& row) const
{
    row.Category = skSkinOfficeComboBox2->ItemIndex();
    row.Format = skSkinOfficeComboBox1->ItemIndex();
    row.BoxPositions = BoxPositions();
}

void TMainFormPresets::WriteSelectedRowAfterFormatChange(int index, const std::string& extension)
{
    const int category = skSkinOfficeComboBox2->ItemIndex(), format = skSkinOfficeComboBox1->ItemIndex();
    TFileBatch& batch = Batch();
    TPresetStepContext context = OutputNameContext();
    context.AddFileName = batch.Row(index).InputFile;
    RunPresetAndBoxSteps(context);
    // The profile's settings, with the six boxes' values in place of its own.
    batch.SetPreset(index, category, format, BoxPositions(), RowSettingsFromPending(Data().Pending));
    // The given name takes the new extension; the shown one keeps the number
    // it was given so it stays apart from the other rows.
    const TBatchRow& row = batch.Row(index);
    const std::string shown = ReplaceFileNameExtension(row.OutputName, extension);
    batch.SetOutputName(index, ReplaceFileNameExtension(row.GivenOutputName, extension));
    batch.SetNumberedOutputName(index, shown);
    FocusFileList();
}

void TMainFormPresets::ParameterBoxChanged(TParameterBox which)
{
    // Only a selected row follows a box; otherwise the box alone changes.
    const int index = SelectedIndex();
    TskSkinComboBox& box = *boxes_[BoxIndex(which)];
    if (index < 0 || box.ItemIndex() < 0)
        return;
    std::string column;
    try {
        column = ApplyBoxText(which, box.Text(), Data().Pending);
    } catch (const std::exception&) {
        return; // no list item has a text without its value
    }
    Batch().SetBoxValue(index, which, box.ItemIndex(), column);
    FocusFileList();
}

} // namespace tovrel
