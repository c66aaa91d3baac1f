#pragma once
// Real conversions through the task component with the media transcoder:
// tasks added with their output options, the batch run to its end, and the
// terminate records it gave.
#include "FFmpegInputTestSupport.h"
#include "FFmpegTestFolder.h"
#include "media/engine/FFmpegOptions.h"
#include "media/engine/FFmpegTasks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrel::test {

class TranscodeTest : public TMediaJobTest {
protected:
    void SetUp() override
    {
        TMediaJobTest::SetUp();
        InstallMediaTranscoder();
        tasks_.SetTriggerEventInMainThread(true);
        tasks_.SetOnTerminate([this](TCustomFFmpegTasks*, const TTerminateInfo& info) { records_.push_back(info); });
    }
    // A task releases its media only while the libraries are loaded, so the
    // tasks a test leaves go before the libraries do.
    void TearDown() override
    {
        tasks_.ClearTasks();
        TMediaJobTest::TearDown();
    }

    int Add(const std::string& input, const std::string& output, const TOutputOptions& options)
    {
        const int task = tasks_.AddTask(input, static_cast<TInputOptions*>(nullptr));
        EXPECT_GE(task, 0) << tasks_.LastErrMsg();
        TOutputOptions copy = options;
        EXPECT_TRUE(tasks_.SetOutputFile(task, output, &copy)) << tasks_.LastErrMsg();
        return task;
    }

    static TOutputOptions Options(const std::string& videoCodec = "", const std::string& audioCodec = "",
                                  const std::string& ext = "")
    {
        TOutputOptions options;
        InitOutputOptions(options);
        options.VideoCodec = videoCodec;
        options.AudioCodec = audioCodec;
        options.ExtOptions = ext;
        // The program's libx264 profiles all name this preset.
        if (videoCodec == "libx264")
            options.VideoPreset = "libx264-default";
        return options;
    }

    // Runs the batch in `threads` workers and waits for its final record.
    void RunBatch(int threads)
    {
        tasks_.Start(threads);
        ASSERT_TRUE(TMainThread::WaitPumping([&] { return Record(-1) != nullptr; }));
    }

    const TTerminateInfo* Record(int task) const
    {
        for (const TTerminateInfo& record : records_)
            if (record.TaskIndex == task)
                return &record;
        return nullptr;
    }

    void ExpectFinished(int task)
    {
        const TTerminateInfo* record = Record(task);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->Finished) << record->ExceptionMsg;
        EXPECT_FALSE(record->Exception) << record->ExceptionMsg;
    }

    static constexpr test::media::Fixture kJoinedInputs[] = {test::media::Fixture::Mpeg4Mp3Avi,
                                                             test::media::Fixture::ChineseName};

    // Joins the two inputs into `output` and runs the task to its end.
    void RunJoin(const std::string& output, TOutputOptions options)
    {
        RunJoin(output, std::move(options), PathOf(kJoinedInputs[0]), PathOf(kJoinedInputs[1]));
    }
    void RunJoin(const std::string& output, TOutputOptions options, const std::string& first, const std::string& second)
    {
        RunJoin(output, std::move(options), std::vector<std::string>{first, second});
    }
    void RunJoin(const std::string& output, TOutputOptions options, const std::vector<std::string>& inputs)
    {
        ASSERT_FALSE(inputs.empty());
        const int task = tasks_.AddTask(inputs.front(), static_cast<TInputOptions*>(nullptr));
        ASSERT_GE(task, 0) << tasks_.LastErrMsg();
        for (std::size_t i = 1; i < inputs.size(); ++i)
            ASSERT_TRUE(tasks_.AddInputFile(task, inputs[i], static_cast<TInputOptions*>(nullptr)))
                << tasks_.LastErrMsg();
        options.Join = true;
        ASSERT_TRUE(tasks_.SetOutputFile(task, output, &options)) << tasks_.LastErrMsg();
        RunBatch(1);
        ExpectFinished(task);
    }

    TTestFolder folder_;
    std::vector<TTerminateInfo> records_;
    TFFmpegTasks tasks_;
};

} // namespace tovrel::test
