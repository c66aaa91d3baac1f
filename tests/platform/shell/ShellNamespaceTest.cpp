/*
 * Tests of the shell namespace over the Linux file system. TFileSystemFolder lists a folder's
 * entries as item IDs whose payload is "F" plus the raw file name, and answers their names,
 * attributes and order. TskShellFolder wraps an item together with its parent for display names,
 * detail columns, renaming and opening. CreateFolderForRoot turns a root text, either a special
 * name such as rfMyComputer or an absolute path, into a folder. Display names escape bytes that
 * are not valid UTF-8, while parsing names and paths keep the raw bytes.
 */
#include "TempTree.h"

#include "platform/shell/FileSystemFolder.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellItems.h"
#include "platform/shell/ShellLauncher.h"
#include "platform/shell/ShellRoots.h"
#include "platform/shell/ShellUnit.h"
#include "platform/vcl/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tovrel::test {
namespace {

using test::TScopedEnv;
using test::TTempTree;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Folders, files and hidden entries together.
constexpr std::uint32_t AllItems = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
// 0xFF is never valid in UTF-8, so this name is shown escaped but stored raw.
const std::string BrokenName = "bad\xFF.txt";

class ShellNamespaceTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeShellUnit(); }

    // The display names of what folder lists with flags, in order.
    static std::vector<std::string> Names(IShellFolder& folder, std::uint32_t flags)
    {
        std::vector<std::string> names;
        for (const TItemIDListPtr& id : folder.EnumObjects(flags))
            names.push_back(folder.GetDisplayNameOf(id.get(), SHGDN_INFOLDER));
        return names;
    }

    // none means there is no previous folder to keep. root is passed by reference because
    // CreateFolderForRoot may rewrite it.
    std::unique_ptr<TskShellFolder> FolderFor(const std::string& path)
    {
        std::unique_ptr<TskShellFolder> none;
        TRoot root = path;
        return CreateFolderForRoot(none, "", root);
    }

    TTempTree tree;
};

TEST_F(ShellNamespaceTest, ListsFoldersFirstThenNamesWithoutRegardToCase)
{
    tree.Folder("z-folder");
    tree.Folder("Y-folder");
    tree.File("b.txt");
    tree.File("A.mp4");
    tree.File("中文名.avi");
    tree.File(BrokenName);
    tree.File(".hidden");
    ::mkfifo(tree.Path("pipe").c_str(), 0644);
    TFileSystemFolder folder(tree.Root());

    // Folders come first, then files, ordered without regard to case, so A.mp4 comes before b.txt.
    // The dot-file and the fifo appear only when SHCONTF_INCLUDEHIDDEN is set.
    EXPECT_THAT(Names(folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS),
                ElementsAre("Y-folder", "z-folder", "A.mp4", "b.txt", "bad\\xFF.txt", "中文名.avi"));
    EXPECT_THAT(Names(folder, AllItems),
                ElementsAre("Y-folder", "z-folder", ".hidden", "A.mp4", "b.txt", "bad\\xFF.txt", "pipe", "中文名.avi"));
    EXPECT_THAT(Names(folder, SHCONTF_FOLDERS), ElementsAre("Y-folder", "z-folder"));

    // The order the views sort by agrees with the listing; only identical bytes are equal.
    tree.File("a.mp4");
    const std::vector<TItemIDListPtr> ids = folder.EnumObjects(AllItems);
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        EXPECT_LT(folder.CompareIDs(ids[i].get(), ids[i + 1].get()), 0) << i;
        EXPECT_GT(folder.CompareIDs(ids[i + 1].get(), ids[i].get()), 0) << i;
        EXPECT_EQ(folder.CompareIDs(ids[i].get(), ids[i].get()), 0) << i;
    }
    // Parsed full paths are multi-item lists from the desktop; even so, the folder must sort
    // before the file beside it.
    const TItemIDListPtr absolute = DesktopIShellFolder()->ParseDisplayName(tree.Path("z-folder"));
    const TItemIDListPtr sibling = DesktopIShellFolder()->ParseDisplayName(tree.Path("A.mp4"));
    EXPECT_LT(DesktopIShellFolder()->CompareIDs(absolute.get(), sibling.get()), 0) << "folders first, deep lists too";
}

// The quick check for a first child agrees with the full listing under every filter.
TEST_F(ShellNamespaceTest, TheFirstChildCheckAgreesWithTheListing)
{
    tree.Folder("empty");
    tree.Folder("hidden only");
    tree.File("hidden only/.dot");
    tree.Folder("file only");
    tree.File("file only/a.txt");
    tree.Folder("folder only");
    tree.Folder("folder only/sub");
    // With empty, hidden only, file only and folder only under these four filters, exactly 7 of
    // the 16 pairs list something. Hidden only counts once, under AllItems. File only and folder
    // only each count three times, missing the filter for the other kind.
    const std::uint32_t filters[] = {SHCONTF_FOLDERS, SHCONTF_NONFOLDERS, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS,
                                     AllItems};
    int listed = 0;
    for (const char* name : {"empty", "hidden only", "file only", "folder only"})
        for (std::uint32_t flags : filters) {
            TFileSystemFolder folder(tree.Path(name));
            const bool any = !folder.EnumObjects(flags).empty();
            listed += any;
            EXPECT_EQ(any, folder.HasObjects(flags)) << name << " " << flags;
        }
    EXPECT_EQ(7, listed);
}

TEST_F(ShellNamespaceTest, InvalidUtf8NameIsShownEscapedButKeptAsRawBytes)
{
    tree.File(BrokenName, "raw");
    TFileSystemFolder folder(tree.Root());
    const std::vector<TItemIDListPtr> ids = folder.EnumObjects(AllItems);
    ASSERT_EQ(ids.size(), 1u);
    // The payload keeps the raw bytes behind "F".
    EXPECT_EQ(ItemPayload(ids[0].get()), "F" + BrokenName);
    EXPECT_EQ(folder.GetDisplayNameOf(ids[0].get(), SHGDN_NORMAL), "bad\\xFF.txt");
    // The parsing name gives back the raw bytes, not the escaped form.
    EXPECT_EQ(folder.GetDisplayNameOf(ids[0].get(), SHGDN_FORPARSING | SHGDN_INFOLDER), BrokenName);
    EXPECT_EQ(folder.PathOf(ids[0].get()), tree.Path(BrokenName));
    EXPECT_EQ(FolderFor(tree.Path(BrokenName))->FullObjectName(), tree.Path(BrokenName));
}

TEST_F(ShellNamespaceTest, AttributesFollowTheFileSystem)
{
    tree.Folder("folder");
    tree.Folder("folder/sub");
    tree.Folder("leaf");
    tree.File("file.txt");
    tree.File(".dot");
    ::chmod(tree.File("ro.txt").c_str(), 0444);
    ::symlink("file.txt", tree.Path("link").c_str());
    ::symlink("missing", tree.Path("dangling").c_str());
    ::mkfifo(tree.Path("fifo").c_str(), 0644);
    TFileSystemFolder folder(tree.Root());
    const auto attributes = [&](const std::string& name) {
        // Each query builds an item from the name alone and asks SFGAO_HASSUBFOLDER as well, so
        // the answer comes from the file system at call time.
        return folder.GetAttributesOf(MakeItemIDList("F" + name).get(), SFGAO_HASSUBFOLDER);
    };
    struct Case {
        std::string Name;
        SFGAOF Set;
        SFGAOF Clear;
    } cases[] = {
        {"folder", SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_CANRENAME, SFGAO_HIDDEN},
        {"leaf", SFGAO_FOLDER, SFGAO_HASSUBFOLDER},
        {"file.txt", SFGAO_FILESYSTEM | SFGAO_CANRENAME | SFGAO_CANDELETE, SFGAO_FOLDER | SFGAO_READONLY},
        {".dot", SFGAO_HIDDEN | SFGAO_GHOSTED, 0},
        {"ro.txt", SFGAO_READONLY, SFGAO_FOLDER},
        {"link", SFGAO_LINK, SFGAO_FOLDER | SFGAO_SYSTEM},
        {"dangling", SFGAO_LINK, SFGAO_FOLDER},
        {"fifo", SFGAO_SYSTEM, SFGAO_FOLDER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(attributes(c.Name) & c.Set, c.Set) << c.Name;
        EXPECT_EQ(attributes(c.Name) & c.Clear, 0u) << c.Name;
    }
    // A name with no entry behind it has no attributes.
    EXPECT_EQ(attributes("gone"), 0u);
}

TEST_F(ShellNamespaceTest, ChineseFolderResolvesAndShowsItsName)
{
    tree.Folder("中文目录");
    tree.File("中文目录/视频.mp4");
    const auto folder = FolderFor(tree.Path("中文目录"));
    EXPECT_EQ(folder->DisplayName(), "中文目录");
    EXPECT_EQ(folder->PathName(), tree.Path("中文目录"));
    EXPECT_TRUE(folder->IsFolder());
    EXPECT_THAT(Names(*folder->ShellFolder(), AllItems), ElementsAre("视频.mp4"));
}

TEST_F(ShellNamespaceTest, DetailColumns)
{
    const int fd = ::open(tree.File("big.MP4", "").c_str(), O_WRONLY);
    // 5LL << 30 is 5368709120 bytes, the size expected in column 1.
    ASSERT_EQ(::ftruncate(fd, 5LL << 30), 0); // sparse: takes no space
    ::close(fd);
    tree.Folder("dir");
    const auto root = FolderFor(tree.Root());
    TskShellFolder big(root.get(), MakeItemIDList("Fbig.MP4").get(), nullptr);
    TskShellFolder dir(root.get(), MakeItemIDList("Fdir").get(), nullptr);
    // Details cannot be read before the columns are loaded.
    EXPECT_THROW(big.Details(1), Exception);
    big.LoadColumnDetails(root.get(), 0, 4);
    dir.LoadColumnDetails(root.get(), 0, 4);
    // Column 1 is the size in bytes, column 2 the extension as written, and columns 3 and 4 are
    // texts that contain a colon. Column indices 0 and 5 throw.
    EXPECT_EQ(big.Details(1), "5368709120");
    EXPECT_EQ(big.Details(2), ".MP4");
    EXPECT_THAT(big.Details(3), HasSubstr(":"));
    EXPECT_THAT(big.Details(4), HasSubstr(":")) << "the list view's column sort looks for the time separator";
    EXPECT_EQ(dir.Details(1), "") << "a folder has no size to show";
    for (int past : {0, 5})
        EXPECT_THROW(big.Details(past), EStringListError) << past;
    EXPECT_EQ(FindDataSize(ReadFindData(big)), 5LL << 30);
    // A folder has no size, so FindDataSize gives -1.
    EXPECT_EQ(FindDataSize(ReadFindData(dir)), -1);
    TskShellFolder gone(root.get(), MakeItemIDList("Fgone").get(), nullptr);
    try {
        ReadFindData(gone);
        ADD_FAILURE();
    } catch (const EInvalidPath& e) {
        EXPECT_EQ(e.Message(), "Unable to retrieve folder details for \"gone\". Error code $2");
    }
    EXPECT_EQ(big.ImageIndex(false), siVideo);
    EXPECT_EQ(dir.ImageIndex(true), siFolder);
}

TEST_F(ShellNamespaceTest, PlacesDescribeTheirColumnsThroughTheOlderDetailsInterface)
{
    // A special name, not a path; the place answers its columns through IShellDetails.
    TRoot computer = "rfMyComputer";
    std::unique_ptr<TskShellFolder> none;
    const auto place = CreateFolderForRoot(none, "", computer);
    const std::shared_ptr<IShellDetails> details = place->ShellDetails();
    ASSERT_NE(details, nullptr);
    // Once the details interface is found, ShellFolder2 stays null. A disk folder shows the
    // reverse.
    EXPECT_EQ(place->ShellFolder2(), nullptr) << "resolved once, to the details interface";
    const std::optional<TShellDetails> name = details->GetDetailsOf(nullptr, 0);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(StrRetToText(nullptr, name->str), "名称");
    // This place describes only column 0.
    EXPECT_FALSE(details->GetDetailsOf(nullptr, 1).has_value());

    const auto disk = FolderFor(tree.Root());
    EXPECT_EQ(disk->ShellDetails(), nullptr);
    EXPECT_NE(disk->ShellFolder2(), nullptr);
}

TEST_F(ShellNamespaceTest, StrRetToTextReadsEachKindOfAnswer)
{
    const TItemIDListPtr id = MakeItemIDList("Fclip.mp4");
    struct Case {
        STRRET answer;
        std::string text;
    } cases[] = {
        {{STRRET_WSTR, "修改日期", 0, ""}, "修改日期"},
        {{STRRET_OFFSET, "", 3, ""}, "clip.mp4"}, // from the item's start: two size bytes, then "F"
        {{STRRET_OFFSET, "", 40, ""}, ""},
        {{STRRET_CSTR, "", 0, std::string("name\0rest", 9)}, "name"},
        {{STRRET_CSTR, "", 0, "?1?2 take?"}, "12 take"}, // an ANSI answer's marks go
        {{STRRET_CSTR, "", 0, "?a?b"}, "?a?b"},
        {{STRRET_WSTR, "?1 take.mp4", 0, ""}, "?1 take.mp4"}, // a name as it is
        {{7, "text", 0, "text"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrRetToText(id.get(), c.answer), c.text) << c.answer.uType << " " << c.answer.uOffset;
}

TEST_F(ShellNamespaceTest, RenameNeverReplacesAndRefreshesTheItem)
{
    tree.File("a.txt", "a");
    tree.File("b.txt", "b");
    const auto root = FolderFor(tree.Root());
    TskShellFolder item(root.get(), MakeItemIDList("Fa.txt").get(), nullptr);
    item.LoadColumnDetails(root.get(), 0, 2);

    // Each bad name fails with the same message and leaves the item unchanged. The names tried are
    // an existing name, one with a slash, ".." and an empty name. b.txt keeps its content, so
    // nothing was replaced.
    for (const char* bad : {"b.txt", "x/y", "..", ""}) {
        try {
            item.Rename(bad);
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), std::string("Rename to ") + bad + " failed");
        }
        EXPECT_EQ(ItemPayload(item.RelativeID()), "Fa.txt");
    }
    EXPECT_EQ(test::ReadText(tree.Path("b.txt")), "b");

    // On success the item's path follows the new name, and details reloaded afterwards reflect the
    // new extension.
    EXPECT_TRUE(item.Rename("c.mp3"));
    EXPECT_EQ(item.PathName(), tree.Path("c.mp3"));
    EXPECT_EQ(test::ReadText(tree.Path("c.mp3")), "a");
    item.LoadColumnDetails(root.get(), 0, 2);
    EXPECT_EQ(item.Details(2), ".mp3") << "texts of the old name are not kept";
}

TEST_F(ShellNamespaceTest, RenamedFolderListsItsContentsUnderTheNewName)
{
    tree.Folder("old");
    tree.File("old/inside.txt");
    auto folder = FolderFor(tree.Path("old"));
    // The folder's listing follows the new name, so its contents are still found.
    ASSERT_TRUE(folder->Rename("新"));
    EXPECT_EQ(folder->FullObjectName(), tree.Path("新"));
    EXPECT_EQ(folder->DisplayName(), "新");
    EXPECT_THAT(Names(*folder->ShellFolder(), AllItems), ElementsAre("inside.txt"));
}

TEST_F(ShellNamespaceTest, ModifiedTimeInTwoSecondStepsAndNoneForFolders)
{
    const std::string file = tree.File("t.txt");
    const auto setTime = [&](std::int64_t unixSeconds) {
        const timespec times[2] = {{unixSeconds, 0}, {unixSeconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    // Times are cut to an even second, so 1700000001 shows as 1700000000.
    const std::int64_t odd = 1700000001; // an odd second
    setTime(odd);
    EXPECT_DOUBLE_EQ(FindDataModified(*ReadEntryFindData(file)), UnixTimeToLocalDateTime(odd - 1));
    // Two days before the 1980 limit a time has no value, so FindDataModified gives -1, the same
    // as a folder.
    setTime(315532800 - 86400 * 2); // before 1980
    EXPECT_EQ(FindDataModified(*ReadEntryFindData(file)), -1);
    EXPECT_EQ(FindDataModified(*ReadEntryFindData(tree.Root())), -1);
    EXPECT_EQ(FindDataColumnText(*ReadEntryFindData(tree.Root()), 3), "");
}

TEST_F(ShellNamespaceTest, VanishedFolderListsNothingRatherThanTheDesktop)
{
    tree.Folder("gone");
    tree.File("gone/inside.txt");
    const auto folder = FolderFor(tree.Path("gone"));
    // The folder vanished after it was resolved. Its listing is empty instead of falling back to
    // the desktop.
    RemoveEntryTree(tree.Path("gone"));
    EXPECT_TRUE(folder->ShellFolder()->EnumObjects(AllItems).empty());
    // A plain file used as a root lists nothing and is not a folder.
    const auto file = FolderFor(tree.File("plain.txt"));
    EXPECT_TRUE(file->ShellFolder()->EnumObjects(AllItems).empty());
    EXPECT_FALSE(file->IsFolder());
}

TEST_F(ShellNamespaceTest, AFileBindsToNoFolder)
{
    tree.Folder("dir");
    tree.File("plain.txt");
    const auto root = FolderFor(tree.Root());
    // Binding an existing folder or a missing name gives a folder; only an existing plain file
    // gives nullptr.
    for (const char* payload : {"Fdir", "Fgone"})
        EXPECT_NE(BindItemShellFolder(root->ShellFolder(), MakeItemIDList(payload).get()), nullptr) << payload;
    EXPECT_EQ(BindItemShellFolder(root->ShellFolder(), MakeItemIDList("Fplain.txt").get()), nullptr);

    const TItemIDListPtr plain = MakeItemIDList("Fplain.txt");
    TskShellFolder file(root.get(), plain.get(), BindItemShellFolder(root->ShellFolder(), plain.get()));
    TskShellFolder inside(&file, MakeItemIDList("Fx").get(), nullptr);
    // Its parent is a file with no shell folder, so the name comes back as this error text and the
    // properties are empty.
    EXPECT_EQ(inside.DisplayName(), "parentfolder = nil") << "asked of its parent's folder, which is none";
    EXPECT_TRUE(inside.Properties().Empty());

    // Without a parent the item hangs from the desktop at level 0, so its absolute ID equals its
    // relative one.
    TskShellFolder loose(nullptr, MakeItemIDList("H").get(), nullptr);
    EXPECT_EQ(loose.Parent(), DesktopShellFolder());
    EXPECT_EQ(loose.Level(), 0);
    EXPECT_TRUE(ItemIDListsEqual(loose.AbsoluteID(), loose.RelativeID()));
    EXPECT_EQ(loose.DisplayName(), "主文件夹");
}

TEST_F(ShellNamespaceTest, RootsResolveOrFailWithoutLosingTheOldFolder)
{
    // HOME points at the temporary tree while this scope lasts, so rfPersonal resolves there.
    TScopedEnv home("HOME", tree.Root());
    std::unique_ptr<TskShellFolder> folder;
    // A special name matches in any case.
    TRoot root = "rfmycomputer";
    folder = CreateFolderForRoot(folder, "", root);
    EXPECT_EQ(folder->DisplayName(), "计算机");
    EXPECT_EQ(folder->PathName(), "计算机") << "a virtual item's path name is its display name";
    EXPECT_EQ(folder->FullObjectName(), "");
    const std::vector<TItemIDListPtr> volumes = folder->ShellFolder()->EnumObjects(AllItems);
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(folder->ShellFolder()->PathOf(volumes[0].get()), "/");
    EXPECT_EQ(folder->ShellFolder()->GetDisplayNameOf(volumes[0].get(), SHGDN_NORMAL), "文件系统");

    TskShellFolder* const kept = folder.get();
    // Each bad root throws with the text quoted. root is set back to the old text passed in, and
    // the old folder object is kept unchanged.
    for (std::string bad : {"", "/no/such/folder", "rfPrinters", "relative/path"}) {
        root = bad;
        try {
            CreateFolderForRoot(folder, "rfMyComputer", root);
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Error setting path: \"" + bad + "\"");
        }
        EXPECT_EQ(root, "rfMyComputer");
        EXPECT_EQ(folder.get(), kept);
    }

    root = "rfPersonal";
    folder = CreateFolderForRoot(folder, "rfMyComputer", root);
    EXPECT_EQ(folder->PathName(), tree.Root());
    EXPECT_EQ(folder->Parent(), DesktopShellFolder());
    EXPECT_EQ(folder->Level(), 0);
    EXPECT_TRUE(ItemIDListsEqual(folder->AbsoluteID(), folder->RelativeID()));

    // A special folder's name in any case is one root; a path's case is part of it.
    EXPECT_TRUE(SameRoot("rfPersonal", "RFPERSONAL"));
    EXPECT_FALSE(SameRoot("rfPersonal", "rfDesktop"));
    EXPECT_TRUE(SameRoot("/srv/Films", "/srv/Films"));
    EXPECT_FALSE(SameRoot("/srv/Films", "/srv/films"));
}

TEST_F(ShellNamespaceTest, DesktopHoldsHomeComputerAndUserFolders)
{
    TScopedEnv home("HOME", tree.Root());
    // Of the user folders listed in user-dirs.dirs, only the existing video folder appears on the
    // desktop. The missing music folder and a desktop folder equal to home add no entry.
    TScopedEnv config("XDG_CONFIG_HOME", tree.Folder("config"));
    tree.Folder("视频");
    tree.File("config/user-dirs.dirs", "# comment\nXDG_VIDEOS_DIR=\"$HOME/视频\"\nXDG_MUSIC_DIR=\"$HOME/missing\"\n"
                                       "XDG_DESKTOP_DIR=\"$HOME/\"\n");
    IShellFolder& desktop = *DesktopIShellFolder();
    EXPECT_THAT(Names(desktop, AllItems), ElementsAre("主文件夹", "计算机", "回收站", "视频"));
    EXPECT_EQ(DesktopShellFolder()->DisplayName(), "桌面");
    EXPECT_EQ(DesktopShellFolder()->PathName(), tree.Root()) << "no desktop folder: the home folder";
    EXPECT_EQ(ShellIconIndex(DesktopShellFolder()->AbsoluteID(), false, false), siDesktop);
    EXPECT_EQ(ShellIconIndex(MakeItemIDList("H").get(), false, false), siHome);
}

TEST_F(ShellNamespaceTest, ZipArchiveIsNeverAFolder)
{
    // A .zip name in any case is never a folder, even when it really is a directory.
    for (const char* name : {"a.zip", "b.ZIP", "c.ZiP"}) {
        tree.Folder(name);
        EXPECT_FALSE(FolderFor(tree.Path(name))->IsFolder()) << name;
    }
}

// A launcher that records what it was asked to open and reports success.
class TRecordingLauncher : public IShellLauncher {
public:
    bool Open(const std::string& target, const std::string& workingFolder) override
    {
        Target = target;
        WorkingFolder = workingFolder;
        return true;
    }
    std::string Target, WorkingFolder;
};

TEST_F(ShellNamespaceTest, ExecuteDefaultOpensThePathThroughTheLauncher)
{
    auto launcher = std::make_shared<TRecordingLauncher>();
    // The launcher is global, so it is set back to nullptr at the end of the test.
    SetShellLauncher(launcher);
    tree.Folder("in");
    const std::string path = tree.File("in/" + BrokenName);
    // ExecuteDefault returns 1 after opening the raw path, with the item's containing folder as
    // the working folder.
    EXPECT_EQ(FolderFor(path)->ExecuteDefault(), 1);
    EXPECT_EQ(launcher->Target, path);
    EXPECT_EQ(launcher->WorkingFolder, tree.Path("in"));
    TRoot computer = "rfMyComputer";
    std::unique_ptr<TskShellFolder> none;
    // A virtual place has no path to open, so ExecuteDefault returns 0.
    EXPECT_EQ(CreateFolderForRoot(none, "", computer)->ExecuteDefault(), 0);
    SetShellLauncher(nullptr);
}

} // namespace
} // namespace tovrel::test
