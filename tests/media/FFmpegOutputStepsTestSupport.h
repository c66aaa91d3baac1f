/*
 * Builds an output file whose encoders the test opens itself, then hands its streams to
 * TOutputSteps so a test can drive encoding, packet writing, flushing and progress reports one
 * step at a time. SetUp routes every logged line into logged_, creates the run state and the steps
 * over the job, and sets up a bare input-stream record that each added output stream uses as its
 * sync stream. A test calls OpenOutput, then AddStream, AddAudio or AddVideo, then WriteHeader,
 * then the steps, then Finish, and only after that ReadBack. TearDown releases objects in reverse
 * dependency order.
 */
#pragma once
// A run's output side without the loop: an output file with encoders opened
// by the test, the per-stream records the loop would keep, and the steps.
#include "FFmpegInputTestSupport.h"
#include "FFmpegTestFolder.h"
#include "media/output/FFmpegOutputSteps.h"
#include "media/output/FFmpegRunState.h"
#include "media/output/FFmpegTranscodeRecords.h"
#include "support/FFmpegHandles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tovrel::test {

class TOutputStepsTest : public TMediaJobTest {
protected:
    void SetUp() override
    {
        TMediaJobTest::SetUp();
        // Each line is kept with its level so that LinesAtLevel, Logged and LinesAt can filter by
        // level afterwards.
        GetFFLogger()->SetOnLog([this](const void*, std::uint32_t, TLogLevel level, const std::string& line) {
            logged_.emplace_back(level, line);
        });
        // The steps read the job's settings as they stand, so a test sets
        // them on the job at any point before the step it drives.
        runState = std::make_unique<TRunState>(*job);
        // TearDown resets steps before runState, and both before the stream records they were used
        // with.
        steps = std::make_unique<TOutputSteps>(*job, *job, *runState);
        // The context exists only to own ist.st; ist's time base of 1/90000 is the unit in which
        // tests advance ist.pts.
        inputContext.reset(avformat_alloc_context());
        ist.st = avformat_new_stream(inputContext.get(), nullptr);
        ist.st->time_base = {1, 90000};
    }
    void TearDown() override
    {
        // The order matters: each TAVOutputStream holds a raw EncoderContext that is owned by
        // encoders, and a raw st that is owned by output. For that reason osts is cleared before
        // encoders, and output is reset last.
        steps.reset();
        runState.reset();
        osts.clear();
        encoders.clear();
        output.reset();
        TMediaJobTest::TearDown();
    }

    // The steps log from the test's own thread.
    std::vector<std::string> LinesAtLevel(TLogLevel level) const
    {
        std::vector<std::string> lines;
        for (const auto& [lineLevel, text] : logged_)
            if (lineLevel == level)
                lines.push_back(text);
        return lines;
    }
    bool Logged(TLogLevel level, const std::string& line) const
    {
        // A line matches only if the whole text is equal, not just a prefix.
        const auto lines = LinesAtLevel(level);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::size_t LinesAt(TLogLevel level) const { return LinesAtLevel(level).size(); }

    void OpenOutput(const std::string& name)
    {
        path = folder.Path(name);
        AVFormatContext* context = nullptr;
        // The muxer is guessed from the file name's extension. No file is opened here; WriteHeader
        // opens it.
        ASSERT_GE(avformat_alloc_output_context2(&context, nullptr, nullptr, path.c_str()), 0);
        output.reset(context);
    }

    // Opens an encoder for a new stream; `configure` sets what the codec needs.
    TAVOutputStream& AddStream(const char* encoderName, const std::function<void(AVCodecContext*)>& configure)
    {
        const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
        EXPECT_NE(codec, nullptr) << encoderName;
        test::media::CodecContextPtr enc(avcodec_alloc_context3(codec));
        configure(enc.get());
        // The flag must be set before avcodec_open2 so that the encoder emits extradata for
        // containers that want global headers.
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        EXPECT_GE(avcodec_open2(enc.get(), codec, nullptr), 0) << encoderName;
        AVStream* st = avformat_new_stream(output.get(), nullptr);
        // The stream's parameters come from the opened encoder. Its time base starts as the
        // encoder's, and the muxer may replace it when the header is written.
        avcodec_parameters_from_context(st->codecpar, enc.get());
        st->time_base = enc->time_base;
        auto ost = std::make_unique<TAVOutputStream>();
        ost->index = st->index;
        ost->st = st;
        ost->EncoderContext = enc.get();
        ost->Encoder = codec;
        ost->sync_ist = &ist;
        // Ownership moves into encoders while ost keeps the raw pointer. Because the vector holds
        // unique_ptrs, the returned reference stays valid when osts grows.
        encoders.push_back(std::move(enc));
        osts.push_back(std::move(ost));
        return *osts.back();
    }

    TAVOutputStream& AddAudio(const char* encoderName, AVSampleFormat format, int rate, int channels)
    {
        return AddStream(encoderName, [&](AVCodecContext* enc) {
            enc->sample_fmt = format;
            enc->sample_rate = rate;
            av_channel_layout_default(&enc->ch_layout, channels);
            // A time base of 1/rate gives one tick per sample, so an 800-sample block at 8000 Hz
            // spans 800 ticks.
            enc->time_base = {1, rate};
            enc->bit_rate = 128000;
        });
    }

    TAVOutputStream& AddVideo(const char* encoderName, int width, int height)
    {
        return AddStream(encoderName, [&](AVCodecContext* enc) {
            enc->width = width;
            enc->height = height;
            enc->pix_fmt = AV_PIX_FMT_YUV420P;
            // At 1/25 each frame is one tick, with a keyframe every 12 frames.
            enc->time_base = {1, 25};
            enc->gop_size = 12;
        });
    }

    void WriteHeader()
    {
        // Muxers flagged AVFMT_NOFILE do their own I/O and get no pb.
        if (!(output->oformat->flags & AVFMT_NOFILE)) {
            ASSERT_GE(avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
        }
        ASSERT_GE(avformat_write_header(output.get(), nullptr), 0);
    }

    void Finish()
    {
        // Each encoder is drained before the trailer, so delayed packets such as B-frames still
        // reach the file.
        for (auto& ost : osts)
            steps->FlushEncoder(output.get(), *ost);
        ASSERT_GE(av_write_trailer(output.get()), 0);
        // avio_closep also sets pb to null, so the context can be freed afterwards without a
        // second close.
        avio_closep(&output->pb);
    }

    // The packets of the written file's stream `index`, in file order.
    std::vector<test::media::PacketPtr> ReadBack(int index)
    {
        std::vector<test::media::PacketPtr> packets;
        AVFormatContext* raw = nullptr;
        // If opening fails, the message carries the path, the library's error text and the file's
        // size.
        const int opened = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
        EXPECT_GE(opened, 0) << path << ": " << test::media::ErrorText(opened) << " size "
                             << std::filesystem::file_size(path);
        if (opened < 0)
            return packets;
        test::media::InputFormatPtr input(raw);
        EXPECT_GE(avformat_find_stream_info(input.get(), nullptr), 0);
        // Packets of the other streams are read and dropped, so only stream index keeps its file
        // order.
        for (;;) {
            test::media::PacketPtr packet(av_packet_alloc());
            if (av_read_frame(input.get(), packet.get()) < 0)
                break;
            if (packet->stream_index == index)
                packets.push_back(std::move(packet));
        }
        return packets;
    }

    static test::media::FramePtr AudioBlock(AVSampleFormat format, int rate, int channels, int samples,
                                            std::uint8_t fill = 0)
    {
        test::media::FramePtr frame(av_frame_alloc());
        frame->format = format;
        frame->sample_rate = rate;
        frame->nb_samples = samples;
        av_channel_layout_default(&frame->ch_layout, channels);
        EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
        // For audio, every plane is linesize[0] bytes long. A packed format such as s16 has a
        // single plane, so one memset covers the whole 800-sample mono block.
        for (int plane = 0; plane < 8 && frame->data[plane]; ++plane)
            std::memset(frame->data[plane], fill, std::size_t(frame->linesize[0]));
        return frame;
    }

    static test::media::FramePtr Picture(int width, int height, std::uint8_t luma = 100,
                                         AVPixelFormat format = AV_PIX_FMT_YUV420P)
    {
        test::media::FramePtr frame(av_frame_alloc());
        frame->format = format;
        frame->width = width;
        frame->height = height;
        EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
        for (int plane = 0; plane < 3 && frame->data[plane]; ++plane) {
            // This assumes 4:2:0 chroma: a 48-row picture has 24 chroma rows, and a 5-row one has
            // 3. Chroma is filled with 128, which is neutral grey.
            const int rows = plane == 0 ? height : (height + 1) / 2;
            std::memset(frame->data[plane], plane == 0 ? luma : 128, std::size_t(frame->linesize[plane]) * rows);
        }
        return frame;
    }

    TTestFolder folder;
    std::string path;
    test::media::OutputFormatPtr output;
    std::vector<test::media::CodecContextPtr> encoders;
    std::vector<std::unique_ptr<TAVOutputStream>> osts;
    test::media::InputFormatPtr inputContext; // only carries the input stream's record
    TAVInputStream ist;
    std::unique_ptr<TRunState> runState;
    std::unique_ptr<TOutputSteps> steps;

private:
    std::vector<std::pair<TLogLevel, std::string>> logged_;
};

} // namespace tovrel::test
