/*
 * Converts between a row's six box positions and its twelve-digit Option code, and formats
 * durations, file sizes and format-title extensions. OptionCodePair fixes each box's pair offset,
 * and MakeOptionCode, DecodeOptionCode and ReplaceOptionCodePair all place pairs through it, so a
 * code written by one reads back in the others.
 */
#include "app/presets/RowCodes.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "platform/rtl/FloatText.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"

namespace tovrel {

std::size_t OptionCodePair(TParameterBox box)
{
    switch (box) {
    case TParameterBox::FrameSize: return 0;
    case TParameterBox::VideoBitrate: return 1;
    case TParameterBox::AudioBitrate: return 2;
    case TParameterBox::Aspect: return 3;
    case TParameterBox::FrameRate: return 4;
    case TParameterBox::SampleRate: return 5;
    }
    // Reached only for a value outside the six enumerators.
    throw std::invalid_argument("unknown parameter box");
}

std::string TwoDigitPosition(int position)
{
    if (position < 0 || position > 99) {
        throw std::out_of_range("list position " + std::to_string(position) + " does not fit two digits");
    }
    // Pads one digit with a leading zero: 7 gives "07", 42 gives "42".
    return Concat({position < 10 ? "0" : "", std::to_string(position)});
}

// FrameSize 3, VideoBitrate 12, FrameRate 1, AudioBitrate 5, SampleRate 2, Aspect 0 give pairs
// 03,12,05,00,01,02, which is "031205000102".
std::string MakeOptionCode(const TPerBox<int>& positions)
{
    std::string code(kOptionCodeLength, '0');
    for (TParameterBox box : kParameterBoxes) {
        code.replace(2 * OptionCodePair(box), 2, TwoDigitPosition(positions[BoxIndex(box)]));
    }
    return code;
}

std::optional<TPerBox<int>> DecodeOptionCode(std::string_view code)
{
    if (code.size() != kOptionCodeLength)
        return std::nullopt;
    TPerBox<int> positions{};
    for (TParameterBox box : kParameterBoxes) {
        const std::string_view pair = code.substr(2 * OptionCodePair(box), 2);
        // Any non-digit in a pair rejects the whole code, not only that box.
        if (pair[0] < '0' || pair[0] > '9' || pair[1] < '0' || pair[1] > '9')
            return std::nullopt;
        positions[BoxIndex(box)] = (pair[0] - '0') * 10 + (pair[1] - '0');
    }
    return positions;
}

std::string ReplaceOptionCodePair(std::string_view code, TParameterBox box, int position)
{
    std::string result(code);
    if (result.size() < kOptionCodeLength)
        result.resize(kOptionCodeLength, '0');
    // "0312" is first filled to "031200000000"; replacing FrameRate (pair 4) with 7 then gives
    // "031200000700".
    result.replace(2 * OptionCodePair(box), 2, TwoDigitPosition(position));
    return result;
}

std::string SecToDate(int seconds)
{
    char text[40];
    // The date-free part of a duration; the buffer is wide enough for any int split this way.
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    return text;
}

std::string SizeText(std::int64_t bytes)
{
    // 1572864 bytes is 1.5 MiB, which gives 150 hundredths and "1.5MB".
    const std::int64_t hundredths = Round(static_cast<double>(bytes) / 1024.0 / 1024.0 * 100.0);
    return FloatToStr(static_cast<double>(hundredths) / 100.0) + "MB";
}

std::string FormatTitleExtension(std::string_view title)
{
    if (title.size() < 5)
        return std::string();
    // Takes the four characters before the title's last character: "(*.mp4)" gives ".mp4",
    // "(*.flac)" gives "flac" and then ".flac", and "(*.rm)" gives "*.rm" and then ".rm".
    const std::string_view four = title.substr(title.size() - 5, 4);
    static constexpr std::pair<std::string_view, std::string_view> kSpelled[] = {
        {"lac)", ".alac"}, {"flac", ".flac"}, {"aiff", ".aiff"}, {"mpeg", ".mpeg"}, {"*.rm", ".rm"}, {"*.ra", ".ra"}};
    for (const auto& [tail, extension] : kSpelled) {
        if (four == tail)
            return std::string(extension);
    }
    return std::string(four);
}

} // namespace tovrel
