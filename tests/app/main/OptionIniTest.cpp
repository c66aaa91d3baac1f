// option.ini as the program's readers and writers meet it: read once, each
// write the whole file with what other programs wrote meanwhile, writes held
// to go together, and a write that fails kept for the next one.
#include "app/options/OptionIni.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tovrel::test {
namespace {

class OptionIniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "optionini-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        path_ = (root_ / "tovrel" / "option.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void WriteFile(const std::string& text) const
    {
        std::filesystem::create_directories(root_ / "tovrel");
        std::ofstream(path_, std::ios::binary) << text;
    }
    std::string ReadFile() const
    {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path root_;
    std::string path_;
};

TEST_F(OptionIniTest, AWriteKeepsWhatAnotherProgramWroteMeanwhile)
{
    WriteFile("[Skin]\nSetSkin=1\n");
    TOptionIni ini(path_);
    // Read once: a change on the disk shows only after this program's next write.
    WriteFile("[Skin]\nSetSkin=1\n[OutPath]\nOutPath=/elsewhere\n");
    EXPECT_EQ(ini.Read("OutPath", "OutPath"), "Error");
    EXPECT_TRUE(ini.Write("Skin", "SetSkin", "4"));
    EXPECT_EQ(ReadFile(), "[Skin]\nSetSkin=4\n[OutPath]\nOutPath=/elsewhere\n");
    EXPECT_EQ(ini.Read("OutPath", "OutPath"), "/elsewhere");
}

TEST_F(OptionIniTest, HeldWritesGoToTheFileTogether)
{
    TOptionIni ini(path_);
    ini.HoldWrites();
    EXPECT_TRUE(ini.Write("Options", "After_Done", "0"));
    EXPECT_TRUE(ini.Write("Options", "Thread_Priority", "3"));
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_EQ(ini.Read("Options", "After_Done"), "0");
    EXPECT_TRUE(ini.ReleaseWrites());
    EXPECT_EQ(ReadFile(), "[Options]\r\nAfter_Done=0\r\nThread_Priority=3\r\n");
}

TEST_F(OptionIniTest, AWriteThatFailsHoldsForTheRunAndGoesWithTheNext)
{
    // A file where the settings folder belongs.
    std::ofstream((root_ / "tovrel").string()) << "in the way";
    TOptionIni ini(path_);
    EXPECT_FALSE(ini.Write("Skin", "SetSkin", "2"));
    EXPECT_EQ(ini.FailureReason(), std::strerror(ENOTDIR));
    EXPECT_EQ(ini.Read("Skin", "SetSkin"), "2");

    std::filesystem::remove(root_ / "tovrel");
    EXPECT_TRUE(ini.Write("OutPath", "OutPath", "/out"));
    EXPECT_EQ(ReadFile(), "[Skin]\r\nSetSkin=2\r\n\r\n[OutPath]\r\nOutPath=/out\r\n");
}

} // namespace
} // namespace tovrel::test
