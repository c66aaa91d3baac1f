#pragma once
// A main preset key converting one source through the task component and the
// media transcoder, as the main window sets it up for a new file (the key's
// profile and its default box texts), and what its row says the output holds:
// container, codecs, picture size as shown, frame rate, channels and sample rate.
#include "app/presets/OutputOptionsTransfer.h"
#include "media/FFmpegLoaderTestSupport.h"
#include "media/FFmpegTestFolder.h"
#include "media/engine/FFmpegOptions.h"
#include "media/engine/FFmpegTasks.h"
#include "support/MediaFacts.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tovrel::test {

// Every key of the main window's category and format boxes.
std::vector<int> MainKeys();

// What a key's row makes of a source; empty streams are not expected.
struct TPresetExpectation {
    std::string Muxer;          // the muxer the output is written with
    std::string ContainerToken; // part of the demuxer's name the output reopens with
    std::optional<AVCodecID> Video;
    std::optional<AVCodecID> Audio;
    int ShownWidth = 0;
    int ShownHeight = 0;
    AVRational Rate{0, 1};
    int Channels = 0;
    int SampleRate = 0;
};

TPresetExpectation ExpectedOutput(const TOutputOptions& options, const std::string& outputName,
                                  const test::media::MediaFacts& source);

// The differences between the output and the expectation, one line each; empty when it matches.
std::string OutputMismatches(const test::media::MediaFacts& output, const TPresetExpectation& expected);

class PresetConversionBase : public TRealLibrariesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    struct TConverted {
        bool Added = false;
        TTerminateInfo Record;
        std::string Output;
        TOutputOptions Options;
        std::string Muxer;
    };
    // Adds the source with the key's settings (cut to `timeLength` microseconds
    // when given) and runs the batch to its end.
    TConverted Convert(int key, const std::string& input, std::int64_t timeLength = kUnsetTime);
    // Converts and expects the task to finish with an output matching the row;
    // no error line may mention a buffer underflow on the way.
    void ExpectConvertsToItsRow(int key, const std::string& input, std::int64_t timeLength = kUnsetTime);

    // The exception's text, else the error lines logged.
    std::string Reason(const TTerminateInfo& record);
    std::size_t ErrorLinesContaining(const std::string& text);

    std::mutex logLock_;
    std::vector<std::string> errors_;
    TTestFolder folder_;
    std::vector<TTerminateInfo> records_;
    TFFmpegTasks tasks_;
};

} // namespace tovrel::test
