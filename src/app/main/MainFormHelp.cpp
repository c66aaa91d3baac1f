#include "app/main/MainFormHelp.h"

#include "app/main/AboutForm.h"
#include "app/main/ProgramDataFiles.h"
#include "platform/shell/ShellLauncher.h"

namespace tovrel {

void TMainFormHelp::OpenProgramDataFile(const std::string& file, const char* name)
{
    if (file.empty()) {
        std::string text = "找不到程序的 ";
        text.append(name).append("：它没有随程序安装。");
        Notice(text);
        return;
    }
    ShellLauncher()->Open(file, "");
}

void TMainFormHelp::N15Click()
{
    OpenProgramDataFile(HelpPageFile(), "help/index.html");
}

void TMainFormHelp::N19Click()
{
    // The project has no web site: its home is the README installed with
    // the program, which says what it is and where it differs.
    OpenProgramDataFile(ReadmeFile(), "README.md");
}

void TMainFormHelp::CreateAboutBox()
{
    Form2 = new TForm2(&Window(), SkinData());
}

void TMainFormHelp::ShowAbout()
{
    if (!Form2)
        CreateAboutBox();
    Form2->ShowModal();
}

} // namespace tovrel
