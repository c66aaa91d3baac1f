/*
 * Drives a TAVProbe through its decoding and seeking calls on the test media fixtures, and checks
 * the picture, time stamp and logged message each call leaves behind. A table of steps replays
 * forward and backward moves by key frame and by frame on a stream with a key frame every 10
 * pictures. Other tests decode to the end, follow a change of picture size, copy pictures into
 * surfaces, refuse requests that cannot decode and open a hand-built BMP. TSeekRecorder puts its
 * own function in FF's av_seek_frame slot while it lives, so one test can see, and fail, the seeks
 * that Seek makes.
 */
#include "AVProbeTestSupport.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

using test::media::Fixture;

enum class TStep { Decode, NextKeyFrame, PreviousKeyFrame, PreviousFrame, SeekBackward1s };

// Gives SCOPED_TRACE a readable name, so a failure says which step went wrong; the trailing return
// covers values outside the enumeration.
const char* StepName(TStep step)
{
    switch (step) {
    case TStep::Decode: return "Decode";
    case TStep::NextKeyFrame: return "DecodeNextKeyFrame";
    case TStep::PreviousKeyFrame: return "DecodePreviousKeyFrame";
    case TStep::PreviousFrame: return "DecodePreviousFrame";
    case TStep::SeekBackward1s: return "Seek 1 s backward, Decode";
    }
    return "";
}

bool RunStep(TAVProbe& probe, TStep step)
{
    switch (step) {
    case TStep::Decode: return probe.Decode();
    case TStep::NextKeyFrame: return probe.DecodeNextKeyFrame();
    case TStep::PreviousKeyFrame: return probe.DecodePreviousKeyFrame();
    case TStep::PreviousFrame: return probe.DecodePreviousFrame();
    // 1000000 is one second in the microsecond stamps; a backward seek from it lands on the key
    // frame at 800000, then Decode returns that picture.
    case TStep::SeekBackward1s: return probe.Seek(1000000, SeekFlag(TSeekFlag::sfBackward)) && probe.Decode();
    }
    return false;
}

// 25 pictures a second with a key frame every 10 (B-frames in between): the
// steps land on the expected pictures both ways.
TEST_F(TAVProbeTest, StepsByKeyFramesAndFrames)
{
    // Stamps are in microseconds: 25 pictures a second make 40000 per picture, and a key frame
    // every 10 pictures makes 400000 between key frames.
    Load(Fixture::KeyFrameEvery10);
    const struct {
        TStep step;
        std::int64_t pts;
        bool keyFrame;
    } steps[] = {
        {TStep::NextKeyFrame, 400000, true}, // right after opening: seeks one frame on
        {TStep::Decode, 440000, false},        {TStep::Decode, 480000, false},
        {TStep::NextKeyFrame, 800000, true},   {TStep::PreviousFrame, 760000, false},
        {TStep::PreviousFrame, 720000, false}, {TStep::PreviousKeyFrame, 400000, true},
        {TStep::PreviousFrame, 360000, false}, {TStep::PreviousKeyFrame, 0, true},
        {TStep::PreviousKeyFrame, 0, true}, // nothing before the first picture
        {TStep::Decode, 40000, false},         {TStep::SeekBackward1s, 800000, true},
        {TStep::NextKeyFrame, 1200000, true},  {TStep::NextKeyFrame, 1600000, true},
    };
    // ASSERT stops at the first failed step, because every later expected stamp depends on where
    // the earlier steps left the probe.
    for (const auto& s : steps) {
        SCOPED_TRACE(StepName(s.step));
        ASSERT_TRUE(RunStep(*probe, s.step)) << probe->LastErrMsg();
        EXPECT_EQ(probe->FrameInfo().PTS, s.pts);
        EXPECT_EQ(probe->FrameInfo().IsKeyFrame, s.keyFrame);
        // A key frame must also report picture type I, and any other picture must not.
        EXPECT_EQ(probe->FrameInfo().PictureType == TPictureType::ptI, s.keyFrame);
        EXPECT_TRUE(probe->FrameInfo().Ready);
        EXPECT_EQ(probe->FrameInfo().StreamIndex, 0);
    }
    // No key frame after the last one.
    EXPECT_FALSE(probe->DecodeNextKeyFrame());
    // A failed step leaves no picture ready; the last key frame is at 1600000 and the 50 pictures
    // end at 1960000.
    EXPECT_FALSE(probe->FrameInfo().Ready);
}

// A stream whose pictures all come later than the reference: stepping back
// still ends, on the earliest picture.
TEST_F(TAVProbeTest, PreviousKeyFrameEndsBeforeTheStart)
{
    Load(Fixture::KeyFrameEvery10);
    AVStream* stream = probe->FileHandle()->streams[0];
    stream->start_time = -5120; // 0.4 s in 1/12800: every picture reads 0.4 s later
    ASSERT_TRUE(probe->Decode());
    // The first picture, stamped 0, now reads 0 - (-0.4 s) = 400000.
    ASSERT_EQ(probe->FrameInfo().PTS, 400000);
    // There is no key frame before it, yet the step succeeds and stays on that picture.
    EXPECT_TRUE(probe->DecodePreviousKeyFrame());
    EXPECT_EQ(probe->FrameInfo().PTS, 400000);
}

// The decoder holds pictures back; a drain at the end delivers them all.
TEST_F(TAVProbeTest, DecodesEveryPictureToTheEndAndSeeksBack)
{
    Load(Fixture::KeyFrameEvery10);
    std::vector<std::int64_t> seen;
    while (probe->Decode())
        seen.push_back(probe->FrameInfo().PTS);
    std::vector<std::int64_t> expected;
    // 2 seconds at 25 per second: 50 stamps from 0 to 1960000.
    for (int i = 0; i < 50; ++i)
        expected.push_back(i * 40000);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(probe->Eof());
    EXPECT_EQ(probe->LastErrMsg(), "stream eof reached.");
    EXPECT_TRUE(LastLogged(llInfo, "stream eof reached."));

    // Cleared so the check below sees only what the further Decode logs: each Decode past the end
    // logs the end again.
    logged.clear();
    EXPECT_FALSE(probe->Decode());
    EXPECT_TRUE(LastLogged(llInfo, "stream eof reached."));
    // A seek back clears the end-of-stream state and decoding starts over at 0.
    EXPECT_TRUE(probe->Seek(0, 0));
    EXPECT_FALSE(probe->Eof());
    ASSERT_TRUE(probe->Decode());
    EXPECT_EQ(probe->FrameInfo().PTS, 0);
    EXPECT_GE(probe->Position(), 0);
}

TEST_F(TAVProbeTest, PictureSizeFollowsTheStream)
{
    Load(Fixture::SizeChange);
    std::set<std::pair<int, int>> sizes;
    TSurface bitmap;
    while (probe->Decode()) {
        const TFrameInfo& frame = probe->FrameInfo();
        sizes.insert({frame.Width, frame.Height});
        // The same surface is reused, so each copy must resize it to the current picture.
        ASSERT_TRUE(probe->CopyToBitmap(bitmap));
        ASSERT_EQ(bitmap.Width(), frame.Width);
        ASSERT_EQ(bitmap.Height(), frame.Height);
    }
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{176, 144}, {320, 240}}));
}

TEST_F(TAVProbeTest, CopyToBitmapNeedsAPicture)
{
    TSurface bitmap;
    Load(Fixture::Mpeg4Mp3Avi);
    EXPECT_FALSE(probe->CopyToBitmap(bitmap));
    EXPECT_TRUE(LastLogged(llError, "picture not ready, please decode first"));

    ASSERT_TRUE(probe->Decode());
    ASSERT_TRUE(probe->CopyToBitmap(bitmap));
    EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(bitmap.Width(), 320);
    EXPECT_EQ(bitmap.Height(), 240);
    // The synthetic picture moves and is coloured: its rows differ.
    const std::uint8_t* top = bitmap.ScanLine(0);
    bool rowsDiffer = false;
    // Compares the top row with rows 40, 80, ... 200, each 320 × 3 bytes at 24 bits.
    for (int y = 40; y < bitmap.Height(); y += 40)
        rowsDiffer = rowsDiffer || !std::equal(top, top + 320 * 3, bitmap.ScanLine(y));
    EXPECT_TRUE(rowsDiffer);
}

// Requests that cannot decode fail with their message and leave no picture.
TEST_F(TAVProbeTest, DecodeRefusesWhatIsNotAVideoStream)
{
    // No file is loaded yet, so every call fails and GetPosition gives -1.
    EXPECT_FALSE(probe->Decode());
    EXPECT_TRUE(LastLogged(llWarning, "file not loaded."));
    EXPECT_FALSE(probe->Seek(0, 0));
    EXPECT_EQ(probe->GetPosition(), -1);

    Load(Fixture::Mp3Audio);
    EXPECT_FALSE(probe->Decode());
    EXPECT_TRUE(LastLogged(llError, "no video stream."));
    EXPECT_FALSE(probe->DecodePreviousKeyFrame());

    Load(Fixture::Mpeg4Mp3Avi);
    const struct {
        int index;
        const char* message;
    } cases[] = {{1, "stream #1 is not video stream."}, {7, "stream index #7 is invalid."}};
    for (const auto& c : cases) {
        EXPECT_FALSE(probe->Decode(c.index));
        EXPECT_TRUE(LastLogged(llError, c.message)) << c.message;
        EXPECT_FALSE(probe->FrameInfo().Ready);
    }
    // 100000000 microseconds is 100 s, past the end of a 2 s file; the message gives seconds with
    // three decimals.
    EXPECT_FALSE(probe->Seek(100000000, 0));
    EXPECT_EQ(probe->LastErrMsg(), "could not seek to position 100.000 seconds");
    Load(Fixture::KeyFrameEvery10);
    EXPECT_FALSE(probe->Seek(1000, SeekFlag(TSeekFlag::sfByte)));
    EXPECT_EQ(probe->LastErrMsg(), "could not seek to position 1000 bytes");
}

// A 24-bit BMP of 4x2 pixels, pixel (x, y) = B 10x+1, G 20y+2, R 50+x+y.
std::filesystem::path WriteSmallBitmapFile()
{
    const int width = 4, height = 2, stride = 12;
    // 14-byte file header plus 40-byte info header, then 2 rows of 12 bytes with no padding
    // needed: 78 bytes, the FileSize checked below.
    std::vector<std::uint8_t> bytes(54 + stride * height, 0);
    // Stores v little-endian, as the BMP header fields are.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = std::uint8_t(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, std::uint32_t(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, stride * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A positive height means rows are stored bottom-up, so picture row y goes to file row
            // height - 1 - y; example: (3, 1) is B 31, G 22, R 54 in file row 0.
            std::uint8_t* pixel = &bytes[54 + std::size_t(height - 1 - y) * stride + x * 3]; // bottom-up
            pixel[0] = std::uint8_t(10 * x + 1);
            pixel[1] = std::uint8_t(20 * y + 2);
            pixel[2] = std::uint8_t(50 + x + y);
        }
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tovrel-probe-" + std::to_string(::getpid()) + ".bmp");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}

// A single picture, read as "image2" or by its content ("bmp_pipe"): never
// seeked, held once decoded, and an even-sized BGR picture reaches the bitmap
// as it is.
TEST_F(TAVProbeTest, SinglePictureFile)
{
    const std::filesystem::path file = WriteSmallBitmapFile();
    // An empty format name lets the library detect the format from the content.
    for (const char* format : {"image2", ""}) {
        SCOPED_TRACE(*format ? format : "detected");
        ASSERT_TRUE(probe->LoadFile(file.string(), format)) << probe->LastErrMsg();
        EXPECT_EQ(probe->FormatName(), *format ? format : "bmp_pipe");
        EXPECT_EQ(probe->FileSize(), 78);
        if (*format) {
            // "image2" opens its files itself: there is no I/O to ask.
            EXPECT_EQ(probe->GetPosition(), -1);
            EXPECT_TRUE(LastLogged(llWarning, "cannot get position"));
        }
        // The same logged message is expected whichever reader opened the file.
        EXPECT_FALSE(probe->Seek(0, 0));
        EXPECT_TRUE(LastLogged(llInfo, "\"image2\" format cannot to be seeked."));

        ASSERT_TRUE(probe->Decode()) << probe->LastErrMsg();
        EXPECT_EQ(probe->FrameInfo().PixFmt, AV_PIX_FMT_BGR24);
        // The second Decode succeeds without logging anything, because the single picture is held
        // once it has been decoded.
        logged.clear();
        EXPECT_TRUE(probe->Decode());
        EXPECT_TRUE(logged.empty());
        TSurface bitmap;
        ASSERT_TRUE(probe->CopyToBitmap(bitmap));
        ASSERT_EQ(bitmap.Width(), 4);
        ASSERT_EQ(bitmap.Height(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const std::uint8_t* pixel = bitmap.ScanLine(y) + x * 3;
                EXPECT_EQ(pixel[0], 10 * x + 1);
                EXPECT_EQ(pixel[1], 20 * y + 2);
                EXPECT_EQ(pixel[2], 50 + x + y);
            }
        // Closed before the next pass loads the same file with the other reader.
        probe->CloseFile();
    }
    std::filesystem::remove(file);
}

// The seeks a Seek makes, each passed on to the library; the first one can be
// made to fail.
struct TSeekRecorder {
    struct TCall {
        int Stream;
        std::int64_t Timestamp;
        int Flags;
        bool operator==(const TCall&) const = default;
    };
    // Static, because Seek must fit FF's plain function pointer and so has no object to hold
    // state.
    static inline std::vector<TCall> calls;
    static inline bool failFirst = false;
    static inline decltype(FF.av_seek_frame) library = nullptr;

    static int Seek(AVFormatContext* context, int stream, std::int64_t timestamp, int flags)
    {
        calls.push_back({stream, timestamp, flags});
        // When failFirst is set, only the first recorded call fails, with AVERROR(EPERM), and
        // never reaches the library.
        return failFirst && calls.size() == 1 ? AVERROR(EPERM) : library(context, stream, timestamp, flags);
    }
    // Clears the record and swaps in Seek; the destructor restores the library's function, so the
    // recorder must not outlive the test.
    TSeekRecorder()
    {
        calls.clear();
        library = FF.av_seek_frame;
        FF.av_seek_frame = Seek;
    }
    ~TSeekRecorder() { FF.av_seek_frame = library; }
};

// A time at or before the start seeks back to 0 first and, when that fails,
// to the time itself without going back.
TEST_F(TAVProbeTest, SeekingToTheStartTriesZeroBackwardFirst)
{
    Load(Fixture::KeyFrameEvery10);
    TSeekRecorder recorder;
    using TCall = TSeekRecorder::TCall;
    // failFirst is static and the constructor leaves it alone, so it is set here explicitly.
    TSeekRecorder::failFirst = false;
    EXPECT_TRUE(probe->Seek(-5, 0));
    EXPECT_EQ(TSeekRecorder::calls, (std::vector<TCall>{{0, 0, AVSEEK_FLAG_BACKWARD}}));

    TSeekRecorder::calls.clear();
    TSeekRecorder::failFirst = true;
    // The retry after the failed zero seek uses -5 with flags 0, even though a backward seek was
    // asked for.
    EXPECT_TRUE(probe->Seek(-5, SeekFlag(TSeekFlag::sfBackward)));
    EXPECT_EQ(TSeekRecorder::calls, (std::vector<TCall>{{0, 0, AVSEEK_FLAG_BACKWARD}, {0, -5, 0}}));
    ASSERT_TRUE(probe->Decode());
    EXPECT_EQ(probe->FrameInfo().PTS, 0);
}

} // namespace
} // namespace tovrel::test
