#include "skin/shell/ShellTreeView.h"
#include "../../platform/shell/TempTree.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/MainThread.h"
#include "platform/shell/FileOperations.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellContextMenu.h"
#include "platform/shell/ShellEnvironment.h"
#include "platform/shell/ShellUnit.h"
#include "platform/shell/Trash.h"
#include "platform/wm/Input.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellListView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

using Names = std::vector<std::string>;

class ShellTreeViewTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        InitializeShellUnit();
        for (const char* folder : {"films", "films/2024", "films/2024/夏天 旅行", "music", ".hidden"})
            tree.Folder(folder);
        tree.File("films/clip.mp4");
        tree.File("notes.txt");
        form = ShownForm(0, 0, 600, 400);
        view = Placed<TskSkinDirTreeView>(*form, Bounds(10, 10, 280, 360));
        view->SetRoot(tree.Root());
        Pump();
    }
    void TearDown() override
    {
        form.reset();
        SetShellMenuPopup({});
        ControlTest::TearDown();
    }

    static Names Children(const TTreeNode* node)
    {
        Names names;
        for (int i = 0; node && i < node->Count(); ++i)
            names.push_back(node->Item(i)->Text());
        return names;
    }
    TTreeNode* NodeOf(const std::string& relative) const
    {
        const TItemIDListPtr id =
            DesktopIShellFolder()->ParseDisplayName(relative.empty() ? tree.Root() : tree.Path(relative));
        return view->FindNodeByID(id.get(), view->Items()->GetFirstNode());
    }
    // Context menus choose verb from now on.
    static void PickInContextMenus(std::string verb)
    {
        SetShellMenuPopup([verb](const std::vector<TShellVerb>& verbs, TPoint) {
            const auto found = std::find_if(verbs.begin(), verbs.end(), [&](auto& v) { return v.Verb == verb; });
            return found == verbs.end() ? 0 : found->Id;
        });
    }
    void RightClick(TTreeNode* node)
    {
        const TRect r = view->NodeRect(node, true);
        const TPoint at = view->ClientToScreen(TPoint{r.Left + 3, r.Top + r.Height() / 2});
        InjectMouseButton(1, true, at);
        InjectMouseButton(1, false, at);
        Pump();
    }

    TTempTree tree;
    std::unique_ptr<TForm> form;
    TskSkinDirTreeView* view = nullptr;
};

// The root shows its folders at once; a folder's own children are read only
// when it is first expanded, and its button comes from the shell meanwhile.
TEST_F(ShellTreeViewTest, ReadsAFoldersChildrenOnlyWhenItIsFirstExpanded)
{
    TTreeNode* root = view->Items()->GetFirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->Selected());
    EXPECT_TRUE(root->Expanded());
    EXPECT_EQ(Children(root), (Names{"films", "music"})) << "no files, no hidden folders";
    TTreeNode* films = NodeOf("films");
    ASSERT_NE(films, nullptr);
    EXPECT_EQ(films->Count(), 0);
    EXPECT_TRUE(films->HasChildren());
    EXPECT_FALSE(NodeOf("music")->HasChildren());
    EXPECT_EQ(NodeOf("films/2024"), nullptr) << "not read before the expansion";

    films->Expand(false);
    EXPECT_EQ(Children(films), (Names{"2024"}));
    EXPECT_EQ(NodeOf("films/2024/夏天 旅行"), nullptr) << "one level only";
    EXPECT_EQ(view->GetPath(), tree.Root());

    // A handler that refuses takes the button of a node never read.
    view->OnExpanding = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
    TTreeNode* year = NodeOf("films/2024");
    ASSERT_TRUE(year->HasChildren());
    year->Expand(false);
    EXPECT_FALSE(year->Expanded());
    EXPECT_FALSE(year->HasChildren());
}

// A path several levels down reads and expands the way to it, selects it and
// expands it; a path the shell cannot parse raises and the selection stays.
TEST_F(ShellTreeViewTest, PathSelectsAFolderDeepDownAndRefusesWhatNamesNothing)
{
    view->SetPath(tree.Path("films/2024"));
    EXPECT_EQ(view->GetPath(), tree.Path("films/2024"));
    EXPECT_TRUE(NodeOf("films")->Expanded());
    EXPECT_TRUE(NodeOf("films/2024")->Expanded());
    EXPECT_EQ(Children(NodeOf("films/2024")), (Names{"夏天 旅行"}));

    EXPECT_THROW(view->SetPath(tree.Path("gone")), EInvalidPath);
    EXPECT_THROW(view->SetPath("relative/path"), EInvalidPath);
    EXPECT_EQ(view->GetPath(), tree.Path("films/2024"));

    // Computer lies above this root: not in the tree, so nothing is selected.
    view->ExpandMyComputer();
    EXPECT_EQ(view->Selected(), nullptr);
    EXPECT_EQ(view->GetPath(), "");
}

// Whichever side links, the root goes from the side that linked: a tree
// linking takes over the other control, a list or a box linking the tree
// gives it their own root.
TEST_F(ShellTreeViewTest, TheLinkingSideGivesItsRoot)
{
    const std::string films = tree.Path("films");
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "list" : "combo box");
        auto* other = list ? static_cast<TWinControl*>(Placed<TskSkinFileListView>(*form, Bounds(300, 40, 280, 300)))
                           : Placed<TskSkinShellComboBox>(*form, Bounds(300, 10, 280, 24));
        auto* asList = dynamic_cast<TskCustomShellListView*>(other);
        auto* asBox = dynamic_cast<TskCustomShellComboBox*>(other);
        const auto rootOf = [&] { return asList ? asList->Root() : asBox->Root(); };
        const auto setRoot = [&](const std::string& root) { asList ? asList->SetRoot(root) : asBox->SetRoot(root); };
        const auto linkFromOther = [&](TskCustomShellTreeView* tree) {
            asList ? asList->SetShellTreeView(tree) : asBox->SetShellTreeView(tree);
        };

        setRoot(films);
        linkFromOther(view);
        Pump();
        EXPECT_EQ(view->Root(), films);
        EXPECT_EQ(rootOf(), films);
        linkFromOther(nullptr);

        view->SetRoot(tree.Root());
        setRoot(films);
        asList ? view->SetShellListView(asList) : view->SetShellComboBox(asBox);
        Pump();
        EXPECT_EQ(rootOf(), tree.Root());
        delete other;
    }
}

// A root path that differs from the old only in letter case names another
// folder, which the tree and its linked list both show.
TEST_F(ShellTreeViewTest, ARootOfAnotherLetterCaseIsAnotherFolder)
{
    tree.Folder("Films");
    tree.Folder("Films/大写");
    auto* list = Placed<TskSkinFileListView>(*form, Bounds(300, 40, 280, 300));
    view->SetShellListView(list);
    view->SetRoot(tree.Path("films"));
    view->SetRoot(tree.Path("Films"));
    Pump();
    EXPECT_EQ(view->Root(), tree.Path("Films"));
    EXPECT_EQ(Children(view->Items()->GetFirstNode()), (Names{"大写"}));
    EXPECT_EQ(list->Root(), tree.Path("Films"));
    EXPECT_EQ(list->GetPath(), tree.Path("Films"));
}

// A folder the linked list renames is renamed in the tree too.
TEST_F(ShellTreeViewTest, RenameInTheLinkedListRefreshesTheSelectedNode)
{
    auto* list = Placed<TskSkinFileListView>(*form, Bounds(300, 40, 280, 300));
    view->SetShellListView(list);
    view->SetPath(tree.Path("films"));
    Pump();
    ASSERT_EQ(Children(NodeOf("films")), (Names{"2024"}));
    int row = 0;
    while (row < list->FolderCount() && list->GetFolder(row)->DisplayName() != "2024")
        ++row;
    ASSERT_LT(row, list->FolderCount());
    list->SetItemIndex(row);
    list->BeginRename();
    ASSERT_NE(list->EditControl(), nullptr);
    list->EditControl()->SetText("2025");
    list->EndLabelEdit(true);
    EXPECT_EQ(Children(NodeOf("films")), (Names{"2025"}));
}

// A tree, a list and a box linked from either side show one folder: each
// move of one moves the others, and a control that goes is dropped.
TEST_F(ShellTreeViewTest, LinkedListAndComboFollowTheTreeAndTheTreeFollowsThem)
{
    for (const bool fromTree : {true, false}) {
        SCOPED_TRACE(fromTree ? "linked by the tree" : "linked by the others");
        auto* list = Placed<TskSkinFileListView>(*form, Bounds(300, 40, 280, 300));
        auto* combo = Placed<TskSkinShellComboBox>(*form, Bounds(300, 10, 280, 24));
        if (fromTree) {
            view->SetShellListView(list);
            view->SetShellComboBox(combo);
        } else {
            list->SetRoot(tree.Root());
            combo->SetRoot(tree.Root());
            list->SetShellTreeView(view);
            combo->SetShellTreeView(view);
        }
        Pump();
        EXPECT_EQ(view->ShellListView(), list);
        EXPECT_EQ(list->ShellTreeView(), view);
        EXPECT_EQ(combo->ShellTreeView(), view);
        EXPECT_EQ(list->Root(), tree.Root());

        view->SetPath(tree.Path("films/2024"));
        EXPECT_EQ(list->GetPath(), tree.Path("films/2024"));
        EXPECT_EQ(combo->Path(), tree.Path("films/2024"));

        // The user picks another node.
        view->SetSelected(NodeOf("music"));
        EXPECT_EQ(list->GetPath(), tree.Path("music"));
        EXPECT_EQ(combo->Path(), tree.Path("music"));

        // The list opens a folder the tree has not read yet.
        list->SetPath(tree.Path("films/2024/夏天 旅行"));
        EXPECT_EQ(view->GetPath(), tree.Path("films/2024/夏天 旅行"));
        EXPECT_EQ(combo->Path(), tree.Path("films/2024/夏天 旅行"));

        // A choice in the box: its root entry.
        combo->SetItemIndex(0);
        Pump();
        EXPECT_EQ(view->GetPath(), tree.Root());
        EXPECT_EQ(list->GetPath(), tree.Root());

        delete list;
        delete combo;
        EXPECT_EQ(view->ShellListView(), nullptr);
        EXPECT_EQ(view->ShellComboBox(), nullptr);
        view->SetPath(tree.Path("music"));
        EXPECT_EQ(view->GetPath(), tree.Path("music"));
    }
}

// A folder chosen from code reaches the linked list before the linked box,
// and a selection by the user reaches the box first.
TEST_F(ShellTreeViewTest, LinkedControlsAreToldInTheirOrder)
{
    auto* list = Placed<TskSkinFileListView>(*form, Bounds(300, 40, 280, 300));
    auto* combo = Placed<TskSkinShellComboBox>(*form, Bounds(300, 10, 280, 24));
    view->SetShellListView(list);
    view->SetShellComboBox(combo);
    Pump();
    std::string boxWhenListMoved;
    list->SetOnPathChanged([&](TObject*) { boxWhenListMoved = combo->Path(); });

    view->SetPath(tree.Path("films"));
    EXPECT_EQ(list->GetPath(), tree.Path("films"));
    EXPECT_EQ(boxWhenListMoved, tree.Root()) << "the box was told first";
    EXPECT_EQ(combo->Path(), tree.Path("films"));

    view->SetSelected(NodeOf("music"));
    EXPECT_EQ(boxWhenListMoved, tree.Path("music"));

    // A list linked in its place leaves the old one unlinked on both sides.
    auto* next = Placed<TskSkinFileListView>(*form, Bounds(300, 40, 280, 300));
    view->SetShellListView(next);
    EXPECT_EQ(list->ShellTreeView(), nullptr);
    list->SetPath(tree.Path("films"));
    EXPECT_EQ(view->GetPath(), tree.Path("music"));
}

// A new window selects the stored path again, or the root once that path
// names no folder any more.
TEST_F(ShellTreeViewTest, ANewWindowSelectsTheStoredPathWhileItIsThere)
{
    view->SetPath(tree.Path("films/2024"));
    view->RecreateWnd();
    EXPECT_EQ(view->GetPath(), tree.Path("films/2024"));
    RemoveEntryTree(tree.Path("films/2024"));
    EXPECT_NO_THROW(view->RecreateWnd());
    EXPECT_EQ(view->GetPath(), tree.Root());
}

// Deleting through the context menu drops the node only when its folder has
// gone: a deletion that failed, or a success reported for a folder that is
// still there, leaves the folder in the tree.
TEST_F(ShellTreeViewTest, DeleteDropsTheNodeOnlyWhenTheFolderIsGone)
{
    PickInContextMenus("delete");
    {
        // The trash cannot be made under a file, so the move fails.
        const std::string blocker = tree.File("blocker");
        TScopedEnv data{"XDG_DATA_HOME", blocker + "/share"};
        RightClick(NodeOf("music"));
        EXPECT_EQ(view->GetPath(), tree.Path("music"));
        ASSERT_NE(NodeOf("music"), nullptr) << "the folder is still there";
    }
    view->CommandCompleted("delete", true);
    ASSERT_NE(NodeOf("music"), nullptr) << "reported gone, but still there";
    EXPECT_EQ(view->GetPath(), tree.Path("music"));

    TTempTree home;
    TScopedEnv data{"XDG_DATA_HOME", home.Root()};
    RightClick(NodeOf("music"));
    EXPECT_EQ(NodeOf("music"), nullptr);
    EXPECT_FALSE(DirectoryExists(tree.Path("music")));
    EXPECT_EQ(Children(view->Items()->GetFirstNode()), (Names{"films"}));
}

// The shell menu leaves Handled as the caller passed it.
TEST_F(ShellTreeViewTest, ShellMenuLeavesHandledAsItWas)
{
    struct TPopupTree : TskSkinDirTreeView {
        using TskSkinDirTreeView::DoContextPopup;
        using TskSkinDirTreeView::TskSkinDirTreeView;
    };
    auto* popupTree = Placed<TPopupTree>(*form, Bounds(300, 10, 280, 300));
    popupTree->SetRoot(tree.Root());
    Pump();
    popupTree->SetSelected(popupTree->Items()->GetFirstNode());
    int menus = 0;
    SetShellMenuPopup([&menus](const std::vector<TShellVerb>&, TPoint) {
        ++menus;
        return 0;
    });
    for (const bool handled : {false, true}) {
        bool h = handled;
        popupTree->DoContextPopup(TPoint{5, 5}, h);
        EXPECT_EQ(h, handled);
    }
    EXPECT_EQ(menus, 2);
}

// A tree of files at the trash: deleting there asks first and is for good,
// restoring takes the node away and puts the file back.
TEST_F(ShellTreeViewTest, TrashItemsAreDeletedOnlyWhenAgreedAndLeaveOnRestore)
{
    TTempTree home;
    TScopedEnv data{"XDG_DATA_HOME", home.Root()};
    for (const char* name : {"notes.txt", "films/clip.mp4"})
        ASSERT_EQ(MoveToTrash(tree.Path(name), TrashFolder()), 0);
    view->SetObjectTypes({TShellObjectType::otFolders, TShellObjectType::otNonFolders});
    view->SetRoot("rfRecycleBin");
    Pump();
    // The trash's node, made anew whenever a verb reads it again.
    const auto trash = [&] { return view->Items()->GetFirstNode(); };
    trash()->Expand(false);
    ASSERT_EQ(Children(trash()), (Names{"clip.mp4", "notes.txt"}));
    const auto nodeNamed = [&](const std::string& name) {
        for (int i = 0; i < trash()->Count(); ++i)
            if (trash()->Item(i)->Text() == name)
                return trash()->Item(i);
        return static_cast<TTreeNode*>(nullptr);
    };

    bool agree = false;
    std::string asked;
    view->OnConfirmDelete = [&](TObject*, const std::string& question) {
        asked = question;
        return agree;
    };
    PickInContextMenus("delete");
    RightClick(nodeNamed("clip.mp4"));
    EXPECT_EQ(asked, "确实要永久删除“clip.mp4”吗？");
    EXPECT_TRUE(FileExists(TrashFolder() + "/files/clip.mp4")) << "declined";
    agree = true;
    RightClick(nodeNamed("clip.mp4"));
    EXPECT_FALSE(FileExists(TrashFolder() + "/files/clip.mp4"));
    EXPECT_EQ(Children(trash()), (Names{"notes.txt"}));

    PickInContextMenus("restore");
    RightClick(nodeNamed("notes.txt"));
    EXPECT_TRUE(FileExists(tree.Path("notes.txt")));
    EXPECT_TRUE(Children(trash()).empty());
}

// Rebuilding a node reads folders made meanwhile and keeps what was
// expanded and selected.
TEST_F(ShellTreeViewTest, RefreshReadsNewFoldersAndKeepsExpansionAndSelection)
{
    view->SetPath(tree.Path("films/2024"));
    tree.Folder("films/added");
    view->Refresh(NodeOf("films"));
    EXPECT_EQ(Children(NodeOf("films")), (Names{"2024", "added"}));
    EXPECT_TRUE(NodeOf("films")->Expanded());
    EXPECT_TRUE(NodeOf("films/2024")->Expanded());
    EXPECT_EQ(view->GetPath(), tree.Path("films/2024"));

    // The top row stays, though a folder made meanwhile comes in above it.
    for (int i = 10; i < 50; ++i)
        tree.Folder("films/" + std::to_string(i));
    view->Refresh(NodeOf("films"));
    view->SetTopItem(NodeOf("films/30"));
    ASSERT_EQ(view->TopItem(), NodeOf("films/30"));
    tree.Folder("films/00");
    view->Refresh(NodeOf("films"));
    EXPECT_EQ(view->TopItem(), NodeOf("films/30"));
    EXPECT_EQ(view->GetPath(), tree.Path("films/2024"));
}

// With AutoRefresh the watcher follows the selection, and a folder made in
// the watched one shows once the main thread runs the watcher's report.
TEST_F(ShellTreeViewTest, AutoRefreshWatchesTheSelectedFolderAndReadsItAgain)
{
    view->SetAutoRefresh(true);
    view->SetPath(tree.Path("films"));
    ASSERT_TRUE(view->Watching());
    EXPECT_EQ(view->WatchedFolder(), tree.Path("films"));
    tree.Folder("films/新 文件夹");
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return Children(NodeOf("films")).size() == 2; }, 10000));
    EXPECT_EQ(Children(NodeOf("films")), (Names{"2024", "新 文件夹"}));
    EXPECT_EQ(view->GetPath(), tree.Path("films"));
}

// Renaming in place never replaces another folder: the refusal is raised
// and the node keeps its name; an accepted name renames the folder.
TEST_F(ShellTreeViewTest, RenameInPlaceNeverReplacesAnotherFolder)
{
    const auto rename = [this](const std::string& relative, const std::string& name) {
        TTreeNode* node = NodeOf(relative);
        view->SetSelected(node);
        node->EditText();
        ASSERT_NE(view->EditControl(), nullptr);
        view->EditControl()->SetText(name);
        view->EndEditing(true);
    };
    EXPECT_THROW(rename("music", "films"), Exception);
    EXPECT_NE(NodeOf("music"), nullptr);
    EXPECT_TRUE(DirectoryExists(tree.Path("films/2024")));

    rename("music", "音乐");
    EXPECT_FALSE(DirectoryExists(tree.Path("music")));
    EXPECT_TRUE(DirectoryExists(tree.Path("音乐")));
    EXPECT_EQ(Children(view->Items()->GetFirstNode()), (Names{"films", "音乐"}));
    EXPECT_EQ(view->GetPath(), tree.Path("音乐")) << "the renamed folder stays selected";
}

} // namespace
} // namespace tovrel::test
