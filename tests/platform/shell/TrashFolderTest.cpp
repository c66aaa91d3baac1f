// The trash as the desktop's 回收站: its items under their original names,
// restored without replacing anything, deleted for good; damaged records.
#include "TempTree.h"

#include "platform/rtl/Exceptions.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellEnvironment.h"
#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellRoots.h"
#include "platform/shell/ShellUnit.h"
#include "platform/shell/ShellVerbs.h"
#include "platform/shell/Trash.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tovrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Hidden items are included, so every trashed entry is listed whatever its name.
constexpr std::uint32_t AllItems = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;

class TrashFolderTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeShellUnit(); }

    // Builds the trash from its root with no parent and an empty path; each call returns a new
    // object, so each listing reads the disk afresh.
    std::unique_ptr<TskShellFolder> TrashRoot()
    {
        std::unique_ptr<TskShellFolder> none;
        TRoot root = "rfRecycleBin";
        return CreateFolderForRoot(none, "", root);
    }
    // The trash's items, each with the trash folder object as parent.
    std::vector<std::unique_ptr<TskShellFolder>> Items(TskShellFolder& trash)
    {
        std::vector<std::unique_ptr<TskShellFolder>> items;
        // Each item is given the address of `trash`, so the tests keep the trash object in a local
        // while they use the items.
        for (const TItemIDListPtr& id : trash.ShellFolder()->EnumObjects(AllItems))
            items.push_back(std::make_unique<TskShellFolder>(&trash, id.get(), nullptr));
        return items;
    }
    // nth is decremented only on a name match, so nth = 1 returns the second item of that name in
    // listing order; nullptr if there are fewer matches.
    TskShellFolder* Find(std::vector<std::unique_ptr<TskShellFolder>>& items, const std::string& name, int nth = 0)
    {
        for (auto& item : items)
            if (item->DisplayName() == name && nth-- == 0)
                return item.get();
        return nullptr;
    }
    // Returns the name the entry was stored under in the trash; a nonzero errno-style result fails
    // the test with the path.
    std::string Trashed(const std::string& path)
    {
        std::string name;
        EXPECT_EQ(MoveToTrash(path, TrashFolder(), &name), 0) << path;
        return name;
    }
    // A record lives at info/<stored name>.trashinfo beside files/<stored name>; writing it
    // directly imitates records left by other programs.
    void WriteRecord(const std::string& name, const std::string& text)
    {
        tree.File("data/Trash/info/" + name + ".trashinfo", text);
    }

    // The tree is declared first so tree.Root() exists when the guards read it, and it is
    // destroyed last, after the guards have put the variables back.
    TTempTree tree;
    TScopedEnv home{"HOME", tree.Root()};
    TScopedEnv config{"XDG_CONFIG_HOME", tree.Folder("config")};
    TScopedEnv data{"XDG_DATA_HOME", tree.Folder("data")};
};

TEST_F(TrashFolderTest, SitsOnTheDesktopAndListsItemsByTheirOriginalNames)
{
    // Before anything is trashed there is no trash folder, and listing gives an empty result
    // rather than failing.
    EXPECT_TRUE(Items(*TrashRoot()).empty()) << "no trash folder yet";

    tree.Folder("a");
    tree.Folder("b");
    tree.Folder("b/clips");
    Trashed(tree.File("a/take.mp4", "first"));
    Trashed(tree.File("b/take.mp4", "second"));
    Trashed(tree.Path("b/clips"));
    // What other programs or damage can leave behind.
    tree.File("data/Trash/files/orphan.bin");
    tree.File("data/Trash/files/junk.txt");
    WriteRecord("junk.txt", "not a record at all");
    tree.File("data/Trash/files/relative.txt");
    WriteRecord("relative.txt", "[Trash Info]\r\nPath=docs/relative%20one.txt\r\n");
    tree.File("data/Trash/files/crlf.txt");
    WriteRecord("crlf.txt", "[Trash Info]\r\nPath=/somewhere/%E4%B8%AD%E6%96%87.txt\r\nDeletionDate=x\r\n");
    WriteRecord("gone.txt", "[Trash Info]\nPath=/gone.txt\n");

    IShellFolder& desktop = *DesktopIShellFolder();
    std::vector<std::string> places;
    for (const TItemIDListPtr& id : desktop.EnumObjects(AllItems))
        places.push_back(desktop.GetDisplayNameOf(id.get(), SHGDN_INFOLDER));
    // The desktop lists exactly these three places in this order.
    EXPECT_THAT(places, ElementsAre("主文件夹", "计算机", "回收站"));

    const auto trash = TrashRoot();
    EXPECT_EQ(trash->DisplayName(), "回收站");
    // PathName gives the place name and FullObjectName is empty, so the trash is never returned as
    // a folder path.
    EXPECT_EQ(trash->PathName(), "回收站") << "a place, not a folder to pick";
    EXPECT_EQ(trash->FullObjectName(), "");
    EXPECT_EQ(ShellIconIndex(trash->AbsoluteID(), false, false), siRecycleBin);
    EXPECT_FALSE(trash->Capabilities().Contains(TskShellFolderCapability::fcDropTarget)) << "nothing is pasted in";
    EXPECT_FALSE(trash->Capabilities().Contains(TskShellFolderCapability::fcCanDelete));
    EXPECT_FALSE(trash->SubFolders());

    auto items = Items(*trash);
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item->DisplayName());
    // Both take.mp4 entries keep their original name; junk.txt, orphan.bin and relative.txt show
    // their stored names, crlf.txt shows the last part of its Path unescaped, and gone.txt, having
    // no file, is absent.
    EXPECT_THAT(names,
                ElementsAre("clips", "junk.txt", "orphan.bin", "relative.txt", "take.mp4", "take.mp4", "中文.txt"));
    TskShellFolder* clips = Find(items, "clips");
    ASSERT_NE(clips, nullptr);
    // A trashed folder is not a folder to browse, yet it keeps the folder icon and maps to its
    // stored path under files.
    EXPECT_FALSE(clips->IsFolder()) << "a deleted folder is not browsed";
    EXPECT_EQ(ShellIconIndex(clips->AbsoluteID(), false, false), siFolder);
    EXPECT_EQ(clips->FullObjectName(), tree.Path("data/Trash/files/clips"));
    const TskShellFolderCapabilities caps = Find(items, "take.mp4", 1)->Capabilities();
    EXPECT_TRUE(caps.Contains(TskShellFolderCapability::fcCanDelete));
    for (auto withheld : {TskShellFolderCapability::fcCanRename, TskShellFolderCapability::fcCanMove,
                          TskShellFolderCapability::fcCanCopy})
        EXPECT_FALSE(caps.Contains(withheld)) << "its record would be lost";
    std::string verbs;
    for (const TShellVerb& verb : ItemVerbs(*Find(items, "take.mp4")))
        verbs += std::string(verb.Verb) + " ";
    EXPECT_EQ(verbs, "open restore delete properties ");
}

TEST_F(TrashFolderTest, RestoreNeverReplacesAndSaysWhy)
{
    Trashed(tree.File("take.mp4", "first"));
    Trashed(tree.File("take.mp4", "second"));
    tree.Folder("deep");
    Trashed(tree.File("deep/keep.txt", "deep"));
    RemoveEntryTree(tree.Path("deep"));
    tree.File("data/Trash/files/orphan.bin");

    const auto trash = TrashRoot();
    auto items = Items(*trash);
    // The second take.mp4 listed holds "second"; restoring it recreates take.mp4 at its original
    // path.
    ASSERT_TRUE(RunShellVerb(*Find(items, "take.mp4", 1), "restore"));
    EXPECT_EQ(ReadText(tree.Path("take.mp4")), "second");
    try {
        // Restoring the other take.mp4 would replace the file now there, so it must throw with the
        // path and " 已经存在", and both files stay as they were.
        RunShellVerb(*Find(items, "take.mp4", 0), "restore");
        ADD_FAILURE() << "restored over the file already there";
    } catch (const Exception& e) {
        EXPECT_THAT(e.Message(), HasSubstr(tree.Path("take.mp4") + " 已经存在"));
    }
    EXPECT_EQ(ReadText(tree.Path("take.mp4")), "second");
    EXPECT_EQ(ReadText(tree.Path("data/Trash/files/take.mp4")), "first") << "still in the trash";

    // The deep folder was removed after trashing, so restore has to recreate it.
    EXPECT_TRUE(RunShellVerb(*Find(items, "keep.txt"), "restore")) << "its folder is made again";
    EXPECT_EQ(ReadText(tree.Path("deep/keep.txt")), "deep");
    EXPECT_TRUE(ReadText(tree.Path("data/Trash/info/keep.txt.trashinfo")).empty()) << "the record goes with it";

    // The rethrow lets the message be checked inside while EXPECT_THROW still checks the type;
    // orphan.bin has no record, so there is no place to restore to.
    EXPECT_THROW(
        {
            try {
                RunShellVerb(*Find(items, "orphan.bin"), "restore");
            } catch (const Exception& e) {
                EXPECT_THAT(e.Message(), HasSubstr("没有它原来位置的记录"));
                throw;
            }
        },
        Exception);
}

TEST_F(TrashFolderTest, DeleteInTheTrashIsForGood)
{
    const std::string file = tree.File("old.txt", "old");
    Trashed(file);
    tree.Folder("album");
    tree.File("album/song.mp3");
    Trashed(tree.Path("album"));
    // Only items in the trash delete for good; the trash itself does not.
    EXPECT_FALSE(DeletesForGood(*TrashRoot())) << "the trash itself";

    const auto trash = TrashRoot();
    auto items = Items(*trash);
    for (const char* name : {"old.txt", "album"}) {
        SCOPED_TRACE(name);
        TskShellFolder* item = Find(items, name);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(DeletesForGood(*item));
        EXPECT_TRUE(RunShellVerb(*item, "delete"));
        EXPECT_TRUE(ReadText(tree.Path("data/Trash/info/") + name + ".trashinfo").empty());
    }
    // After both deletions a fresh listing is empty, so delete did not move the items back into
    // the trash.
    EXPECT_TRUE(Items(*TrashRoot()).empty()) << "not moved into the trash again";
    // DeleteFromTrash returns errno codes: ENOENT for a name already gone, EINVAL for a name that
    // climbs out of the trash with "..".
    EXPECT_EQ(DeleteFromTrash(TrashFolder(), "old.txt"), ENOENT);
    EXPECT_EQ(DeleteFromTrash(TrashFolder(), "../escape"), EINVAL);
}

} // namespace
} // namespace tovrel::test
