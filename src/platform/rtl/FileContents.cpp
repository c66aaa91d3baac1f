#include "platform/rtl/FileContents.h"

#include "platform/rtl/Paths.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <utility>

namespace tovrel {
namespace {

// Closes the descriptor once, at the end of its scope unless taken.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }
    // close's own result: a write the system kept back may fail only here.
    int Close() { return ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno; }

private:
    int fd_;
};

// The file a link finally names (the name itself when it is no link).
int ResolveLinks(std::string_view fileName, std::string& target)
{
    target = std::string(fileName);
    // The limit the system itself applies to a chain of links.
    constexpr int kMaxLinks = 40;
    for (int i = 0; i < kMaxLinks; ++i) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), buffer, sizeof buffer);
        if (length < 0)
            return errno == EINVAL || errno == ENOENT ? 0 : errno;
        if (std::size_t(length) >= sizeof buffer)
            return ENAMETOOLONG;
        const std::string link(buffer, std::size_t(length));
        target = link.starts_with('/') ? link : ExtractFilePath(target) + link;
    }
    return ELOOP;
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        bytes.remove_prefix(std::size_t(n));
    }
    return 0;
}

// A new file beside target, named so no other writer (of this process or
// another) picks the same, readable as a new file here would be.
int CreateSibling(const std::string& target, std::string& name, int& fd)
{
    static std::atomic<unsigned> counter{0};
    for (;;) {
        name = ExtractFilePath(target) + "." + ExtractFileName(target) + "." + std::to_string(::getpid()) + "." +
               std::to_string(counter++) + ".tmp";
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return 0;
        if (errno != EEXIST && errno != EINTR)
            return errno;
    }
}

// The folder's entry of the rename on the disk too; a failure here no
// longer loses anything, so it is not reported.
void SyncFolderOf(const std::string& target)
{
    const std::string folder = ExtractFilePath(target);
    TFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

} // namespace

int ReadFileBytes(std::string_view fileName, std::string& bytes)
{
    bytes.clear();
    TFd fd(::open(std::string(fileName).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return errno;
    struct stat info {};
    if (::fstat(fd.Get(), &info) == 0 && S_ISREG(info.st_mode))
        bytes.reserve(std::size_t(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            bytes.clear();
            return error;
        }
        if (n == 0)
            return 0;
        bytes.append(buffer, std::size_t(n));
    }
}

int ReplaceFileContents(std::string_view fileName, std::string_view bytes)
{
    std::string target;
    if (const int error = ResolveLinks(fileName, target))
        return error;
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode))
        return EISDIR;
    // A file its owner made read-only stays as it is, as a write in place
    // would have left it.
    if (existed && ::access(target.c_str(), W_OK) != 0)
        return errno;

    std::string temporary;
    int raw = -1;
    if (const int error = CreateSibling(target, temporary, raw))
        return error;
    TFd fd(raw);
    int error = WriteAll(fd.Get(), bytes);
    if (!error && existed && ::fchmod(fd.Get(), old.st_mode & 07777) != 0)
        error = errno;
    if (!error && ::fsync(fd.Get()) != 0)
        error = errno;
    if (const int closed = fd.Close(); !error)
        error = closed;
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolderOf(target);
    return 0;
}

} // namespace tovrel
