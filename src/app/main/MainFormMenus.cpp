// The menu bar's and the list buttons' commands, the web
// pages and the about box, and the windows made after the main window.
#include "app/main/MainForm.h"

#include "app/format/OutputFormatForm.h"
#include "app/main/AboutForm.h"
#include "app/main/ProgramDataFiles.h"
#include "app/options/OptionIni.h"
#include "platform/shell/ShellLauncher.h"
#include "platform/vcl/Menus.h"

#include <utility>

namespace tovrel {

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
    };
    for (const auto& [name, command] : commands)
        MenuItem(name)->OnClick = [command](TObject*) { command(); };

    BuildSkinDialog(*this);
}

void TMainForm::OpenProgramDataFile(const std::string& file, const char* name)
{
    if (file.empty()) {
        std::string text = "找不到程序的 ";
        text.append(name).append("：它没有随程序安装。");
        Notice(text);
        return;
    }
    ShellLauncher()->Open(file, "");
}

void TMainForm::N15Click()
{
    OpenProgramDataFile(HelpPageFile(), "help/index.html");
}

void TMainForm::N19Click()
{
    // The project has no web site: its home is the README installed with
    // the program, which says what it is and where it differs.
    OpenProgramDataFile(ReadmeFile(), "README.md");
}

void TMainForm::CreateAboutBox()
{
    Form2 = new TForm2(this, skSkinData1);
}

void TMainForm::ShowAbout()
{
    if (!Form2)
        CreateAboutBox();
    Form2->ShowModal();
}

TForm6* TMainForm::CreateOutputFormatDialog()
{
    Form6 = CreateOutputFormatForm(*this);
    return Form6;
}

} // namespace tovrel
