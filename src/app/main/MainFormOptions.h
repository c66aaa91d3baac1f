#pragma once
// The main window's options: the options dialog "转换设置" (made after the
// window, reading [Options] of option.ini as it is made), shown from the tool
// bar and the menu, and what the window's steps read of it. The window
// supplies itself as the dialog's owner, its skin, the settings file, its
// notices and the conversions the preview switch reaches.
#include <string>

#include "app/main/MainFormJob.h"

namespace tovrel {

class TOptionsForm;

class TMainFormOptions : public TMainFormJob {
public:
    TOptionsForm* OptionsDialog() const { return Form5; }
    // Makes the options dialog (owned by the window), which reads [Options].
    TOptionsForm* CreateOptionsDialog();
    // Shows the options dialog modally.
    void ShowOptions();

protected:
    // What the options need of the window.
    // The dialog's preview switch: the conversions show their pictures or not.
    virtual void ShowConversionPreview(bool show) = 0;

    // "直接覆盖输出文件" is chosen (never before the dialog exists).
    bool OverwriteOutput() const;

    TOptionsForm* Form5 = nullptr;
};

} // namespace tovrel
