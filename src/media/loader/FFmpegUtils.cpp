/*
 * Thin wrappers over POSIX calls and the platform's text and date routines. OpenFileForReading
 * opens without blocking, checks the opened descriptor's type, and only then returns to blocking
 * mode. ReadWholeFile builds on it and hands the bytes over in a buffer from FFmpeg's allocator,
 * so FF's entries must be loaded before it is called.
 */
#include "media/loader/FFmpegUtils.h"

#include "media/loader/FFmpegLoaderEntries.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <climits>
#include <cstdio>
#include <memory>

namespace tovrel {

std::int64_t GetFileSizeByName(const std::string& fileName)
{
    struct stat st {};
    // stat follows symbolic links, so a link gives its target's size. An empty name, a name stat
    // cannot resolve, or a directory gives -1.
    if (fileName.empty() || ::stat(ExpandFileName(fileName).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return -1;
    return st.st_size;
}

std::string GetApplicationPath()
{
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the returned length bounds the text; when it fails,
    // "./" is returned instead.
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "./";
    return ExtractFilePath(std::string_view(path, std::size_t(length)));
}

void SplitString(std::string& text, std::string_view separator, bool remove, std::string& head)
{
    // An empty separator counts as not found. Example: text "a=b=c" with separator "=" and remove
    // gives head "a" and leaves text "b=c".
    std::size_t position = separator.empty() ? std::string::npos : text.find(separator);
    if (position == std::string::npos) {
        head = text;
        if (remove)
            text.clear();
        return;
    }
    head = text.substr(0, position);
    if (remove)
        text.erase(0, position + separator.size());
}

std::string FormatByteSize(std::int64_t size)
{
    // Each test is strictly greater, so exactly 1024 stays "1024 Byte" while 1536 gives "1.50 KB".
    if (size > 1073741824)
        return Format("%.2f GB", double(size) / 1073741824.0);
    if (size > 1048576)
        return Format("%.2f MB", double(size) / 1048576.0);
    if (size > 1024)
        return Format("%.2f KB", double(size) / 1024.0);
    return Format("%d Byte", static_cast<long long>(size));
}

TDateTime UnixTimeToDateTime(std::int64_t seconds)
{
    return UnixTimeToLocalDateTime(seconds);
}

std::string FormatDateTimeText(std::string_view format, TDateTime value)
{
    return FormatDateTime(format, value);
}

bool IsSpecialFile(unsigned mode)
{
    return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode);
}

int OpenFileForReading(const std::string& fileName, bool& special, struct stat* info)
{
    special = false;
    int fd;
    // The open is retried while a signal interrupts it. O_NONBLOCK keeps a named pipe with no
    // writer from holding the open.
    do
        fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    // The type comes from the opened descriptor, not the name. Blocking reads are then restored by
    // clearing O_NONBLOCK.
    if (::fstat(fd, &st) != 0 || IsSpecialFile(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        special = IsSpecialFile(st.st_mode);
        // errno is saved before close, which may overwrite it.
        const int error = special ? ENXIO : errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (info)
        *info = st;
    return fd;
}

int ReadWholeFile(const std::string& fileName, std::uint8_t*& buffer, int& size)
{
    buffer = nullptr;
    size = 0;
    bool special = false;
    const int fd = OpenFileForReading(fileName, special);
    std::FILE* opened = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    // fdopen takes over the descriptor only when it succeeds; otherwise the descriptor is closed
    // here.
    if (fd >= 0 && !opened)
        ::close(fd);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(opened, std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return -1;
    long length = std::ftell(file.get());
    // Lengths of INT_MAX and above are refused, so length plus the trailing zero fits in the int
    // size. Example: a 10-byte file gets 11 bytes, data[10] = 0, size 11.
    if (length < 0 || length >= INT_MAX || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return -1;
    auto* data = static_cast<std::uint8_t*>(FF.av_malloc(std::size_t(length) + 1));
    if (!data)
        return -12;
    std::size_t read = std::fread(data, 1, std::size_t(length), file.get());
    data[read] = 0;
    buffer = data;
    size = int(read) + 1;
    return 0;
}

} // namespace tovrel
