/*
 * Tests the skinned shell combo box: its outline of folders from the root down to the shown
 * folder, copies of its entries, icon sizing, the indentation its drawers give, its links to a
 * list view and to tree views, and its errors on bad paths and roots. Before each test the fixture
 * builds a temporary folder tree, places the box on a shown form, creates the box's handle and
 * roots the box at the tree. Helpers turn the box's extended items into (caption, indent) rows and
 * parse tree paths into item ID lists. A fake list view records the roots and folders it is given
 * and passes each followed folder back to its linked box.
 */
#include "skin/shell/ShellComboBox.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellUnit.h"
#include "platform/shell/TempTree.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImageList.h"
#include "skin/shell/ShellTreeView.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace tovrel::test {

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// A list view as the box sees it: records what the box asks and, like a real
// view, answers a new folder by telling its box.
class FakeListView : public TComponent, public IShellListViewLink {
public:
    // No owner: the tests keep each fake on the stack, so it is destroyed when the enclosing scope
    // ends, and the unlink test depends on that.
    FakeListView() : TComponent(nullptr) {}
    TComponent& LinkComponent() override { return *this; }
    void SetRoot(const TRoot& Value) override { Roots.push_back(Value); }
    void FollowFolder(PCItemIDList ID) override
    {
        // Records the parsing name, which is the full path, so tests can compare it with paths
        // from the tree.
        Followed.push_back(DesktopIShellFolder()->GetDisplayNameOf(ID, SHGDN_FORPARSING));
        // The answer reaches the box only after the box has linked itself through SetComboBoxLink.
        // This lets the jump test check that the answer does not rebuild the outline.
        if (Box)
            Box->FollowFolder(ID);
    }
    // The box sets this when it links and, as the replacement test checks, sets it back to null
    // when another view takes its place.
    void SetComboBoxLink(TskCustomShellComboBox* Value) override { Box = Value; }

    TskCustomShellComboBox* Box = nullptr;
    std::vector<TRoot> Roots;
    std::vector<std::string> Followed;
};

// Exposes the two item drawers.
class DrawingShellCombo : public TskSkinShellComboBox {
public:
    using TskSkinShellComboBox::DrawComboItem;
    using TskSkinShellComboBox::DrawListItem;
    using TskSkinShellComboBox::TskSkinShellComboBox;
};

// The first column of a white picture that something was drawn on; -1 for none.
int FirstDrawnColumn(TBitmap& picture)
{
    // The scan goes column by column, so the first non-white pixel found at any height gives the
    // leftmost drawn column.
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < picture.Height(); ++y)
            if (picture.Canvas()->Pixels(x, y) != clWhite)
                return x;
    return -1;
}

class ShellComboBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        InitializeShellUnit();
        // The tree holds a three-deep chain under "my videos", one sibling folder and a file. The
        // file never shows in the outline, because the outline lists folders only.
        tree.Folder("my videos");
        tree.Folder("my videos/sub");
        tree.Folder("my videos/sub/深层 folder");
        tree.Folder("中文 文件夹");
        tree.File("a.mp4");
        form = ShownForm(0, 0, 300, 200);
        combo = Placed<DrawingShellCombo>(*form, Bounds(10, 10, 200, 22));
        combo->HandleNeeded();
        combo->SetRoot(tree.Root());
    }

    // The outline as (caption, indent) rows.
    std::vector<std::pair<std::string, int>> Outline() const
    {
        std::vector<std::pair<std::string, int>> rows;
        for (int i = 0; i < combo->ItemsEx().Count(); ++i)
            rows.emplace_back(combo->ItemsEx().Item(i).Caption, combo->ItemsEx().Item(i).Indent);
        return rows;
    }
    TItemIDListPtr ID(const std::string& relative) const
    {
        // An empty relative path stands for the tree root itself, and the jump test uses it that
        // way.
        return DesktopIShellFolder()->ParseDisplayName(relative.empty() ? tree.Root() : tree.Path(relative));
    }
    // The last path component of the root, which is the caption of the root entry.
    std::string RootName() const { return tree.Root().substr(tree.Root().rfind('/') + 1); }

    TTempTree tree;
    std::unique_ptr<TForm> form;
    DrawingShellCombo* combo = nullptr;
};

TEST_F(ShellComboBoxTest, OutlineRunsFromTheRootToTheShownFolder)
{
    // At the root, only the root (indent 0) and its direct subfolders (indent 1) are listed.
    // Deeper folders appear only on the way to the shown folder.
    EXPECT_THAT(Outline(), ElementsAre(Pair(RootName(), 0), Pair("my videos", 1), Pair("中文 文件夹", 1)));
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Path(), tree.Root());

    // Showing the deep folder inserts the chain "my videos" → "sub" → "深层 folder" at indents 1, 2
    // and 3 between the root and the later sibling, so the shown folder sits at index 3.
    combo->SetPath(tree.Path("my videos/sub/深层 folder"));

    EXPECT_THAT(Outline(), ElementsAre(Pair(RootName(), 0), Pair("my videos", 1), Pair("sub", 2),
                                       Pair("深层 folder", 3), Pair("中文 文件夹", 1)));
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(combo->Text(), "深层 folder");
    EXPECT_EQ(combo->Path(), tree.Path("my videos/sub/深层 folder"));
    // Items() holds the plain captions and must stay the same length as ItemsEx().
    ASSERT_EQ(combo->Items()->Count(), 5) << "the shown strings mirror the entries";
    EXPECT_EQ(combo->Items()->Get(2), "sub");
    for (int i = 0; i < combo->ItemsEx().Count(); ++i) {
        const TskItemEx& item = combo->ItemsEx().Item(i);
        EXPECT_GE(item.ImageIndex, 0) << i;
        // The fills set both icons; the way inserted to a folder only the shown one.
        EXPECT_EQ(item.SelectedImageIndex, i == 2 || i == 3 ? -1 : item.ImageIndex) << i;
    }

    // An index of -1 clears the selection, and Path then reports no folder.
    combo->SetItemIndex(-1);
    EXPECT_EQ(combo->Path(), "") << "nothing selected";
}

// Assigned entries are copies: the box shows them, and they outlive the box
// they came from.
TEST_F(ShellComboBoxTest, AssignedEntriesAreCopiesThatOutliveTheirSource)
{
    combo->SetPath(tree.Path("my videos/sub"));
    const auto outline = Outline();
    auto* other = Placed<DrawingShellCombo>(*form, Bounds(10, 40, 200, 22));
    other->HandleNeeded();
    other->SetRoot(tree.Root());
    // SetItemsEx copies the entries. Deleting the source box below must leave the copies usable,
    // down to resolving the path of entry 2.
    other->SetItemsEx(combo->ItemsEx());
    delete combo;
    // The fixture pointer is moved to the copy so that Outline() reads the new box.
    combo = other;
    EXPECT_EQ(Outline(), outline);
    ASSERT_EQ(other->Items()->Count(), int(outline.size()));
    EXPECT_EQ(other->Items()->Get(2), "sub");
    other->SetItemIndex(2);
    EXPECT_EQ(other->Path(), tree.Path("my videos/sub"));
}

// An image list given to the box sets the icon size, with or without shell
// images; the box frees it when it goes.
TEST_F(ShellComboBoxTest, AnImageListSetsTheIconSize)
{
    auto* images = new TCustomImageList(nullptr);
    images->SetSize(24, 20);
    // The list is put straight into the field. Its 24x20 size wins whether shell images are on or
    // off.
    combo->FImageList = images;
    for (const bool shellImages : {false, true}) {
        combo->SetUseShellImages(shellImages);
        EXPECT_EQ(combo->ImageWidth(), 24);
        EXPECT_EQ(combo->ImageHeight(), 20);
    }
    // The field is cleared before the list is freed below. With no list and no shell images, the
    // width falls back to 16.
    combo->FImageList = nullptr;
    combo->SetUseShellImages(false);
    EXPECT_EQ(combo->ImageWidth(), 16);
    delete images;
}

TEST_F(ShellComboBoxTest, ListEntriesAreIndentedHalfAnIconPerLevel)
{
    combo->SetPath(tree.Path("my videos/sub/深层 folder"));
    ASSERT_EQ(combo->ImageWidth(), 16);
    struct DrawCase {
        int Entry;
        bool InList;
        int IconLeft;
    };
    // Each case gives the entry, which drawer is used, and where the icon should start. In the
    // drop-down list each level indents by half of the 16-pixel icon: entry 1 (indent 1) starts at
    // 8 and entry 3 (indent 3) at 24. In the edit part, drawn by DrawComboItem, the same entry 3
    // starts at 0.
    for (const DrawCase c : {DrawCase{0, true, 0}, {1, true, 8}, {3, true, 24}, {3, false, 0}}) {
        TBitmap picture(120, 20);
        // A white background first, so that FirstDrawnColumn sees only what the drawer painted.
        picture.Canvas()->Brush()->SetColor(clWhite);
        picture.Canvas()->FillRect(Rect(0, 0, 120, 20));
        if (c.InList)
            combo->DrawListItem(*picture.Canvas(), c.Entry, Rect(0, 0, 120, 20));
        else
            combo->DrawComboItem(*picture.Canvas(), c.Entry, Rect(0, 0, 120, 20));
        const int first = FirstDrawnColumn(picture);
        EXPECT_GE(first, c.IconLeft) << c.Entry << " " << c.InList;
        // The slack of 4 pixels allows a small margin before the icon's first visible pixel.
        EXPECT_LT(first, c.IconLeft + 4) << c.Entry << " " << c.InList;
    }
}

TEST_F(ShellComboBoxTest, JumpingMovesTheLinkedViewAndFollowingItInsertsTheWay)
{
    FakeListView view;
    // Linking hands the box's root to the view, and the view links back to the box.
    combo->SetShellListView(&view);
    EXPECT_THAT(view.Roots, ElementsAre(tree.Root()));
    EXPECT_EQ(view.Box, combo);

    // The view goes two levels down on its own: the box shows the way there.
    const TItemIDListPtr deep = ID("my videos/sub");
    // The box inserts the way down to the followed folder. Because the folder came from the view,
    // the box does not send it back (Followed stays empty).
    combo->FollowFolder(deep.get());
    EXPECT_THAT(Outline(),
                ElementsAre(Pair(RootName(), 0), Pair("my videos", 1), Pair("sub", 2), Pair("中文 文件夹", 1)));
    EXPECT_EQ(combo->ItemIndex(), 2);
    const TskShellFolder* shown = combo->FolderAt(2);
    combo->FollowFolder(deep.get());
    // The unchanged object at index 2 shows that the box kept its entries instead of rebuilding
    // them.
    EXPECT_EQ(combo->FolderAt(2), shown) << "the same folder again leaves the outline as it is";
    EXPECT_TRUE(view.Followed.empty()) << "following the view does not drive it back";

    // Jumping to any entry moves the view; its answer does not rebuild the box.
    for (const std::string relative : {"my videos", "", "中文 文件夹", "my videos/sub"}) {
        // IndexOfID finds the entry for an item ID. The case "" is the root entry.
        const int index = combo->IndexOfID(ID(relative).get());
        ASSERT_GE(index, 0) << relative;
        // Selecting an entry makes the view follow it. The view's answer comes back into the box,
        // but the count stays at 4, which shows that the answer did not rebuild the outline.
        combo->SetItemIndex(index);
        EXPECT_EQ(view.Followed.back(), relative.empty() ? tree.Root() : tree.Path(relative));
        EXPECT_EQ(combo->ItemsEx().Count(), 4) << relative;
        EXPECT_EQ(combo->Path(), view.Followed.back());
    }

    // Following the box's own entry (a list it owns) rebuilds safely.
    combo->SetShellListView(nullptr);
    combo->SetItemIndex(0);
    // The ID passed here is owned by one of the box's own entries, and following it replaces those
    // entries. The box has to finish with the ID before it frees the old entries, and the
    // resulting path confirms that it did.
    combo->FollowFolder(combo->FolderAt(2)->AbsoluteID());
    EXPECT_EQ(combo->Path(), tree.Path("my videos/sub"));

    // A folder outside the root: the default outline with the root selected.
    const TItemIDListPtr outside = DesktopIShellFolder()->ParseDisplayName("/");
    // "/" lies outside the root, so the box falls back to the root and its two subfolders (3
    // entries), with the root selected.
    combo->FollowFolder(outside.get());
    EXPECT_EQ(combo->ItemsEx().Count(), 3);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(ShellComboBoxTest, ViewLinksAreClearedWhenReplacedOrDestroyed)
{
    FakeListView first;
    combo->SetShellListView(&first);
    {
        FakeListView second;
        // Linking a second view clears the first view's back link to the box.
        combo->SetShellListView(&second);
        EXPECT_EQ(first.Box, nullptr) << "the replaced view forgets the box";
        EXPECT_EQ(second.Box, combo);
    }
    // Destroying the second view also clears the box's link to it.
    EXPECT_EQ(combo->ShellListView(), nullptr) << "a destroyed view unlinks itself";
    // A selection change with no view linked must not call into the view that is gone.
    combo->SetItemIndex(1); // must not reach the destroyed view
    combo->SetShellListView(&first);
    // Unlinking with null clears the view's back link as well.
    combo->SetShellListView(nullptr);
    EXPECT_EQ(first.Box, nullptr);
}

// Linking another tree unlinks the one before both ways.
TEST_F(ShellComboBoxTest, LinkingAnotherTreeLeavesTheOldOneUnlinked)
{
    auto* first = Placed<TskSkinDirTreeView>(*form, Bounds(10, 40, 130, 150));
    auto* second = Placed<TskSkinDirTreeView>(*form, Bounds(150, 40, 130, 150));
    combo->SetShellTreeView(first);
    combo->SetShellTreeView(second);
    EXPECT_EQ(first->ShellComboBox(), nullptr);
    EXPECT_EQ(second->ShellComboBox(), combo);
    EXPECT_EQ(combo->ShellTreeView(), second);
}

TEST_F(ShellComboBoxTest, BadPathsAndRootsRaiseAndKeepTheOutline)
{
    combo->SetPath(tree.Path("my videos"));
    const auto before = Outline();
    const std::string missing = tree.Path("gone");

    try {
        // A missing path raises EInvalidPath with the path in quotes, and the outline set up
        // before stays as it was.
        combo->SetPath(missing);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidPath& e) {
        EXPECT_EQ(e.Message(), "Error setting path: \"" + missing + "\"");
    }
    try {
        // A missing root raises the same message. Both the root and the outline keep their old
        // values.
        combo->SetRoot(missing);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Error setting path: \"" + missing + "\"");
    }
    EXPECT_EQ(combo->Root(), tree.Root());
    EXPECT_EQ(Outline(), before) << "a root that names nothing leaves the old outline";
    // An empty root is rejected too.
    EXPECT_THROW(combo->SetRoot(""), Exception);
    EXPECT_EQ(combo->Root(), tree.Root());
}

TEST_F(ShellComboBoxTest, DesktopRootNestsTheVolumesUnderComputerOnlyWhenWrittenExactly)
{
    const TItemIDListPtr computer = SpecialFolderLocation(TRootFolder::rfMyComputer);
    // Both spellings give the desktop root: the first entry is at indent 0 and Computer is at
    // indent 1. Only the exact spelling "rfDesktop" nests the volumes at indent 2 under Computer.
    for (const auto& [root, volumesShown] : {std::pair<TRoot, bool>{"rfDesktop", true}, {"RFDESKTOP", false}}) {
        // Going back to the tree root first makes each desktop SetRoot below a real change, so
        // each case builds its own outline.
        combo->SetRoot(tree.Root()); // a real change each time
        combo->SetRoot(root);
        ASSERT_GT(combo->ItemsEx().Count(), 0) << root;
        EXPECT_EQ(combo->ItemsEx().Item(0).Indent, 0) << root;
        const int at = combo->IndexOfID(computer.get());
        ASSERT_GT(at, 0) << root;
        EXPECT_EQ(combo->ItemsEx().Item(at).Indent, 1) << root;
        // The volumes count as nested when the entry right after Computer has indent 2.
        const bool nested = at + 1 < combo->ItemsEx().Count() && combo->ItemsEx().Item(at + 1).Indent == 2;
        EXPECT_EQ(nested, volumesShown) << root;
    }
}

} // namespace

} // namespace tovrel::test
