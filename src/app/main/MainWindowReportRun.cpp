// The report's lines about the list, the commands and the preview.
#include "app/main/FileListColumns.h"
#include "app/main/MainForm.h"
#include "app/main/MainWindowReportLines.h"
#include "app/main/PreviewScreen.h"
#include "app/options/OptionIni.h"
#include "app/options/OptionsForm.h"
#include "platform/ctrls/ListView.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/data/SkinData.h"

#include <utility>

namespace tovrel {

namespace {

// The buttons a script presses, by the names the report gives them.
constexpr std::pair<const char*, const char*> kButtons[] = {
    {"add", "skSkinMenuSpeedButton1"}, {"start", "skSkinButton2"},     {"stop", "skSkinButton10"},
    {"pause", "skSkinButton11"},       {"resume", "skSkinButton12"},   {"options", "skSkinButton19"},
    {"up", "skSkinButton3"},           {"down", "skSkinButton4"},      {"rename", "skSkinButton21"},
    {"play", "skSkinButton13"},        {"snapshot", "skSkinButton22"}, {"previewpause", "skSkinButton14"},
    {"browse", "skSkinButton5"},
};

// Turns the workflow state into the word a script reads under "state". Any value outside the five
// cases gives "?".
const char* StateName(TWorkflowState state)
{
    switch (state) {
    case TWorkflowState::IdleEmpty: return "empty";
    case TWorkflowState::IdleWithRows: return "rows";
    case TWorkflowState::Converting: return "converting";
    case TWorkflowState::Paused: return "paused";
    case TWorkflowState::AfterBatch: return "done";
    }
    return "?";
}

// Writes the row count and the selected index (-1 when no row is selected), then one block per row
// with its input, output, progress and click point. It ends with the output folder and whether the
// rename box shows.
void WriteRows(std::ostream& out, TMainForm& main)
{
    TskSkinListView& list = *main.FileList();
    const int count = list.Items()->Count();
    const TListItem* selected = main.SelectedRow();
    out << "rows=" << count << '\n' << "selected=" << (selected ? selected->Index() : -1) << '\n';
    for (int i = 0; i < count; ++i) {
        const TListItem& row = *list.Items()->Item(i);
        const std::string key = "row" + std::to_string(i);
        // drBounds takes the whole row's rectangle, not just the caption's.
        const TRect r = row.DisplayRect(drBounds);
        // The click point is 40 pixels in from the row's left edge, at its vertical middle. It is
        // then turned from list client coordinates into a point relative to the window.
        out << key << ".input=" << row.Caption() << '\n'
            << key << ".output=" << SubItemText(row, colOutputFile) << '\n'
            << key << ".progress=" << SubItemText(row, colProgress) << '\n'
            << key << ".at=" << InWindow(main, list.ClientToScreen(Point(r.Left + 40, (r.Top + r.Bottom) / 2))) << '\n';
    }
    out << "outputfolder=" << main.Data().FileOutPutPath << '\n'
        << "rename.visible=" << main.RenameEdit()->Visible() << '\n';
}

void WriteButtons(std::ostream& out, TMainForm& main)
{
    // Buttons are found by component name; one that is not found writes nothing. The hover and
    // focus flags exist only for skinned buttons.
    for (const auto& [key, name] : kButtons)
        if (auto* button = dynamic_cast<TControl*>(main.FindComponent(name))) {
            out << "button." << key << ".at=" << CentreOf(main, *button) << '\n'
                << "button." << key << ".enabled=" << button->Enabled() << '\n';
            if (auto* skinned = dynamic_cast<TskSkinButton*>(button))
                out << "button." << key << ".hot=" << skinned->MouseIn() << '\n'
                    << "button." << key << ".focused=" << skinned->Focused() << '\n';
        }
}

} // namespace

// Writes the workflow state, the keyboard focus, the rows, the buttons, the thread count, the
// preview and seek bar, the snapshot folder and the skin index.
void WriteRunLines(std::ostream& out, TMainForm& main)
{
    out << "state=" << StateName(main.WorkflowState()) << '\n';
    // The control with the keyboard focus and its place on the screen, for a grab of its focus mark.
    if (TWinControl* focus = main.ActiveControl(); focus && focus->Focused())
        out << "focus=" << focus->Name() << '\n' << "focus.rect=" << ScreenRect(*focus) << '\n';
    else
        out << "focus=\n";
    WriteRows(out, main);
    WriteButtons(out, main);
    // The thread count is written only once the options dialog object exists.
    if (const TOptionsForm* options = main.OptionsDialog())
        out << "threads=" << options->Options().ThreadCount << '\n';
    // The folder a snapshot goes to, as the snapshot button resolves it.
    std::string snapshots = main.Ini().Read("SnapShot", "Dir");
    // An unset SnapShot/Dir option falls back to the default snapshot folder.
    if (IsUnsetOption(snapshots))
        snapshots = DefaultSnapshotFolder();
    // The picture's rectangle on the screen, for a grab; the seek bar's ends.
    TControl& screen = *main.PreviewScreen();
    // The preview's origin is its client top-left on the screen, while its size is the whole
    // control's Width and Height.
    const TPoint origin = screen.ClientToScreen(Point(0, 0));
    TskSkinSlider& bar = *main.SeekBar();
    // The thumb's middle is mapped from slider coordinates to a point relative to the window, like
    // the seek bar's left end at half its height.
    const TRect thumb = bar.ThumbRect();
    out << "preview.file=" << main.PreviewFile() << '\n'
        << "preview.position=" << main.PositionLabel()->Caption() << '\n'
        << "preview.rect=" << origin.X << ',' << origin.Y << ',' << screen.Width() << ',' << screen.Height() << '\n'
        << "seekbar.left.at=" << InWindow(main, bar.ClientToScreen(Point(0, bar.Height() / 2))) << '\n'
        << "seekbar.width=" << bar.Width() << '\n'
        << "seekbar.value=" << bar.Value() << '\n'
        << "seekbar.thumb.at="
        << InWindow(main, bar.ClientToScreen(Point((thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2)))
        << '\n'
        << "snapshot.folder=" << snapshots << '\n'
        << "skin.index=" << main.SkinData()->SkinIndex() << '\n';
}

} // namespace tovrel
