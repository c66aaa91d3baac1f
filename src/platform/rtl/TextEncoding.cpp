/*
 * Recognises a byte-order mark at the start of file bytes and converts between those bytes and the
 * program's UTF-8 strings. Reading strips the mark and turns UTF-16 into UTF-8 through the text
 * converters; writing prepends the mark of the chosen encoding. Bytes without a mark pass through
 * unchanged both ways.
 */
#include "platform/rtl/TextEncoding.h"

#include "platform/rtl/Text.h"

#include <cstdint>

namespace tovrel {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // Two bytes make one unit, low byte first unless bigEndian: 41 00 gives U+0041 little-endian.
    // An odd trailing byte is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = std::uint8_t(bytes[i]), b = std::uint8_t(bytes[i + 1]);
        text.push_back(char16_t(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    return text;
}

std::string Utf16ToBytes(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace

TTextEncoding DetectTextEncoding(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Mark))
        return TTextEncoding::Utf8;
    if (bytes.starts_with(kUtf16LEMark))
        return TTextEncoding::Utf16LE;
    if (bytes.starts_with(kUtf16BEMark))
        return TTextEncoding::Utf16BE;
    return TTextEncoding::Plain;
}

std::string TextFromBytes(std::string_view bytes)
{
    switch (DetectTextEncoding(bytes)) {
    case TTextEncoding::Utf8: return std::string(bytes.substr(kUtf8Mark.size()));
    // Unpaired surrogates in the data come out as U+FFFD.
    case TTextEncoding::Utf16LE: return Utf16ToUtf8(Utf16FromBytes(bytes.substr(kUtf16LEMark.size()), false));
    case TTextEncoding::Utf16BE: return Utf16ToUtf8(Utf16FromBytes(bytes.substr(kUtf16BEMark.size()), true));
    case TTextEncoding::Plain: break;
    }
    return std::string(bytes);
}

std::string TextToBytes(std::string_view text, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8: return Concat({kUtf8Mark, text});
    // Invalid UTF-8 in text is written as U+FFFD, so these bytes need not read back as the same
    // string.
    case TTextEncoding::Utf16LE: return Concat({kUtf16LEMark, Utf16ToBytes(Utf8ToUtf16(text), false)});
    case TTextEncoding::Utf16BE: return Concat({kUtf16BEMark, Utf16ToBytes(Utf8ToUtf16(text), true)});
    case TTextEncoding::Plain: break;
    }
    return std::string(text);
}

} // namespace tovrel
