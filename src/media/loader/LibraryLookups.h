#pragma once
// Lookups by name in the media libraries' fixed tables, remembered: each one
// walks every codec, muxer or option comparing names, and a loaded library's
// tables never change. The libraries stay mapped once loaded, so an answer
// stays valid; another library file has other addresses, under which its
// answers are kept apart.
#include <string>

struct AVCodec;
struct AVOption;
struct AVOutputFormat;

namespace tovrel {

const AVCodec* FindEncoderByName(const std::string& name);
const AVCodec* FindDecoderByName(const std::string& name);
// The object's own option (its children are not searched) of that name with
// all of `optionFlags`, not a named constant: av_opt_find's answer.
const AVOption* FindOwnOption(void* object, const char* name, int optionFlags);
// The muxer av_guess_format picks for a file name alone.
const AVOutputFormat* GuessFormatByFileName(const std::string& fileName);

} // namespace tovrel
