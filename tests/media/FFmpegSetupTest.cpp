// The first half of a run's set-up, seen through its tables: which input
// stream each output stream takes, and what a copied stream keeps.
#include "media/transcode/FFmpegSetup.h"
#include "FFmpegInputTestSupport.h"
#include "FFmpegTestFolder.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/transcode/FFmpegTranscodeRun.h"

#include <string>

namespace tovrel::test {
namespace {

using test::media::Fixture;

class SetupTest : public TMediaJobTest {
protected:
    // The run's tables for the job as it stands.
    TTranscodeRun& SetUpRun()
    {
        run_ = std::make_unique<TTranscodeRun>(*job, media->State());
        InitInputStreams(*run_);
        InitOutputStreams(*run_);
        return *run_;
    }
    // A run refers to its job: it goes before the job it was set up from.
    void NewJob()
    {
        run_.reset();
        TMediaJobTest::NewJob();
    }
    std::string SetUpFailure()
    {
        try {
            SetUpRun();
        } catch (const FFmpegException& e) {
            return e.what();
        }
        return "no failure";
    }
    void TearDown() override
    {
        run_.reset();
        TMediaJobTest::TearDown();
    }

    TTestFolder folder;

private:
    std::unique_ptr<TTranscodeRun> run_;
};

// Without maps a second sound stream, finding none left untaken, takes the
// one the first took.
TEST_F(SetupTest, ASecondOutputStreamTakesAnInputStreamAlreadyTaken)
{
    OpenInput(Fixture::Mpeg4Mp3Avi);
    job->ParseOption("acodec", "mp2");
    ASSERT_GE(job->OpenOutputFile(folder.Path("two.mkv"), false), 1) << job->LastErrMsg();
    job->ParseOption("acodec", "mp2");
    job->ParseOption("newaudio", "");
    const TTranscodeRun& run = SetUpRun();
    ASSERT_EQ(run.Tables.OutputStreams.size(), 3u);
    const TAVOutputStream& first = *run.Tables.OutputStreams[1];
    const TAVOutputStream& second = *run.Tables.OutputStreams[2];
    EXPECT_EQ(run.SourceOf(first).st->codecpar->codec_type, AVMEDIA_TYPE_AUDIO);
    EXPECT_EQ(second.source_index, first.source_index);
}

// A copied MP3 stream's block alignment of 1 becomes 0, an AC-3 stream's
// always does; another sound codec keeps its own.
TEST_F(SetupTest, ACopiedSoundStreamKeepsItsBlockAlignOnlyWhereItMeansSomething)
{
    const struct {
        AVCodecID codec;
        int blockAlign;
        int copied;
    } cases[] = {
        {AV_CODEC_ID_MP3, 1, 0},
        {AV_CODEC_ID_MP3, 1152, 1152},
        {AV_CODEC_ID_AC3, 1536, 0},
        {AV_CODEC_ID_MP2, 1, 1},
    };
    for (const auto& c : cases) {
        NewJob();
        OpenInput(Fixture::Mpeg4Mp3Avi);
        // The source stream as a demuxer could give it.
        AVCodecParameters* source = job->Finput_files[0]->streams[1]->codecpar;
        ASSERT_EQ(source->codec_type, AVMEDIA_TYPE_AUDIO);
        source->codec_id = c.codec;
        source->block_align = c.blockAlign;
        job->ParseOption("vn", "1");
        job->ParseOption("acodec", "copy");
        ASSERT_GE(job->OpenOutputFile(folder.Path("copy.mkv"), false), 1) << job->LastErrMsg();
        const TTranscodeRun& run = SetUpRun();
        ASSERT_EQ(run.Tables.OutputStreams.size(), 1u);
        EXPECT_EQ(run.Tables.OutputStreams[0]->st->codecpar->block_align, c.copied)
            << avcodec_get_name(c.codec) << " " << c.blockAlign;
    }
}

// A copied picture stream is never decoded: whatever needs its pictures
// refuses the copy.
TEST_F(SetupTest, AVideoCopyRefusesWhatNeedsItsPictures)
{
    const struct {
        void (*prepare)(TCustomFFmpeg&);
        const char* message;
    } cases[] = {
        {[](TCustomFFmpeg& j) { j.FOnCustomHook = [](auto*, auto*, auto, auto, bool&, bool&) {}; },
         "-vcodec copy and CustomHook are incompatible (frames are not decoded)"},
        {[](TCustomFFmpeg& j) { j.Fusing_vhook = true; },
         "-vcodec copy and -vhook are incompatible (frames are not decoded)"},
        {[](TCustomFFmpeg& j) { j.SetPostHooks({TPostHook::phBitmap}); },
         "-vcodec copy and PostHooks are incompatible (frames are not decoded)"},
    };
    for (const auto& c : cases) {
        NewJob();
        OpenInput(Fixture::Mpeg4Mp3Avi);
        job->ParseOption("vcodec", "copy");
        job->ParseOption("an", "1");
        ASSERT_GE(job->OpenOutputFile(folder.Path("copy.avi"), false), 1) << job->LastErrMsg();
        c.prepare(*job);
        EXPECT_EQ(SetUpFailure(), c.message);
    }
}

} // namespace
} // namespace tovrel::test
