/*
 * Records each created output file's device and inode, then later checks that the same file still
 * sits under each name, reporting the first that does not in FormatAVError's form. Note must run
 * after the file exists, since it stats the name.
 */
#include "media/transcode/FFmpegOutputPresence.h"

#include "media/loader/FFmpegUtilsText.h"

#include <sys/stat.h>

#include <cerrno>

extern "C" {
#include <libavutil/error.h>
}

namespace tovrel {

void TOutputPresence::Note(const std::string& fileName)
{
    struct stat status {};
    // A failed stat or a file that is not regular leaves nothing to check later.
    if (::stat(fileName.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        files_.push_back({fileName, status.st_dev, status.st_ino});
}

std::string TOutputPresence::Missing() const
{
    for (const TFile& file : files_) {
        struct stat status {};
        // A failing stat reports errno's reason, such as ENOENT when the name is gone.
        if (::stat(file.name.c_str(), &status) != 0)
            return FormatAVError(file.name, AVERROR(errno));
        // Another file under the name: the one written went with its folder.
        if (status.st_dev != file.Device || status.st_ino != file.Inode)
            return FormatAVError(file.name, AVERROR(ENOENT));
    }
    return {};
}

} // namespace tovrel
