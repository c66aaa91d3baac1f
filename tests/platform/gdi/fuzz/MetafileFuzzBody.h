#pragma once
#include <string_view>

#include "platform/gdi/codecs/MetafileCodec.h"

namespace tovrel::test {

// Reads the bytes as a metafile of one kind and plays what was read into a
// small picture, at its own proportions and mirrored. A damaged file raises
// EImageError when read; anything else escaping, a crash, or a picture of
// the wrong size is a fault.
void ExerciseMetafileReader(TMetafileKind kind, std::string_view bytes);

} // namespace tovrel::test
