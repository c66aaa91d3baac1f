#pragma once
// The main window's output settings: the category and format boxes and the
// output folder on the first tab, the six parameter boxes on the second.
#include "app/presets/PresetCatalog.h"

namespace tovrel {

class TskSkinButton;
class TskSkinComboBox;
class TskSkinEdit;
class TskSkinOfficeComboBox;
class TskSkinPageControl;

class TMainFormSettingsControls {
public:
    TskSkinOfficeComboBox* CategoryBox() const { return skSkinOfficeComboBox2; }
    TskSkinOfficeComboBox* FormatBox() const { return skSkinOfficeComboBox1; }
    TskSkinComboBox* ParameterBox(TParameterBox box) const { return boxes_[BoxIndex(box)]; }
    TskSkinEdit* OutputFolderEdit() const { return Video_OutPut_Folder_Edit; }
    TskSkinButton* BrowseButton() const { return skSkinButton5; }
    TskSkinButton* OpenFolderButton() const { return skSkinButton6; }
    TskSkinPageControl* SettingsPages() const { return settingsPages_; }

protected:
    TskSkinPageControl* settingsPages_ = nullptr;
    TskSkinOfficeComboBox *skSkinOfficeComboBox2 = nullptr, *skSkinOfficeComboBox1 = nullptr;
    TskSkinEdit* Video_OutPut_Folder_Edit = nullptr;
    TskSkinButton *skSkinButton5 = nullptr, *skSkinButton6 = nullptr;
    TPerBox<TskSkinComboBox*> boxes_{};
};

} // namespace tovrel
