#pragma once
// The main window's output settings: the category and format boxes on the
// first tab (beside the output folder), the six parameter boxes on the second.
#include "app/presets/PresetCatalog.h"

namespace tovrel {

class TskSkinComboBox;
class TskSkinOfficeComboBox;
class TskSkinPageControl;

class TMainFormSettingsControls {
public:
    TskSkinOfficeComboBox* CategoryBox() const { return skSkinOfficeComboBox2; }
    TskSkinOfficeComboBox* FormatBox() const { return skSkinOfficeComboBox1; }
    TskSkinComboBox* ParameterBox(TParameterBox box) const { return boxes_[BoxIndex(box)]; }
    TskSkinPageControl* SettingsPages() const { return settingsPages_; }

protected:
    TskSkinPageControl* settingsPages_ = nullptr;
    TskSkinOfficeComboBox *skSkinOfficeComboBox2 = nullptr, *skSkinOfficeComboBox1 = nullptr;
    TPerBox<TskSkinComboBox*> boxes_{};
};

} // namespace tovrel
