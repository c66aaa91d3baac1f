/*
 * Makes the options dialog, which reads option.ini in its OnCreate handler, and shows it modally.
 * ShowOptions does nothing and OverwriteOutput answers false until CreateOptionsDialog has run.
 */
#include "app/main/MainFormOptions.h"

#include "app/options/OptionIni.h"
#include "app/options/OptionsForm.h"

namespace tovrel {

TOptionsForm* TMainFormOptions::CreateOptionsDialog()
{
    Form5 = new TOptionsForm(&Window(), SkinData());
    Form5->OnPreviewChanged = [this](bool showPreview) { ShowConversionPreview(showPreview); };
    Form5->OnCreate = [this](TObject*) { Form5->ReadOptions(Ini()); };
    Form5->DoCreate();
    return Form5;
}

void TMainFormOptions::ShowOptions()
{
    if (Form5 && Form5->Execute(Ini()) == mrOk && !Form5->LastWriteSucceeded())
        NoticeSettingsNotSaved();
    // The focus stays where the closed dialog gave it back: on "选项".
}

bool TMainFormOptions::OverwriteOutput() const
{
    return Form5 && Form5->Options().OverwriteFile;
}

} // namespace tovrel
