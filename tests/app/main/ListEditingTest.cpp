// Editing the file list on the real main window: removing and clearing free
// exactly the rows' own tasks, moving carries a row's task with it, renaming
// in place refuses paths and keeps names unique, and selecting a row brings
// its settings back into the boxes.
#include "FileRowsTestSupport.h"

#include "app/main/RenameCheck.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "player/Player.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinPanel.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace tovrel::test {
namespace {

using ListEditingTest = FileRowsTest;

// Collects each list row's task pointer in list order, with the list's item count as the bound;
// comparing it with LiveTasks checks that rows and the task component hold the same tasks in the
// same order.
std::vector<const void*> RowTasks(TMainForm& main)
{
    std::vector<const void*> tasks;
    for (int i = 0; i < main.FileList()->Items()->Count(); ++i)
        tasks.push_back(main.Batch().Row(i).Task);
    return tasks;
}

// The task component's tasks in its own order; when this equals RowTasks, every live task belongs
// to the row at the same position and no task is left without a row.
std::vector<const void*> LiveTasks(TMainForm& main)
{
    std::vector<const void*> tasks;
    for (int i = 0; i < main.Tasks().TasksCount(); ++i)
        tasks.push_back(main.Tasks().Task(i));
    return tasks;
}

// Compares by pointer identity only; the pointers are never dereferenced, so a freed task can
// still be looked for.
bool Contains(const std::vector<const void*>& tasks, const void* task)
{
    return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

TEST_F(ListEditingTest, RemovingFreesTheRowsOwnTaskAndRenumbersTheRest)
{
    TMainForm& main = Start();
    AddRow(main, Output("a.mp4"));
    AddRow(main, Output("b.mp4"));
    AddRow(main, Output("c.mp4"));
    // Taken before removal because the row is gone afterwards; with tasks [A, B, C], removing row
    // 1 must leave [A, C] both in the rows and in the task component.
    const void* second = main.Batch().Row(1).Task;
    main.FileList()->SetItemIndex(1);
    main.MenuItem("N13")->Click();

    EXPECT_EQ(Outputs(main), (std::vector<std::string>{Output("a.mp4"), Output("c.mp4")}));
    EXPECT_EQ(LiveTasks(main), RowTasks(main));
    EXPECT_FALSE(Contains(LiveTasks(main), second));
    // Task numbers are renumbered after removal: the row that was third and numbered 3 now reads
    // 2.
    EXPECT_EQ(SubItemText(*main.FileList()->Items()->Item(0), colTaskNumber), "1");
    EXPECT_EQ(SubItemText(*main.FileList()->Items()->Item(1), colTaskNumber), "2");
    EXPECT_EQ(main.FileList()->ItemIndex(), 0);
    EXPECT_FALSE(main.EmptyListPanel()->Visible());
}

TEST_F(ListEditingTest, ARowFromBeforeTheLastBatchNeverTakesANewFilesTask)
{
    TMainForm& main = Start();
    AddRow(main, Output("old.mp4"));
    // After this the old row keeps TaskNumber 1 while the new file's task also gets index 0 and
    // TaskNumber 1, so a row matched to its task by number alone would reach the new file's task.
    main.ClearAllTasks(); // a batch ended
    TListItem& fresh = AddRow(main, Output("new.mp4"));
    main.FileList()->SetItemIndex(0);
    main.btnRemoveClick();

    EXPECT_EQ(Outputs(main), std::vector<std::string>{Output("new.mp4")});
    // Index() reads the current position, which went from 1 to 0 when the old row was removed.
    EXPECT_EQ(LiveTasks(main), std::vector<const void*>{main.Batch().Row(fresh.Index()).Task});
}

TEST_F(ListEditingTest, RemovingTheLastRowShowsTheEmptyListPicture)
{
    TMainForm& main = Start();
    EXPECT_TRUE(main.EmptyListPanel()->Visible());
    AddRow(main, Output("a.mp4"));
    EXPECT_FALSE(main.EmptyListPanel()->Visible());
    main.FileList()->SetItemIndex(0);
    // Precondition: selecting the row opens it in the preview, so the stop checked after removal
    // shows that removing ended it.
    ASSERT_NE(main.Player().PlayState(), psStop) << "the selected row is in the preview";
    main.btnRemoveClick();
    EXPECT_EQ(main.FileList()->Items()->Count(), 0);
    EXPECT_EQ(main.Tasks().TasksCount(), 0);
    EXPECT_TRUE(main.EmptyListPanel()->Visible());
    // The removed file's preview ends; it is not opened again.
    EXPECT_EQ(main.Player().PlayState(), psStop);
    EXPECT_EQ(main.WorkflowState(), TWorkflowState::IdleEmpty);
    // N13 is the menu item that removed a row in the earlier test; with no rows left it is
    // disabled.
    EXPECT_FALSE(main.MenuItem("N13")->Enabled());
}

TEST_F(ListEditingTest, ClearingDropsEveryRowAndTask)
{
    TMainForm& main = Start();
    AddRow(main, Output("a.mp4"));
    AddRow(main, Output("b.mp4"));
    main.FileList()->SetItemIndex(1);
    // N14 clears the whole list; the checks that follow cover the preview, rows, tasks, picture
    // and three menu items' enabled states.
    main.MenuItem("N14")->Click();
    EXPECT_EQ(main.Player().PlayState(), psStop);
    EXPECT_EQ(main.FileList()->Items()->Count(), 0);
    EXPECT_EQ(main.Tasks().TasksCount(), 0);
    EXPECT_TRUE(main.EmptyListPanel()->Visible());
    EXPECT_TRUE(main.MenuItem("Item111")->Enabled());
    EXPECT_FALSE(main.MenuItem("N14")->Enabled());
    EXPECT_FALSE(main.MenuItem("N7")->Enabled());
}

TEST_F(ListEditingTest, CommandsWithoutASelectedRowSayWhatIsMissing)
{
    TMainForm& main = Start();
    AddRow(main, Output("a.mp4"));
    // AddRow does not select its row, so both commands run with no selection and each adds one
    // notice, in call order.
    main.btnRemoveClick();
    main.skSkinButton21Click();
    EXPECT_EQ(notices, (std::vector<std::string>{"请先选择您需要删除的项目！", "请先选中您需要重命名的项目！"}));
    EXPECT_EQ(main.FileList()->Items()->Count(), 1);
    EXPECT_FALSE(main.RenameEdit()->Visible());
}

// A command that only says what is missing gives the focus back to the
// list: its button, whose focused look is its hot one, is not left lit.
TEST_F(ListEditingTest, ARowCommandWithoutARowLeavesItsButtonUnlit)
{
    TMainForm& main = Start();
    // Shown so that focus is real and the pressed button can actually take and lose it.
    main.Show();
    AddRow(main, Output("a.mp4"));
    for (const char* name : {"skSkinButton7", "skSkinButton21"}) {
        SCOPED_TRACE(name);
        auto& button = *dynamic_cast<TWinControl*>(main.FindComponent(name));
        // The press goes through the message loop, which ProcessMessages drains before the focus
        // is checked.
        PressControl(button);
        Application->ProcessMessages();
        EXPECT_FALSE(button.Focused());
        EXPECT_TRUE(main.FileList()->Focused());
    }
    // One notice per button, so each press reached its command.
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(ListEditingTest, MovingCarriesTheRowsTaskAndStopsAtTheEnds)
{
    struct TCase {
        int Selected;
        const char* Menu;
        std::vector<std::string> Order;
        int SelectedAfter;
    };
    // Example: {0, "N2221"} moves row a down to index 1, giving b, a, c, and the selection follows
    // it; N111 on row 0 and N2221 on row 2 leave the order as it was.
    const TCase cases[] = {
        {0, "N111", {"a", "b", "c"}, 0},
        {2, "N2221", {"a", "b", "c"}, 2},
        {0, "N2221", {"b", "a", "c"}, 1},
        {2, "N111", {"a", "c", "b"}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Menu) + " on row " + std::to_string(c.Selected));
        // Each case starts a fresh window, so a move in one case never changes the order the next
        // case begins with.
        TMainForm& main = Start();
        for (const char* name : {"a", "b", "c"})
            AddRow(main, Output(std::string(name) + ".mp4"));
        // Maps each output path to the task it had before the move, so every row's task can be
        // checked by name after the move.
        std::map<std::string, const void*> taskOf;
        for (int i = 0; i < 3; ++i)
            taskOf[Outputs(main)[i]] = main.Batch().Row(i).Task;
        main.FileList()->SetItemIndex(c.Selected);
        main.MenuItem(c.Menu)->Click();

        std::vector<std::string> expected;
        for (const std::string& name : c.Order)
            expected.push_back(Output(name + ".mp4"));
        EXPECT_EQ(Outputs(main), expected);
        EXPECT_EQ(main.FileList()->ItemIndex(), c.SelectedAfter);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(main.Batch().Row(i).Task, taskOf[expected[i]]);
        // Removing the moved row frees the moved file's task.
        const void* moved = main.Batch().Row(c.SelectedAfter).Task;
        main.btnRemoveClick();
        EXPECT_FALSE(Contains(LiveTasks(main), moved));
        EXPECT_EQ(main.Tasks().TasksCount(), 2);
    }
}

class RenameTest : public FileRowsTest {
protected:
    // Renames the selected row by typing `text` into the edit and leaving it.
    void Rename(TMainForm& main, const std::string& text)
    {
        // N26 opens the rename edit; edtExit commits the text as leaving the edit does.
        main.MenuItem("N26")->Click();
        ASSERT_TRUE(main.RenameEdit()->Visible());
        main.RenameEdit()->SetText(text);
        main.edtExit();
    }
    // Row 0 "first.mp4" selected, a second row "taken.mp4" and a file "ondisk.mp4".
    void AddCollidingRows(TMainForm& main)
    {
        AddRow(main, Output("first.mp4"));
        AddRow(main, Output("taken.mp4"));
        // A file on disk that no row names, so it collides only on disk.
        std::ofstream(Output("ondisk.mp4")) << "x";
        main.FileList()->SetItemIndex(0);
    }
};

TEST_F(RenameTest, TheEditShowsTheNameWithoutExtensionOverTheOutputCell)
{
    TMainForm& main = Start();
    AddRow(main, Output("first.mp4"));
    main.FileList()->SetItemIndex(0);
    main.skSkinButton21Click();
    EXPECT_TRUE(main.RenameEdit()->Visible());
    EXPECT_EQ(main.RenameEdit()->Text(), "first");
    const TListColumns& columns = *main.FileList()->Columns();
    // The edit sits over the fourth column: the widths of columns 0 to 2 plus the list's left edge
    // and 2, and it is as wide as column 3.
    EXPECT_EQ(main.RenameEdit()->Left(), columns.Items(0)->Width() + main.FileList()->Left() +
                                             columns.Items(1)->Width() + columns.Items(2)->Width() + 2);
    EXPECT_EQ(main.RenameEdit()->Width(), columns.Items(3)->Width());
}

// A taken name is refused with its reason, never numbered behind the user's
// back: the row goes on showing the file it writes.
TEST_F(RenameTest, ATakenNameIsRefusedWithItsReasonAndTheOldNameStays)
{
    struct TCase {
        const char* Name;
        bool Overwrite;
        const char* Text;
        std::string Notice; // empty: taken as typed
        const char* Output;
    };
    // An empty Notice means the name is taken as typed. Overwriting lets only the on-disk
    // collision through; another row's output and a source are refused either way. The 2 in the
    // other-row notice matches the second row, which holds taken.mp4.
    const TCase cases[] = {
        {"a free name", false, "plain", "", "plain.mp4"},
        {"the name it has", false, "first", "", "first.mp4"},
        {"another row's output", false, "taken", Format(kRenameOtherRowText, 2, "taken.mp4"), "first.mp4"},
        {"a source", false, "source", Format(kRenameSourceText, "source.mp4"), "first.mp4"},
        {"a file on disk", false, "ondisk", Format(kRenameOnDiskText, "ondisk.mp4"), "first.mp4"},
        {"a file on disk, overwriting chosen", true, "ondisk", "", "ondisk.mp4"},
        {"another row's output, overwriting chosen", true, "taken", Format(kRenameOtherRowText, 2, "taken.mp4"),
         "first.mp4"},
        {"a source, overwriting chosen", true, "source", Format(kRenameSourceText, "source.mp4"), "first.mp4"},
    };
    TMainForm& main = Start();
    AddCollidingRows(main);
    // A third row whose source lies in the output folder.
    std::ofstream(Output("source.mp4")) << "x";
    TBatchRow third;
    third.InputFile = Output("source.mp4");
    third.OutputName = Output("third.mp4");
    // Added straight to the batch without a task; only its input and output names take part in the
    // check.
    main.Batch().Add(third);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TConversionOptions options = main.OptionsDialog()->Options();
        options.OverwriteFile = c.Overwrite;
        main.OptionsDialog()->SetOptions(options);
        // Reset on every pass, so each case starts from first.mp4 whatever the case before it
        // accepted.
        main.Batch().SetOutputName(0, Output("first.mp4"));
        main.FileList()->SetItemIndex(0);
        notices.clear();

        Rename(main, c.Text);

        EXPECT_EQ(Outputs(main)[0], Output(c.Output));
        EXPECT_EQ(notices, c.Notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Notice});
        EXPECT_FALSE(main.RenameEdit()->Visible());
    }
}

TEST_F(RenameTest, RowsAsTheProgramAddsThemTellTheirNamesApartInTheOutputFolder)
{
    // Adding and starting leave the output name alone in the cell, in the output folder.
    TMainForm& main = Start();
    // Bare names with no folder, as adding leaves them; a collision must still be found by name
    // within the output folder.
    AddRow(main, "first.mp4");
    AddRow(main, "taken.mp4");
    main.FileList()->SetItemIndex(0);
    Rename(main, "taken");
    EXPECT_EQ(Outputs(main)[0], "first.mp4");
    EXPECT_EQ(notices, std::vector<std::string>{Format(kRenameOtherRowText, 2, "taken.mp4")});
    Rename(main, "plain");
    EXPECT_EQ(Outputs(main)[0], "plain.mp4");
}

TEST_F(RenameTest, PathsAndControlCharactersAreRefusedAndTheOldNameStays)
{
    TMainForm& main = Start();
    AddRow(main, Output("first.mp4"));
    main.FileList()->SetItemIndex(0);
    // Each text holds a separator, "..", or a control character (tab, newline, DEL), and every one
    // gets the same refusal notice.
    for (const std::string& text :
         std::vector<std::string>{"../up", "sub/name", "back\\slash", "a..b", "tab\there", "nl\nx", "del\x7f"}) {
        SCOPED_TRACE(text);
        notices.clear();
        Rename(main, text);
        EXPECT_EQ(Outputs(main)[0], Output("first.mp4"));
        EXPECT_EQ(notices, std::vector<std::string>{kRenameRefusedText});
    }
}

TEST_F(RenameTest, EmptyTextChangesNothingAndTheEditStays)
{
    TMainForm& main = Start();
    AddRow(main, Output("first.mp4"));
    main.FileList()->SetItemIndex(0);
    Rename(main, "");
    EXPECT_EQ(Outputs(main)[0], Output("first.mp4"));
    // Empty text leaves the edit open so the user can go on typing, instead of committing or
    // closing it.
    EXPECT_TRUE(main.RenameEdit()->Visible());
}

TEST_F(RenameTest, EnterKeepsTheTypedNameAndEscapeLeavesTheOldOne)
{
    struct TCase {
        const char* Name;
        WORD Key;
        std::string Text;
        const char* Output;
        bool EditStays;
    };
    // Enter on an empty name leaves the edit visible and focused, the same as leaving it with
    // empty text.
    const TCase cases[] = {
        {"Enter", VK_RETURN, "typed", "typed.mp4", false},
        {"Escape", VK_ESCAPE, "typed", "first.mp4", false},
        {"Enter on an empty name", VK_RETURN, "", "first.mp4", true},
    };
    TMainForm& main = Start();
    main.Show();
    TListItem& row = AddRow(main, Output("first.mp4"));
    main.FileList()->SetItemIndex(0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        main.Batch().SetOutputName(row.Index(), Output("first.mp4"));
        main.MenuItem("N26")->Click();
        // N26 must focus the edit so the injected keys reach it; that needs the window shown.
        ASSERT_TRUE(main.RenameEdit()->Focused());
        main.RenameEdit()->SetText(c.Text);
        // Key down and then key up, delivered through the message loop by ProcessMessages.
        InjectKey(c.Key, true);
        InjectKey(c.Key, false);
        Application->ProcessMessages();
        EXPECT_EQ(Outputs(main)[0], Output(c.Output));
        EXPECT_EQ(main.RenameEdit()->Visible(), c.EditStays);
        EXPECT_EQ(main.RenameEdit()->Focused(), c.EditStays);
        EXPECT_TRUE(notices.empty());
        // Hidden between cases so that the next N26 click opens the edit from its closed state.
        main.RenameEdit()->SetVisible(false);
    }
}

class RowSelectionTest : public FileRowsTest {
protected:
    // What the boxes show after choosing a category and format and moving
    // each box to `wanted` (held to its list).
    static TRowPreset Choose(TMainForm& main, int category, int format, int wanted)
    {
        main.CategoryBox()->SetItemIndex(category);
        main.FormatBox()->SetItemIndex(format);
        TRowPreset preset{category, format, {}};
        for (TParameterBox which : kParameterBoxes) {
            TskSkinComboBox& box = *main.ParameterBox(which);
            // Holds the wanted position to the box's list: with 3 items and wanted 4 it picks 2;
            // an empty box gives -1 and is recorded as 0.
            const int position = std::min(wanted, box.Items()->Count() - 1);
            box.SetItemIndex(position);
            preset.Boxes[BoxIndex(which)] = std::max(position, 0);
        }
        return preset;
    }
    static void ExpectBoxes(TMainForm& main, const TRowPreset& preset)
    {
        EXPECT_EQ(main.CategoryBox()->ItemIndex(), preset.Category);
        EXPECT_EQ(main.FormatBox()->ItemIndex(), preset.Format);
        for (TParameterBox which : kParameterBoxes) {
            // Empty boxes are skipped because their position cannot show a restored value.
            if (main.ParameterBox(which)->Items()->Count() > 0) {
                EXPECT_EQ(main.ParameterBox(which)->ItemIndex(), preset.Boxes[BoxIndex(which)])
                    << "box " << BoxIndex(which);
            }
        }
    }
};

TEST_F(RowSelectionTest, SelectingARowRestoresItsCategoryFormatAndBoxes)
{
    TMainForm& main = Start();
    // Choose changes the live boxes each time, while AddRow stores its preset in the row, so each
    // row keeps its own settings, not the boxes' last ones.
    const TRowPreset presets[] = {Choose(main, 0, 1, 2), Choose(main, 12, 7, 1), Choose(main, 7, 2, 3),
                                  Choose(main, 2, 10, 0), Choose(main, 15, 3, 4)};
    int n = 0;
    for (const TRowPreset& preset : presets)
        AddRow(main, Output("row" + std::to_string(n++) + ".mp4"), preset);
    // Row 1 was chosen with category 12 and format 7; its category code cell is written when the
    // row is added.
    EXPECT_EQ(SubItemText(*main.FileList()->Items()->Item(1), colCategoryCode), "1307");
    // Every order of visits lands on the row's own settings.
    for (int i : {1, 0, 3, 2, 4, 0, 4}) {
        SCOPED_TRACE("row " + std::to_string(i));
        main.FileList()->SetItemIndex(i);
        ExpectBoxes(main, presets[i]);
        // The option code cell must equal MakeOptionCode of the row's stored box positions.
        EXPECT_EQ(SubItemText(*main.FileList()->Items()->Item(i), colOptionCode), MakeOptionCode(presets[i].Boxes));
    }
}

TEST_F(RowSelectionTest, ARowWithMalformedCodesChangesNothing)
{
    TMainForm& main = Start();
    // What the boxes show before any malformed row is selected; each pass expects them unchanged.
    const TRowPreset shown = Choose(main, 3, 2, 1);
    TListItem& row = AddRow(main, Output("odd.mp4"), {5, 1, {}});
    // Codes no box position gives: no box choice, no category, a category
    // or a format past the lists.
    const TRowPreset malformed[] = {
        {5, 1, {-1, 0, 0, 0, 0, 0}}, {98, 99, {}}, {-2, 0, {}}, {1, -50, {}}, {16, 0, {}},
    };
    for (const TRowPreset& preset : malformed) {
        // SetPreset writes the codes straight into the row, giving codes that Choose could never
        // produce.
        main.Batch().SetPreset(row.Index(), preset.Category, preset.Format, preset.Boxes, {});
        SCOPED_TRACE(SubItemText(row, colCategoryCode) + " " + SubItemText(row, colOptionCode));
        // Clearing the selection first makes each pass a real change of selection onto row 0.
        main.FileList()->SetItemIndex(-1);
        main.FileList()->SetItemIndex(0);
        ExpectBoxes(main, shown);
    }
}

} // namespace
} // namespace tovrel::test
