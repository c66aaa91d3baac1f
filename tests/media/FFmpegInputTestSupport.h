/*
 * Gives input tests a fresh job with the real media transcoder and a record of every logger line
 * written during the test. SetUp makes this thread the main thread, loads the libraries, sends
 * logger output straight into a mutex-guarded list at llInfo, and builds the first job. TearDown
 * undoes that in reverse order, destroying the job before the log handler is removed. The query
 * helpers then count or find captured lines by level and text.
 */
#pragma once
// A job with the real media transcoder over Debian's libraries, and the lines
// the logger wrote while the test ran.
#include "FFmpegLoaderTestSupport.h"
#include "media/engine/FFmpegEngine.h"
#include "media/loader/FFmpegLogger.h"
#include "media/transcode/FFmpegMediaTranscoder.h"
#include "platform/rtl/MainThread.h"
#include "support/TestMedia.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tovrel::test {

class TMediaJobTest : public TRealLibrariesTest {
protected:
    void SetUp() override
    {
        TMainThread::SetCurrent();
        TRealLibrariesTest::SetUp();
        TFFLogger* logger = GetFFLogger();
        previousLevel_ = logger->LogLevel();
        // Lines do not go through the main thread, so the handler can run on whatever thread logs;
        // logLock_ guards lines_ for that reason.
        logger->SetTriggerEventInMainThread(false);
        logger->SetLogLevel(llInfo);
        logger->SetOnLog([this](const void*, std::uint32_t, TLogLevel level, const std::string& line) {
            std::lock_guard lock(logLock_);
            lines_.push_back({level, line});
        });
        NewJob();
    }
    void TearDown() override
    {
        // The job goes first so that anything it logs while being destroyed still reaches a live
        // handler and a valid `this`.
        job.reset();
        GetFFLogger()->SetOnLog(nullptr);
        GetFFLogger()->SetLogLevel(previousLevel_);
        GetFFLogger()->SetTriggerEventInMainThread(true);
        TRealLibrariesTest::TearDown();
    }

    // Any previous job is destroyed before the new one is built; `media` keeps a pointer to the
    // transcoder that the job now owns, so it is valid only while that job lives.
    void NewJob(int maxFiles = 4)
    {
        job.reset();
        auto transcoder = std::make_unique<TMediaTranscoder>();
        media = transcoder.get();
        job = std::make_unique<TCustomFFmpeg>(maxFiles, std::move(transcoder));
        job->Reinitialize();
    }

    static std::string PathOf(test::media::Fixture fixture) { return test::media::FixturePath(fixture).string(); }

    void OpenInput(test::media::Fixture fixture)
    {
        ASSERT_TRUE(job->OpenInputFile(PathOf(fixture))) << job->LastErrMsg();
    }

    // The match is exact on both level and text; LineIndex and LinesContaining accept a substring
    // instead.
    bool Logged(TLogLevel level, const std::string& line)
    {
        std::lock_guard lock(logLock_);
        for (const auto& [lineLevel, text] : lines_)
            if (lineLevel == level && text == line)
                return true;
        return false;
    }
    // Where the first line at `level` that contains `text` was logged; -1 when none was.
    int LineIndex(TLogLevel level, const std::string& text)
    {
        std::lock_guard lock(logLock_);
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].first == level && lines_[i].second.find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    std::size_t LinesAt(TLogLevel level)
    {
        std::lock_guard lock(logLock_);
        std::size_t count = 0;
        // The bool from the comparison adds 1 for each line at that level.
        for (const auto& entry : lines_)
            count += entry.first == level;
        return count;
    }
    // Lines at `level` that contain `text`.
    std::size_t LinesContaining(TLogLevel level, const std::string& text)
    {
        std::lock_guard lock(logLock_);
        std::size_t count = 0;
        for (const auto& [lineLevel, line] : lines_)
            count += lineLevel == level && line.find(text) != std::string::npos;
        return count;
    }
    void ClearLog()
    {
        std::lock_guard lock(logLock_);
        lines_.clear();
    }

    std::unique_ptr<TCustomFFmpeg> job;
    TMediaTranscoder* media = nullptr;

private:
    // The level that was current before the test, restored in TearDown.
    TLogLevel previousLevel_ = llInfo;
    std::mutex logLock_;
    std::vector<std::pair<TLogLevel, std::string>> lines_;
};

} // namespace tovrel::test
