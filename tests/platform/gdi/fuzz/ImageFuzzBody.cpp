/*
 * Decodes fuzz input with the reader for one image format, or with DecodeImage for Unknown, and
 * aborts when a decoded picture breaks the size limits. EImageError counts as a proper refusal and
 * ends the run quietly; any other exception or crash is left for the fuzzer to catch.
 */
#include "platform/gdi/fuzz/ImageFuzzBody.h"

#include <cstdlib>

#include "platform/gdi/codecs/BmpCodec.h"
#include "platform/gdi/codecs/GifCodec.h"
#include "platform/gdi/codecs/JpegCodec.h"
#include "platform/gdi/codecs/PngCodec.h"
#include "platform/gdi/codecs/TiffCodec.h"

namespace tovrel::test {
namespace {

TSurface Decode(TImageFormat format, std::span<const std::uint8_t> data)
{
    switch (format) {
    case TImageFormat::Bmp: return DecodeBmp(data);
    case TImageFormat::Png: return DecodePng(data);
    case TImageFormat::Jpeg: return DecodeJpeg(data);
    case TImageFormat::Gif: return DecodeGif(data);
    case TImageFormat::Tiff: return DecodeTiff(data);
    case TImageFormat::Unknown: break;
    }
    // Unknown, or any value not listed in the switch, falls through to DecodeImage.
    return DecodeImage(data);
}

} // namespace

void ExerciseImageReader(TImageFormat format, std::string_view bytes)
{
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    TSurface picture;
    try {
        picture = Decode(format, data);
    } catch (const EImageError&) {
        return;
    }
    // Each side must be 1 to kMaxImageSide, and the area is computed in 64 bits so that a product
    // such as 60000 × 60000 cannot overflow int; the buffer must be exactly stride times height.
    const bool withinLimits = picture.Width() >= 1 && picture.Height() >= 1 && picture.Width() <= kMaxImageSide &&
                              picture.Height() <= kMaxImageSide &&
                              std::int64_t(picture.Width()) * picture.Height() <= kMaxImagePixels &&
                              picture.SizeInBytes() == std::size_t(picture.Stride()) * std::size_t(picture.Height());
    if (!withinLimits)
        std::abort(); // stop as a sanitizer does, so the fuzzer keeps the input
}

} // namespace tovrel::test
