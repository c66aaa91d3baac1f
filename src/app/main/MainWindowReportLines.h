#pragma once
// The parts of the main window's report (MainWindowReport.h) a desktop
// script needs to drive a whole session: places to click and the state they
// lead to. Points on the main window are "X,Y" relative to it (keys ending
// in ".at"); points on the dialogs and menus it opens are screen points
// (keys ending in ".screen").
#include <ostream>
#include <string>

#include "platform/vcl/Forms.h"

namespace tovrel {

class TMainForm;
class TskSkinComboBox;

// A control's rectangle on the screen, as "X,Y,W,H".
std::string ScreenRect(TControl& control);
// A screen point relative to the form's window, as "X,Y".
std::string InWindow(TForm& form, TPoint screen);
// The middle of a control, relative to the form's window.
std::string CentreOf(TForm& form, TControl& control);
// The middle of a control on the screen, as "X,Y".
std::string ScreenCentre(TControl& control);

// Whether a combo box's list is dropped and, while it is, where its rows lie
// (row N of the open list lies N row heights below the first one shown).
void WriteDroppedList(std::ostream& out, const std::string& key, TskSkinComboBox& box);

// The file list's rows, the tool bar's and panels' buttons, the thread
// count, the preview's position, the snapshot folder and the skin.
void WriteRunLines(std::ostream& out, TMainForm& main);
// The menu bar's items and the rows of its open menu.
void WriteMenuLines(std::ostream& out, TMainForm& main);
// Whether the application's hint window shows and, while it does, its text,
// its look ("skin", "plain") and its place on the screen.
void WriteHintLines(std::ostream& out);
// The number of lines in the log view ("log.count") and the last of them,
// each under its place in the log ("log.<index>").
void WriteLogLines(std::ostream& out, TMainForm& main);
// The open dialog, the options dialog and the skin dialog while they run.
void WriteDialogLines(std::ostream& out, TMainForm& main);

} // namespace tovrel
