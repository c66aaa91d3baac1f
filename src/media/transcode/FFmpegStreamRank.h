#pragma once
// Which of a file's streams of one kind a conversion takes when no map says:
// the one with the most pictures or blocks. Input opening notes that stream's
// size, rate and sound format for the outputs, and the set-up feeds the
// outputs from it, so the two always agree.
extern "C" {
#include <libavformat/avformat.h>
}

namespace tovrel {

// The index of the file's stream of `type` with the most frames, among those
// not discarded entirely, a cover picture only when there is nothing else;
// -1 when there is none.
int BestStreamOfKind(AVFormatContext* file, AVMediaType type);

} // namespace tovrel
