#pragma once
// TIFF through libtiff. Reads the first picture of a file, whatever its
// colour layout, compression, strips or tiles, into a 24-bit surface, or a
// 32-bit one with straight alpha when it has transparent pixels. Any error
// libtiff reports is an error, never a half-read picture. Writes one
// LZW-compressed picture: RGB, or RGBA with unassociated alpha from a 32-bit
// surface whose alpha is not all zero.
#include "platform/gdi/codecs/ImageCodec.h"

namespace tovrel {

TSurface DecodeTiff(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> EncodeTiff(const TSurface& surface);

} // namespace tovrel
