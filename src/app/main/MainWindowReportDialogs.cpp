// The report's lines about the menu bar and the dialogs the main window runs.
#include "app/main/AboutForm.h"
#include "app/main/MainForm.h"
#include "app/main/MainWindowReportLines.h"
#include "app/options/OptionsForm.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListBox.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/dialogs/OpenDlgForm.h"
#include "skin/dialogs/SelDirDlgForm.h"
#include "skin/dialogs/SelectDirectoryDialog.h"
#include "skin/dialogs/SelectSkinDialog.h"
#include "skin/dialogs/SelectSkinDlgForm.h"
#include "skin/dialogs/SkinMessageForm.h"
#include "skin/dialogs/SkinOpenDialog.h"
#include "skin/forms/MenuBarItem.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/hints/SkinHintWindow.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/ShellTreeView.h"

namespace tovrel {

namespace {

// Joins a point's coordinates as "X,Y" with no spaces, the form every ".screen" and ".at" value in
// the report takes.
std::string ScreenPoint(TPoint p)
{
    return std::to_string(p.X) + ',' + std::to_string(p.Y);
}

// Maps the middle of R, in the control's client coordinates, to the screen. Integer halves round
// down: Left 10 and Right 31 give 20.
std::string RectCentre(TControl& control, TRect r)
{
    return ScreenPoint(control.ClientToScreen(Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)));
}

// A control's client rectangle R on the screen, as "X,Y,W,H".
std::string ScreenRect(TControl& control, TRect r)
{
    // Only the top-left corner is mapped; width and height carry over unchanged. A 200 by 30
    // rectangle at client 0,0 of a control whose client area starts at screen 500,300 gives
    // "500,300,200,30".
    return ScreenPoint(control.ClientToScreen(Point(r.Left, r.Top))) + ',' + std::to_string(r.Width()) + ',' +
           std::to_string(r.Height());
}

// A dialog counts as running only while it holds a dialog form. The loop has no break, so if both
// hold one, the second one's form is the one reported.
void WriteOpenDialog(std::ostream& out, TMainForm& main)
{
    // Whichever of the two runs: one file or several.
    TskOpenDlgForm* form = nullptr;
    for (const char* name : {"OpenDialog1", "OpenDialog2"})
        if (auto* dialog = dynamic_cast<TskSkinOpenDialog*>(main.FindComponent(name)); dialog && dialog->FDlgFrm)
            form = dialog->FDlgFrm;
    // The stream writes the bool as 0 or 1, as every other flag in the report does.
    out << "opendlg.showing=" << (form != nullptr) << '\n';
    if (!form)
        return;
    TskSkinFileListView& list = *form->FileListView;
    out << "opendlg.path=" << list.GetPath() << '\n'
        << "opendlg.name.screen=" << ScreenCentre(*form->FileNameEdit) << '\n'
        << "opendlg.name=" << form->FileNameEdit->Text() << '\n'
        << "opendlg.open.screen=" << ScreenCentre(*form->OpenButton) << '\n';
    // The texts beside its fields and on its buttons, as the user reads them.
    out << "opendlg.lookin.text=" << form->Drivelabel->Caption() << '\n'
        << "opendlg.name.text=" << form->OpenFileLabel->Caption() << '\n'
        << "opendlg.type.text=" << form->FileTypeLabel->Caption() << '\n'
        << "opendlg.open.text=" << form->OpenButton->Caption() << '\n'
        << "opendlg.cancel.text=" << form->CancelButton->Caption() << '\n';
    // Only rows the list also has a folder for are written, so both counts bound the loop. Each
    // row is keyed by its display name, so two rows with the same name write the same keys twice.
    for (int i = 0; i < list.FolderCount() && i < list.Items()->Count(); ++i) {
        const TListItem& row = *list.Items()->Item(i);
        const std::string key = "opendlg.row." + list.GetFolder(i)->DisplayName();
        out << key << ".screen=" << RectCentre(list, row.DisplayRect(drBounds)) << '\n'
            << key << ".selected=" << row.Selected() << '\n';
    }
}

// Reports the folder dialog's title, OK button, tree, selection, the visible folder nodes and the
// edit box.
void WriteFolderDialog(std::ostream& out, TMainForm& main)
{
    // Whichever of the two is open.
    TskSelDirDlgForm* form = nullptr;
    // The "!form" test keeps the first dialog that yields a form. A dialog whose Form() is null
    // lets the loop try the next one.
    for (const char* name : {"skSkinSelectDirectoryDialog1", "skSkinSelectDirectoryDialog2"})
        if (auto* dialog = dynamic_cast<TskSkinSelectDirectoryDialog*>(main.FindComponent(name)); dialog && !form)
            form = dialog->Form();
    out << "folderdlg.showing=" << (form != nullptr) << '\n';
    if (!form)
        return;
    out << "folderdlg.title=" << form->Caption() << '\n'
        << "folderdlg.ok.screen=" << ScreenCentre(*form->OkButton) << '\n';
    // Where the tree shows the selected folder's name, and how far it is scrolled sideways.
    TskSkinDirTreeView& tree = *form->DirTreeView;
    // The horizontal scroll position comes straight from the tree's window handle, in the window's
    // own scroll units.
    out << "folderdlg.tree.screen=" << ScreenRect(tree, tree.ClientRect()) << '\n'
        << "folderdlg.hscroll=" << GetScrollPos(tree.Handle(), SB_HORZ) << '\n';
    if (TTreeNode* selected = tree.Selected())
        out << "folderdlg.selected=" << selected->Text() << '\n'
            << "folderdlg.selected.screen=" << ScreenRect(tree, tree.NodeRect(selected, true)) << '\n'
            << "folderdlg.path=" << tree.GetPath() << '\n';
    // The folders in the tree's view, by path: where a user clicks them.
    for (TTreeNode* node = tree.TopItem(); node; node = node->GetNext()) {
        // Nodes under a collapsed parent are skipped here but still walked, since GetNext goes
        // through the whole tree in order.
        if (!node->IsVisible())
            continue;
        const TRect text = tree.NodeRect(node, true);
        // Nodes are visited top to bottom, so the first one whose text starts at or below the
        // client area's bottom ends the walk. Every later node is out of view too.
        if (text.Top >= tree.ClientHeight())
            break;
        // A node with no shell folder has no path to key it by, so it is left out.
        const TskShellFolder* folder = TskCustomShellTreeView::NodeFolder(node);
        if (!folder)
            continue;
        const std::string key = "folderdlg.node." + folder->PathName();
        out << key << ".screen=" << RectCentre(tree, text) << '\n' << key << ".expanded=" << node->Expanded() << '\n';
    }
    // The edit box is optional, so its lines appear only when the form has one.
    if (form->DirEdit)
        out << "folderdlg.edit.screen=" << ScreenCentre(*form->DirEdit) << '\n'
            << "folderdlg.edit=" << form->DirEdit->Text() << '\n';
}

// The skin dialog is open while its DialogForm is non-null. The report then gives the selected
// index (possibly -1), the OK button and the rows in view.
void WriteSkinDialog(std::ostream& out, TMainForm& main)
{
    TskSelectSkinDlgForm* form = main.SkinDialog()->DialogForm();
    out << "skindialog.showing=" << (form != nullptr) << '\n';
    if (!form)
        return;
    TskListBox& rows = *form->SkinsListBox->ListBox;
    out << "skindialog.selected=" << rows.ItemIndex() << '\n'
        << "skindialog.ok.screen=" << ScreenCentre(*form->OpenButton) << '\n';
    // Rows start at the first one shown. A row is written only if its bottom fits inside the
    // client area, so a half-cut last row is left out. The loop still runs to the end of the list.
    for (int i = rows.TopIndex(); i < rows.Count(); ++i)
        if (const TRect r = rows.ItemRect(i); r.Bottom <= rows.ClientHeight())
            out << "skindialog.row" << i << ".screen=" << RectCentre(rows, r) << '\n'
                << "skindialog.row" << i << ".text=" << rows.Items()->Get(i) << '\n';
}

// The skinned message box the window shows (its notices), with its text and first button.
void WriteMessageBox(std::ostream& out)
{
    // Only the first visible skinned message form is reported, in the screen's form order.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        auto* box = dynamic_cast<TskMessageForm*>(Screen->Forms(i));
        if (!box || !box->Visible())
            continue;
        std::string text = box->Message ? box->Message->Caption() : "";
        // Turns line breaks into '|' so the message stays on one key=value line: "a\nb" becomes
        // "a|b".
        for (char& c : text)
            if (c == '\n')
                c = '|';
        out << "msgbox.showing=1\n"
            << "msgbox.text=" << text << '\n';
        // The first skinned button among the box's direct controls is reported as "ok", whatever
        // its caption says.
        for (int c = 0; c < box->ControlCount(); ++c)
            if (auto* button = dynamic_cast<TskSkinButton*>(box->Controls(c))) {
                out << "msgbox.ok.screen=" << ScreenCentre(*button) << '\n';
                break;
            }
        // Returning here keeps "msgbox.showing=0" from following a box that was found.
        return;
    }
    out << "msgbox.showing=0\n";
}

void WriteOptionsDialog(std::ostream& out, TMainForm& main)
{
    TOptionsForm* form = main.OptionsDialog();
    const bool showing = form && form->Visible();
    out << "options.showing=" << showing << '\n';
    if (!showing)
        return;
    // The thread-count box is looked up by its component name. If it is missing, only OK and
    // Cancel are written.
    auto* threads = dynamic_cast<TskSkinComboBox*>(form->FindComponent("skSkinComboBox2"));
    out << "options.ok.screen=" << ScreenCentre(*form->OkButton()) << '\n'
        << "options.cancel.screen=" << ScreenCentre(*form->CancelButton()) << '\n';
    if (!threads)
        return;
    out << "options.threads.screen=" << ScreenCentre(*threads) << '\n' << "options.threads=" << threads->Text() << '\n';
    WriteDroppedList(out, "options.threads", *threads);
}

// The about box, its client area on the screen and the screen point of its
// caption, where a user drags it.
void WriteAboutBox(std::ostream& out, TMainForm& main)
{
    // The box is reported only while it exists and is visible.
    TForm2* form = main.AboutBox();
    const bool showing = form && form->Visible();
    out << "about.showing=" << showing << '\n';
    if (!showing)
        return;
    out << "about.ok.screen=" << ScreenCentre(*form->OkButton()) << '\n'
        << "about.client.screen=" << ScreenPoint(form->ClientToScreen(Point(0, 0))) << ',' << form->ClientWidth() << ','
        << form->ClientHeight() << '\n';
    // Caption object rectangles are relative to the form's window, not its client area. So they
    // are offset by the form's Left and Top instead of going through ClientToScreen. Each visible
    // caption object writes its own line.
    for (const auto& object : form->Frame()->Objects())
        if (object->Visible && dynamic_cast<const TskSkinCaptionObject*>(object.get())) {
            const TRect& r = object->ObjectRect;
            out << "about.caption.screen="
                << ScreenPoint(Point(form->Left() + (r.Left + r.Right) / 2, form->Top() + (r.Top + r.Bottom) / 2))
                << '\n';
        }
}

} // namespace

// Declared in MainWindowReportLines.h. The list rows live inside the combo box's popup list box.
void WriteDroppedList(std::ostream& out, const std::string& key, TskSkinComboBox& box)
{
    out << key << ".dropped=" << box.IsPopupVisible() << '\n';
    if (!box.IsPopupVisible())
        return;
    TskListBox& rows = *box.ListBox()->ListBox;
    // The row height is measured on the top row shown. Row N of the list's view lies N heights
    // below "list.first.screen"; with height 18, the third row shown is 36 pixels lower.
    const TRect first = rows.ItemRect(rows.TopIndex());
    out << key << ".list.top=" << rows.TopIndex() << '\n'
        << key << ".list.rowheight=" << first.Height() << '\n'
        << key << ".list.first.screen=" << RectCentre(rows, first) << '\n';
}

// The menu bar is found by its component name. If it is missing, no bar items are written and
// "menubar.hot" stays empty.
void WriteMenuLines(std::ostream& out, TMainForm& main)
{
    auto* bar = dynamic_cast<TskSkinMainMenuBar*>(main.FindComponent("skSkinMainMenuBar1"));
    // Only the items the bar shows: those pushed off a narrow bar take no click.
    // Each also with its rectangle on the screen, for a grab of how it is drawn.
    for (int i = 0; bar && i < bar->ItemCount(); ++i)
        if (const TskSkinMainMenuBarItem* item = bar->Item(i); item->MenuItem && item->Visible) {
            // Items are keyed by their caption without its hotkey mark, so two items with the same
            // stripped caption share keys.
            const std::string key = "menubar." + StripHotkey(item->MenuItem->Caption());
            const TRect& r = item->ObjectRect;
            const TPoint topLeft = bar->ClientToScreen(Point(r.Left, r.Top));
            out << key
                << ".at=" << InWindow(main, bar->ClientToScreen(Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)))
                << '\n'
                << key << ".rect=" << ScreenPoint(topLeft) << ',' << r.Width() << ',' << r.Height() << '\n';
        }
    // The skin frame supplies menu mode and the popup engine. Without it, mode is 0 and no menu
    // levels are reported.
    const TskSkinForm* frame = GetSkinForm(&main);
    // The bar's items shown lit (hot, pressed or under the pointer), and whether its menu mode is on.
    std::string hot;
    // Lists every lit item in bar order, separated by commas: "File,Edit" if two are lit, "" if
    // none are.
    for (int i = 0; bar && i < bar->ItemCount(); ++i)
        if (const TskSkinMainMenuBarItem* item = bar->Item(i);
            item->MenuItem && (item->Active || item->FDown || item->FMouseIn))
            hot += Concat({hot.empty() ? "" : ",", StripHotkey(item->MenuItem->Caption())});
    out << "menubar.hot=" << hot << '\n' << "menubar.mode=" << (frame && frame->InMainMenu() ? 1 : 0) << '\n';
    const TskSkinMenu* engine = frame ? frame->SkinMenu() : nullptr;
    const int levels = engine ? engine->LevelCount() : 0;
    out << "menu.levels=" << levels << '\n';
    // Each level is one open popup window, from the bar's menu down through its submenus.
    for (int i = 0; i < levels; ++i) {
        const TskSkinPopupWindow& level = *engine->Level(i);
        // Separators and hidden rows are skipped. Row rectangles are relative to the popup window,
        // so the window's Left and Top are added to reach the screen.
        for (const auto& row : level.ItemList)
            if (row->FVisible && !row->MenuItem->IsLine())
                out << "menu.item." << StripHotkey(row->MenuItem->Caption()) << ".screen="
                    << ScreenPoint(Point(level.Left() + (row->ObjectRect.Left + row->ObjectRect.Right) / 2,
                                         level.Top() + (row->ObjectRect.Top + row->ObjectRect.Bottom) / 2))
                    << '\n';
    }
}

// Reports the application's hint window only while it actually shows on the screen.
void WriteHintLines(std::ostream& out)
{
    THintWindow* window = Application->HintWindow();
    // The handle is checked first, so asking for it does not create a window just to test whether
    // it is visible.
    const bool shown = window && window->HandleAllocated() && IsWindowVisible(window->Handle());
    out << "hint.shown=" << shown << '\n';
    if (!shown)
        return;
    // "skin": drawn from the skin's hint entry; "plain": the skinned window's own look.
    const auto* skinned = dynamic_cast<const TskSkinHintWindow*>(window);
    // "other" means the hint window is not a skinned one at all.
    out << "hint.text=" << window->Caption() << '\n'
        << "hint.look="
        << (!skinned               ? "other"
            : skinned->SkinEntry() ? "skin"
                                   : "plain")
        << '\n'
        << "hint.screen=" << window->Left() << ',' << window->Top() << ',' << window->Width() << ',' << window->Height()
        << '\n';
}

// Writes the sections in a fixed order: open, options, folder, skin, about, message box. Each
// section writes its own "showing" flag even when closed.
void WriteDialogLines(std::ostream& out, TMainForm& main)
{
    WriteOpenDialog(out, main);
    WriteOptionsDialog(out, main);
    WriteFolderDialog(out, main);
    WriteSkinDialog(out, main);
    WriteAboutBox(out, main);
    WriteMessageBox(out);
}

} // namespace tovrel
