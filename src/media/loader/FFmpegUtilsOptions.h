#pragma once
// The store of generic FFmpeg options set by name: one codec context per media
// type, a format context and a scaler context carry the values until the engine
// applies them to the contexts it opens. Names that only a codec's or a
// muxer's private options know are kept in dictionaries for the codec open and
// the header write.
#include <string>
#include <utility>
#include <vector>

struct AVClass;
struct AVCodecContext;
struct AVDictionary;
struct AVFormatContext;
struct SwsContext;

namespace tovrel {

struct TFFOptions {
    static constexpr int kMediaTypes = 5; // video, audio, data, subtitle, attachment

    std::vector<std::string> opt_names; // names set on the generic contexts, in order
    AVCodecContext* avcodec_opts[kMediaTypes] = {};
    AVFormatContext* avformat_opts = nullptr;
    // Made when a scaler option is first set: a scaler context is large, and
    // most jobs set none.
    SwsContext* sws_opts = nullptr;
    int SwsFlags = 0;                                 // its flags until an option changes them
    AVDictionary* CodecPrivateOpts[kMediaTypes] = {}; // by the owning codec's media type
    AVDictionary* FormatPrivateOpts = nullptr;        // muxers' private options

    TFFOptions() = default;
    TFFOptions(const TFFOptions&) = delete;
    TFFOptions& operator=(const TFFOptions&) = delete;
    ~TFFOptions();
};

void InitFFOptions(TFFOptions& options);
void AllocFFOptions(TFFOptions& options, int swsFlags);
void FreeFFOptions(TFFOptions& options);
// False for an empty name or value, a name no context knows (silently; then
// *unknownName is set when given), or a value the option refuses (reported
// through FFmpeg's log at error level).
bool SetFFOption(TFFOptions& options, const char* name, const char* value, bool* unknownName = nullptr);
// Name and value (as text) of options read from a store's context.
using TOptionValues = std::vector<std::pair<std::string, std::string>>;
// Every recorded option whose description carries all of `flags`, with its
// value in optionsContext (an object with an AVClass).
TOptionValues CollectFFOptions(const TFFOptions& options, void* optionsContext, int flags);
// Sets each value into context (an object with an AVClass).
void ApplyOptionValues(void* context, const TOptionValues& values);
// Copies every recorded option whose description carries all of `flags` from
// optionsContext to context (both objects with an AVClass).
void ApplyFFOptions(const TFFOptions& options, void* context, void* optionsContext, int flags);
// Whether a codec's or a muxer's private class (nullptr: none) has an option `name`.
bool HasPrivateOption(const AVClass* privateClass, const char* name);

} // namespace tovrel
