// Whole-file reads and replacements: a failed replacement leaves the old file
// as it was, with the system's reason, and nothing beside it.
#include "platform/rtl/FileContents.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder from mkdtemp, so Names can compare its whole listing.
class FileContentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "rtl-contents-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Owner permissions are restored on the folder before removal, and errors are ignored so
        // teardown never fails a test.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
    }
    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads bytes until end of file; a missing file gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in the folder: a failed replacement leaves no new file.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path root_;
};

TEST_F(FileContentsTest, AReplacementThatCannotBeWrittenWholeLeavesTheOldFile)
{
    const std::string path = Path("option.ini");
    Write(path, "[Skin]\nSetSkin=3\n");
    int error = 0;
    {
        // The limit lives only within this block, and under it ReplaceFileContents must report
        // EFBIG for 100000 bytes.
        TFileSizeLimit limit(4096);
        error = ReplaceFileContents(path, std::string(100000, 'x'));
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(Read(path), "[Skin]\nSetSkin=3\n");
    // Only the original name remains, so no partly written file is left beside it.
    EXPECT_EQ(Names(), std::set<std::string>{"option.ini"});
}

TEST_F(FileContentsTest, TheOldFileIsReplacedNotRewritten)
{
    const std::string path = Path("option.ini"), earlier = Path("earlier");
    Write(path, "old");
    ::chmod(path.c_str(), 0640);
    // A second name of the old file still shows the old text: the new text
    // went to a new file.
    ASSERT_EQ(::link(path.c_str(), earlier.c_str()), 0);
    // The hard link earlier keeps the old text, which shows that a new file took the name; the
    // 0640 mode set above must carry over to it.
    EXPECT_EQ(ReplaceFileContents(path, "new"), 0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Read(earlier), "old");
    // Masking to the permission bits keeps the file type out of the comparison.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(Names(), (std::set<std::string>{"earlier", "option.ini"}));

    // A new file is made too.
    EXPECT_EQ(ReplaceFileContents(Path("made"), "text"), 0);
    EXPECT_EQ(Read(Path("made")), "text");
}

TEST_F(FileContentsTest, ALinkKeepsPointingAtTheReplacedFile)
{
    fs::create_directories(root_ / "real");
    Write(Path("real/option.ini"), "old");
    // The link target is relative to the link's own folder.
    fs::create_symlink("real/option.ini", root_ / "link.ini");
    EXPECT_EQ(ReplaceFileContents(Path("link.ini"), "new"), 0);
    // The link stays a link, and the text lands in its target.
    EXPECT_TRUE(fs::is_symlink(root_ / "link.ini"));
    EXPECT_EQ(Read(Path("real/option.ini")), "new");
}

// One name that cannot be replaced: Make builds it under the test folder, and Error is the errno
// that ReplaceFileContents must return.
struct TRefusal {
    const char* Name;
    std::function<std::string(const fs::path&)> Make; // returns the name to replace
    int Error;
};

TEST_F(FileContentsTest, WhatCannotBeReplacedSaysWhy)
{
    const TRefusal cases[] = {
        {"a folder",
         [](const fs::path& root) {
             fs::create_directories(root / "folder");
             return (root / "folder").string();
         },
         EISDIR},
        {"a link into a missing folder",
         [](const fs::path& root) {
             fs::create_symlink("missing/option.ini", root / "dangling");
             return (root / "dangling").string();
         },
         ENOENT},
        {"a link to itself",
         [](const fs::path& root) {
             fs::create_symlink("loop", root / "loop");
             return (root / "loop").string();
         },
         ELOOP},
    };
    // For each case, ReadFileBytes must also fail and empty its output, which starts out
    // non-empty.
    for (const TRefusal& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::set<std::string> before = Names();
        const std::string name = c.Make(root_);
        EXPECT_EQ(ReplaceFileContents(name, "text"), c.Error);
        std::string bytes = "left over";
        EXPECT_NE(ReadFileBytes(name, bytes), 0);
        EXPECT_EQ(bytes, "");
    }
    // Root ignores file modes, so the read-only case runs only for other users.
    if (::geteuid() != 0) {
        // Its owner made it read-only.
        const std::string locked = Path("locked.ini");
        Write(locked, "kept");
        ::chmod(locked.c_str(), 0444);
        EXPECT_EQ(ReplaceFileContents(locked, "new"), EACCES);
        EXPECT_EQ(Read(locked), "kept");
    }
}

TEST_F(FileContentsTest, ReadsTheWholeFileOrSaysWhyNot)
{
    const std::string path = Path("big");
    const std::string text(200000, 'a');
    Write(path, text);
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(path, bytes), 0);
    EXPECT_EQ(bytes, text);
    EXPECT_EQ(ReadFileBytes(Path("missing"), bytes), ENOENT);
    // A missing name gives ENOENT and a folder gives EISDIR, the same errno values that
    // replacement uses.
    EXPECT_EQ(ReadFileBytes(root_.string(), bytes), EISDIR);
}

} // namespace
} // namespace tovrel::test
