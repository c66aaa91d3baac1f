#pragma once
// Which input streams an output stream may take beyond their kind: a
// subtitle only in the form (text or bitmap) its encoder takes, and a music
// file's cover picture only to copy it, never as pictures to encode.
#include "media/loader/FFmpegLoaderEntries.h"

namespace tovrel {

// Text to a text encoder, bitmaps to a bitmap encoder. A codec that says
// neither (AV_CODEC_ID_NONE for a copy) is taken to fit.
bool SubtitleFits(AVCodecID encoder, AVCodecID source);
// "text" or "bitmap": the subtitle form the codec takes; empty when it says neither.
const char* SubtitleForm(AVCodecID codec);
// A picture attached to the file (a cover), not pictures in time.
bool IsCoverPicture(const AVStream* stream);

} // namespace tovrel
