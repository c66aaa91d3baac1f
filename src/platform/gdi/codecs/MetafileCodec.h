#pragma once
// Metafiles: pictures kept as drawing records, the old kind (WMF, with or
// without the placeable header that gives its frame) and the enhanced kind
// (EMF). Reading checks the header and that every record lies within the
// file, so a damaged file fails with EImageError("WMF: ..." / "EMF: ...").
// Playing maps the picture's frame onto a target rectangle and draws its
// records through the drawing layer (MetafilePlayer.h); a record the layer
// has no drawing for, or whose fields are short or out of range, is skipped.
//
// The records played: lines, polylines, polygons (and poly-polygons, fill
// modes), Bezier curves, rectangles, rounded rectangles, ellipses, arcs,
// chords and pies, pixels; pens, brushes (solid, hatched, pattern), fonts,
// select and delete, stock objects; text out (code-page and UTF-16 text);
// bitmap blits from device-independent bitmaps, pattern blits; mapping
// modes, window and viewport origins and extents, the world transform;
// save and restore; clip rectangles and regions; paths.
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/codecs/ImageCodec.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tovrel {

enum class TMetafileKind { Wmf, Emf };

struct TMetaRecord {
    std::uint32_t Type = 0;
    std::size_t Offset = 0; // the record's fields (after its type and size) in the file
    std::size_t Size = 0;
};

class TMetafilePicture {
public:
    TMetafileKind Kind = TMetafileKind::Wmf;
    // The natural size in pixels at 96 dots per inch.
    int Width = 0;
    int Height = 0;

    std::vector<std::uint8_t> Bytes;
    std::vector<TMetaRecord> Records;
    // WMF: the picture's frame in logical units and its object table size.
    // EMF: the frame in 0.01 mm (empty: use Bounds), the bounds in device
    // pixels, the recording device's pixels per millimetre.
    TRect Frame;
    TRect Bounds;
    double PixelsPerMmX = 96 / 25.4, PixelsPerMmY = 96 / 25.4;
    std::size_t ObjectSlots = 0;

    std::span<const std::uint8_t> Fields(const TMetaRecord& record) const
    {
        return std::span(Bytes).subspan(record.Offset, record.Size);
    }
};

TMetafilePicture ReadWmf(std::span<const std::uint8_t> data);
TMetafilePicture ReadEmf(std::span<const std::uint8_t> data);

// Plays the picture stretched into target (the dc's logical coordinates);
// nothing outside target is touched and the dc's state is kept.
void PlayMetafile(const TMetafilePicture& picture, HDC dc, const TRect& target);
// The picture drawn on white, width x height pixels (24-bit).
TSurface RenderMetafile(const TMetafilePicture& picture, int width, int height);

// Read and drawn at the natural size.
TSurface DecodeWmf(std::span<const std::uint8_t> data);
TSurface DecodeEmf(std::span<const std::uint8_t> data);

} // namespace tovrel
