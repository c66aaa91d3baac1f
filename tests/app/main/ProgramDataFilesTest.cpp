// The after-batch sound is found beside the program in a build tree and in
// the data folder of an installed program, the copy beside it first.
#include "app/main/ProgramDataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tovrel::test {
namespace {

namespace fs = std::filesystem;

class ProgramDataFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The root is named after the current test, so each test gets its own temporary tree; for
        // example, NoSoundIsEmpty works under tovrel-data-NoSoundIsEmpty.
        root_ = fs::temp_directory_path() /
                ("tovrel-data-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears anything an earlier aborted run left behind, so every lookup starts from an empty
        // tree.
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Ends with a slash because callers build paths by plain concatenation, as in Program() +
    // "sounds/ring001.wav".
    std::string Program() const { return (root_ / "bin").string() + "/"; }
    static std::string Touch(const std::string& file)
    {
        fs::create_directories(fs::path(file).parent_path());
        // Writes a few bytes so the path is a regular file; a folder of the same name does not
        // count, as NoSoundIsEmpty checks.
        std::ofstream(file) << "RIFF";
        return file;
    }

    fs::path root_;
};

TEST_F(ProgramDataFilesTest, TheInstalledSoundIsFoundUnderThePrefix)
{
    const std::string installed = Touch(InstalledDataFolder(Program()) + "sounds/ring001.wav");
    // Compared in canonical form because the data folder string may spell the path differently
    // from root_/share/tovrel while naming the same file.
    EXPECT_EQ(fs::weakly_canonical(installed), fs::weakly_canonical(root_ / "share/tovrel/sounds/ring001.wav"));
    EXPECT_EQ(FindAfterBatchSound(Program()), installed);
}

TEST_F(ProgramDataFilesTest, TheSoundBesideTheProgramComesFirst)
{
    Touch(InstalledDataFolder(Program()) + "sounds/ring001.wav");
    // Both copies exist here, so the result shows which one the search prefers.
    const std::string beside = Touch(Program() + "sounds/ring001.wav");
    EXPECT_EQ(FindAfterBatchSound(Program()), beside);
}

TEST_F(ProgramDataFilesTest, NoSoundIsEmpty)
{
    EXPECT_EQ(FindAfterBatchSound(Program()), "");
    // A folder of that name is no sound either.
    fs::create_directories(Program() + "sounds/ring001.wav");
    EXPECT_EQ(FindAfterBatchSound(Program()), "");
}

TEST_F(ProgramDataFilesTest, TheHelpPageIsFoundBesideTheProgramOrUnderThePrefix)
{
    EXPECT_EQ(FindHelpPage(Program()), "");
    const std::string installed = Touch(InstalledDataFolder(Program()) + "help/index.html");
    EXPECT_EQ(fs::weakly_canonical(FindHelpPage(Program())),
              fs::weakly_canonical(root_ / "share/tovrel/help/index.html"));
    const std::string beside = Touch(Program() + "help/index.html");
    EXPECT_EQ(FindHelpPage(Program()), beside);
    // The two paths differ, so the equality above really picked the copy beside the program.
    EXPECT_NE(installed, beside);
}

} // namespace
} // namespace tovrel::test
