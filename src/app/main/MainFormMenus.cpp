// The menu bar's and the list buttons' commands, and the output format
// dialog made after the main window.
#include "app/main/MainForm.h"

#include "app/format/OutputFormatForm.h"
#include "app/options/OptionIni.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/menus/SkinPopupMenu.h"

#include <utility>

namespace tovrel {

// Binds each menu item by its kMenu name, then the three items of the add drop-down and the
// options button. It therefore needs BuildMenu, the tool bar and its popup to have been built
// first.
void TMainForm::HookMenuCommands()
{
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"N111", [this] { skSkinButton3Click(); }},
        {"N2221", [this] { skSkinButton4Click(); }},
        {"N13", [this] { skSkinButton7Click(); }},
        {"N14", [this] { skSkinButton8Click(); }},
        {"N26", [this] { N26Click(); }},
        {"N23", [this] { N23Click(); }},
        {"N15", [this] { N15Click(); }},
        {"N19", [this] { N19Click(); }},
        {"N5", [this] { ShowAbout(); }},
        {"Item111", [this] { btnAddClick(); }},
        {"Item121", [this] { Button8Click(); }},
        {"N21", [this] { N21Click(); }},
        {"N4", [this] { Close(); }},
        {"N24", [this] { ShowOptions(); }},
    };
    for (const auto& [name, command] : commands)
        MenuItem(name)->OnClick = [command](TObject*) { command(); };
    // The tool bar's add drop-down and options button.
    TMenuItem* popup = skSkinPopupMenu1->Items();
    popup->Items(0)->OnClick = [this](TObject*) { btnAddClick(); };
    popup->Items(1)->OnClick = [this](TObject*) { N2222Click(); };
    popup->Items(2)->OnClick = [this](TObject*) { N3331Click(); };
    OptionsButton()->OnClick = [this](TObject*) { ShowOptions(); };

    BuildSkinDialog(*this);
}

// OverwriteOutput() is false until the options dialog exists.
TPresetStepContext TMainForm::OutputNameContext() const
{
    TPresetStepContext context;
    // The file added last names the dialog's output.
    context.AddFileName = data_.Video_AddFileName;
    context.OutputFolder = OutputFolder();
    context.OverwriteOutput = OverwriteOutput();
    return context;
}

std::string TMainForm::OutputFolder() const
{
    // Reads the edit, which ShowOutputFolder fills together with Data().FileOutPutPath.
    return Video_OutPut_Folder_Edit->Text();
}

TForm6* TMainForm::CreateOutputFormatDialog()
{
    // Form6 is kept so the window's destructor can delete the dialog.
    Form6 = CreateOutputFormatForm(*this);
    return Form6;
}

} // namespace tovrel
