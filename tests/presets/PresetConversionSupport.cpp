/*
 * Works out, from a preset's output options, the output file name and the facts read from the
 * source, what the converted file should contain, and compares a reopened output against that.
 * ExpectedOutput settles the container, muxer and codec first, then the size, rate, channels and
 * sample rate, and snaps each value to what the chosen encoder lists. OutputMismatches reports
 * each difference on its own line. PresetConversionBase runs a real conversion. SetUp routes
 * termination records into records_ and error log lines into errors_, and Convert and
 * ExpectConvertsToItsRow depend on those routes already being in place.
 */
#include "PresetConversionSupport.h"

#include "app/presets/BoxConversions.h"
#include "app/presets/PresetStep.h"
#include "app/presets/ValueListStep.h"
#include "media/loader/FFmpegLogger.h"
#include "media/transcode/FFmpegMediaTranscoder.h"
#include "platform/rtl/MainThread.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/parseutils.h>
}

namespace tovrel::test {

namespace {

using test::media::MediaFacts;
using test::media::StreamFacts;

// What the disc targets set (PAL, the norm the profiles name).
struct TTargetSettings {
    TOptionTargetType Type;
    const char* Muxer;
    const char* VideoEncoder;
    const char* AudioEncoder;
    // Frame size the target writes. It is used as the shown size when the options give no
    // FrameSize.
    int Width;
    int Height;
    // The rate requested before ExpectedSampleRate snaps it to the encoder's list.
    int SampleRate;
    int Channels; // 0: the source's, a mono source made stereo
};

// Found through TargetOf by Type. Each type appears once, so the order of entries does not matter.
constexpr TTargetSettings Targets[] = {
    {TOptionTargetType::ttVCD, "vcd", "mpeg1video", "mp2", 352, 288, 44100, 2},
    {TOptionTargetType::ttSVCD, "svcd", "mpeg2video", "mp2", 480, 576, 44100, 0},
    {TOptionTargetType::ttDVD, "dvd", "mpeg2video", "ac3", 720, 576, 48000, 0},
};

// A nullptr result means the options name no disc target, and every later step then falls back to
// the options or the source.
const TTargetSettings* TargetOf(const TOutputOptions& options)
{
    for (const TTargetSettings& target : Targets)
        if (target.Type == options.TargetType)
            return &target;
    return nullptr;
}

// Includes the dot and lowercases each byte, so "Clip.MP4" gives ".mp4". A name with no extension
// gives an empty string.
std::string LowerExtension(const std::string& name)
{
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension;
}

// Returns a substring of the demuxer name that the output reopens with, because OutputMismatches
// tests it with find. Several extensions share one demuxer.
std::string ContainerToken(const std::string& outputName)
{
    const std::string extension = LowerExtension(outputName);
    if (extension == ".mp4" || extension == ".mov" || extension == ".3gp")
        return "mov";
    if (extension == ".wmv" || extension == ".asf")
        return "asf";
    if (extension == ".mpg" || extension == ".vob")
        return "mpeg";
    if (extension == ".mkv")
        return "matroska";
    // substr(1) drops the dot, so ".avi" gives "avi". An empty token is found in every format
    // name, so it matches anything.
    return extension.empty() ? "" : extension.substr(1);
}

// The muxer a name asks for: several claim ".vob", which is a DVD video object.
const AVOutputFormat* MuxerOf(const std::string& outputName)
{
    // ".vob" is pinned to the "vob" muxer. Every other name is guessed from the filename alone.
    return LowerExtension(outputName) == ".vob" ? av_guess_format("vob", nullptr, nullptr)
                                                : av_guess_format(nullptr, outputName.c_str(), nullptr);
}

// The named encoder's codec, else the container's own choice for the kind.
AVCodecID CodecOf(const std::string& encoderName, const std::string& outputName, AVMediaType type)
{
    // A named encoder wins over the container's default. An unknown name gives AV_CODEC_ID_NONE,
    // which then differs from any real stream codec.
    if (!encoderName.empty()) {
        const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName.c_str());
        return encoder ? encoder->id : AV_CODEC_ID_NONE;
    }
    // With no muxer found, the codec is AV_CODEC_ID_NONE.
    const AVOutputFormat* format = MuxerOf(outputName);
    return format ? av_guess_codec(format, nullptr, outputName.c_str(), nullptr, type) : AV_CODEC_ID_NONE;
}

// Looks up by name when a name is given, so that this particular encoder's lists are used for
// snapping. Otherwise it takes the default encoder for the id. A null result makes the Expected*
// helpers skip snapping.
const AVCodec* EncoderOf(AVCodecID codec, const std::string& encoderName)
{
    if (!encoderName.empty())
        return avcodec_find_encoder_by_name(encoderName.c_str());
    return avcodec_find_encoder(codec);
}

// Precedence runs from FrameRate option to a disc target's 25/1 (PAL) to the source's realRate.
// The result is moved to the nearest entry in the encoder's frame-rate list, when it has one, then
// reduced so that numerator and denominator stay within 65535.
AVRational ExpectedRate(const TOutputOptions& options, const TTargetSettings* target, const StreamFacts& source,
                        const AVCodec* encoder)
{
    AVRational rate = source.realRate;
    if (!options.FrameRate.empty())
        av_parse_video_rate(&rate, options.FrameRate.c_str());
    else if (target)
        rate = AVRational{25, 1};
    if (encoder && encoder->supported_framerates)
        rate = encoder->supported_framerates[av_find_nearest_q_idx(rate, encoder->supported_framerates)];
    av_reduce(&rate.num, &rate.den, rate.num, rate.den, 65535);
    return rate;
}

// Precedence runs from the option to the target to the source. A target with Channels 0 keeps at
// least two, so a mono source becomes 2 and a 6-channel source stays 6.
int ExpectedChannels(const TOutputOptions& options, const TTargetSettings* target, int source, const AVCodec* encoder)
{
    int wanted = source;
    if (options.AudioChannels > 0)
        wanted = options.AudioChannels;
    else if (target)
        wanted = target->Channels > 0 ? target->Channels : std::max(source, 2);
    if (!encoder || !encoder->ch_layouts)
        return wanted;
    // Fewer channels than asked where the encoder has no layout of that many.
    int best = 0;
    // The layout list ends at an entry with zero channels.
    for (const AVChannelLayout* layout = encoder->ch_layouts; layout->nb_channels != 0; ++layout) {
        if (layout->nb_channels == wanted)
            return wanted;
        if (layout->nb_channels < wanted)
            best = std::max(best, layout->nb_channels);
    }
    // Example: wanted 6 and an encoder listing layouts of 1 and 2 channels gives 2. When no listed
    // layout has fewer channels than wanted, wanted is returned unchanged.
    return best > 0 ? best : wanted;
}

// Example: with a list of 48000, 44100 and 32000, wanted 44100 stays 44100 and wanted 22050
// becomes 32000. The list ends at 0.
int ExpectedSampleRate(int wanted, const AVCodec* encoder)
{
    if (!encoder || !encoder->supported_samplerates)
        return wanted;
    // The nearest listed rate; the first listed wins a tie.
    int best = encoder->supported_samplerates[0];
    for (const int* rate = encoder->supported_samplerates; *rate != 0; ++rate)
        if (std::abs(*rate - wanted) < std::abs(best - wanted))
            best = *rate;
    return best;
}

// Relative check: with tolerance 0.015 and expected 25/1, an actual rate of 25.3 passes (1.2%) but
// 25.5 fails (2%). A zero or negative actual rate always fails.
bool RateNear(AVRational actual, AVRational expected, double tolerance)
{
    return actual.num > 0 && actual.den > 0 && std::fabs(av_q2d(actual) / av_q2d(expected) - 1) <= tolerance;
}

} // namespace

// Keys come in the order of MainPresets().Formats().
std::vector<int> MainKeys()
{
    std::vector<int> keys;
    for (const TFormatItem& format : MainPresets().Formats())
        keys.push_back(format.Key);
    return keys;
}

TPresetExpectation ExpectedOutput(const TOutputOptions& options, const std::string& outputName,
                                  const MediaFacts& source)
{
    // Video and Audio stay empty when the source lacks that stream or the options disable it, and
    // OutputMismatches then requires the output to lack it too.
    TPresetExpectation expected;
    expected.ContainerToken = ContainerToken(outputName);
    const TTargetSettings* target = TargetOf(options);
    const AVOutputFormat* muxer = MuxerOf(outputName);
    // A target's muxer overrides the guess. With neither, the muxer is the empty string.
    expected.Muxer = target ? target->Muxer : muxer ? muxer->name : "";
    if (const StreamFacts* video = source.Of(AVMEDIA_TYPE_VIDEO); video && !options.DisableVideo) {
        // An empty encoder name lets CodecOf fall back to the container's default codec.
        const std::string encoderName = target ? target->VideoEncoder : options.VideoCodec;
        expected.Video = CodecOf(encoderName, outputName, AVMEDIA_TYPE_VIDEO);
        int width = video->width;
        int height = video->height;
        if (!options.FrameSize.empty()) {
            std::string size = options.FrameSize;
            // Profile sizes are written with '*', as in "176*144", and this becomes "176x144" for
            // av_parse_video_size.
            std::replace(size.begin(), size.end(), '*', 'x');
            av_parse_video_size(&width, &height, size.c_str());
        } else if (target) {
            width = target->Width;
            height = target->Height;
        }
        // An asked size is the size shown, a turned source fitted inside it;
        // otherwise a source that is shown turned is shown turned.
        const bool asked = !options.FrameSize.empty() || target;
        // Only an unrequested size follows the source's rotation. Example: a stored 1920x1080 with
        // rotation 90 is expected as 1080x1920, while 270 or -90 turn it the same way.
        const bool turned = !asked && video->rotation % 180 != 0;
        expected.ShownWidth = turned ? height : width;
        expected.ShownHeight = turned ? width : height;
        // Dereferencing Video here is fine because it was assigned just above.
        expected.Rate = ExpectedRate(options, target, *video, EncoderOf(*expected.Video, encoderName));
    }
    if (const StreamFacts* audio = source.Of(AVMEDIA_TYPE_AUDIO); audio && !options.DisableAudio) {
        const std::string encoderName = target ? target->AudioEncoder : options.AudioCodec;
        expected.Audio = CodecOf(encoderName, outputName, AVMEDIA_TYPE_AUDIO);
        const AVCodec* encoder = EncoderOf(*expected.Audio, encoderName);
        expected.Channels = ExpectedChannels(options, target, audio->channels, encoder);
        // Precedence runs from the option to the target's rate to the source's rate, before the
        // encoder's list is applied.
        const int wanted = options.AudioSampleRate > 0 ? options.AudioSampleRate
                           : target                    ? target->SampleRate
                                                       : audio->sampleRate;
        expected.SampleRate = ExpectedSampleRate(wanted, encoder);
    }
    return expected;
}

// Returns early when the output does not open, or when the streams present differ from what is
// expected, because the per-stream checks need a stream on both sides.
std::string OutputMismatches(const MediaFacts& output, const TPresetExpectation& expected)
{
    std::ostringstream out;
    if (!output.opened)
        return "the output does not open\n";
    if (output.format.find(expected.ContainerToken) == std::string::npos)
        out << "container " << output.format << ", expected " << expected.ContainerToken << '\n';
    const StreamFacts* video = output.Of(AVMEDIA_TYPE_VIDEO);
    const StreamFacts* audio = output.Of(AVMEDIA_TYPE_AUDIO);
    // bool(pointer) against has_value() catches both a missing stream and an unexpected one.
    if (bool(video) != expected.Video.has_value() || bool(audio) != expected.Audio.has_value())
        return out.str() + "streams: video " + (video ? "yes" : "no") + ", audio " + (audio ? "yes" : "no") + "\n";
    if (video) {
        if (video->codec != *expected.Video)
            out << "video codec " << avcodec_get_name(video->codec) << ", expected "
                << avcodec_get_name(*expected.Video) << '\n';
        if (video->ShownWidth() != expected.ShownWidth || video->ShownHeight() != expected.ShownHeight)
            out << "shown size " << video->ShownWidth() << 'x' << video->ShownHeight() << ", expected "
                << expected.ShownWidth << 'x' << expected.ShownHeight << '\n';
        // Containers that keep no rate of their own give it as seen in the stamps.
        if (!RateNear(video->realRate, expected.Rate, 0.015) && !RateNear(video->averageRate, expected.Rate, 0.03))
            out << "frame rate " << video->realRate.num << '/' << video->realRate.den << " (average "
                << video->averageRate.num << '/' << video->averageRate.den << "), expected " << expected.Rate.num << '/'
                << expected.Rate.den << '\n';
    }
    if (audio) {
        if (audio->codec != *expected.Audio)
            out << "audio codec " << avcodec_get_name(audio->codec) << ", expected "
                << avcodec_get_name(*expected.Audio) << '\n';
        if (audio->channels != expected.Channels)
            out << "channels " << audio->channels << ", expected " << expected.Channels << '\n';
        if (audio->sampleRate != expected.SampleRate)
            out << "sample rate " << audio->sampleRate << ", expected " << expected.SampleRate << '\n';
    }
    return out.str();
}

void PresetConversionBase::SetUp()
{
    // Marks this thread as the main thread, which tasks_ delivers termination events to and
    // Convert's WaitPumping pumps. records_ has no lock because of this.
    TMainThread::SetCurrent();
    TRealLibrariesTest::SetUp();
    InstallMediaTranscoder();
    tasks_.SetTriggerEventInMainThread(true);
    tasks_.SetOnTerminate([this](TCustomFFmpegTasks*, const TTerminateInfo& info) { records_.push_back(info); });
    // The library's reasons and the engine's messages are logged at error level.
    TFFLogger* logger = GetFFLogger();
    // Log events are not moved to the main thread, so errors_ is filled under logLock_.
    logger->SetTriggerEventInMainThread(false);
    logger->SetOnLog([this](const void*, std::uint32_t, TLogLevel level, const std::string& line) {
        // Levels numerically above llError are dropped, so only error-level lines and those below
        // it are kept.
        if (level > llError)
            return;
        std::lock_guard lock(logLock_);
        errors_.push_back(line);
    });
}

void PresetConversionBase::TearDown()
{
    // The callback is detached before the base teardown so that no later log line reaches this
    // fixture. Delivery on the main thread is restored for the tests that follow.
    GetFFLogger()->SetOnLog(nullptr);
    GetFFLogger()->SetTriggerEventInMainThread(true);
    TRealLibrariesTest::TearDown();
}

// The exception message takes precedence. Otherwise it returns every error line logged so far, one
// per line, or an empty string when there are none.
std::string PresetConversionBase::Reason(const TTerminateInfo& record)
{
    if (record.Exception)
        return record.ExceptionMsg;
    std::lock_guard lock(logLock_);
    std::string text;
    for (const std::string& line : errors_)
        text += line + "\n";
    return text;
}

// Counts lines containing the text as a substring, under the same lock the log callback uses.
std::size_t PresetConversionBase::ErrorLinesContaining(const std::string& text)
{
    std::lock_guard lock(logLock_);
    return static_cast<std::size_t>(std::count_if(errors_.begin(), errors_.end(), [&text](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

PresetConversionBase::TConverted PresetConversionBase::Convert(int key, const std::string& input,
                                                               std::int64_t timeLength)
{
    const TFormatItem& format = *MainPresets().Format(key);
    // The parent of a path inside folder_ gives the folder itself, which becomes the output
    // directory.
    const std::string folder = std::filesystem::path(folder_.Path("x")).parent_path().string();
    // What the main window turns a key with its default boxes into for a new file.
    TPendingOutputSettings pending;
    // Checks that the preset step resolves this format's category and index back to the same key.
    EXPECT_EQ(RunPresetStep(format.CategoryPosition, format.FormatIndex, {input, folder, false, {}}, pending),
              format.Key);
    const TParameterBoxesFill fill = FillParameterBoxes(MainPresets(), key);
    TBoxTexts texts;
    for (TParameterBox box : kParameterBoxes) {
        const TBoxFill& b = fill.Boxes[BoxIndex(box)];
        // at() throws when a box's Selected index falls outside its items.
        texts[BoxIndex(box)] = b.Items.at(static_cast<std::size_t>(b.Selected));
    }
    ApplyBoxTexts(texts, pending);

    TConverted converted;
    // Options start from their defaults, then receive the pending settings produced by the step
    // and the box texts.
    InitOutputOptions(converted.Options);
    ApplyPendingSettings(pending, converted.Options);
    converted.Options.TimeLength = timeLength;
    converted.Output = pending.Video_OutPutFileName;
    const int task = tasks_.AddTask(input, static_cast<TInputOptions*>(nullptr));
    EXPECT_GE(task, 0) << tasks_.LastErrMsg();
    // When AddTask fails, the result is returned with Added false.
    if (task < 0)
        return converted;
    // SetOutputFile receives a copy, so whatever it does through the pointer leaves
    // converted.Options as built here.
    TOutputOptions options = converted.Options;
    if (!tasks_.SetOutputFile(task, converted.Output, &options)) {
        converted.Record.ExceptionMsg = tasks_.LastErrMsg();
        return converted;
    }
    converted.Added = true;
    // Reads the muxer that the task actually chose for its first output file.
    converted.Muxer = tasks_.Task(task)->Foutput_files[0]->oformat->name;
    // Cleared just before Start so that only records from this run are considered.
    records_.clear();
    tasks_.Start(1);
    // A record with a negative TaskIndex marks the end of the batch. If the wait fails, the
    // records gathered so far are used anyway.
    EXPECT_TRUE(TMainThread::WaitPumping([&] {
        return std::any_of(records_.begin(), records_.end(), [](const TTerminateInfo& r) { return r.TaskIndex < 0; });
    }));
    // When several records carry this task's index, the last one wins.
    for (const TTerminateInfo& record : records_)
        if (record.TaskIndex == task)
            converted.Record = record;
    return converted;
}

void PresetConversionBase::ExpectConvertsToItsRow(int key, const std::string& input, std::int64_t timeLength)
{
    const TConverted converted = Convert(key, input, timeLength);
    // ASSERTs stop here because the checks below would be meaningless without a finished task.
    ASSERT_TRUE(converted.Added) << converted.Record.ExceptionMsg;
    ASSERT_TRUE(converted.Record.Finished) << Reason(converted.Record);
    EXPECT_FALSE(converted.Record.Exception) << Reason(converted.Record);
    EXPECT_EQ(ErrorLinesContaining("buffer underflow"), 0u) << Reason(converted.Record);
    // The expectation comes from the options as applied and from facts reread from the source.
    const TPresetExpectation expected =
        ExpectedOutput(converted.Options, converted.Output, test::media::ReadMediaFacts(input));
    EXPECT_EQ(converted.Muxer, expected.Muxer);
    EXPECT_EQ(OutputMismatches(test::media::ReadMediaFacts(converted.Output), expected), "");
}

} // namespace tovrel::test
