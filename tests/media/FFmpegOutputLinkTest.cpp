// What a task finds at its output's name when its run makes the file, after
// the name was checked: a link to a source or to another task's output is
// never written through, and a file or link there is replaced only when
// overwriting is chosen.
#include "FFmpegTranscodeTestSupport.h"
#include "support/MediaFacts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace tovrel::test {
namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What is put at the second task's output name once both tasks are set.
enum class TThere { PlainFile, LinkToOtherFile, LinkToSource, HardLinkToSource, LinkToFirstOutput };

struct TLinkCase {
    const char* name;
    TThere there;
    bool overwrite;
    const char* failure; // in the second task's message; empty: it converts
};

void PrintTo(const TLinkCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutputLinkTest : public TranscodeTest, public ::testing::WithParamInterface<TLinkCase> {
protected:
    // A copy of the fixture in the test's folder: a write through a link
    // must not reach the cached fixtures.
    std::string Source(test::media::Fixture fixture, const std::string& name)
    {
        const std::string copy = folder_.Path(name);
        fs::copy_file(PathOf(fixture), copy);
        return copy;
    }
};

TEST_P(OutputLinkTest, WhatIsAtTheNameIsWrittenOnlyAsTheRulesAllow)
{
    const TLinkCase& c = GetParam();
    // The first source is the longer: what the first output holds tells whose it is.
    const std::string first = Source(test::media::Fixture::Mpeg4Mp3Avi, "first.avi");
    const std::string second = Source(test::media::Fixture::ChineseName, "second.avi");
    const std::string other = folder_.Path("other.txt");
    std::ofstream(other) << "another file";
    const std::string sources = Contents(first) + Contents(second);
    const std::string firstOutput = folder_.Path("first.mkv");
    const std::string secondOutput = folder_.Path("second.mkv");
    tasks_.SetOverwriteOutput(c.overwrite);
    const int firstTask = Add(first, firstOutput, Options("mpeg4", "libmp3lame"));
    const int secondTask = Add(second, secondOutput, Options("mpeg4", "libmp3lame"));

    switch (c.there) {
    case TThere::PlainFile: std::ofstream(secondOutput) << "made meanwhile"; break;
    case TThere::LinkToOtherFile: fs::create_symlink(other, secondOutput); break;
    case TThere::LinkToSource: fs::create_symlink(first, secondOutput); break;
    case TThere::HardLinkToSource: fs::create_hard_link(first, secondOutput); break;
    case TThere::LinkToFirstOutput: fs::create_symlink(firstOutput, secondOutput); break;
    }
    RunBatch(1);

    ExpectFinished(firstTask);
    EXPECT_EQ(Contents(first) + Contents(second), sources);
    EXPECT_EQ(Contents(other), "another file");
    const test::media::MediaFacts firstFacts = test::media::ReadMediaFacts(firstOutput);
    ASSERT_TRUE(firstFacts.opened);
    EXPECT_NEAR(firstFacts.duration, 2.0, 0.2);
    const TTerminateInfo* record = Record(secondTask);
    ASSERT_NE(record, nullptr);
    if (std::string(c.failure).empty()) {
        ExpectFinished(secondTask);
        EXPECT_FALSE(fs::is_symlink(secondOutput));
        EXPECT_NEAR(test::media::ReadMediaFacts(secondOutput).duration, 1.0, 0.2);
        return;
    }
    EXPECT_FALSE(record->Finished);
    EXPECT_TRUE(record->Exception);
    EXPECT_NE(record->ExceptionMsg.find(c.failure), std::string::npos) << record->ExceptionMsg;
    // What was there stays there.
    EXPECT_TRUE(fs::exists(fs::symlink_status(secondOutput)));
    if (c.there == TThere::PlainFile) {
        EXPECT_EQ(Contents(secondOutput), "made meanwhile");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputLinkTest,
    ::testing::Values(TLinkCase{"FileKept", TThere::PlainFile, false, "already exists"},
                      TLinkCase{"FileOverwritten", TThere::PlainFile, true, ""},
                      TLinkCase{"LinkKept", TThere::LinkToOtherFile, false, "already exists"},
                      TLinkCase{"LinkReplaced", TThere::LinkToOtherFile, true, ""},
                      TLinkCase{"LinkToSource", TThere::LinkToSource, false, "is the input file"},
                      TLinkCase{"LinkToSourceOverwriting", TThere::LinkToSource, true, "is the input file"},
                      TLinkCase{"HardLinkToSource", TThere::HardLinkToSource, false, "is the input file"},
                      TLinkCase{"HardLinkToSourceOverwriting", TThere::HardLinkToSource, true, "is the input file"},
                      TLinkCase{"LinkToFinishedOutput", TThere::LinkToFirstOutput, false, "is the output file"},
                      TLinkCase{"LinkToFinishedOutputOverwriting", TThere::LinkToFirstOutput, true,
                                "is the output file"}),
    [](const ::testing::TestParamInfo<TLinkCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tovrel::test
