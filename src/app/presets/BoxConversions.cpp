/*
 * Turns the texts shown in the main window's parameter boxes into pending output settings. Fixed
 * texts meaning keep or none become empty text or AutoBitrate. Bitrates are read from the number
 * before "kbps" and scaled to bits per second, and bad input throws EConvertError. ApplyBoxTexts
 * sets all six settings at once. ApplyBoxText sets one and returns what it stored, as text.
 */
#include "app/presets/BoxConversions.h"

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"

namespace tovrel {

namespace {

constexpr std::string_view kKeepFrameSize = "保持原分辨率";
constexpr std::string_view kNoVideoFormat = "该格式无视频";
constexpr std::string_view kNoVideo = "无视频";
constexpr std::string_view kKeepFrameRate = "保持原帧速率";
constexpr std::string_view kKeepAspect = "保持原视频模式";
constexpr std::string_view kAutoAudioBitrate = "自动音频比特率";
constexpr std::string_view kAutoSampleRate = "自动音频采样率";

// Takes the trimmed text before the first "kbps", so "128 kbps" gives "128"; text without "kbps"
// throws.
std::string NumberBeforeKbps(std::string_view text)
{
    const std::size_t kbps = text.find("kbps");
    if (kbps == std::string_view::npos) {
        throw EConvertError("'" + std::string(text) + "' is not a bitrate in kbps");
    }
    return Trim(text.substr(0, kbps));
}

[[noreturn]] void NotABitrate(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid bitrate");
}

int WholeKbpsToBitrate(std::string_view number, std::string_view text)
{
    // Bounds kbps so that multiplying by 1000 cannot overflow: with a 32-bit int the limit is
    // 2147483, which becomes 2147483000.
    constexpr int kLimit = std::numeric_limits<int>::max() / 1000;
    int kbps = 0;
    // Negative values within the limit pass, so "-5 kbps" gives -5000.
    if (!TryStrToInt(number, kbps) || kbps > kLimit || kbps < -kLimit)
        NotABitrate(text);
    return kbps * 1000;
}

} // namespace

std::string FrameSizeFromBoxText(std::string_view text)
{
    return text == kKeepFrameSize || text == kNoVideoFormat ? std::string() : std::string(text);
}

std::string FrameRateFromBoxText(std::string_view text)
{
    return text == kKeepFrameRate || text == kNoVideo ? std::string() : std::string(text);
}

int VideoBitrateFromBoxText(std::string_view text)
{
    // Only the no-video text is automatic here; any other text must hold a kbps number.
    if (text == kNoVideo)
        return AutoBitrate;
    return WholeKbpsToBitrate(NumberBeforeKbps(text), text);
}

int AudioBitrateFromBoxText(std::string_view text)
{
    if (text == kAutoAudioBitrate)
        return AutoBitrate;
    const std::string number = NumberBeforeKbps(text);
    // A whole kbps stays in integer arithmetic; only a decimal one goes through double.
    if (number.find('.') == std::string::npos)
        return WholeKbpsToBitrate(number, text);
    // Through the shortest decimal text, so that 12.2 * 1000 (12199.999...) reads 12200.
    double kbps = 0;
    // A parsed value that is not finite is refused before it is scaled.
    if (!TryStrToFloat(number, kbps) || !std::isfinite(kbps))
        NotABitrate(text);
    int bitrate = 0;
    // The shortest text of the product must read as a whole number, so 12.2345 kbps (12234.5) is
    // refused.
    if (!TryStrToInt(FloatToStr(kbps * 1000.0), bitrate))
        NotABitrate(text);
    return bitrate;
}

std::string SampleRateFromBoxText(std::string_view text, TAutoSampleRate autoRate)
{
    // The automatic rate becomes AutoValue for the batch step and empty text for a single box.
    if (text == kAutoSampleRate)
        return autoRate == TAutoSampleRate::AutoValue ? std::string(AutoValue) : std::string();
    return std::string(text);
}

std::string AspectFromBoxText(std::string_view text, std::string_view previous)
{
    if (text == kKeepAspect || text == kNoVideo)
        return std::string();
    if (text == "普通视频4:3模式")
        return "4:3";
    if (text == "宽屏视频16:9模式")
        return "16:9";
    if (text == "宽屏视频37:20模式")
        return "37:20";
    if (text == "宽屏视频47:20模式")
        return "47:20";
    // An aspect text not listed here leaves the previous aspect unchanged.
    return std::string(previous);
}

void ApplyBoxTexts(const TBoxTexts& texts, TPendingOutputSettings& pending)
{
    const auto text = [&](TParameterBox box) -> const std::string& { return texts[BoxIndex(box)]; };
    // Fields are set in order, so a bad bitrate throws after the fields before it are already
    // written.
    pending.Video_FrameSize = FrameSizeFromBoxText(text(TParameterBox::FrameSize));
    pending.Video_FrameRate = FrameRateFromBoxText(text(TParameterBox::FrameRate));
    pending.Video_VideoBitrate = VideoBitrateFromBoxText(text(TParameterBox::VideoBitrate));
    pending.Video_AudioSampleRate = SampleRateFromBoxText(text(TParameterBox::SampleRate), TAutoSampleRate::AutoValue);
    pending.Video_AudioBitrate = AudioBitrateFromBoxText(text(TParameterBox::AudioBitrate));
    // The current aspect is passed in so that an unknown text keeps it.
    pending.Video_FrameAspectRatio = AspectFromBoxText(text(TParameterBox::Aspect), pending.Video_FrameAspectRatio);
}

std::string ApplyBoxText(TParameterBox box, std::string_view text, TPendingOutputSettings& pending)
{
    switch (box) {
    case TParameterBox::FrameSize: return pending.Video_FrameSize = FrameSizeFromBoxText(text);
    case TParameterBox::VideoBitrate:
        pending.Video_VideoBitrate = VideoBitrateFromBoxText(text);
        // Returns bits per second as text: "128 kbps" returns "128000", and the automatic bitrate
        // returns "-1000".
        return std::to_string(pending.Video_VideoBitrate);
    case TParameterBox::FrameRate: return pending.Video_FrameRate = FrameRateFromBoxText(text);
    case TParameterBox::AudioBitrate:
        pending.Video_AudioBitrate = AudioBitrateFromBoxText(text);
        return std::to_string(pending.Video_AudioBitrate);
    case TParameterBox::SampleRate:
        return pending.Video_AudioSampleRate = SampleRateFromBoxText(text, TAutoSampleRate::Empty);
    case TParameterBox::Aspect:
        return pending.Video_FrameAspectRatio = AspectFromBoxText(text, pending.Video_FrameAspectRatio);
    }
    // Reached only for a value outside the enumeration.
    throw EConvertError("unknown parameter box");
}

} // namespace tovrel
