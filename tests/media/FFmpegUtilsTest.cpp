/*
 * Tests the loader's text and file helpers: byte-size, duration, frame-duration, error-code and
 * media-type formatting, string splitting, file sizes and the program folder, reading a whole
 * file, and codec and metadata texts. The tests that call into the media libraries through FF use
 * the real-library fixture; the rest need no libraries.
 */
#include "media/loader/FFmpegUtils.h"
#include "media/loader/FFmpegUtilsText.h"

#include "FFmpegLoaderTestSupport.h"
#include "FFmpegTestFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tovrel::test {
namespace {

// Adds nothing to TRealLibrariesTest; tests that reach the libraries through FF or codec tables
// use it.
class FFmpegUtilsRealTest : public TRealLibrariesTest {};

TEST(FFmpegUtilsText, ByteSizes)
{
    const struct {
        std::int64_t size;
        const char* text;
    } cases[] = {{1073741825, "1.00 GB"}, {1073741824, "1024.00 MB"}, {1048576, "1024.00 KB"},
                 {1025, "1.00 KB"},       {1024, "1024 Byte"},        {0, "0 Byte"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatByteSize(c.size), c.text) << c.size;
}

TEST(FFmpegUtilsText, DurationsAndFrameDurations)
{
    EXPECT_EQ(FormatDuration(0), "00:00:00.000");
    // 3723 seconds in microseconds plus 4000 µs, which is 4 ms, reads as "01:02:03.004".
    EXPECT_EQ(FormatDuration(((1 * 60 + 2) * 60 + 3) * 1000000LL + 4000), "01:02:03.004");
    // Hours are neither wrapped at 24 nor cut to two digits.
    EXPECT_EQ(FormatDuration(100 * 3600 * 1000000LL), "100:00:00.000");
    EXPECT_EQ(FormatDuration(AV_NOPTS_VALUE), "N/A");
    // The result is in microseconds: 1/25 s is 40000.
    EXPECT_EQ(FrameDurationOf({25, 1}), 40000);
    // 1001/30000 s is 33366.67 µs, truncated to 33366.
    EXPECT_EQ(FrameDurationOf({30000, 1001}), 33366);
    // A zero numerator or denominator falls back to 40000 µs, the 25 fps value.
    EXPECT_EQ(FrameDurationOf({0, 0}), 40000);
    EXPECT_EQ(FrameDurationOf({25, 0}), 40000);
}

// System reasons outside the table come from the library.
TEST_F(FFmpegUtilsRealTest, ErrorTextsKeepTheirMeaning)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {{AVERROR(ENOENT), "a.wav: No such file or directory"},
                 {AVERROR(EIO), "a.wav: I/O error"},
                 {AVERROR(ENOMEM), "a.wav: Not enough memory"},
                 {AVERROR(EINVAL), "a.wav: Invalid data found when processing input"},
                 {AVERROR_INVALIDDATA, "a.wav: Invalid data found when processing input"},
                 {AVERROR_EOF, "a.wav: End of file"},
                 {AVERROR(EDOM), "a.wav: Number syntax expected in filename"},
                 {AVERROR_DEMUXER_NOT_FOUND, "a.wav: Unknown format"},
                 {AVERROR_PROTOCOL_NOT_FOUND, "a.wav: Unsupported network protocol"},
                 {AVERROR_PATCHWELCOME, "a.wav: Not yet implemented in FFmpeg"},
                 {AVERROR(EACCES), "a.wav: Permission denied"},
                 {AVERROR(ENOSPC), "a.wav: No space left on device"},
                 {-99999, "a.wav: Error number -99999 occurred"}};
    // Every text is the file name, ": ", and then the reason. -99999 matches no known code, so it
    // gets the generic "Error number" text.
    for (const auto& c : cases)
        EXPECT_EQ(FormatAVError("a.wav", c.code), c.text) << c.code;
}

TEST(FFmpegUtilsText, MediaTypeNames)
{
    const char* names[] = {"Video", "Audio", "Data", "Subtitle", "Attachment"};
    // Indices 0 to 4 are named; 7 and -1 lie outside that range and give "Unknown".
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(MediaTypeName(i), names[i]);
    EXPECT_EQ(MediaTypeName(7), "Unknown");
    EXPECT_EQ(MediaTypeName(-1), "Unknown");
}

TEST(FFmpegUtils, SplitString)
{
    // The head is the text before the first separator. With remove set, the text keeps only what
    // follows that separator; without it the text is left whole. With no separator and remove set,
    // the text becomes empty. A leading separator gives an empty head and takes off only the first
    // "=".
    const struct {
        const char* text;
        bool remove;
        const char* head;
        const char* rest;
    } cases[] = {{"key=value", true, "key", "value"},
                 {"key=value", false, "key", "key=value"},
                 {"novalue", true, "novalue", ""},
                 {"novalue", false, "novalue", "novalue"},
                 {"=x=y", true, "", "x=y"}};
    for (const auto& c : cases) {
        std::string text = c.text, head;
        SplitString(text, "=", c.remove, head);
        EXPECT_EQ(head, c.head) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(FFmpegUtils, FileSizesAndTheProgramFolder)
{
    TTestFolder folder;
    // The file name is not ASCII, so the size lookup is checked on such a path as well.
    std::string name = folder.Path("五字节.bin");
    std::ofstream(name) << "12345";
    EXPECT_EQ(GetFileSizeByName(name), 5);
    EXPECT_EQ(GetFileSizeByName(folder.Path("missing.bin")), -1);
    // A name with nothing after the folder gives -1, just as a missing file does.
    EXPECT_EQ(GetFileSizeByName(folder.Path("")), -1);
    // The program folder ends in '/', so a file name can be appended directly; the test binary
    // must lie in it.
    std::string program = GetApplicationPath();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.back(), '/');
    EXPECT_GT(GetFileSizeByName(program + "media_tests"), 0);
}

TEST_F(FFmpegUtilsRealTest, ReadWholeFileAddsAZeroByte)
{
    TTestFolder folder;
    std::string name = folder.Path("preset.ffpreset");
    std::ofstream(name) << "b=1000\n";
    std::uint8_t* buffer = nullptr;
    int size = 0;
    // 0 means success. The buffer comes from the library and is freed with av_free.
    ASSERT_EQ(ReadWholeFile(name, buffer, size), 0);
    // The 7 bytes written plus the added zero byte make 8.
    EXPECT_EQ(size, 8);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "b=1000\n");
    FF.av_free(buffer);
    EXPECT_EQ(ReadWholeFile(folder.Path("missing"), buffer, size), -1);
}

TEST_F(FFmpegUtilsRealTest, CodecTexts)
{
    // Zeroed parameters, so every field not set here is empty.
    AVCodecParameters parameters{};
    parameters.codec_id = AV_CODEC_ID_PCM_S16LE;
    // A decoder's text is its short name followed by its long name in parentheses.
    EXPECT_EQ(GetCodecText(&parameters, TCodecRole::Decoder), "pcm_s16le(PCM signed 16-bit little-endian)");
    parameters.codec_id = AV_CODEC_ID_MPEG2TS;
    EXPECT_EQ(GetCodecText(&parameters, TCodecRole::Decoder), "mpeg2ts");
    // Known to FFmpeg by name only: no decoder or encoder of its own.
    parameters.codec_id = AV_CODEC_ID_TTF;
    EXPECT_EQ(GetCodecText(&parameters, TCodecRole::Decoder), "ttf");
    parameters.codec_id = AV_CODEC_ID_NONE;
    // With no codec id, the tag is shown. MKTAG puts 'a' in the lowest byte, so the hex value
    // reads 0x64636261.
    parameters.codec_tag = MKTAG('a', 'b', 'c', 'd');
    EXPECT_EQ(GetCodecText(&parameters, TCodecRole::Encoder), "abcd / 0x64636261");
    parameters.codec_tag = 1;
    // A tag that is not printable is shown only as four hex digits.
    EXPECT_EQ(GetCodecText(&parameters, TCodecRole::Encoder), "0x0001");
    EXPECT_EQ(GetCodecText(nullptr, TCodecRole::Encoder), "");
}

TEST_F(FFmpegUtilsRealTest, MetadataTexts)
{
    // av_dict_set makes the dictionary; it is freed at the end.
    AVDictionary* metadata = nullptr;
    FF.av_dict_set(&metadata, "title", "标题", 0);
    // The UTF-8 value comes back unchanged. A missing key or a null dictionary gives the default.
    EXPECT_EQ(GetMetadataText(metadata, "title", "none"), "标题");
    EXPECT_EQ(GetMetadataText(metadata, "artist", "none"), "none");
    EXPECT_EQ(GetMetadataText(nullptr, "title", "none"), "none");
    FF.av_dict_free(&metadata);
}

} // namespace
} // namespace tovrel::test
