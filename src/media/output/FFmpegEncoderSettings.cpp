/*
 * Records an encoder context's encoding options as text, its channel layout and its codec header,
 * so that a reopened encoder can be set back to them and its new header compared with the first.
 * Take comes first and Restore does nothing without it. KeepHeader and SameHeader work
 * independently of Take.
 */
#include "media/output/FFmpegEncoderSettings.h"

#include "media/loader/FFmpegLoaderEntries.h"

namespace tovrel {

namespace {

// The option's value as text; false when it has none to give.
bool OptionText(const AVCodecContext* context, const char* name, std::string& text)
{
    // av_opt_get allocates the text, so it is copied into `text` and then freed with av_free. A
    // failed lookup or a null result counts as no value.
    std::uint8_t* value = nullptr;
    if (FF.av_opt_get(const_cast<AVCodecContext*>(context), name, 0, &value) < 0 || !value)
        return false;
    text = reinterpret_cast<const char*>(value);
    FF.av_free(value);
    return true;
}

// The extradata is kept as raw bytes, zero bytes included, so two headers compare byte for byte.
// No extradata gives an empty string.
std::string HeaderOf(const AVCodecContext* context)
{
    if (!context->extradata || context->extradata_size <= 0)
        return {};
    return std::string(reinterpret_cast<const char*>(context->extradata),
                       static_cast<std::size_t>(context->extradata_size));
}

} // namespace

TEncoderSettings::~TEncoderSettings()
{
    // The layout may hold memory from av_channel_layout_copy, so it is released here.
    FF.av_channel_layout_uninit(&layout_);
}

void TEncoderSettings::Take(const AVCodecContext* context)
{
    options_.clear();
    const AVOption* option = nullptr;
    while ((option = FF.av_opt_next(context, option))) {
        // AV_OPT_TYPE_CONST entries are named values for other options, not settings, and options
        // without the encoding flag are skipped.
        if (option->type == AV_OPT_TYPE_CONST || !(option->flags & AV_OPT_FLAG_ENCODING_PARAM))
            continue;
        std::string text;
        if (OptionText(context, option->name, text))
            options_.emplace_back(option->name, std::move(text));
    }
    // Releases the layout from an earlier Take before copying, so a second Take does not leak it.
    FF.av_channel_layout_uninit(&layout_);
    FF.av_channel_layout_copy(&layout_, &context->ch_layout);
    taken_ = true;
}

void TEncoderSettings::KeepHeader(const AVCodecContext* context)
{
    header_ = HeaderOf(context);
}

bool TEncoderSettings::SameHeader(const AVCodecContext* context) const
{
    return HeaderOf(context) == header_;
}

void TEncoderSettings::Restore(AVCodecContext* context) const
{
    if (!taken_)
        return;
    for (const auto& [name, value] : options_) {
        std::string now;
        // Only options whose current text differs, or cannot be read, are set. The result of
        // av_opt_set is ignored, so a value the context refuses leaves the option as it is.
        if (!OptionText(context, name.c_str(), now) || now != value)
            FF.av_opt_set(context, name.c_str(), value.c_str(), 0);
    }
    // Unconditionally replaces the context's layout with the one taken, releasing the current one
    // first.
    FF.av_channel_layout_uninit(&context->ch_layout);
    FF.av_channel_layout_copy(&context->ch_layout, &layout_);
}

} // namespace tovrel
