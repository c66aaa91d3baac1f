#pragma once
// Rewrites the block time stamps of a finished Matroska file in place. The
// library's muxer refuses stamps that run back, so files whose stamps restart
// mid-stream (pieces joined without re-timing) are made by writing a normal
// file and changing its blocks afterwards; no size changes, so the file's
// index stays valid.
#include <cstdint>
#include <filesystem>

namespace tovrel::test::media {

// Every block of `track` (Matroska's track number, from 1) at or after
// `fromMs` milliseconds is moved back by `fromMs`, so the track's stamps start
// again from 0 there. Throws TestMediaError when the file is no Matroska file
// the walk understands or a stamp would leave a block's 16-bit range.
void RestartMatroskaTrackStamps(const std::filesystem::path& file, std::uint64_t track, std::int64_t fromMs);

} // namespace tovrel::test::media
