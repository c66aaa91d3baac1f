#pragma once
// Portrait phone video stores its pictures turned and says in the video
// stream's display matrix how to show them. The player turns every picture
// upright in its filter graph, before it is stored, so whatever leaves the
// player (the surface, CurrentFrame, OnHook) is upright; the size it reports
// is the upright one too. A conversion into a container that cannot carry the
// matrix turns the pictures the same way before they are encoded.
#include <cstddef>
#include <cstdint>

struct AVFilterContext;
struct AVFilterGraph;
struct AVOutputFormat;
struct AVStream;

namespace tovrel {

// The clockwise turn (0, 90, 180 or 270 degrees) that shows pictures with this
// display matrix upright. A missing, short or singular matrix, or a turn that is
// no quarter turn, leaves the pictures as stored: 0.
int UprightRotation(const std::uint8_t* matrix, std::size_t size);
int UprightRotation(const AVStream* stream);

// Whether the display matrix also mirrors the pictures (a transpose): shown,
// they are turned by UprightRotation and then flipped left to right.
bool MirroredMatrix(const std::uint8_t* matrix, std::size_t size);
bool MirroredMatrix(const AVStream* stream);

// True when the turn swaps the picture's width and height.
inline bool SwapsSides(int rotation)
{
    return rotation % 180 != 0;
}

// Whether the muxer stores a stream's display matrix, so that a player turns
// the pictures itself (the QuickTime family: .mp4, .mov, .3gp). The others
// (AVI, ASF, MPEG program streams, FLV, and Matroska as the library writes
// it) drop it.
bool MuxerKeepsRotation(const AVOutputFormat* format);

// Adds to the graph the filters that turn pictures from `source` clockwise by
// `rotation` degrees, then flip them left to right when `mirrored`, and links
// them after it. Returns the filter the rest of the graph takes its pictures
// from (`source` itself when nothing changes them), null on failure.
AVFilterContext* AppendRotation(AVFilterGraph* graph, AVFilterContext* source, int rotation, bool mirrored);

} // namespace tovrel
