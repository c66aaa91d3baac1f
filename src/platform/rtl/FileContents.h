#pragma once
// A file's whole content: read at once, and replaced at once, so that a
// failure part way (a full disk, a cut power) leaves the old content rather
// than a part of either. Nothing here throws: the result is 0 or the errno of
// the step that failed, for the caller to tell with strerror.
#include <string>
#include <string_view>

namespace tovrel {

// The bytes of the file (links followed). ENOENT for a missing file; a folder
// gives EISDIR.
int ReadFileBytes(std::string_view fileName, std::string& bytes);

// Writes the bytes to a new file in the same folder, makes them reach the disk
// and renames the new file over the old one. A link is followed: its target
// is replaced and the link stays. The new file keeps the old one's
// permissions. On failure the old file is as it was and no new file is left.
int ReplaceFileContents(std::string_view fileName, std::string_view bytes);

} // namespace tovrel
