#pragma once
// Empties one track of a finished MP4 file in place. The library's muxer
// leaves out a track that got no sample, while files from the wild keep such
// tracks (an editor's unused video track); so the track is written with a
// sample and its sample tables are emptied afterwards. No size changes, so
// every offset in the file stays valid.
#include <filesystem>

namespace tovrel::test::media {

// Track `trackIndex` (0-based, in the order of the file's "trak" boxes) keeps
// its description but holds no sample and lasts 0. Throws TestMediaError when
// the file is no MP4 file the walk understands.
void EmptyMp4Track(const std::filesystem::path& file, int trackIndex);

} // namespace tovrel::test::media
