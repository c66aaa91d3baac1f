// Why a file cannot be added, as the notice says it: the name once, the
// reasons a user meets in Chinese, any other reason in the libraries' words.
#include "app/main/FileFailureText.h"

#include "media/loader/FFmpegLoader.h"
#include "media/loader/FFmpegUtilsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

extern "C" {
#include <libavutil/error.h>
}

namespace tovrel::test {
namespace {

bool HasLatinLetter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Worded as the media components word them, so the library's own texts are used.
TEST(FileFailureTextTest, TheReasonsAUserMeetsAreSaidInChineseAfterTheNameAlone)
{
    ASSERT_TRUE(GlobalFFmpegLoader().Load(TaskLibraries)) << GlobalFFmpegLoader().LastErrMsg();
    struct TCase {
        const char* Name;
        int Code;
    };
    const TCase cases[] = {
        {"damaged or not media", AVERROR_INVALIDDATA},
        {"gone", AVERROR(ENOENT)},
        {"not readable", AVERROR(EACCES)},
        {"a folder", AVERROR(EISDIR)},
        {"no decoder", AVERROR_DECODER_NOT_FOUND},
        {"no stream", AVERROR_STREAM_NOT_FOUND},
        {"no format", AVERROR_DEMUXER_NOT_FOUND},
        {"empty", AVERROR_EOF},
        {"unreadable disk", AVERROR(EIO)},
        {"a name too long", AVERROR(ENAMETOOLONG)},
        {"a link loop", AVERROR(ELOOP)},
    };
    const std::string file = "/media/片段 one.avi";
    const auto expectChinese = [&file](const std::string& message) {
        const std::string line = FileFailureLine(file, message);
        ASSERT_TRUE(line.starts_with("片段 one.avi：")) << line;
        const std::string reason = line.substr(std::string("片段 one.avi：").size());
        EXPECT_FALSE(reason.empty());
        EXPECT_FALSE(HasLatinLetter(reason)) << line;
        EXPECT_EQ(reason.find("片段"), std::string::npos) << line;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        expectChinese(FormatAVError(file, c.Code));
    }
    // The probe's own reason for a file whose streams say nothing.
    expectChinese(file + ": could not find codec parameters");
    GlobalFFmpegLoader().Unload(TaskLibraries);
}

TEST(FileFailureTextTest, AReasonWithoutATranslationKeepsItsWords)
{
    struct TCase {
        const char* Name;
        std::string Message;
        std::string Line;
    };
    const TCase cases[] = {
        {"after the path", "/in/x.mp4: Something odd happened", "x.mp4：Something odd happened"},
        {"alone", "Something odd happened", "x.mp4：Something odd happened"},
        {"another file's path kept", "/in/y.mp4: Permission denied", "x.mp4：/in/y.mp4: Permission denied"},
        {"a known reason alone", "Permission denied", "x.mp4：" + FileReasonText("Permission denied")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FileFailureLine("/in/x.mp4", c.Message), c.Line);
    }
    EXPECT_FALSE(FileReasonText("Permission denied").empty());
}

} // namespace
} // namespace tovrel::test
