/*
 * Tests file existence, size and deletion, making nested folders, the program's own path, wildcard
 * search with attribute filters, and ResolvedPath against std::filesystem's weakly canonical form.
 * Each test works in a fresh temporary folder, and the name kept in root_ ends in a slash so paths
 * are built by plain concatenation.
 */
#include "platform/rtl/Files.h"
#include "platform/rtl/FileSearch.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::test {
namespace {

// A fresh folder under the temp folder, removed with its content afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "rtl-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern + "/";
    }
    // Removes the folder and everything made in it.
    void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

    std::string Write(const std::string& name, size_t bytes)
    {
        const std::string path = root_ + name;
        // Writes `bytes` copies of 'x', so the file size is exactly `bytes`.
        std::ofstream(path) << std::string(bytes, 'x');
        return path;
    }

    std::string root_;
};

TEST_F(FilesTest, ExistenceSizeAndDeletion)
{
    const std::string file = Write("a.avi", 1234);
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(DirectoryExists(file));
    EXPECT_TRUE(DirectoryExists(root_));
    // FileExists holds only for files and DirectoryExists only for folders; FileSizeOf gives -1
    // for a folder or a missing name.
    EXPECT_FALSE(FileExists(root_)); // files only
    EXPECT_FALSE(FileExists(""));
    EXPECT_EQ(FileSizeOf(file), 1234);
    EXPECT_EQ(FileSizeOf(root_), -1);
    EXPECT_EQ(FileSizeOf(root_ + "missing"), -1);
    // DeleteFile refuses folders, and returns false for a file that is already gone.
    EXPECT_FALSE(DeleteFile(root_)); // never a folder
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(DeleteFile(file));
}

TEST_F(FilesTest, ForceDirectoriesMakesEveryLevel)
{
    // Multibyte names and a trailing slash must both work.
    const std::string deep = root_ + "视频/输出/x/";
    EXPECT_TRUE(ForceDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_TRUE(ForceDirectories(deep)); // already there
    EXPECT_FALSE(ForceDirectories(""));
    const std::string file = Write("plain", 1);
    // A level that is a file makes the call fail.
    EXPECT_FALSE(ForceDirectories(file + "/sub")); // a file is in the way
    // A path longer than the system takes, of a million levels, is refused
    // at once rather than walked level by level.
    std::string longPath = root_;
    // Each pass adds 2 bytes, so the path ends up over 2000000 bytes.
    for (int i = 0; i < 1000000; ++i)
        longPath += "a/";
    EXPECT_FALSE(ForceDirectories(longPath));
}

TEST_F(FilesTest, ProgramFolderIsTheTestBinarysFolder)
{
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // ProgramFolder ends in '/', so appending the program's file name must give a path that
    // exists.
    EXPECT_TRUE(FileExists(folder + ExtractFileName(ProgramFileName())));
}

TEST_F(FilesTest, FindFirstNextHonoursMaskAndAttributes)
{
    Write("one.AVI", 10);
    Write("two.avi", 20);
    Write("notes.txt", 5);
    // The leading dot makes it hidden for the attribute filter.
    Write(".hidden.avi", 1);
    ASSERT_EQ(mkdir((root_ + "sub.avi").c_str(), 0755), 0);

    // Collects results by name until FindFirst or FindNext returns nonzero, then FindClose ends
    // the search.
    auto list = [&](const std::string& mask, int attr) {
        std::map<std::string, TSearchRec> found;
        TSearchRec rec;
        for (int r = FindFirst(root_ + mask, attr, rec); r == 0; r = FindNext(rec))
            found[rec.Name] = rec;
        FindClose(rec);
        return found;
    };
    auto names = [](const std::map<std::string, TSearchRec>& found) {
        std::set<std::string> out;
        for (auto& [name, rec] : found)
            out.insert(name);
        return out;
    };

    // Leaving out faDirectory and faHidden leaves only the two plain AVI files.
    const auto plain = list("*.avi", faAnyFile & ~faDirectory & ~faHidden);
    EXPECT_EQ(names(plain), (std::set<std::string>{"one.AVI", "two.avi"})); // mask ignores case
    EXPECT_EQ(plain.at("two.avi").Size, 20);
    EXPECT_EQ(plain.at("two.avi").Attr & faDirectory, 0);
    EXPECT_GT(plain.at("two.avi").Time, 40000.0);

    // An attr of 0 still lists plain files, but not the hidden file or the folder; *.* matches
    // every name that has a dot.
    EXPECT_EQ(names(list("*.*", 0)), (std::set<std::string>{"one.AVI", "two.avi", "notes.txt"}));
    EXPECT_EQ(names(list("*.avi", faAnyFile)), (std::set<std::string>{"one.AVI", "two.avi", ".hidden.avi", "sub.avi"}));
    // Asking for faDirectory includes the folder and sets the flag in its Attr.
    EXPECT_NE(list("*", faDirectory).at("sub.avi").Attr & faDirectory, 0);
    // ? matches one character, so only two.avi fits t?o.*.
    EXPECT_EQ(names(list("t?o.*", 0)), (std::set<std::string>{"two.avi"}));

    TSearchRec rec;
    // No match and a missing folder both give ENOENT, and FindNext on a search that never started
    // gives EBADF.
    EXPECT_EQ(FindFirst(root_ + "*.mkv", faAnyFile, rec), ENOENT);
    EXPECT_EQ(FindFirst(root_ + "missing/*.*", faAnyFile, rec), ENOENT);
    EXPECT_EQ(FindNext(rec), EBADF);
}

// Whatever part of a name exists, the result is the library's weakly
// canonical path: the quick way for a name not made yet in an existing folder
// must give the same.
TEST_F(FilesTest, ResolvedPathIsTheWeaklyCanonicalPath)
{
    Write("file", 1);
    ASSERT_EQ(mkdir((root_ + "folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink((root_ + "folder").c_str(), (root_ + "folderlink").c_str()), 0);
    ASSERT_EQ(symlink((root_ + "file").c_str(), (root_ + "filelink").c_str()), 0);
    ASSERT_EQ(symlink((root_ + "nowhere").c_str(), (root_ + "dangling").c_str()), 0);
    // The names cover files, folders, links to both, a dangling link, missing levels, . and ..
    // parts, and doubled and trailing slashes.
    const std::string names[] = {
        "file",        "filelink",     "folder",         "folder/",       "folderlink/new",    "new",
        "folder/new",  "missing/new",  "missing/../new", "folder/../new", "folderlink/../new", "file/new",
        "dangling",    "dangling/new", "folder/.",       "folder/..",     "folderlink/./new",  "folder//new",
        "folder/new/",
    };
    for (const std::string& name : names) {
        std::error_code error;
        const auto expected =
            std::filesystem::weakly_canonical(std::filesystem::absolute(root_ + name, error), error).lexically_normal();
        EXPECT_EQ(ResolvedPath(root_ + name), expected) << name;
    }
    const std::filesystem::path before = std::filesystem::current_path();
    // From inside root_, a relative name resolves against the current folder and through the link.
    std::filesystem::current_path(root_);
    EXPECT_EQ(ResolvedPath("folderlink/new"), std::filesystem::canonical(root_ + "folder") / "new");
    // The previous current folder is restored so later tests are not affected.
    std::filesystem::current_path(before);
    // An empty name gives an empty path.
    EXPECT_EQ(ResolvedPath(""), std::filesystem::path());
}

} // namespace
} // namespace tovrel::test
