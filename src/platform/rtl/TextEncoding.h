#pragma once
// Text files that name their encoding with a byte-order mark at the start:
// UTF-8, UTF-16 little-endian or UTF-16 big-endian. Text without a mark is
// taken as it is (UTF-8 in this program).
#include <string>
#include <string_view>

namespace tovrel {

enum class TTextEncoding { Plain, Utf8, Utf16LE, Utf16BE };

TTextEncoding DetectTextEncoding(std::string_view bytes);
// The text as UTF-8 without its byte-order mark.
std::string TextFromBytes(std::string_view bytes);
// UTF-8 text in the encoding, with its byte-order mark.
std::string TextToBytes(std::string_view text, TTextEncoding encoding);

} // namespace tovrel
