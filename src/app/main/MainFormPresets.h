#pragma once
// The main window's preset chain on its settings controls: a category fills
// the format box, a format fills the six parameter boxes with their lists and
// defaults, and the box step turns the boxes' texts into the pending output
// settings. With a row selected, the row follows the boxes: a format change
// gives it the format's profile, output extension and codes, a box change its
// column and Option code. The window supplies its data, its rows, the
// selection and the context an output name is made in.
#include <string>

#include "app/main/MainFormJob.h"
#include "app/main/MainFormSettingsControls.h"
#include "app/presets/PresetStep.h"

namespace tovrel {

class TWinControl;
class TskPngImageList;
struct TRect;
struct TBatchRow;

class TMainFormPresets : public TMainFormJob, public TMainFormSettingsControls {
public:
    // Fills the format box for the category box's position, then selects the
    // first format (which runs skSkinOfficeComboBox1Change).
    void Button2Click();
    // The category box's OnChange: its formats into the format box.
    void skSkinOfficeComboBox2Change() { Button2Click(); }
    // The format box's OnChange: the six value lists, and for a selected row
    // its profile, box values, output extension and codes.
    void skSkinOfficeComboBox1Change();
    // The value-list step: the preset key and the six boxes' lists.
    void Button18Click();
    // The box step: the six box texts into the pending settings.
    void Button13Click();
    // The six boxes' OnChange: for a selected row, the box's value into the
    // pending settings, the row's column and its Option code.
    void skSkinComboBox1Change() { ParameterBoxChanged(TParameterBox::FrameSize); }
    void skSkinComboBox2Change() { ParameterBoxChanged(TParameterBox::VideoBitrate); }
    void skSkinComboBox3Change() { ParameterBoxChanged(TParameterBox::AudioBitrate); }
    void skSkinComboBox4Change() { ParameterBoxChanged(TParameterBox::Aspect); }
    void skSkinComboBox9Change() { ParameterBoxChanged(TParameterBox::FrameRate); }
    void skSkinComboBox10Change() { ParameterBoxChanged(TParameterBox::SampleRate); }

protected:
    // What the preset chain needs of the window.
    // The folder, overwrite choice and input an output name is made from.
    virtual TPresetStepContext OutputNameContext() const = 0;
    // The category and format boxes' pictures.
    virtual TskPngImageList* CategoryImages() const = 0;
    virtual TskPngImageList* FormatImages() const = 0;

    // The two tabs with the category and format boxes and the six boxes.
    void BuildSettingsTabs();

    // The preset step for the category and format boxes, its key kept in
    // All_Trant_Number: the pending settings reset and filled from the
    // format's profile, with the output name made in `context`.
    void Button5Click(const TPresetStepContext& context);
    // The preset step, then the box step: the pending settings for `context`.
    void RunPresetAndBoxSteps(const TPresetStepContext& context);
    // The six boxes' positions, a box without a choice at 0.
    TPerBox<int> BoxPositions() const;
    // The category, format and box positions the boxes show, into a row.
    void TakeBoxPositions(TBatchRow& row) const;
    // The extension the format box's current format names ("" without one).
    std::string SelectedFormatExtension() const;
    // The category, format and parameter boxes take a row's positions, each
    // change running its handler for the row; false when the row's codes
    // name no item of the boxes.
    bool TakeRowSettings(const TBatchRow& row);

private:
    void BuildFormatTab(TWinControl& sheet);
    void BuildParameterTab(TWinControl& sheet);
    TskSkinOfficeComboBox* AddOfficeBox(TWinControl& parent, const char* name, TRect bounds);
    void WriteSelectedRowAfterFormatChange(int index, const std::string& extension);
    void ParameterBoxChanged(TParameterBox box);
};

} // namespace tovrel
