#include "platform/rtl/Files.h"

#include "platform/rtl/Paths.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {
namespace {

bool StatOf(std::string_view name, struct stat& info)
{
    return !name.empty() && ::stat(std::string(name).c_str(), &info) == 0;
}

} // namespace

std::string ProgramFileName()
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (size_t(length) < buffer.size()) {
            buffer.resize(size_t(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string ProgramFolder()
{
    return ExtractFilePath(ProgramFileName());
}

bool FileExists(std::string_view fileName)
{
    struct stat info {};
    return StatOf(fileName, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(std::string_view folder)
{
    struct stat info {};
    return StatOf(folder, info) && S_ISDIR(info.st_mode);
}

bool ForceDirectories(std::string_view folder)
{
    const std::string path = ExcludeTrailingPathDelimiter(folder);
    // Longer than the system takes a path: no folder of it can exist, and a
    // long one could nest this call too deep.
    if (path.empty() || path.size() >= PATH_MAX)
        return false;
    if (DirectoryExists(path))
        return true;
    const std::string parent = ExtractFileDir(path);
    if (!parent.empty() && parent != path && !ForceDirectories(parent))
        return false;
    // Another thread or process may have made it meanwhile.
    return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(path));
}

bool DeleteFile(std::string_view fileName)
{
    return FileExists(fileName) && ::unlink(std::string(fileName).c_str()) == 0;
}

std::int64_t FileSizeOf(std::string_view fileName)
{
    struct stat info {};
    if (!StatOf(fileName, info) || S_ISDIR(info.st_mode))
        return -1;
    return std::int64_t(info.st_size);
}

std::filesystem::path ResolvedPath(const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path = fs::absolute(name, error);
    const fs::file_status status = fs::status(path, error);
    if (fs::exists(status))
        return fs::canonical(path, error).lexically_normal();
    // A name not made yet whose folder exists (an output's) is that folder's
    // real path and the name: every leading part of something that exists
    // exists, so the library's search from the root for the longest existing
    // part, a look at the disk for each, ends there too.
    const fs::path last = path.filename();
    if (status.type() == fs::file_type::not_found && !last.empty() && last != "." && last != "..") {
        std::error_code folderError;
        const fs::path folder = fs::canonical(path.parent_path(), folderError);
        if (!folderError)
            return (folder / last).lexically_normal();
    }
    return fs::weakly_canonical(path, error).lexically_normal();
}

} // namespace tovrel
