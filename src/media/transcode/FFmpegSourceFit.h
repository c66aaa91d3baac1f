#pragma once
// Which input streams an output stream may take beyond their kind: a
// subtitle only in the form (text or bitmap) its encoder takes.
#include "media/loader/FFmpegLoaderEntries.h"

namespace tovrel {

// Text to a text encoder, bitmaps to a bitmap encoder. A codec that says
// neither (AV_CODEC_ID_NONE for a copy) is taken to fit.
bool SubtitleFits(AVCodecID encoder, AVCodecID source);
// "text" or "bitmap": the subtitle form the codec takes; empty when it says neither.
const char* SubtitleForm(AVCodecID codec);

} // namespace tovrel
