#pragma once
// The main window's help menu: the help page ("帮助系统", F1), the project's
// home ("官方网站") and the about box ("关于软件", made after the window and
// shown modally). The window supplies itself as the box's owner, its skin and
// its notices.
#include <string>

#include "app/main/MainFormJob.h"

namespace tovrel {

class TForm2;

class TMainFormHelp : public TMainFormJob {
public:
    TForm2* AboutBox() const { return Form2; }
    // "帮助系统" and F1: the help page installed with the program.
    void N15Click();
    // "官方网站": the README installed with the program.
    void N19Click();
    // Makes the about box, owned by the window.
    void CreateAboutBox();
    // "关于软件", modal.
    void ShowAbout();

private:
    // Opens a file installed with the program through the launcher; a
    // notice naming it when it is missing.
    void OpenProgramDataFile(const std::string& file, const char* name);

    TForm2* Form2 = nullptr;
};

} // namespace tovrel
