#pragma once
// Inside the metafile codec: how each kind sets up its player and plays its
// records, and the reading helpers both share.
#include "platform/gdi/codecs/ByteReader.h"
#include "platform/gdi/codecs/MetafileCodec.h"
#include "platform/gdi/codecs/MetafilePlayer.h"

namespace tovrel {

// A record whose fields are short or damaged raises EImageError.
TMetafilePlayer::TSetup WmfSetup(const TMetafilePicture& picture, const TRect& target);
void PlayWmfRecord(const TMetafilePicture& picture, const TMetaRecord& record, TMetafilePlayer& player);
TMetafilePlayer::TSetup EmfSetup(const TMetafilePicture& picture, const TRect& target);
void PlayEmfRecord(const TMetafilePicture& picture, const TMetaRecord& record, TMetafilePlayer& player);

// Fields of one record, read little-endian and checked against its size.
class TRecordFields : public TByteReader {
public:
    TRecordFields(std::span<const std::uint8_t> fields, const char* format) : TByteReader(fields, format) {}
    std::int16_t S16(std::size_t at) const { return std::int16_t(U16(at)); }
    std::int32_t S32(std::size_t at) const { return std::int32_t(U32(at)); }
    float F32(std::size_t at) const;
};

// A device-independent bitmap (info header, colours, rows) as a picture, and
// the rows it stores bottom-up (source rectangles of some blits count from
// the bottom then). Throws EImageError for a damaged one.
struct TMetaBitmap {
    TSurface Picture;
    bool BottomUp = false;
};
TMetaBitmap DecodeMetafileBitmap(std::span<const std::uint8_t> dib);

// Draws a blit's bitmap into the logical rectangle a-b; a source rectangle the
// record counts from the bottom is turned for a bitmap stored bottom-up.
void DrawMetaBitmap(TMetafilePlayer& player, const TMetaBitmap& bitmap, TMetaPoint a, TMetaPoint b, TRect src,
                    DWORD rop, bool fromBottom);

// A blit's source rectangle from the file's fields, cut back to what a
// picture can hold so that no sum of them overflows.
TRect SourceRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);

// A font object with the numbers of a logical font as both kinds store
// them: height, width, escapement, orientation and weight, numberSize (2 or
// 4) bytes each from at, then italic, underline, strike-out and character
// set, a byte each. The face name is stored differently and left to the caller.
TMetaObject MetaFontObject(const TRecordFields& f, std::size_t at, std::size_t numberSize);

// A natural size that fits within the limits of a picture on screen, the
// proportions kept.
TSize FitNaturalSize(const char* format, double width, double height);

} // namespace tovrel
