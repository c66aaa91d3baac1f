// The last step of every packet: bitstream filters and the muxer write;
// subtitle packets.
#include "media/output/FFmpegPacketWrite.h"
#include "FFmpegOutputStepsTestSupport.h"
#include "media/engine/FFmpegEngineErrors.h"

#include <filesystem>

namespace tovrel::test {
namespace {

class PacketWriteTest : public TOutputStepsTest {
protected:
    // An MJPEG stream in Matroska whose packets are too short for the mjpeg2jpeg filter.
    TAVOutputStream& OpenFilteredStream()
    {
        OpenOutput("filtered.nut");
        AVStream* st = avformat_new_stream(output.get(), nullptr);
        st->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        st->codecpar->codec_id = AV_CODEC_ID_MJPEG;
        st->codecpar->width = 16;
        st->codecpar->height = 16;
        st->time_base = {1, 1000};
        auto ost = std::make_unique<TAVOutputStream>();
        ost->st = st;
        ost->stream_copy = true;
        ost->BitstreamFilters = OpenBitstreamFilters({"mjpeg2jpeg"}, st);
        osts.push_back(std::move(ost));
        WriteHeader();
        return *osts.back();
    }
    void WriteShortPacket(TAVOutputStream& ost, std::int64_t pts)
    {
        test::media::PacketPtr packet(av_packet_alloc());
        ASSERT_GE(av_new_packet(packet.get(), 4), 0);
        std::memset(packet->data, 0xAB, 4);
        packet->pts = packet->dts = pts;
        packet->stream_index = ost.index;
        steps->WriteOutputPacket(output.get(), packet.get(), nullptr, ost.BitstreamFilters.get());
    }
};

TEST_F(PacketWriteTest, UnknownFilterNamesAreRefused)
{
    OpenOutput("unknown.mkv");
    AVStream* st = avformat_new_stream(output.get(), nullptr);
    try {
        OpenBitstreamFilters({"no_such_filter"}, st);
        FAIL() << "no exception";
    } catch (const FFmpegException& e) {
        EXPECT_STREQ(e.what(), "Unknown bitstream filter no_such_filter");
    }
    EXPECT_EQ(OpenBitstreamFilters({}, st), nullptr);
}

// A filter that fails on a packet: the packet goes on unfiltered with the
// failure logged, or the failure is raised with exit_on_error.
TEST_F(PacketWriteTest, FilterFailureIsLoggedOrRaised)
{
    TAVOutputStream& ost = OpenFilteredStream();
    WriteShortPacket(ost, 0);
    const std::string failure = "mjpeg2jpeg failed for stream 0, codec copy: ";
    bool logged = false;
    for (const std::string& line : LinesAtLevel(llError))
        logged |= line.rfind(failure, 0) == 0;
    EXPECT_TRUE(logged);

    job->Fexit_on_error = true;
    try {
        WriteShortPacket(ost, 40);
        FAIL() << "no exception";
    } catch (const FFmpegException& e) {
        EXPECT_EQ(std::string(e.what()).rfind(failure, 0), 0u) << e.what();
    }
    Finish();
    EXPECT_EQ(ReadBack(0).size(), 1u);
}

// The file may grow to the size limit exactly; it stops once past it: 100-byte
// packets with a limit of 200 make a file of three.
TEST_F(PacketWriteTest, TheSizeLimitStopsOnlyOncePassed)
{
    job->Flimit_filesize = 200;
    OpenOutput("limited.mjpeg");
    AVStream* st = avformat_new_stream(output.get(), nullptr);
    st->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    st->codecpar->codec_id = AV_CODEC_ID_MJPEG;
    st->codecpar->width = 16;
    st->codecpar->height = 16;
    st->time_base = {1, 25};
    WriteHeader();
    for (int i = 0; i < 4; ++i) {
        test::media::PacketPtr packet(av_packet_alloc());
        ASSERT_GE(av_new_packet(packet.get(), 100), 0);
        std::memset(packet->data, 0xAB, 100);
        packet->pts = packet->dts = i;
        packet->stream_index = st->index;
        steps->WriteOutputPacket(output.get(), packet.get(), nullptr, nullptr);
    }
    EXPECT_TRUE(steps->SizeLimitReached());
    Finish();
    EXPECT_EQ(std::filesystem::file_size(path), 300u);
}

// A write the muxer refuses (an H.264 packet without a start code, which
// MPEG-TS cannot carry) raises its error text.
TEST_F(PacketWriteTest, MuxerFailureIsRaised)
{
    OpenOutput("refused.ts");
    AVStream* st = avformat_new_stream(output.get(), nullptr);
    st->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    st->codecpar->codec_id = AV_CODEC_ID_H264;
    st->codecpar->width = 16;
    st->codecpar->height = 16;
    st->time_base = {1, 90000};
    WriteHeader();
    test::media::PacketPtr packet(av_packet_alloc());
    ASSERT_GE(av_new_packet(packet.get(), 8), 0);
    std::memset(packet->data, 0xAB, 8);
    packet->pts = packet->dts = 0;
    packet->stream_index = st->index;
    try {
        steps->WriteOutputPacket(output.get(), packet.get(), nullptr, nullptr);
        FAIL() << "no exception";
    } catch (const FFmpegException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("av_interleaved_write_frame(): ", 0), 0u) << e.what();
    }
}

// A DVB subtitle shown for 2 s: a show packet and a clear packet (no
// regions) 180000 ticks later at 1/90000; one whose end comes before its
// start is cleared at once; a subtitle without a time is logged and dropped.
TEST_F(PacketWriteTest, DvbSubtitlesAreShownAndCleared)
{
    OpenOutput("subtitles.nut");
    TAVOutputStream& ost = AddStream("dvbsub", [](AVCodecContext* enc) {
        enc->width = 720;
        enc->height = 576;
        enc->time_base = {1, 90000};
    });
    WriteHeader();
    ASSERT_EQ(ost.st->time_base.den, 90000);

    AVSubtitle sub{};
    sub.end_display_time = 2000;
    sub.num_rects = 1;
    sub.rects = static_cast<AVSubtitleRect**>(av_mallocz(sizeof(AVSubtitleRect*)));
    AVSubtitleRect* rect = sub.rects[0] = static_cast<AVSubtitleRect*>(av_mallocz(sizeof(AVSubtitleRect)));
    rect->type = SUBTITLE_BITMAP;
    rect->x = rect->y = 10;
    rect->w = 8;
    rect->h = 4;
    rect->nb_colors = 4;
    rect->linesize[0] = 8;
    rect->data[0] = static_cast<std::uint8_t*>(av_mallocz(32));
    rect->data[1] = static_cast<std::uint8_t*>(av_mallocz(4 * 4));
    for (int i = 0; i < 32; ++i)
        rect->data[0][i] = std::uint8_t(i % 4);

    steps->EncodeSubtitle(output.get(), ost, ist, &sub, AV_NOPTS_VALUE);
    EXPECT_TRUE(Logged(llError, "Subtitle packets must have a pts"));
    steps->EncodeSubtitle(output.get(), ost, ist, &sub, 90000);
    sub.start_display_time = 3000;
    sub.end_display_time = 1000;
    steps->EncodeSubtitle(output.get(), ost, ist, &sub, 270000);
    avsubtitle_free(&sub);
    Finish();

    const auto packets = ReadBack(0);
    ASSERT_EQ(packets.size(), 4u);
    EXPECT_EQ(packets[1]->pts - packets[0]->pts, 180000);
    EXPECT_LT(packets[1]->size, packets[0]->size);
    EXPECT_EQ(packets[2]->pts, 540000);
    EXPECT_EQ(packets[3]->pts, packets[2]->pts);
}

} // namespace
} // namespace tovrel::test
