#pragma once
// The video filter graph between a decoder and an encoder: a "buffer"
// source, the job's crop and scale, the user's chain ("vf"), and a
// "buffersink" that accepts only the encoder's pixel format.
struct AVFrame;

namespace tovrel {

struct TTranscodeRun;
struct TAVInputStream;
struct TAVOutputStream;

// FromChain: the encoder takes the size the chain produces. Fixed: the
// encoder's size is already set (an earlier input of a join set it), so the
// chain works on the input's own size and its pictures are scaled to that.
enum class TEncoderSize { FromChain, Fixed };

// The clockwise quarter turns (0, 90, 180, 270) the graph of this pair gives
// the pictures: the source's display matrix, where the output's muxer cannot
// store it; 0 where it can.
int UprightTurnOf(const TTranscodeRun& run, const TAVInputStream& ist, const TAVOutputStream& ost);
// Whether the output gets the source's pictures flipped left to right (a
// mirroring display matrix the muxer cannot store), after the turn.
bool UprightMirrorOf(const TTranscodeRun& run, const TAVInputStream& ist, const TAVOutputStream& ost);
// Whether a source shown with its sides swapped goes into a frame size that
// was asked for: the size asked is the size shown, so the pictures are turned
// upright whatever the container and fitted inside it, undistorted, between
// bars.
bool FitsAskedSize(const TTranscodeRun& run, const TAVInputStream& ist, const TAVOutputStream& ost);

// Builds the graph of one pair into ist.graph (replacing an earlier one).
// 0, or -1 on any failure.
int ConfigureFilters(TTranscodeRun& run, TAVInputStream& ist, TAVOutputStream& ost, TEncoderSize size);

// Feeds a decoded picture whose time is ist.pts (microseconds); nullptr
// tells the graph that no more pictures come. False when the graph refuses it.
bool PushFilterPicture(TAVInputStream& ist, AVFrame* picture);
// 1 with the next finished picture in `frame` (its pts in microseconds), -1
// when the graph holds none.
int GetFilteredVideoPicture(TAVInputStream& ist, AVFrame* frame);

} // namespace tovrel
