/*
 * Sorts subtitle codecs by the text and bitmap bits of their descriptors, and reads a stream's
 * attached-picture mark; both subtitle tests rest on the same masked lookup.
 */
#include "media/transcode/FFmpegSourceFit.h"

namespace tovrel {

namespace {

constexpr int kSubtitleForms = AV_CODEC_PROP_TEXT_SUB | AV_CODEC_PROP_BITMAP_SUB;

int SubtitleForms(AVCodecID codec)
{
    const AVCodecDescriptor* descriptor = codec == AV_CODEC_ID_NONE ? nullptr : FF.avcodec_descriptor_get(codec);
    return descriptor ? descriptor->props & kSubtitleForms : 0;
}

} // namespace

bool SubtitleFits(AVCodecID encoder, AVCodecID source)
{
    const int taken = SubtitleForms(encoder);
    const int given = SubtitleForms(source);
    // A text-only encoder and a bitmap-only source give taken & given == 0, so false; a codec with
    // no descriptor or neither bit gives 0 and always fits.
    return taken == 0 || given == 0 || (taken & given) != 0;
}

const char* SubtitleForm(AVCodecID codec)
{
    const int forms = SubtitleForms(codec);
    if (forms == AV_CODEC_PROP_TEXT_SUB)
        return "text";
    if (forms == AV_CODEC_PROP_BITMAP_SUB)
        return "bitmap";
    return "";
}

bool IsCoverPicture(const AVStream* stream)
{
    return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
}

} // namespace tovrel
