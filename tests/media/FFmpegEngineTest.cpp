/*
 * Drives a TCustomFFmpeg job through the fake transcoder to check when and where a conversion
 * ends, how options are reset, how failures are recorded, which output files survive, how leftover
 * codecs are closed and how the pause gate behaves. Each EngineTest job gets its own TFakeScript
 * with one scripted run, and the fixture counts the job's terminate callbacks and records the
 * thread of the last one. Comparing that thread with the test's own thread tells whether the job
 * ended in the caller or on a worker. StartWorker opens one input and one output, starts the
 * worker and returns only once the fake's run 0 has signalled that it began.
 */
#include "media/engine/FFmpegEngine.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLogger.h"
#include "media/output/FFmpegTranscodeRecords.h"

#include "FFmpegEngineFake.h"
#include "FFmpegLoaderTestSupport.h"
#include "FFmpegTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace tovrel::test {
namespace {

using test::TFakeRun;
using test::TFakeScript;
using test::TFakeTranscoder;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { TMainThread::SetCurrent(); }

    // Each call replaces script_, so script_ always belongs to the newest job; its fake takes id 0
    // and therefore plays `run`.
    std::unique_ptr<TCustomFFmpeg> MakeJob(TFakeRun run, int maxFiles = 20)
    {
        script_ = std::make_shared<TFakeScript>(std::vector<TFakeRun>{run});
        auto job = std::make_unique<TCustomFFmpeg>(maxFiles, std::make_unique<TFakeTranscoder>(script_));
        // terminates_ is atomic because several tests expect this callback on a worker thread
        // while the test thread reads the count.
        job->FOnTerminate = [this](TCustomFFmpeg*) {
            ++terminates_;
            terminateThread_ = std::this_thread::get_id();
        };
        return job;
    }

    std::filesystem::path TempFile(const std::string& name) { return folder_.Path(name); }

    // Gives the job an input and an output and starts its worker; returns once the run has begun.
    void StartWorker(TCustomFFmpeg& job)
    {
        job.OpenInputFile("in.avi");
        job.OpenOutputFile("out.mp4", false);
        job.StartConvert(true, TThreadPriority::tpNormal)->Start();
        // Pumping while waiting keeps the main thread serving any calls the worker posts to it
        // before the started event arrives.
        TMainThread::WaitPumping(script_->Started(0));
    }

    TTestFolder folder_;
    std::shared_ptr<TFakeScript> script_;
    std::atomic<int> terminates_{0};
    std::thread::id terminateThread_;
};

// The constructor throws for 0, 513 and -1; the bounds 1 and 512 are accepted and are what
// MaxFiles reports.
TEST_F(EngineTest, TableSizeMustLieInOneTo512)
{
    for (int bad : {0, 513, -1})
        EXPECT_ANY_THROW(MakeJob(TFakeRun::Finish, bad)) << bad;
    for (int good : {1, 512})
        EXPECT_EQ(MakeJob(TFakeRun::Finish, good)->MaxFiles(), good);
}

// A few fields are first moved off their defaults so the check proves ResetOptions writes them
// back, not just that the constructor set them.
TEST_F(EngineTest, ResetOptionsGivesTheTranscoderDefaults)
{
    auto job = MakeJob(TFakeRun::Finish);
    job->Faudio_qscale = 1;
    job->Fmux_preload = 3;
    job->Frecording_time = 5;
    job->Fsws_flags = 0;
    job->ResetOptions();
    EXPECT_EQ(job->Faudio_qscale, -99999.0f);
    EXPECT_EQ(job->Fmux_preload, 0.5f);
    EXPECT_EQ(job->Fmux_max_delay, 0.7f);
    EXPECT_EQ(job->Frecording_time, INT64_MAX);
    EXPECT_EQ(job->Fsws_flags, 4u);
    EXPECT_EQ(job->Fdts_delta_threshold, 10.0f);
    EXPECT_EQ(job->Faudio_sample_rate, 44100);
    EXPECT_EQ(job->Fintra_dc_precision, 8);
    EXPECT_EQ(job->Fmax_frames[mtSubtitle], INT32_MAX);
    EXPECT_EQ(job->Fframe_pix_fmt, AV_PIX_FMT_NONE);
    EXPECT_EQ(job->FTotalOutputDuration, -1);
    EXPECT_EQ(job->ReportInterval, 500000);
    EXPECT_EQ(job->PreviewInterval, 100000);
}

// Missing either file ends the start in the calling thread with one terminate call, a fatal
// message logged at llQuiet with the job as sender, and no finish; with both missing, the output
// message is the one reported.
TEST_F(EngineTest, AStartWithoutOutputOrInputEndsAtOnceInTheCaller)
{
    struct Case {
        bool input, output;
        const char* message;
    } cases[] = {{true, false, "At least one output file must be specified"},
                 {false, true, "At least one input file must be specified"},
                 {false, false, "At least one output file must be specified"}};
    std::vector<std::pair<const void*, std::string>> logged;
    // The logger is shared by every test and this handler captures the local `logged` by
    // reference, so it is removed again at the end of the test.
    GetFFLogger()->SetOnLog([&](const void* sender, std::uint32_t, TLogLevel level, const std::string& message) {
        if (level == llQuiet)
            logged.emplace_back(sender, message);
    });
    for (const Case& c : cases) {
        auto job = MakeJob(TFakeRun::Finish);
        terminates_ = 0;
        logged.clear();
        if (c.input)
            job->OpenInputFile("in.avi");
        if (c.output)
            job->OpenOutputFile("out.mp4", false);
        EXPECT_EQ(job->StartConvert(true, TThreadPriority::tpNormal), nullptr);
        EXPECT_EQ(terminates_, 1);
        EXPECT_EQ(terminateThread_, std::this_thread::get_id());
        EXPECT_TRUE(job->FatalException());
        EXPECT_EQ(job->FatalMessage(), c.message);
        EXPECT_EQ(logged, (std::vector<std::pair<const void*, std::string>>{{job.get(), c.message}}));
        EXPECT_FALSE(job->Finished());
        // A job converts at most once.
        EXPECT_EQ(job->StartConvert(true, TThreadPriority::tpNormal), nullptr);
        job->StopOrTerminate(true);
        EXPECT_EQ(terminates_, 1);
    }
    GetFFLogger()->SetOnLog(nullptr);
}

// The worker takes the priority given to StartConvert, and the terminate step runs on the worker's
// thread rather than the caller's.
TEST_F(EngineTest, AWorkerRunsOnceAndReportsItsEnd)
{
    auto job = MakeJob(TFakeRun::Finish);
    job->OpenInputFile("in.avi");
    job->OpenOutputFile("out.mp4", false);
    TThread* worker = job->StartConvert(true, TThreadPriority::tpLower);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Priority(), TThreadPriority::tpLower);
    worker->Start();
    job->Stop(true); // returns only after the terminate step
    EXPECT_EQ(terminates_, 1);
    EXPECT_NE(terminateThread_, std::this_thread::get_id());
    EXPECT_EQ(job->StartConvert(true, TThreadPriority::tpNormal), nullptr);
}

// The thread object is returned but never started; WorkerNotStarted then ends the job with the
// given text as its fatal message, exactly once.
TEST_F(EngineTest, AWorkerThatCannotStartEndsTheJobLikeAFailedStart)
{
    auto job = MakeJob(TFakeRun::Finish);
    job->OpenInputFile("in.avi");
    job->OpenOutputFile("out.mp4", false);
    ASSERT_NE(job->StartConvert(true, TThreadPriority::tpNormal), nullptr);
    job->WorkerNotStarted("Resource temporarily unavailable");
    EXPECT_EQ(terminates_, 1);
    EXPECT_TRUE(job->FatalException());
    EXPECT_EQ(job->FatalMessage(), "Resource temporarily unavailable");
    job->Stop(true);
    // HasStarted(0) staying false proves the fake's Transcode never ran, so neither Stop nor
    // destruction waited on it.
    job.reset(); // neither waits for a worker that never ran
    EXPECT_FALSE(script_->HasStarted(0));
}

// The fake posts an empty call to the main thread after every packet, and the progress handler
// posts another, so Stop(true) can only return if it serves those calls while it waits.
TEST_F(EngineTest, StopWaitsPumpingForAWorkerThatWaitsForTheMainThread)
{
    auto job = MakeJob(TFakeRun::Endless);
    int progress = 0;
    job->FOnProgress = [&](TCustomFFmpeg*, int, int, int, float, float, std::int64_t, std::int64_t, std::int64_t) {
        TMainThread::Call([&] { ++progress; });
    };
    StartWorker(*job);
    job->Stop(true);
    EXPECT_EQ(terminates_, 1);
    // Packets returns as soon as the job is broken, so MarkFinished is never reached and a stop is
    // neither a finish nor a failure.
    EXPECT_FALSE(job->Finished());
    EXPECT_FALSE(job->FatalException());
}

// Stop without waiting only asks: the worker ends the job later, in its own
// thread.
TEST_F(EngineTest, StopWithoutWaitingReturnsAtOnce)
{
    // The Hold run blocks on its release event, which lets the test observe the gap between the
    // stop request and the end.
    auto job = MakeJob(TFakeRun::Hold);
    StartWorker(*job);
    job->Stop(false);
    EXPECT_EQ(terminates_, 0) << "the worker is still held";
    script_->Release(0);
    // After the release, Transcode returns on the worker, sees the job broken and skips
    // MarkFinished; the terminate then arrives on that thread.
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return terminates_.load() == 1; }));
    EXPECT_NE(terminateThread_, std::this_thread::get_id());
    EXPECT_FALSE(job->Finished());
}

// StopOrTerminate(true) on a job that never started still returns only after the terminate ran,
// which happens on a thread other than the caller's; later stops and starts add no second
// terminate.
TEST_F(EngineTest, ANeverStartedJobEndsOnceInAThreadOfItsOwn)
{
    auto job = MakeJob(TFakeRun::Finish);
    job->StopOrTerminate(true);
    EXPECT_EQ(terminates_, 1);
    EXPECT_NE(terminateThread_, std::this_thread::get_id());
    job->StopOrTerminate(true);
    EXPECT_EQ(terminates_, 1);
    job->OpenInputFile("in.avi");
    job->OpenOutputFile("out.mp4", false);
    EXPECT_EQ(job->StartConvert(true, TThreadPriority::tpNormal), nullptr);
    EXPECT_EQ(terminates_, 1);
}

// The fake creates the output file on disk only for a path beginning with '/', so the ASSERT
// confirms the temp path qualifies before the failure is checked.
TEST_F(EngineTest, AFailureIsRecordedAndTheFilesAreStillReleased)
{
    auto job = MakeJob(TFakeRun::Fail);
    const auto output = TempFile("failed.mp4");
    job->OpenInputFile("in.avi");
    job->OpenOutputFile(output.string(), false);
    ASSERT_TRUE(std::filesystem::exists(output));
    // With false, StartConvert returns nullptr and the whole run, including the failure and the
    // terminate, has happened by the time it returns.
    EXPECT_EQ(job->StartConvert(false, TThreadPriority::tpNormal), nullptr);
    EXPECT_EQ(terminates_, 1);
    EXPECT_TRUE(job->FatalException());
    EXPECT_EQ(job->FatalMessage(), "Error while opening codec for output stream #0.0");
    EXPECT_FALSE(job->Finished());
    EXPECT_FALSE(std::filesystem::exists(output)) << "an output that received no byte is deleted";
    EXPECT_EQ(job->nb_output_files(), 0);
}

// A run that opened three encoders and a decoder, closed one encoder itself
// and then failed, leaving the others open.
class TCodecLeavingTranscoder : public TFakeTranscoder {
public:
    using TFakeTranscoder::TFakeTranscoder;
    // Registers three encoders and one decoder, removes encoder 1 as if the run had closed it,
    // then fails with the other three still listed.
    void Transcode(TCustomFFmpeg& job) override
    {
        for (int i = 0; i < 3; ++i) {
            encoders_[i].index = i;
            job.AddCodecItem(&encoders_[i]);
        }
        job.AddCodecItem(&decoder_);
        job.RemoveCodecItem(&encoders_[1]);
        throw FFmpegException("Error while decoding stream #0.0 (video)");
    }
    // Each close hook records its stream and removes it from the job's list, so the order in
    // Closed is the order the job walked its leftovers.
    void CloseEncoder(TCustomFFmpeg& job, TAVOutputStream& st) override
    {
        Closed.push_back("encoder " + std::to_string(st.index));
        job.RemoveCodecItem(&st);
    }
    void CloseDecoder(TCustomFFmpeg& job, TAVInputStream& st) override
    {
        Closed.push_back("decoder " + std::to_string(st.index));
        job.RemoveCodecItem(&st);
    }
    std::vector<std::string> Closed;

private:
    // The streams are members of the transcoder, which the job owns, so the pointers handed to
    // AddCodecItem stay valid while the job closes them.
    TAVOutputStream encoders_[3];
    TAVInputStream decoder_;
};

// The records free what they hold through the libraries.
class EngineCodecListTest : public TRealLibrariesTest {};

TEST_F(EngineCodecListTest, TheCodecsAFailedRunLeftOpenAreClosedOnceNewestFirst)
{
    // EngineCodecListTest does not derive from EngineTest, so it sets the main thread itself.
    TMainThread::SetCurrent();
    auto script = std::make_shared<TFakeScript>();
    auto owned = std::make_unique<TCodecLeavingTranscoder>(script);
    // The reference is taken before ownership moves into the job, so Closed can still be read
    // afterwards.
    TCodecLeavingTranscoder& transcoder = *owned;
    TCustomFFmpeg job(20, std::move(owned));
    job.OpenInputFile("in.avi");
    job.OpenOutputFile("out.mp4", false);
    job.StartConvert(false, TThreadPriority::tpNormal);
    EXPECT_EQ(job.FatalMessage(), "Error while decoding stream #0.0 (video)");
    // Encoder 2 is closed before encoder 0, newest first, encoder 1 is not closed again, and the
    // decoder follows; both lists are empty afterwards.
    EXPECT_EQ(transcoder.Closed, (std::vector<std::string>{"encoder 2", "encoder 0", "decoder 0"}));
    EXPECT_EQ(job.EncoderList().First(), nullptr);
    EXPECT_EQ(job.DecoderList().First(), nullptr);
}

// The Write run puts four bytes into every output it opened, so the file is not empty and outlives
// the run; the run also reaches MarkFinished.
TEST_F(EngineTest, AnOutputWithDataStays)
{
    auto job = MakeJob(TFakeRun::Write);
    const auto output = TempFile("written.mp4");
    job->OpenInputFile("in.avi");
    job->OpenOutputFile(output.string(), false);
    job->StartConvert(false, TThreadPriority::tpNormal);
    EXPECT_TRUE(job->Finished());
    EXPECT_TRUE(std::filesystem::exists(output));
}

// The job is stopped before any conversion ran; its empty output stays on disk while the job
// exists and is removed when the job is destroyed at the end of the block.
TEST_F(EngineTest, AnEmptyOutputOfAJobThatNeverRanGoesWithTheJob)
{
    const auto output = TempFile("never.mp4");
    {
        auto job = MakeJob(TFakeRun::Finish);
        job->OpenInputFile("in.avi");
        job->OpenOutputFile(output.string(), false);
        job->StopOrTerminate(true);
        EXPECT_TRUE(std::filesystem::exists(output)) << "kept until the job is destroyed";
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

// The Endless run passes the pause gate before every packet, so a pause is seen as the worker
// waiting there, a resume as it moving on, and Stop(true) must get a worker that is held at the
// gate to end.
TEST_F(EngineTest, PauseHoldsTheWorkerAtTheGateAndStopEndsIt)
{
    auto job = MakeJob(TFakeRun::Endless);
    StartWorker(*job);
    // Failure bounds only: a gate that holds nothing fails here instead of hanging.
    constexpr int kWithinMs = 30000;
    job->Pause();
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return job->WaitingAtGate(); }, kWithinMs)) << "the pause held nothing";
    job->Resume();
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return !job->WaitingAtGate(); }, kWithinMs)) << "resume held on";
    job->Pause();
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return job->WaitingAtGate(); }, kWithinMs)) << "the pause held nothing";
    job->Stop(true);
    EXPECT_EQ(terminates_, 1);
    EXPECT_FALSE(job->Finished());
}

// A pause requested before any worker exists does not hold the later inline run, which still
// reaches its finish.
TEST_F(EngineTest, PauseWithoutAWorkerDoesNothing)
{
    auto job = MakeJob(TFakeRun::Finish);
    job->OpenInputFile("in.avi");
    job->OpenOutputFile("out.mp4", false);
    job->Pause();
    job->StartConvert(false, TThreadPriority::tpNormal);
    EXPECT_TRUE(job->Finished());
}

} // namespace
} // namespace tovrel::test
