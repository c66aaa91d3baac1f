/*
 * Generic option values are set by name on template contexts and later copied, filtered by option
 * flags, onto the contexts the engine opens. SetFFOption tries, in turn, the per-media-type codec
 * contexts, the format context, a scaler context made on demand, a one-letter media-type prefix,
 * and last every codec's and muxer's private options. It records in opt_names each name set on a
 * generic context, and these are the only names CollectFFOptions reads back. AllocFFOptions must
 * come first, because SetFFOption refuses a store lacking codec context 0 or the format context.
 */
#include "media/loader/FFmpegUtilsOptions.h"

#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLogger.h"
#include "media/loader/LibraryLookups.h"
#include "platform/rtl/Text.h"

namespace tovrel {

namespace {

// The option-type flags that pick each media type's options.
constexpr int kMediaTypeFlags[TFFOptions::kMediaTypes] = {AV_OPT_FLAG_VIDEO_PARAM, AV_OPT_FLAG_AUDIO_PARAM, 0,
                                                          AV_OPT_FLAG_SUBTITLE_PARAM, 0};

// Holds the last option matched, the result of setting it, and the name it was set under. That
// name differs from the given one for a prefixed option.
struct TFound {
    const AVOption* Option = nullptr;
    int Result = 0;
    std::string Name;
};

// Sets `name` on `target` when `lookIn` has such an option with `flags`.
bool TrySet(TFound& found, void* lookIn, void* target, const char* name, const char* value, int flags)
{
    // The option is looked up on lookIn but set on target, so codec context 0 serves as the
    // catalogue for every media type's context.
    const AVOption* option = FindOwnOption(lookIn, name, flags);
    if (!option)
        return false;
    found.Option = option;
    found.Name = name;
    found.Result = FF.av_opt_set(target, name, value, 0);
    return true;
}

// A codec's or a muxer's private option: kept for the open of that kind of codec
// or for the header write, where FFmpeg checks the value.
bool SetPrivateOption(TFFOptions& options, const char* name, const char* value)
{
    bool found = false;
    void* state = nullptr;
    // There is no break here: each codec type whose private class knows the name gets the value in
    // its own dictionary. Types outside 0..kMediaTypes-1, and codecs without a private class, are
    // skipped.
    while (const AVCodec* codec = FF.av_codec_iterate(&state)) {
        int type = codec->type;
        if (!codec->priv_class || type < 0 || type >= TFFOptions::kMediaTypes)
            continue;
        if (HasPrivateOption(codec->priv_class, name)) {
            FF.av_dict_set(&options.CodecPrivateOpts[type], name, value, 0);
            found = true;
        }
    }
    state = nullptr;
    while (const AVOutputFormat* muxer = FF.av_muxer_iterate(&state)) {
        if (HasPrivateOption(muxer->priv_class, name)) {
            FF.av_dict_set(&options.FormatPrivateOpts, name, value, 0);
            found = true;
            // Muxers share one dictionary, so the first muxer that knows the name settles it.
            break;
        }
    }
    return found;
}

// An unset context that only carries the scaler's options.
bool MakeScalerContext(TFFOptions& options)
{
    // The scaler context is made once and reused. The stored SwsFlags go in first, so a later
    // "sws_flags" option overrides them.
    if (!options.sws_opts && (options.sws_opts = FF.sws_alloc_context()))
        FF.av_opt_set_int(options.sws_opts, "sws_flags", options.SwsFlags, 0);
    return options.sws_opts != nullptr;
}

} // namespace

bool HasPrivateOption(const AVClass* privateClass, const char* name)
{
    if (!privateClass)
        return false;
    // av_opt_find takes the address of a class pointer as a stand-in object.
    void* fakeObject = const_cast<void*>(static_cast<const void*>(&privateClass));
    return FF.av_opt_find(fakeObject, name, nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ) != nullptr;
}

TFFOptions::~TFFOptions()
{
    // Freeing calls through FF's entries, so it runs only when all three are loaded.
    if (FF.av_free && FF.sws_freeContext && FF.av_dict_free)
        FreeFFOptions(*this);
}

void InitFFOptions(TFFOptions& options)
{
    // Only sets pointers to null and frees nothing, so it suits a store that holds nothing yet.
    options.opt_names.clear();
    for (int i = 0; i < TFFOptions::kMediaTypes; ++i) {
        options.avcodec_opts[i] = nullptr;
        options.CodecPrivateOpts[i] = nullptr;
    }
    options.avformat_opts = nullptr;
    options.sws_opts = nullptr;
    options.FormatPrivateOpts = nullptr;
}

void AllocFFOptions(TFFOptions& options, int swsFlags)
{
    for (int i = 0; i < TFFOptions::kMediaTypes; ++i) {
        options.avcodec_opts[i] = FF.avcodec_alloc_context3(nullptr);
        // The array index is taken as the AVMediaType: entry 0 is video, 1 audio, 3 subtitle.
        if (options.avcodec_opts[i])
            options.avcodec_opts[i]->codec_type = AVMediaType(i);
    }
    options.avformat_opts = FF.avformat_alloc_context();
    options.SwsFlags = swsFlags;
}

void FreeFFOptions(TFFOptions& options)
{
    for (int i = 0; i < TFFOptions::kMediaTypes; ++i) {
        if (options.avcodec_opts[i])
            FF.avcodec_free_context(&options.avcodec_opts[i]);
        FF.av_dict_free(&options.CodecPrivateOpts[i]);
    }
    if (options.avformat_opts)
        FF.avformat_free_context(options.avformat_opts);
    // avformat_free_context does not clear the pointer, unlike avcodec_free_context and
    // av_dict_free, so it and sws_opts are cleared here. A second call then frees nothing twice.
    options.avformat_opts = nullptr;
    if (options.sws_opts)
        FF.sws_freeContext(options.sws_opts);
    options.sws_opts = nullptr;
    FF.av_dict_free(&options.FormatPrivateOpts);
    options.opt_names.clear();
}

bool SetFFOption(TFFOptions& options, const char* name, const char* value, bool* unknownName)
{
    if (unknownName)
        *unknownName = false;
    if (!name || !value || Trim(name).empty() || Trim(value).empty())
        return false;
    if (!options.avcodec_opts[0] || !options.avformat_opts)
        return false;
    TFound found;
    // The loop stops after a set that fails. A name valid for several media types is set on each
    // context whose flags match.
    for (int i = 0; i < TFFOptions::kMediaTypes && found.Result >= 0; ++i)
        TrySet(found, options.avcodec_opts[0], options.avcodec_opts[i], name, value, kMediaTypeFlags[i]);
    if (!found.Option)
        TrySet(found, options.avformat_opts, options.avformat_opts, name, value, 0);
    // The scaler's class is checked first, so the scaler context is made only for a name it knows.
    if (!found.Option && HasPrivateOption(FF.sws_get_class(), name) && MakeScalerContext(options))
        TrySet(found, options.sws_opts, options.sws_opts, name, value, 0);
    // The name needs at least two characters, so the part after the letter is never empty.
    // Example: "vb" sets "b" on the video context and records "b".
    if (!found.Option && name[1] != '\0') {
        // "vg", "sbsf": any option of that media type's context, without its
        // letter; the letter alone says which context takes it.
        const struct {
            char Letter;
            int Type;
        } prefixes[] = {{'a', AVMEDIA_TYPE_AUDIO}, {'v', AVMEDIA_TYPE_VIDEO}, {'s', AVMEDIA_TYPE_SUBTITLE}};
        for (const auto& prefix : prefixes)
            if (name[0] == prefix.Letter) {
                AVCodecContext* context = options.avcodec_opts[prefix.Type];
                TrySet(found, context, context, name + 1, value, 0);
            }
    }
    if (found.Option && found.Result < 0) {
        FF.av_log(nullptr, AV_LOG_ERROR, "Invalid value \"%s\" for option \"%s\"\n", value, name);
        return false;
    }
    if (!found.Option) {
        const bool set = SetPrivateOption(options, name, value);
        if (unknownName)
            *unknownName = !set;
        return set;
    }
    options.opt_names.push_back(found.Name);
    // A nonzero "debug" field on codec context 0 or the format context raises the logger to debug
    // level.
    if (options.avcodec_opts[0]->debug || options.avformat_opts->debug)
        GetFFLogger()->SetLogLevel(llDebug);
    return true;
}

TOptionValues CollectFFOptions(const TFFOptions& options, void* optionsContext, int flags)
{
    TOptionValues values;
    for (const std::string& name : options.opt_names) {
        // Search flags of 0 look only in the context itself. Names it lacks, or cannot read, are
        // skipped. av_opt_get returns the value as text from the library's allocator, which is
        // freed after copying.
        const AVOption* option = FF.av_opt_find(optionsContext, name.c_str(), nullptr, 0, 0);
        std::uint8_t* value = nullptr;
        if (!option || FF.av_opt_get(optionsContext, name.c_str(), 0, &value) < 0)
            continue;
        if (value && (option->flags & flags) == flags)
            values.emplace_back(name, reinterpret_cast<const char*>(value));
        FF.av_free(value);
    }
    return values;
}

void ApplyOptionValues(void* context, const TOptionValues& values)
{
    for (const auto& [name, value] : values)
        FF.av_opt_set(context, name.c_str(), value.c_str(), 0);
}

void ApplyFFOptions(const TFFOptions& options, void* context, void* optionsContext, int flags)
{
    ApplyOptionValues(context, CollectFFOptions(options, optionsContext, flags));
}

} // namespace tovrel
