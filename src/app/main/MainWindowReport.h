#pragma once
// For desktop tests of the program: with TOVREL_MAIN_REPORT naming a file,
// the main window writes its state there as key=value lines (where its
// category and format boxes and their open rows are, what the six boxes
// show and where their lists drop, the settings tabs, the frame's caption
// and buttons, which after-batch sound, help page and README it found, and
// what MainWindowReportLines.h adds: rows, buttons, menus, the dialogs it
// runs, the preview, the skin and the log view's last lines) whenever that
// state changes, as its events or a watching timer see it.
#include <string>

namespace tovrel {

class TMainForm;

// The variable that names the report file; unset, nothing is written.
inline constexpr const char* kMainWindowReportVariable = "TOVREL_MAIN_REPORT";

void InstallMainWindowReport(TMainForm& main, const std::string& path);

} // namespace tovrel
