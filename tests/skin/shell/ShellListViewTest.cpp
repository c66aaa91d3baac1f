#include "skin/shell/ShellListView.h"
#include "../../platform/shell/TempTree.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/rtl/MainThread.h"
#include "platform/shell/ShellChangeNotifier.h"
#include "platform/shell/ShellContextMenu.h"
#include "platform/shell/ShellEnvironment.h"
#include "platform/shell/ShellLauncher.h"
#include "platform/shell/ShellUnit.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/MessageBox.h"
#include "platform/vcl/Strings.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "skin/shell/ShellTreeView.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tovrel::test {
namespace {

// The list with its header clicks and label editing reachable from tests.
class TTestShellListView : public TskSkinFileListView {
public:
    using TskSkinFileListView::TskSkinFileListView;
    // ColClick is protected, so this passes it the column item for the given index.
    void ClickColumn(int index) { ColClick(Columns()->Items(index)); }
    // The key as the list's key handling leaves it.
    WORD PressKey(WORD key, TShiftState shift)
    {
        // KeyDown takes the key by reference, so the value returned is what the list left behind.
        // A 0 means the list consumed the key, as in the Alt+Enter check.
        KeyDown(key, shift);
        return key;
    }
};

// A combo box standing in for the linked one: it records what the list tells it.
class TRecordingCombo : public IShellComboLink {
public:
    TComponent* LinkComponent() override { return nullptr; }
    void SetRoot(const TRoot& Value) override { Roots.push_back(Value); }
    // Stores the full path of each folder the list reports, so tests can compare it with tree
    // paths.
    void FollowFolder(PCItemIDList ID) override { Shown.push_back(DesktopPath(ID)); }
    void SetListView(TskCustomShellListView* Value) override { List = Value; }

    static std::string DesktopPath(PCItemIDList ID) { return CreateFolderForID(ID)->PathName(); }

    std::vector<TRoot> Roots;
    std::vector<std::string> Shown;
    TskCustomShellListView* List = nullptr;
};

class TRecordingLauncher : public IShellLauncher {
public:
    bool Open(const std::string& target, const std::string& workingFolder) override
    {
        // Records the target together with its working folder and reports success without starting
        // anything.
        Opened.push_back(target + " in " + workingFolder);
        return true;
    }
    std::vector<std::string> Opened;
};

using Names = std::vector<std::string>;

std::string CurrentDir()
{
    char buffer[4096];
    // getcwd fills the buffer. A failure yields an empty string instead of a null pointer.
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Media files of several kinds (different sizes and ages), two folders, and
// a file without an extension.
struct TFixtureFile {
    const char* Name;
    int Size;
    int AgeRank; // later ranks are newer
};
// Each size becomes a file of that many 'x' bytes. By size the order is picture 50, song 100, clip
// 200, 大海 300, z 400. By age rank it is picture 1, z 2, song 3, clip 4, 大海 5. The sort cases
// expect exactly these orders.
constexpr TFixtureFile FixtureFiles[] = {
    {"clip.MKV", 200, 4}, {"picture.jpg", 50, 1}, {"song one.mp3", 100, 3}, {"z.wav", 400, 2}, {"大海 2.mp4", 300, 5},
};
const Names FixtureFolders = {"a folder", "子 文件夹"};
// The ascending name order of the files.
const Names FileNamesByName = {"clip.MKV", "picture.jpg", "song one.mp3", "z.wav", "大海 2.mp4"};

class ShellListViewTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        InitializeShellUnit();
        // Times start 100000 seconds in the past, and each rank adds 60 seconds to the
        // modification time (times[1]). For example, rank 5 gives base+300, which makes "大海 2.mp4"
        // the newest file.
        const std::time_t base = std::time(nullptr) - 100000;
        for (const TFixtureFile& file : FixtureFiles) {
            const std::string path = tree.File(file.Name, std::string(std::size_t(file.Size), 'x'));
            const timespec times[2] = {{base, 0}, {base + 60 * file.AgeRank, 0}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
        // "notes" has no dot, so the default mask hides it. Only the "*" mask case lists it.
        tree.File("notes");
        tree.Folder("a folder");
        tree.Folder("子 文件夹");
        tree.File("子 文件夹/片段 一.mkv");
        form = ShownForm(0, 0, 600, 400);
        list = Placed<TTestShellListView>(*form, Bounds(10, 10, 560, 360));
        list->SetShellComboBox(&combo);
        list->SetOnPathChanged([this](TObject*) { ++pathChanges; });
        list->SetRoot(tree.Root());
        // Lets the list finish reading the folder before the test starts.
        Pump();
    }
    void TearDown() override
    {
        // The form, and the list with it, goes before the hooks are reset.
        form.reset();
        SetShellLauncher(nullptr);
        SetShellMenuPopup({});
        ControlTest::TearDown();
    }

    Names Rows() const
    {
        Names names;
        for (int i = 0; i < list->FolderCount(); ++i)
            names.push_back(list->GetFolder(i)->DisplayName());
        return names;
    }
    Names FileRows() const
    {
        Names names = Rows();
        // Drops the first two rows, which are the two folders that the default ascending order
        // puts first. min keeps the erase in range when fewer rows are shown.
        names.erase(names.begin(), names.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(names.size())));
        return names;
    }
    int RowOf(const std::string& name) const
    {
        const Names names = Rows();
        // Gives the row count when the name is missing. The tests rely on this and use RowOf(name)
        // == FolderCount() to mean "no such row".
        return int(std::find(names.begin(), names.end(), name) - names.begin());
    }
    void SelectRow(const std::string& name)
    {
        // Focus comes first so that the later Key() calls reach the list.
        list->SetFocus();
        list->SetItemIndex(RowOf(name));
        Pump();
    }
    std::string RowText(int row, int column)
    {
        TListItem* item = list->Items()->Item(row);
        // Column 0 is the caption; column n reads sub-item n-1.
        return column == 0 ? item->Caption() : item->SubItems()->Strings(column - 1);
    }

    // Presses and releases the right button on the row.
    void RightClickRow(const std::string& name)
    {
        // Aims 5 pixels inside the row's left edge at half its height, then presses and releases
        // there.
        const TRect row = list->Items()->Item(RowOf(name))->DisplayRect(drBounds);
        const TPoint at = list->ClientToScreen(TPoint{row.Left + 5, row.Top + row.Height() / 2});
        InjectMouseButton(1, true, at);
        InjectMouseButton(1, false, at);
        Pump();
    }

    // Context menus choose verb from now on.
    static void PickInContextMenus(std::string verb)
    {
        // The hook answers every menu with the Id of the first verb whose name matches, or 0 when
        // none matches.
        SetShellMenuPopup([verb](const std::vector<TShellVerb>& verbs, TPoint) {
            const auto found = std::find_if(verbs.begin(), verbs.end(), [&](auto& v) { return v.Verb == verb; });
            return found == verbs.end() ? 0 : found->Id;
        });
    }

    TTempTree tree;
    TRecordingCombo combo;
    std::unique_ptr<TForm> form;
    TTestShellListView* list = nullptr;
    int pathChanges = 0;
};

TEST_F(ShellListViewTest, BrowsesIntoASubFolderAndBack)
{
    EXPECT_EQ(combo.List, list);
    EXPECT_EQ(list->GetPath(), tree.Root());
    Names expected = FixtureFolders;
    expected.insert(expected.end(), FileNamesByName.begin(), FileNamesByName.end());
    // Ordered as the fixture's two folders followed by FileNamesByName.
    EXPECT_EQ(Rows(), expected) << "folders first; a name without a dot is hidden by the default mask";

    SelectRow("子 文件夹");
    Key(VK_RETURN);
    EXPECT_EQ(list->GetPath(), tree.Path("子 文件夹"));
    EXPECT_EQ(Rows(), Names{"片段 一.mkv"});
    // Opening the folder is the first path change since SetUp.
    EXPECT_EQ(pathChanges, 1);
    ASSERT_FALSE(combo.Shown.empty());
    EXPECT_EQ(combo.Shown.back(), tree.Path("子 文件夹")) << "the linked combo follows";

    // Backspace goes up to the parent folder.
    Key(VK_BACK);
    EXPECT_EQ(list->GetPath(), tree.Root());
    EXPECT_EQ(Rows(), expected);

    // The combo's choice moves the list; the list's echo to the combo ends there.
    SelectRow("a folder");
    Key(VK_RETURN);
    const std::size_t shownBefore = combo.Shown.size();
    list->FollowFolder(DesktopShellFolder()->ShellFolder()->ParseDisplayName(tree.Path("子 文件夹")).get());
    EXPECT_EQ(list->GetPath(), tree.Path("子 文件夹"));
    EXPECT_EQ(combo.Shown.size(), shownBefore + 1);
    // Four path changes so far: into "子 文件夹", back up, into "a folder", and the followed folder.
    // The list told the combo of the followed folder exactly once.
    EXPECT_EQ(pathChanges, 4);

    // A file is no folder: Enter opens nothing.
    list->SetPath(tree.Root());
    SelectRow("clip.MKV");
    Key(VK_RETURN);
    EXPECT_EQ(list->GetPath(), tree.Root());
    EXPECT_EQ(list->GetSelectedFile(), tree.Path("clip.MKV"));
    // A missing path raises and leaves the shown folder as it was.
    EXPECT_THROW(list->SetPath(tree.Path("gone")), EInvalidPath);
    EXPECT_EQ(list->GetPath(), tree.Root());
}

TEST_F(ShellListViewTest, LaysOutEachViewStyle)
{
    struct Case {
        TViewStyle Style;
        bool SideBySide; // the second row right of the first, else below it
        int Columns;
    } cases[] = {{vsIcon, true, 0}, {vsSmallIcon, true, 0}, {vsList, false, 0}, {vsReport, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Style));
        list->SetViewStyle(c.Style);
        Pump();
        const TRect first = list->Items()->Item(0)->DisplayRect(drBounds);
        const TRect second = list->Items()->Item(1)->DisplayRect(drBounds);
        EXPECT_FALSE(first.IsEmpty());
        if (c.SideBySide) {
            EXPECT_EQ(second.Top, first.Top);
            EXPECT_GE(second.Left, first.Right);
        } else {
            EXPECT_EQ(second.Left, first.Left);
            EXPECT_GE(second.Top, first.Bottom);
        }
        EXPECT_EQ(RowText(RowOf("大海 2.mp4"), 0), "大海 2.mp4");
        EXPECT_GE(list->Items()->Item(0)->ImageIndex(), 0) << "rows carry the shell's icons";
        if (c.Columns == 0)
            continue;
        Names captions;
        for (int i = 0; i < list->Columns()->Count(); ++i)
            captions.push_back(list->Columns()->Items(i)->Caption());
        EXPECT_EQ(captions, (Names{"名称", "大小", "类型", "修改日期"}))
            << "the folder's own columns, up to the end of those shown by default";
        // The size column is right-aligned.
        EXPECT_EQ(list->Columns()->Items(1)->Alignment(), taRightJustify);
        const int file = RowOf("picture.jpg"), folder = RowOf("a folder");
        EXPECT_EQ(RowText(file, 1).empty(), false);
        // A ':' in the date column shows that the modification time is included.
        EXPECT_NE(RowText(file, 3).find(':'), std::string::npos) << "a file shows its date";
        EXPECT_EQ(RowText(folder, 1), "") << "a folder has no size to show";
    }
}

// Computer is a place, not a folder on the disk: its report names its
// volumes only.
TEST_F(ShellListViewTest, ComputerReportShowsNamesOnly)
{
    list->SetRoot("rfMyComputer");
    list->SetViewStyle(vsReport);
    // Only the name column remains.
    ASSERT_EQ(list->Columns()->Count(), 1);
    EXPECT_EQ(list->Columns()->Items(0)->Caption(), "名称");
}

// A column sort puts folders first; descending turns the whole order round,
// folders last. Folders sort by their own times too.
TEST_F(ShellListViewTest, SortsByEachColumnBothWays)
{
    const std::time_t base = std::time(nullptr) - 100000;
    // Backdating gives "a folder" rank 9 and "子 文件夹" rank 0, so the modified-time sort puts "子
    // 文件夹" first among the folders, unlike the name sort.
    for (const auto& [folder, rank] : {std::pair{"a folder", 9}, std::pair{"子 文件夹", 0}}) {
        const timespec times[2] = {{base, 0}, {base + 60 * rank, 0}};
        ::utimensat(AT_FDCWD, tree.Path(folder).c_str(), times, 0);
    }
    list->SetViewStyle(vsReport);
    struct Case {
        int Column;
        Names Ascending;
        Names Folders; // ascending; empty where equal keys leave them as they were
    } cases[] = {
        {slcName, FileNamesByName, FixtureFolders},
        {slcSize, {"picture.jpg", "song one.mp3", "clip.MKV", "大海 2.mp4", "z.wav"}, {}},
        {slcType, {"picture.jpg", "clip.MKV", "song one.mp3", "大海 2.mp4", "z.wav"}, {}},
        {slcModified, {"picture.jpg", "z.wav", "song one.mp3", "clip.MKV", "大海 2.mp4"}, {"子 文件夹", "a folder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        for (bool descending : {false, true}) {
            // The first click on a new column sorts ascending, and a second click on the same
            // column turns it descending.
            list->ClickColumn(c.Column);
            EXPECT_EQ(list->SortColumn(), c.Column);
            EXPECT_EQ(list->SortDescending(), descending);
            Names files = c.Ascending, folders = c.Folders;
            const Names rows = Rows();
            ASSERT_EQ(rows.size(), files.size() + 2);
            Names shownFolders(rows.begin(), rows.begin() + 2), shownFiles(rows.begin() + 2, rows.end());
            // Descending turns the whole row list round, so the files come first and the two
            // folders last.
            if (descending) {
                std::reverse(files.begin(), files.end());
                std::reverse(folders.begin(), folders.end());
                shownFiles.assign(rows.begin(), rows.end() - 2);
                shownFolders.assign(rows.end() - 2, rows.end());
            }
            EXPECT_EQ(shownFiles, files);
            if (folders.empty())
                EXPECT_TRUE(std::is_permutation(shownFolders.begin(), shownFolders.end(), FixtureFolders.begin()));
            else
                EXPECT_EQ(shownFolders, folders);
        }
    }
    // Rows() reads through GetFolder and RowText through the view's items. Agreement between them
    // shows that the items follow the sorted order.
    EXPECT_EQ(RowText(0, 0), Rows()[0]) << "the rows are fetched in the sorted order";

    // The header's column and direction outlast a visit to another folder.
    list->ClickColumn(slcName);
    list->SetPath(tree.Path("a folder"));
    list->SetPath(tree.Root());
    list->ClickColumn(slcName);
    EXPECT_TRUE(list->SortDescending());
}

TEST_F(ShellListViewTest, SortMeetingAVanishedFileKeepsTheRows)
{
    list->SetViewStyle(vsReport);
    const Names before = Rows();
    ::unlink(tree.Path("z.wav").c_str());
    // Sorting by size reads each file's size, and the deleted file makes it raise. The rows stay
    // as they were, and the sort column is cleared to -1.
    EXPECT_THROW(list->ClickColumn(slcSize), EInvalidPath);
    EXPECT_EQ(Rows(), before) << "no row lost or moved";
    EXPECT_EQ(list->SortColumn(), -1);
    list->ClickColumn(slcName);
    EXPECT_FALSE(list->SortDescending()) << "the next click starts ascending";
}

TEST_F(ShellListViewTest, RenameNeverReplacesAnExistingFile)
{
    list->SetViewStyle(vsReport);
    SelectRow("song one.mp3");
    list->BeginRename();
    ASSERT_NE(list->EditControl(), nullptr);
    list->EditControl()->SetText("z.wav");
    try {
        // The target name already exists, so EndLabelEdit raises and both files keep their
        // contents of 400 and 100 bytes.
        list->EndLabelEdit(true);
        ADD_FAILURE() << "the rename went through";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), "Rename to z.wav failed");
    }
    EXPECT_EQ(ReadText(tree.Path("z.wav")), std::string(400, 'x'));
    EXPECT_EQ(ReadText(tree.Path("song one.mp3")), std::string(100, 'x'));
    EXPECT_EQ(list->GetFolder(RowOf("song one.mp3"))->DisplayName(), "song one.mp3");

    // A free name renames, and the row's type follows the new name.
    const int row = RowOf("picture.jpg");
    const std::string oldType = RowText(row, 2);
    SelectRow("picture.jpg");
    list->BeginRename();
    list->EditControl()->SetText("picture.png");
    list->EndLabelEdit(true);
    EXPECT_EQ(RowText(row, 0), "picture.png");
    // The type column is read again for the renamed row.
    EXPECT_NE(RowText(row, 2), oldType);
    EXPECT_EQ(ReadText(tree.Path("picture.png")), std::string(50, 'x'));
}

TEST_F(ShellListViewTest, ARenameStartsWithoutAskingTheViewsEditingHandler)
{
    list->SetViewStyle(vsReport);
    int asked = 0;
    list->SetOnEditing([&](TObject*, TListItem*, bool& allow) {
        ++asked;
        // This handler would refuse the edit if it were asked.
        allow = false;
    });
    SelectRow("picture.jpg");
    list->BeginRename();
    EXPECT_NE(list->EditControl(), nullptr);
    EXPECT_EQ(0, asked);
    list->EndLabelEdit(false);
}

TEST_F(ShellListViewTest, TypeAheadFindsANamePrefix)
{
    const int song = RowOf("song one.mp3");
    struct Case {
        TItemFind Find;
        const char* Text;
        int Start;
        bool Wrap;
        int Row;
    } cases[] = {
        {ifPartialString, "SONG", 0, false, song},
        {ifExactString, "song one", 0, false, song},
        {ifPartialString, "a", 3, true, 0},
        {ifPartialString, "a", 3, false, -1},
        {ifPartialString, "q", 0, true, -1},
        {ifPartialString, "大海", 0, false, RowOf("大海 2.mp4")},
        {ifData, "a", 0, true, -1},
        {ifPartialString, "a", -1, true, -1},
        {ifPartialString, "", list->FolderCount() + 3, true, 0},
        {ifPartialString, "", list->FolderCount() + 3, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list->OwnerDataFind(c.Find, c.Text, {}, nullptr, c.Start, sdAll, c.Wrap), c.Row) << c.Text;
}

// Names and types sort as the user's locale orders them, whatever the case:
// an umlaut beside its letter, not after "z".
TEST_F(ShellListViewTest, NameSortFollowsTheUsersLocale)
{
    locale_t german = newlocale(LC_COLLATE_MASK, "de_DE.UTF-8", locale_t(nullptr));
    // The check fails here, rather than the test later giving a confusing order, when the German
    // collation is not installed.
    ASSERT_NE(german, locale_t(nullptr)) << "no de_DE.UTF-8 locale: scripts/install-deps makes it";
    freelocale(german);
    // LC_ALL is set only for the scope of this test.
    TScopedEnv locale{"LC_ALL", "de_DE.UTF-8"};
    tree.Folder("abc");
    for (const char* name : {"Zebra.mp3", "Äpfel.mp3", "birne.mp3"})
        tree.File(std::string("abc/") + name);
    list->SetPath(tree.Path("abc"));
    list->SetViewStyle(vsReport);
    list->ClickColumn(slcName);
    // "Ä" sorts beside "A", and lowercase "birne" sorts before "Zebra".
    EXPECT_EQ(Rows(), (Names{"Äpfel.mp3", "birne.mp3", "Zebra.mp3"}));
}

// A list's rows are asked for by number: a number outside them is an error,
// while an empty list answers none.
TEST_F(ShellListViewTest, AFolderOutsideTheRowsIsAnError)
{
    // An index at or past the count, or a negative one, raises EListError.
    EXPECT_THROW(list->GetFolder(list->FolderCount()), EListError);
    EXPECT_THROW(list->GetFolder(-1), EListError);
    list->SetPath(tree.Path("a folder"));
    ASSERT_EQ(list->FolderCount(), 0);
    // In an empty folder, index 0 gives null instead of raising.
    EXPECT_EQ(list->GetFolder(0), nullptr);
}

// A path is a name: one that differs only in letter case is another folder,
// while a special folder's name is the same in any case.
TEST_F(ShellListViewTest, ARootDifferingInLetterCaseIsAnotherFolder)
{
    tree.Folder("clips");
    tree.Folder("Clips");
    tree.File("clips/lower.mp4");
    tree.File("Clips/upper.mp4");
    list->SetRoot(tree.Path("clips"));
    // The second root differs only in letter case, yet it is read as a separate folder with its
    // own file.
    list->SetRoot(tree.Path("Clips"));
    EXPECT_EQ(list->GetPath(), tree.Path("Clips"));
    EXPECT_EQ(Rows(), Names{"upper.mp4"});
    list->SetRoot("rfDesktop");
    const int rows = list->FolderCount();
    list->SetPath(tree.Root());
    // A special folder's name matches in any case, so "RFDESKTOP" counts as the current root and
    // the list keeps the folder set just before.
    list->SetRoot("RFDESKTOP");
    EXPECT_EQ(list->GetPath(), tree.Root()) << "the same root: nothing read again";
    EXPECT_NE(list->FolderCount(), rows);
}

// Linking another tree unlinks the one before both ways.
TEST_F(ShellListViewTest, LinkingAnotherTreeLeavesTheOldOneUnlinked)
{
    auto* first = Placed<TskSkinDirTreeView>(*form, Bounds(10, 10, 200, 300));
    auto* second = Placed<TskSkinDirTreeView>(*form, Bounds(220, 10, 200, 300));
    list->SetShellTreeView(first);
    list->SetShellTreeView(second);
    EXPECT_EQ(first->ShellListView(), nullptr);
    EXPECT_EQ(second->ShellListView(), list);
    EXPECT_EQ(list->ShellTreeView(), second);
}

// Edges of the keys and the header.
TEST_F(ShellListViewTest, KeysAndHeaderAtTheirEdges)
{
    list->SetRoot("rfDesktop");
    const int changes = pathChanges;
    // At the desktop root there is no parent folder, so no path change is counted.
    list->Back();
    EXPECT_EQ(pathChanges, changes) << "Back at the desktop opens nothing";

    list->SetPath(tree.Root());
    list->SetItemIndex(-1);
    // With no row selected, Alt+Enter is consumed (0 is returned), while plain Enter passes
    // through unchanged.
    EXPECT_EQ(list->PressKey(VK_RETURN, TShiftState{ssAlt}), 0) << "Alt+Enter is taken without a row";
    EXPECT_EQ(list->PressKey(VK_RETURN, TShiftState{}), VK_RETURN);

    // With three columns only the first one sorts.
    list->SetViewStyle(vsReport);
    // Deletes the fourth column.
    list->Columns()->Delete(3);
    ASSERT_EQ(list->Columns()->Count(), 3);
    list->ClickColumn(1);
    // Column 1 no longer sorts, and the sort column stays -1.
    EXPECT_EQ(list->SortColumn(), -1);
    list->ClickColumn(0);
    EXPECT_EQ(list->SortColumn(), 0);
}

// A right click on a row reads the folder again, also when the menu is
// dismissed.
TEST_F(ShellListViewTest, ARowsMenuDismissedStillReadsTheFolderAgain)
{
    // No verb matches the empty name, so the menu is dismissed.
    PickInContextMenus("");
    list->SetViewStyle(vsReport);
    SelectRow("z.wav");
    const int before = pathChanges;
    RightClickRow("z.wav");
    // Even then, the folder is read again once, and that counts as one path change.
    EXPECT_EQ(pathChanges, before + 1);
}

// Renaming chosen from a row's menu edits the row in place, across the
// folder's re-read, and renames the file once.
TEST_F(ShellListViewTest, RenameFromARowsMenuEditsTheRowInPlace)
{
    PickInContextMenus("rename");
    list->SetViewStyle(vsReport);
    SelectRow("z.wav");
    RightClickRow("z.wav");
    ASSERT_NE(list->EditControl(), nullptr);
    list->EditControl()->SetText("y.wav");
    // Enter ends the edit that the rename verb started.
    Key(VK_RETURN);
    EXPECT_EQ(ReadText(tree.Path("y.wav")), std::string(400, 'x'));
    // After the re-read, only the new name is listed, and the file keeps its 400 bytes.
    EXPECT_EQ(RowOf("z.wav"), list->FolderCount());
    EXPECT_LT(RowOf("y.wav"), list->FolderCount());
}

TEST_F(ShellListViewTest, RefreshKeepsTheSelectedRowWhileItExists)
{
    const int last = list->FolderCount() - 1;
    list->SetItemIndex(last);
    // F5 reads the folder again and keeps the selected row (index 6).
    Key(VK_F5);
    EXPECT_EQ(list->ItemIndex(), last);
    ::unlink(tree.Path("z.wav").c_str());
    list->Refresh();
    EXPECT_EQ(list->FolderCount(), last);
    // Deleting z.wav leaves 6 rows, so the old index 6 is now past the end and the selection is
    // cleared.
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ShellListViewTest, FilesMatchingTheMask)
{
    struct Case {
        const char* Mask;
        Names Files;
    } cases[] = {
        {"*.*|*.*", FileNamesByName},
        {"*", {"clip.MKV", "notes", "picture.jpg", "song one.mp3", "z.wav", "大海 2.mp4"}},
        {"", {}},
        {" *.MP3 ; *.wav", {"song one.mp3", "z.wav"}},
        {"*.mp4;*.MP4", {"大海 2.mp4"}},
        {"notes", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask);
        list->SetMask(c.Mask);
        EXPECT_EQ(FileRows(), c.Files);
        // The view's item count is the same as the list's row count for every mask.
        EXPECT_EQ(list->Items()->Count(), list->FolderCount());
    }
}

// Folders alone, or hidden entries as well.
TEST_F(ShellListViewTest, ObjectTypesChooseTheKindsListed)
{
    tree.File(".hidden clip.mp4");
    tree.Folder(".hidden folder");
    list->Refresh();
    // Names starting with a dot are left out by default.
    EXPECT_EQ(RowOf(".hidden clip.mp4"), list->FolderCount());
    list->SetObjectTypes(TShellObjectTypes{TShellObjectType::otFolders});
    EXPECT_EQ(Rows(), FixtureFolders);
    list->SetObjectTypes(TShellObjectTypes{TShellObjectType::otFolders, TShellObjectType::otHidden});
    // With hidden entries allowed, ".hidden folder" sorts ahead of the other folders.
    EXPECT_EQ(Rows(), (Names{".hidden folder", "a folder", "子 文件夹"}));
    list->SetObjectTypes(
        TShellObjectTypes{TShellObjectType::otFolders, TShellObjectType::otNonFolders, TShellObjectType::otHidden});
    EXPECT_LT(RowOf(".hidden clip.mp4"), list->FolderCount());
}

TEST_F(ShellListViewTest, OpeningAFileKeepsTheWorkingFolder)
{
    auto launcher = std::make_shared<TRecordingLauncher>();
    SetShellLauncher(launcher);
    PickInContextMenus("open");
    const std::string before = CurrentDir();
    SelectRow("子 文件夹");
    Key(VK_RETURN);
    SelectRow("片段 一.mkv");
    ShowItemContextMenu(list, list->SelectedFolder(), TPoint{20, 20});
    // The launcher receives the file together with its folder as the working folder. The process's
    // current directory stays as it was.
    EXPECT_EQ(launcher->Opened, Names{tree.Path("子 文件夹/片段 一.mkv") + " in " + tree.Path("子 文件夹")});
    EXPECT_EQ(CurrentDir(), before);
}

TEST_F(ShellListViewTest, DeletesToTheTrash)
{
    TTempTree home;
    // XDG_DATA_HOME points into a temporary home, so the trash is created there and not in the
    // user's own.
    TScopedEnv data{"XDG_DATA_HOME", home.Root()};
    SelectRow("song one.mp3");
    EXPECT_TRUE(list->DeleteSelected());
    EXPECT_EQ(RowOf("song one.mp3"), list->FolderCount());
    // The file moves into the trash's files folder with its 100 bytes.
    EXPECT_EQ(ReadText(TrashFolder() + "/files/song one.mp3"), std::string(100, 'x'));
}

// In the trash, deleting is for good and asked first (the view's handler,
// else the plain box); restoring puts the file back and the row goes.
TEST_F(ShellListViewTest, TrashItemsGoForGoodOnlyWhenTheQuestionAgreesAndComeBackOnRestore)
{
    TTempTree home;
    TScopedEnv data{"XDG_DATA_HOME", home.Root()};
    for (const char* name : {"song one.mp3", "z.wav", "picture.jpg"}) {
        SelectRow(name);
        ASSERT_TRUE(list->DeleteSelected());
    }
    // The recycle bin root lists the three files just trashed.
    list->SetRoot("rfRecycleBin");
    ASSERT_EQ(list->FolderCount(), 3);
    std::vector<std::string> asked;
    SetMessageBoxHook([&](const std::string& text, const std::string&, UINT) {
        asked.push_back(text);
        // Every message box answers No, so nothing is deleted.
        return IDNO;
    });
    SelectRow("z.wav");
    EXPECT_FALSE(list->DeleteSelected());
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(asked, Names{"确实要永久删除“z.wav”吗？"});

    bool agree = false;
    // Once OnConfirmDelete is set, the handler answers the question in place of the message box.
    list->OnConfirmDelete = [&](TObject*, const std::string& question) {
        asked.push_back(question);
        return agree;
    };
    SelectRow("z.wav");
    EXPECT_FALSE(list->DeleteSelected());
    EXPECT_EQ(ReadText(TrashFolder() + "/files/z.wav"), std::string(400, 'x')) << "declined";
    agree = true;
    SelectRow("z.wav");
    EXPECT_TRUE(list->DeleteSelected());
    EXPECT_EQ(ReadText(TrashFolder() + "/files/z.wav"), "");
    EXPECT_EQ(RowOf("z.wav"), list->FolderCount());
    // The question was asked three times: once by the box and twice by the handler.
    EXPECT_EQ(asked.size(), 3u);

    PickInContextMenus("restore");
    SelectRow("song one.mp3");
    // The restore verb puts the file back in its folder and removes its row from the trash
    // listing.
    ShowItemContextMenu(list, list->SelectedFolder(), TPoint{20, 20});
    EXPECT_EQ(ReadText(tree.Path("song one.mp3")), std::string(100, 'x'));
    EXPECT_EQ(RowOf("song one.mp3"), list->FolderCount()) << "the trash read again";
}

TEST_F(ShellListViewTest, RightClickDeletesToTheTrashAndReadsTheFolderAgain)
{
    TTempTree home;
    TScopedEnv data{"XDG_DATA_HOME", home.Root()};
    PickInContextMenus("delete");
    list->SetViewStyle(vsReport);
    SelectRow("z.wav");
    RightClickRow("z.wav");
    // The delete verb moves the file to the trash, and the folder is read again without the row.
    EXPECT_EQ(RowOf("z.wav"), list->FolderCount()) << "the row went with the file";
    EXPECT_EQ(ReadText(TrashFolder() + "/files/z.wav"), std::string(400, 'x'));
}

TEST_F(ShellListViewTest, WatcherReportedFileAppearsAfterTheQueueRuns)
{
    list->SetAutoRefresh(true);
    ASSERT_TRUE(list->Watching());
    const int before = list->FolderCount();
    tree.File("新 片段.mp4");
    // The watcher's report is only queued, so the rows change only when the main thread runs its
    // queue.
    EXPECT_EQ(list->FolderCount(), before) << "nothing changes off the main thread";
    // Pumps the main thread's queue until the new row appears or the wait runs out at 10000.
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return list->FolderCount() == before + 1; }, 10000));
    EXPECT_LT(RowOf("新 片段.mp4"), list->FolderCount());
    // After the re-read, the list watches the folder again.
    EXPECT_TRUE(list->Watching()) << "the re-read folder is watched again";

    // The watcher is the list's own sub-component, and goes when it stops.
    const auto watchers = [&] {
        std::vector<TComponent*> found;
        for (int i = 0; i < list->ComponentCount(); ++i)
            if (dynamic_cast<TskShellChangeNotifier*>(list->Components(i)))
                found.push_back(list->Components(i));
        return found;
    };
    ASSERT_EQ(watchers().size(), 1u);
    // The watcher is a sub-component owned by the list.
    EXPECT_TRUE(watchers()[0]->ComponentStyle().Contains(csSubComponent));
    list->SetAutoRefresh(false);
    // Turning auto-refresh off removes the watcher from the list's components.
    EXPECT_TRUE(watchers().empty());
}

// Built while its form loads, the list starts watching once loading ends.
TEST_F(ShellListViewTest, AListBuiltWhileLoadingWatchesOnceLoaded)
{
    form->BeginLoading();
    auto* loaded = Placed<TskSkinFileListView>(*form, Bounds(10, 10, 300, 200));
    loaded->SetRoot(tree.Root());
    loaded->SetAutoRefresh(true);
    // While the form is still loading, turning auto-refresh on only records the setting.
    EXPECT_FALSE(loaded->Watching());
    form->EndLoading();
    // Ending the load starts the watching.
    EXPECT_TRUE(loaded->Watching());
}

} // namespace
} // namespace tovrel::test
