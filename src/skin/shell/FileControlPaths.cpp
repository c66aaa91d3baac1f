/*
 * Path helpers for the shell controls: tests for masks and folders, joining, shortening a path to
 * a pixel width, reading the process's current folder, and turning typed text or a file list row
 * into an enterable folder. ResolveFolder resolves, checks and throws EInOutError in one place.
 * ResolveEditPath builds on it to split text into folder, file name and volume root.
 */
#include "skin/shell/FileControlPaths.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Canvas.h"
#include "skin/shell/FileControlVolumes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {

bool IsFileMask(std::string_view Name)
{
    return Name.find_first_of("*?") != std::string_view::npos;
}

bool FolderExists(std::string_view Name)
{
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder.
    return !Name.empty() && ::stat(std::string(Name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string JoinPath(std::string_view Path, std::string_view Name)
{
    std::string joined(Path);
    // No slash is doubled: JoinPath("/", "usr") gives "/usr".
    if (!joined.ends_with('/'))
        joined += '/';
    return joined.append(Name);
}

int BackslashCount(std::string_view Path)
{
    // Counts forward slashes: "/usr/lib" gives 2.
    return int(std::count(Path.begin(), Path.end(), '/'));
}

void DropFirstFolder(std::string& S)
{
    // "/" becomes empty, which ends FitPathToWidth's loop.
    if (S == "/") {
        S.clear();
        return;
    }
    const bool rooted = S.starts_with('/');
    if (rooted)
        S.erase(0, 1);
    // Only the marker itself is skipped: names that start with a dot are common.
    if (S.starts_with(kPathShortMarker))
        S.erase(0, kPathShortMarker.size());
    const std::size_t slash = S.find('/');
    // "/usr/lib/" becomes "/" + kPathShortMarker + "lib/"; the next call gives "/" +
    // kPathShortMarker, and one with no slash left gives "".
    S = slash == std::string::npos ? std::string() : Concat({kPathShortMarker, std::string_view(S).substr(slash + 1)});
    if (rooted)
        S.insert(0, 1, '/');
}

std::string FitPathToWidth(const std::string& Path, const std::function<int(const std::string&)>& TextWidth,
                           int MaxWidth)
{
    std::string result = Path;
    std::string dir = ExtractFilePath(Path);
    const std::string name = ExtractFileName(Path);
    const std::string rootedMarker = Concat({"/", kPathShortMarker});
    // Each pass drops one more leading folder; once dir is empty the result is the bare name, even
    // if still too wide.
    while (!dir.empty() && TextWidth(result) > MaxWidth) {
        if (dir == rootedMarker)
            dir = kPathShortMarker;
        else
            DropFirstFolder(dir);
        result = dir + name;
    }
    return result;
}

std::string FitPathToWidth(const std::string& Path, TCanvas& Canvas, int MaxWidth)
{
    return FitPathToWidth(
        Path, [&Canvas](const std::string& text) { return Canvas.TextWidth(text); }, MaxWidth);
}

std::string CurrentFolder()
{
    std::string buffer(256, '\0');
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {};
        // The buffer doubles only on ERANGE; any other failure gives "".
        buffer.resize(buffer.size() * 2);
    }
    // c_str cuts the string at the terminating NUL.
    return buffer.c_str();
}

std::string ResolveFolder(const std::string& base, const std::string& Path)
{
    std::string folder;
    int code = ENOENT;
    // An empty path fails with ENOENT.
    if (!Path.empty()) {
        const std::string path = Path.starts_with('/') ? Path : PathJoin(base, Path);
        // realpath resolves links, "." and ".."; with a null buffer it allocates the result, which
        // is freed with free.
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            folder = resolved;
            std::free(resolved);
            // Entering needs a folder the process may search.
            code = !FolderExists(folder) ? ENOTDIR : ::access(folder.c_str(), X_OK) == 0 ? 0 : errno;
        } else {
            code = errno;
        }
    }
    if (code != 0)
        throw EInOutError(code, "Cannot enter \"" + Path + "\": " + std::strerror(code));
    return folder;
}

TEditPath ResolveEditPath(const std::string& editText, const std::string& baseFolder)
{
    TEditPath result;
    std::string path = editText;
    // A "[name]" row of the file list loses its brackets.
    if (path.size() >= 2 && path.front() == '[' && path.back() == ']')
        path = path.substr(1, path.size() - 2);
    const std::size_t slash = path.rfind('/');
    result.FilePart = slash == std::string::npos ? path : path.substr(slash + 1);
    // With no slash the folder is the base itself; a lone leading slash means the root.
    const std::string folderPart = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    result.DirPart = ResolveFolder(baseFolder, folderPart);
    // A last part that is neither a mask nor an existing file is entered as a folder ("docs" gives
    // DirPart base/docs and FilePart ""); if it is no folder, ResolveFolder throws.
    if (!result.FilePart.empty() && !IsFileMask(result.FilePart) &&
        !FileExists(PathJoin(result.DirPart, result.FilePart))) {
        result.DirPart = ResolveFolder(result.DirPart, result.FilePart);
        result.FilePart.clear();
    }
    result.Drive = VolumeRootOf(result.DirPart, FileControlVolumes());
    return result;
}

} // namespace tovrel
