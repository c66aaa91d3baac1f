#pragma once
// Inputs closed while their task waits for its run. A waiting task holds the
// whole demuxer of each input (its parsers, probe buffer and probed packets);
// closing it leaves only what opens it again, and the file is checked to be
// the same one before anything reads it.
#include "media/transcode/FFmpegMediaTranscoderState.h"

namespace tovrel {

class TCustomFFmpeg;

// Closes every input that can be opened again as it was (regular files read
// through our own I/O); others stay open.
void SetInputsAside(TCustomFFmpeg& job, TMediaJobState& state);
// Opens again every input set aside; false with job.LastErrMsg() when a file
// is gone or is no longer the one that was added.
bool TakeInputsBack(TCustomFFmpeg& job, TMediaJobState& state);

} // namespace tovrel
