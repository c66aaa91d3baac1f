#include "media/loader/UnicodeProtocol.h"

#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegUtils.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/loader/MediaStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tovrel {

namespace {

constexpr int kIOBufferSize = 32768;

// One open file. A file opened for reading may be parked: its descriptor is
// closed and the next read or seek opens the same file again at the same
// offset, so an input that waits holds no descriptor.
struct TUnicodeFile {
    int Descriptor;
    bool Writable;
    std::string Path;
    off_t ParkedAt = 0;
    dev_t Device = 0;
    ino_t Inode = 0;
};

template <class F> auto RetryOnInterrupt(F call)
{
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

// Known by the seek function: a caller may wrap the read function to watch or
// filter reads, and such a context must still be parked and freed as ours.
bool IsOurs(const AVIOContext* pb)
{
    return pb && pb->seek == UnicodeSeek;
}

// Opens a file for reading without waiting (see OpenFileForReading).
int OpenForReading(const std::string& fileName, int& error, struct stat& info)
{
    bool special = false;
    const int fd = OpenFileForReading(fileName, special, &info);
    if (fd < 0)
        error = special ? kAVErrorNotAFile : AVERROR(errno);
    return fd;
}

// The parked file's descriptor again; an error when it is gone or was replaced
// by another file since it was parked.
int Unpark(TUnicodeFile& file)
{
    if (file.Descriptor >= 0)
        return 0;
    int error = 0;
    struct stat st {};
    const int fd = OpenForReading(file.Path, error, st);
    if (fd < 0)
        return error;
    if (st.st_dev != file.Device || st.st_ino != file.Inode || ::lseek(fd, file.ParkedAt, SEEK_SET) != file.ParkedAt) {
        ::close(fd);
        return AVERROR(ESTALE);
    }
    file.Descriptor = fd;
    return 0;
}

// What a name stands for on disk, looked at once for the questions below.
struct TOnDisk {
    explicit TOnDisk(const std::string& name) : Found(::stat(name.c_str(), &Info) == 0) {}
    struct stat Info {};
    bool Found;
};

// Plain names of regular files open through our I/O too, so that they can be
// parked; except for the formats that open their files themselves (a picture
// sequence), which libavformat picks by the name alone before it opens anything.
bool OpensThroughOurs(const std::string& name, const TOnDisk& onDisk, const AVInputFormat* format)
{
    if (!onDisk.Found || !S_ISREG(onDisk.Info.st_mode))
        return false;
    if (format)
        return !(format->flags & AVFMT_NOFILE);
    AVProbeData byName{};
    std::uint8_t noBytes[AVPROBE_PADDING_SIZE] = {};
    byName.filename = name.c_str();
    byName.buf = noBytes;
    int score = AVPROBE_SCORE_RETRY; // as libavformat asks before it opens a file
    return FF.av_probe_input_format2(&byName, 0, &score) == nullptr;
}

// A name the library would open itself (a picture sequence's, or one
// with the "file:" protocol) that stands for a named pipe, device or socket.
bool NamesSpecialFile(const std::string& name, const TOnDisk& onDisk)
{
    constexpr std::string_view kFileProtocol = "file:";
    if (name.starts_with(kFileProtocol)) {
        const TOnDisk file(name.substr(kFileProtocol.size()));
        return file.Found && IsSpecialFile(file.Info.st_mode);
    }
    return onDisk.Found && IsSpecialFile(onDisk.Info.st_mode);
}

// `opened` is the file's fstat when the opener has it already.
TUnicodeFile* NewFile(int fd, bool writable, const std::string& fileName, const struct stat* opened = nullptr)
{
    auto* file = new TUnicodeFile{fd, writable, fileName};
    struct stat st {};
    if (opened)
        st = *opened;
    if (opened || ::fstat(fd, &st) == 0) {
        file->Device = st.st_dev;
        file->Inode = st.st_ino;
    }
    return file;
}

TUnicodeFile* OpenFile(const std::string& fileName, int flags, int& error)
{
    int mode = O_RDONLY;
    if ((flags & AVIO_FLAG_READ_WRITE) == AVIO_FLAG_READ_WRITE)
        mode = O_RDWR | O_CREAT | O_TRUNC;
    else if (flags & AVIO_FLAG_WRITE)
        mode = O_WRONLY | O_CREAT | O_TRUNC;
    error = AVERROR(ENOENT);
    if (fileName.empty())
        return nullptr;
    int fd = -1;
    struct stat opened {};
    const bool reading = mode == O_RDONLY;
    if (reading) {
        int reason = 0;
        fd = OpenForReading(fileName, reason, opened);
        if (reason == kAVErrorNotAFile)
            error = reason;
    } else {
        fd = RetryOnInterrupt([&] { return ::open(fileName.c_str(), mode | O_CLOEXEC, 0666); });
    }
    if (fd < 0)
        return nullptr;
    error = 0;
    return NewFile(fd, (flags & AVIO_FLAG_WRITE) != 0, fileName, reading ? &opened : nullptr);
}

void CloseFile(TUnicodeFile* file)
{
    if (!file)
        return;
    if (file->Descriptor >= 0)
        ::close(file->Descriptor);
    delete file;
}

void FreeOurs(AVIOContext** pb)
{
    if (!*pb)
        return;
    void* file = (*pb)->opaque;
    if (static_cast<TUnicodeFile*>(file)->Writable)
        FF.avio_flush(*pb);
    FF.av_freep(&(*pb)->buffer);
    FF.avio_context_free(pb);
    UnicodeClose(file);
}

} // namespace

// Every Linux name, valid UTF-8 or not, reaches FFmpeg as its own bytes.
bool NeedsUnicodeName(std::string_view)
{
    return false;
}

std::string EncodeAVFileName(std::string_view fileName)
{
    return NeedsUnicodeName(fileName) ? MakeUnicodeURL(fileName) : std::string(fileName);
}

std::string DecodeAVFileName(std::string_view name)
{
    return IsUnicodeURL(name) ? UnicodeURLToFileName(name) : std::string(name);
}

bool IsUnicodeURL(std::string_view name)
{
    return name.size() > kUnicodeURLPrefix.size() && name.substr(0, kUnicodeURLPrefix.size()) == kUnicodeURLPrefix;
}

std::string MakeUnicodeURL(std::string_view fileName)
{
    return std::string(kUnicodeURLPrefix) + std::string(fileName);
}

// Drops the two words of the prefix ("unicode:" and "utf8:"); the bytes after
// them are the name as it stands. A word without its colon drops nothing.
std::string UnicodeURLToFileName(std::string_view name)
{
    for (int word = 0; word < 2; ++word)
        if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
    return std::string(name);
}

void* UnicodeOpen(const char* name, int flags, int& error)
{
    return OpenFile(UnicodeURLToFileName(name ? name : ""), flags, error);
}

int UnicodeRead(void* opaque, std::uint8_t* buffer, int size)
{
    auto* file = static_cast<TUnicodeFile*>(opaque);
    if (const int error = Unpark(*file); error < 0)
        return error;
    ssize_t count = RetryOnInterrupt([&] { return ::read(file->Descriptor, buffer, std::size_t(size)); });
    if (count < 0)
        return AVERROR(errno);
    return count == 0 ? AVERROR_EOF : int(count);
}

int UnicodeWrite(void* opaque, std::uint8_t* buffer, int size)
{
    auto* file = static_cast<TUnicodeFile*>(opaque);
    int written = 0;
    while (written < size) {
        ssize_t count =
            RetryOnInterrupt([&] { return ::write(file->Descriptor, buffer + written, std::size_t(size - written)); });
        if (count < 0)
            return AVERROR(errno);
        written += int(count);
    }
    return written;
}

std::int64_t UnicodeSeek(void* opaque, std::int64_t position, int whence)
{
    auto* file = static_cast<TUnicodeFile*>(opaque);
    if (whence & AVSEEK_SIZE) {
        // A parked file's size needs no descriptor.
        struct stat st {};
        const int found = file->Descriptor >= 0 ? ::fstat(file->Descriptor, &st) : ::stat(file->Path.c_str(), &st);
        return found == 0 ? std::int64_t(st.st_size) : AVERROR(errno);
    }
    if (const int error = Unpark(*file); error < 0)
        return error;
    off_t result = ::lseek(file->Descriptor, off_t(position), whence & ~AVSEEK_FORCE);
    return result < 0 ? AVERROR(errno) : std::int64_t(result);
}

void UnicodeClose(void* opaque)
{
    CloseFile(static_cast<TUnicodeFile*>(opaque));
}

bool UnicodeParkInput(AVFormatContext* context)
{
    if (!context || !(context->flags & AVFMT_FLAG_CUSTOM_IO) || !IsOurs(context->pb))
        return false;
    auto* file = static_cast<TUnicodeFile*>(context->pb->opaque);
    if (file->Writable || file->Descriptor < 0)
        return file->Descriptor < 0;
    const off_t at = ::lseek(file->Descriptor, 0, SEEK_CUR);
    if (at < 0)
        return false;
    file->ParkedAt = at;
    ::close(file->Descriptor);
    file->Descriptor = -1;
    return true;
}

namespace {

TFileIdentity IdentityOf(const struct stat& st)
{
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec), std::int64_t(st.st_mtim.tv_nsec)};
}

} // namespace

bool UnicodeInputIdentity(const AVFormatContext* context, TFileIdentity& identity)
{
    if (!context || !(context->flags & AVFMT_FLAG_CUSTOM_IO) || !IsOurs(context->pb))
        return false;
    const auto* file = static_cast<const TUnicodeFile*>(context->pb->opaque);
    struct stat st {};
    const int found = file->Descriptor >= 0 ? ::fstat(file->Descriptor, &st) : ::stat(file->Path.c_str(), &st);
    if (found != 0 || st.st_dev != file->Device || st.st_ino != file->Inode || file->Writable)
        return false;
    identity = IdentityOf(st);
    return true;
}

bool FileIdentityOf(const std::string& fileName, TFileIdentity& identity)
{
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0)
        return false;
    identity = IdentityOf(st);
    return true;
}

namespace {

// An I/O context over an open file, which it takes (freed on failure).
int ContextOver(AVIOContext** pb, TUnicodeFile* file)
{
    auto* buffer = static_cast<unsigned char*>(FF.av_malloc(kIOBufferSize));
    *pb = buffer ? FF.avio_alloc_context(buffer, kIOBufferSize, file->Writable, file, UnicodeRead, UnicodeWrite,
                                         UnicodeSeek)
                 : nullptr;
    if (!*pb) {
        FF.av_free(buffer);
        CloseFile(file);
        return AVERROR(ENOMEM);
    }
    return 0;
}

// An I/O context over the file itself (the name as it stands on disk).
int OpenOurs(AVIOContext** pb, const std::string& fileName, int flags)
{
    *pb = nullptr;
    int error = 0;
    TUnicodeFile* file = OpenFile(fileName, flags, error);
    return file ? ContextOver(pb, file) : error;
}

// The file a name stands for when FFmpeg would open it with its file
// protocol: no "scheme:" in front, or "file:"; empty for any other protocol.
std::string PlainFileName(const std::string& url)
{
    if (IsUnicodeURL(url))
        return UnicodeURLToFileName(url);
    const std::size_t colon = url.find(':');
    const auto schemeChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
               c == '.';
    };
    if (colon == std::string::npos || colon == 0 || !std::all_of(url.begin(), url.begin() + colon, schemeChar))
        return url;
    return url.compare(0, colon, "file") == 0 ? url.substr(colon + 1) : std::string();
}

// Whatever is at the name now, a link followed only to tell what it leads to.
std::string RefusalOfWhatIsThere(const std::string& fileName, const TOutputCreation& creation)
{
    TFileIdentity there;
    if (!creation.Refusal || !FileIdentityOf(fileName, there))
        return {};
    return creation.Refusal(fileName, there);
}

// A descriptor for writing the output file, or a negative error. Opening
// never follows a link at the name nor truncates: a file the creation
// refuses is left untouched.
int CreateOutputDescriptor(const std::string& fileName, const TOutputCreation& creation, std::string& refusal)
{
    // Non-blocking, so a pipe with no reader at the name cannot hold the run.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const auto create = [&](int more) {
        return RetryOnInterrupt([&] { return ::open(fileName.c_str(), kFlags | more, 0666); });
    };
    int fd = create(creation.Overwrite ? 0 : O_EXCL);
    if (fd < 0 && (errno == EEXIST || errno == ELOOP)) {
        const int taken = errno;
        if (refusal = RefusalOfWhatIsThere(fileName, creation); !refusal.empty())
            return AVERROR(EPERM);
        if (!creation.Overwrite) {
            refusal = "Output file '" + fileName + "' already exists and overwriting is not chosen";
            return AVERROR(EEXIST);
        }
        // A link at the name: the link is replaced, what it leads to is kept.
        if (taken == ELOOP && ::unlink(fileName.c_str()) != 0)
            return AVERROR(errno);
        fd = create(O_EXCL);
    }
    if (fd < 0)
        return AVERROR(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return AVERROR(error);
    }
    if (S_ISREG(st.st_mode)) {
        // The file itself, now open: a hard link made meanwhile is found too.
        const TFileIdentity file = IdentityOf(st);
        if (creation.Refusal && !(refusal = creation.Refusal(fileName, file)).empty()) {
            ::close(fd);
            return AVERROR(EPERM);
        }
        if (st.st_size > 0 && ::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            return AVERROR(error);
        }
        if (creation.Made)
            creation.Made(fileName, file);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        return AVERROR(error);
    }
    return fd;
}

// Frees a context that OpenOurs or MediaStreamAVIOOpen made.
void FreeCustomIO(AVIOContext** pb)
{
    if (IsMediaStreamIO(*pb))
        MediaStreamAVIOClose(pb);
    else
        FreeOurs(pb);
}

} // namespace

int UnicodeAVIOOpen(AVIOContext** pb, const std::string& url, int flags)
{
    if (IsMediaStreamURL(url))
        return MediaStreamAVIOOpen(pb, url, flags);
    if (!IsUnicodeURL(url))
        return FF.avio_open2(pb, url.c_str(), flags, nullptr, nullptr);
    return OpenOurs(pb, UnicodeURLToFileName(url), flags);
}

int UnicodeAVIOCreate(AVIOContext** pb, const std::string& url, const TOutputCreation& creation, std::string& refusal)
{
    refusal.clear();
    *pb = nullptr;
    const std::string fileName = IsMediaStreamURL(url) ? std::string() : PlainFileName(url);
    if (fileName.empty())
        return UnicodeAVIOOpen(pb, url, AVIO_FLAG_WRITE);
    const int fd = CreateOutputDescriptor(fileName, creation, refusal);
    return fd < 0 ? fd : ContextOver(pb, NewFile(fd, true, fileName));
}

int UnicodeAVIOClose(AVIOContext** pb)
{
    if (!IsOurs(*pb) && !IsMediaStreamIO(*pb))
        return FF.avio_closep(pb);
    FreeCustomIO(pb);
    return 0;
}

int UnicodeOpenInput(AVFormatContext** context, const std::string& url, const AVInputFormat* format,
                     AVDictionary** options)
{
    const bool unicode = IsUnicodeURL(url);
    const bool stream = IsMediaStreamURL(url);
    if (!unicode && !stream) {
        const TOnDisk onDisk(url);
        if (NamesSpecialFile(url, onDisk)) {
            // As avformat_open_input does, a failed open frees the caller's context.
            FF.avformat_free_context(*context);
            *context = nullptr;
            return kAVErrorNotAFile;
        }
        if (!OpensThroughOurs(url, onDisk, format))
            return FF.avformat_open_input(context, url.c_str(), format, options);
    }
    AVIOContext* pb = nullptr;
    int result = stream ? MediaStreamAVIOOpen(&pb, url, AVIO_FLAG_READ)
                        : OpenOurs(&pb, unicode ? UnicodeURLToFileName(url) : url, AVIO_FLAG_READ);
    if (result >= 0 && !*context && !(*context = FF.avformat_alloc_context()))
        result = AVERROR(ENOMEM);
    if (result < 0) {
        // As avformat_open_input does, a failed open frees the caller's context.
        if (*context)
            FF.avformat_free_context(*context);
        *context = nullptr;
        FreeCustomIO(&pb);
        return result;
    }
    (*context)->pb = pb;
    (*context)->flags |= AVFMT_FLAG_CUSTOM_IO;
    result = FF.avformat_open_input(context, url.c_str(), format, options);
    if (result < 0)
        FreeCustomIO(&pb);
    return result;
}

void UnicodeCloseInput(AVFormatContext** context)
{
    if (!context || !*context)
        return;
    AVIOContext* const io = (*context)->pb;
    AVIOContext* pb = ((*context)->flags & AVFMT_FLAG_CUSTOM_IO) && (IsOurs(io) || IsMediaStreamIO(io)) ? io : nullptr;
    FF.avformat_close_input(context);
    FreeCustomIO(&pb);
}

} // namespace tovrel
