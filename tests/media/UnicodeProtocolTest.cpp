/*
 * Tests the unicode-name layer and the custom I/O it opens files with. The name tests check that
 * the encode and decode helpers leave plain names alone, and that a "unicode:utf8:" URL wraps a
 * name and unwraps back to it byte for byte. The I/O tests work on real files through FF and the
 * real libraries, each in its own TTestFolder. They write a WAV through the custom AVIO context
 * and read it back through UnicodeOpenInput, and check the error codes for missing files. They
 * also check 64-bit sizes and seeks on a sparse file, and parking an input, which gives up its
 * descriptor until the next read.
 */
#include "media/loader/UnicodeProtocol.h"

#include "FFmpegLoaderTestSupport.h"
#include "FFmpegTestFolder.h"
#include "media/loader/FFmpegUtilsText.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tovrel::test {
namespace {

TEST(UnicodeNames, RoundTrip)
{
    // The names mix non-ASCII paths, a relative name and names that already hold colons, which
    // must survive the prefix being taken off.
    const char* names[] = {"/home/用户/视频/测试 文件.mp4", "/tmp/plain.wav", "C:中文.avi", "stream:1:中文",
                           "相对/名字.mkv"};
    for (const char* name : names) {
        EXPECT_EQ(EncodeAVFileName(name), name);
        EXPECT_FALSE(NeedsUnicodeName(name));
        std::string url = MakeUnicodeURL(name);
        // The URL is the prefix followed by the name's bytes, e.g. "stream:1:中文" becomes
        // "unicode:utf8:stream:1:中文", and unwrapping takes off only that prefix, keeping the
        // name's own colons.
        EXPECT_EQ(url, std::string("unicode:utf8:") + name);
        EXPECT_TRUE(IsUnicodeURL(url));
        EXPECT_EQ(UnicodeURLToFileName(url), name);
        EXPECT_EQ(DecodeAVFileName(url), name);
        // A name with no prefix goes through DecodeAVFileName untouched.
        EXPECT_EQ(DecodeAVFileName(name), name);
    }
    // Only the colons present are taken off; a name longer than the old
    // 2047-byte buffer is kept whole.
    EXPECT_EQ(UnicodeURLToFileName("unicode:名字.avi"), "名字.avi");
    EXPECT_EQ(UnicodeURLToFileName("名字.avi"), "名字.avi");
    // "/tmp/" plus 3000 bytes plus ".avi" is 3009 bytes, so cutting the name at any buffer size
    // below that would show.
    const std::string longName = "/tmp/" + std::string(3000, 'x') + ".avi";
    EXPECT_EQ(EncodeAVFileName(longName), longName);
    EXPECT_EQ(UnicodeURLToFileName(MakeUnicodeURL(longName)), longName);
    // The bare prefix with nothing after it is not a unicode URL, and a utf16 tag is not
    // recognised either.
    EXPECT_FALSE(IsUnicodeURL("unicode:utf8:"));
    EXPECT_FALSE(IsUnicodeURL("unicode:utf16:/a"));
    EXPECT_EQ(DecodeAVFileName("unicode:utf8:"), "unicode:utf8:");
}

class UnicodeIOTest : public TRealLibrariesTest {
protected:
    TTestFolder folder;
};

// 4000 samples at 8000 Hz make half a second, written as four packets of 1000 samples.
constexpr int SampleRate = 8000, Samples = 4000;

// Muxes a mono 16-bit WAV through the custom I/O context; the WAV muxer seeks
// back to fill in the sizes when it writes the trailer.
void WriteWav(const std::string& url)
{
    AVFormatContext* output = nullptr;
    ASSERT_GE(FF.avformat_alloc_output_context2(&output, nullptr, "wav", nullptr), 0);
    AVStream* stream = FF.avformat_new_stream(output, nullptr);
    stream->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    stream->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    stream->codecpar->sample_rate = SampleRate;
    stream->codecpar->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    stream->codecpar->bits_per_coded_sample = 16;
    stream->codecpar->block_align = 2;
    stream->time_base = {1, SampleRate};
    // pb stays null until UnicodeAVIOOpen fills it, so this must come before
    // avformat_write_header.
    ASSERT_EQ(UnicodeAVIOOpen(&output->pb, url, AVIO_FLAG_WRITE), 0);
    ASSERT_GE(FF.avformat_write_header(output, nullptr), 0);
    AVPacket* packet = FF.av_packet_alloc();
    for (int start = 0; start < Samples; start += 1000) {
        // 2000 bytes hold 1000 int16 samples; each sample's value equals its position in the
        // stream, 0 to 3999, so a reader can check both order and where a seek landed.
        ASSERT_EQ(FF.av_new_packet(packet, 2000), 0);
        for (int i = 0; i < 1000; ++i)
            reinterpret_cast<std::int16_t*>(packet->data)[i] = std::int16_t(start + i);
        // Times count samples in the 1/8000 time base, so the packet starting at sample 3000 has
        // pts 3000.
        packet->pts = packet->dts = start;
        packet->duration = 1000;
        ASSERT_GE(FF.av_interleaved_write_frame(output, packet), 0);
    }
    FF.av_packet_free(&packet);
    ASSERT_EQ(FF.av_write_trailer(output), 0);
    EXPECT_EQ(UnicodeAVIOClose(&output->pb), 0);
    EXPECT_EQ(output->pb, nullptr);
    FF.avformat_free_context(output);
}

// Reads every sample of the file's one stream.
std::vector<std::int16_t> ReadSamples(AVFormatContext* input)
{
    // Each packet's bytes are taken as int16 and size / 2 samples appended; the loop stops at the
    // first negative av_read_frame, end of file and error alike.
    std::vector<std::int16_t> samples;
    AVPacket* packet = FF.av_packet_alloc();
    while (FF.av_read_frame(input, packet) >= 0) {
        auto* data = reinterpret_cast<const std::int16_t*>(packet->data);
        samples.insert(samples.end(), data, data + packet->size / 2);
        FF.av_packet_unref(packet);
    }
    FF.av_packet_free(&packet);
    return samples;
}

TEST_F(UnicodeIOTest, AFileWrittenAndReadThroughUnicodeNames)
{
    std::string fileName = folder.Path("测试 音频.wav");
    std::string url = MakeUnicodeURL(fileName);
    WriteWav(url);
    // An ASSERT failing inside WriteWav returns only from that helper, so the test checks for the
    // fatal failure itself.
    if (HasFatalFailure())
        return;

    std::ifstream raw(fileName, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), std::size_t(Samples * 2));
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    std::uint32_t riffSize = 0;
    std::memcpy(&riffSize, bytes.data() + 4, 4);
    // The RIFF size at offset 4 counts every byte after the first 8; it matches only if the
    // trailer's seek back through the custom context rewrote it.
    EXPECT_EQ(riffSize, bytes.size() - 8);

    AVFormatContext* input = nullptr;
    ASSERT_EQ(UnicodeOpenInput(&input, url, nullptr, nullptr), 0);
    ASSERT_GE(FF.avformat_find_stream_info(input, nullptr), 0);
    ASSERT_EQ(input->nb_streams, 1u);
    EXPECT_EQ(input->streams[0]->codecpar->codec_id, AV_CODEC_ID_PCM_S16LE);
    EXPECT_EQ(input->streams[0]->codecpar->sample_rate, SampleRate);
    // input->url holds the wrapped form; decoding it must give the real path again.
    EXPECT_EQ(DecodeAVFileName(input->url), fileName);
    std::vector<std::int16_t> samples = ReadSamples(input);
    ASSERT_EQ(samples.size(), std::size_t(Samples));
    for (int i = 0; i < Samples; ++i)
        ASSERT_EQ(samples[i], i);

    // Seeking backward to pts 2000 lands on a packet at or before sample 2000; since values equal
    // positions, the first sample read says where it landed, and the count must reach exactly to
    // the end, e.g. a start at 2000 leaves 2000 samples.
    ASSERT_GE(FF.av_seek_frame(input, 0, 2000, AVSEEK_FLAG_BACKWARD), 0);
    samples = ReadSamples(input);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.size(), std::size_t(Samples - samples.front()));
    EXPECT_LE(samples.front(), 2000);
    UnicodeCloseInput(&input);
    EXPECT_EQ(input, nullptr);
}

TEST_F(UnicodeIOTest, AMissingFileIsNamedAsMissing)
{
    AVFormatContext* input = nullptr;
    // The folder "没有" does not exist, so the open fails with ENOENT and leaves input null.
    std::string url = MakeUnicodeURL(folder.Path("没有/文件.wav"));
    int result = UnicodeOpenInput(&input, url, nullptr, nullptr);
    EXPECT_EQ(result, AVERROR(ENOENT));
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(FormatAVError(DecodeAVFileName(url), result),
              folder.Path("没有/文件.wav") + ": No such file or directory");
}

// Any file that cannot be opened is reported as missing; opening for writing
// creates the file.
TEST_F(UnicodeIOTest, OpeningForWritingCreatesTheFile)
{
    int error = 0;
    // Path("") names the test folder itself, a directory, which cannot be opened as a file for
    // writing.
    EXPECT_EQ(UnicodeOpen(MakeUnicodeURL(folder.Path("")).c_str(), AVIO_FLAG_WRITE, error), nullptr);
    EXPECT_EQ(error, AVERROR(ENOENT));
    void* created = UnicodeOpen(MakeUnicodeURL(folder.Path("新.bin")).c_str(), AVIO_FLAG_WRITE, error);
    ASSERT_NE(created, nullptr);
    // The const_cast only fits the literal to the non-const buffer parameter; the write returns
    // the byte count.
    EXPECT_EQ(UnicodeWrite(created, reinterpret_cast<std::uint8_t*>(const_cast<char*>("abc")), 3), 3);
    UnicodeClose(created);
    EXPECT_EQ(std::filesystem::file_size(folder.Path("新.bin")), 3u);
}

// The size query of a sparse 5 GB file gives the whole 64-bit size; reading
// past the last byte gives the end-of-file code.
TEST_F(UnicodeIOTest, SizesAndSeeksAreSixtyFourBit)
{
    // 5 << 30 is 5368709120 bytes, above both 2^31 and 2^32, so any 32-bit truncation of a size or
    // offset would change it.
    const std::int64_t size = 5LL << 30;
    std::string fileName = folder.Path("大文件.bin");
    int fd = ::open(fileName.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);

    int error = 0;
    void* file = UnicodeOpen(MakeUnicodeURL(fileName).c_str(), AVIO_FLAG_READ, error);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(UnicodeSeek(file, 0, AVSEEK_SIZE), size);
    EXPECT_EQ(UnicodeSeek(file, size - 1, SEEK_SET | AVSEEK_FORCE), size - 1);
    std::uint8_t buffer[4] = {1, 1, 1, 1};
    // One byte is left at size - 1 and reads as 0 from the hole; the next read gives AVERROR_EOF
    // rather than 0.
    EXPECT_EQ(UnicodeRead(file, buffer, 4), 1);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(UnicodeRead(file, buffer, 4), AVERROR_EOF);
    // After that read the position is the file's size, so moving 10 back from the current place
    // gives size - 10.
    EXPECT_EQ(UnicodeSeek(file, -10, SEEK_CUR), size - 10);
    EXPECT_EQ(UnicodeSeek(file, -1, SEEK_SET), AVERROR(EINVAL)) << "the system's reason, not -1";
    UnicodeClose(file);
}

// Lists /proc/self/fd; the listing's own descriptor is counted every time, so differences between
// counts stay exact.
int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Raw 16-bit samples 0, 1, 2, ... 4 times the I/O buffer long, so reading
// them goes back to the file.
void WriteRawSamples(const std::string& fileName, int count)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[std::size_t(i)] = std::int16_t(i);
    std::ofstream(fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
}

// A parked input holds no descriptor and reads on where it was; a file
// replaced meanwhile is not read as if it were the same one.
TEST_F(UnicodeIOTest, AParkedInputReadsOnAndAFileRenamedOverItFails)
{
    // 65536 samples make 131072 bytes, several times the I/O buffer, so reading must go back to
    // the file.
    constexpr int count = 65536;
    const std::string fileName = folder.Path("parked.raw");
    WriteRawSamples(fileName, count);
    const AVInputFormat* raw = FF.av_find_input_format("s16le");
    AVFormatContext* input = nullptr;
    // The raw s16le format is forced, since the file has no header to probe.
    ASSERT_EQ(UnicodeOpenInput(&input, fileName, raw, nullptr), 0);
    // The descriptor count with the input open is the baseline for the counts below.
    const int open = OpenDescriptors();
    AVPacket* packet = FF.av_packet_alloc();
    ASSERT_GE(FF.av_read_frame(input, packet), 0);
    const int first = packet->size / 2;
    FF.av_packet_unref(packet);
    ASSERT_TRUE(UnicodeParkInput(input));
    EXPECT_EQ(OpenDescriptors(), open - 1);
    EXPECT_EQ(FF.avio_size(input->pb), 2 * count) << "the size without a descriptor";
    EXPECT_EQ(OpenDescriptors(), open - 1);
    // Reading reopens the file and goes on after the first packet, so the samples start at the
    // value `first` and count - first of them remain.
    const std::vector<std::int16_t> samples = ReadSamples(input);
    ASSERT_EQ(samples.size(), std::size_t(count - first));
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], std::int16_t(first + int(i))) << i;
    EXPECT_EQ(OpenDescriptors(), open) << "opened again to read";

    // Seeking back to byte 0 before parking again makes the next read start from the file rather
    // than from buffered data.
    ASSERT_GE(FF.av_seek_frame(input, -1, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_BYTE), 0);
    ASSERT_TRUE(UnicodeParkInput(input));
    WriteRawSamples(folder.Path("other.raw"), count);
    // The new file holds the same samples, so only the file's identity, not its data, can tell the
    // two apart.
    std::filesystem::rename(folder.Path("other.raw"), fileName);
    EXPECT_LT(ReadSamples(input).size(), std::size_t(count)) << "the file put in its place is not read";
    EXPECT_NE(input->pb->error, 0);
    FF.av_packet_free(&packet);
    UnicodeCloseInput(&input);
    // Closing releases the descriptor the reread opened, leaving one fewer than the baseline.
    EXPECT_EQ(OpenDescriptors(), open - 1);
}

} // namespace
} // namespace tovrel::test
