/*
 * Lets libavformat read or write a caller's std::streambuf by name. Constructing a
 * TMediaStreamName puts the stream in a process-wide registry under a fresh handle;
 * MediaStreamAVIOOpen finds it again from the name and wraps it in an AVIOContext whose callbacks
 * read, write and seek the streambuf; MediaStreamAVIOClose flushes and frees that context.
 * Positions the callbacks report are offsets from the origin recorded at registration. The
 * registry mutex guards only the map, not the streams.
 */
#include "media/loader/MediaStreams.h"

#include "media/loader/FFmpegLoaderEntries.h"
#include "platform/rtl/Format.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ios>
#include <map>
#include <mutex>

namespace tovrel {

namespace {

constexpr int kIOBufferSize = 32768;

struct TRegistered {
    std::streambuf* Stream;
    TMediaStreamName::TUse Use;
    std::streamoff Origin;
};

struct TRegistry {
    std::mutex Mutex;
    std::map<int, TRegistered> Streams;
    // Handles start at 1 and each registration takes the next, so handle 0, which HandleOf gives
    // for a malformed name, never matches.
    int LastHandle = 0;
};

TRegistry& Registry()
{
    static TRegistry registry;
    return registry;
}

// What one open context reads or writes through.
struct TStreamIO {
    std::streambuf* Stream;
    std::ios_base::openmode Side;
    std::streamoff Origin;
};

int StreamRead(void* opaque, std::uint8_t* buffer, int size)
{
    auto* io = static_cast<TStreamIO*>(opaque);
    const std::streamsize count = io->Stream->sgetn(reinterpret_cast<char*>(buffer), size);
    // Nothing read becomes AVERROR_EOF; a short read is passed on as it is.
    return count > 0 ? int(count) : AVERROR_EOF;
}

int StreamWrite(void* opaque, std::uint8_t* buffer, int size)
{
    auto* io = static_cast<TStreamIO*>(opaque);
    // A write that stores fewer bytes than asked is a failure, with no retry of the rest.
    return io->Stream->sputn(reinterpret_cast<const char*>(buffer), size) == size ? size : AVERROR(EIO);
}

std::int64_t StreamSeek(void* opaque, std::int64_t position, int whence)
{
    auto* io = static_cast<TStreamIO*>(opaque);
    std::streambuf& stream = *io->Stream;
    const std::streampos kFailed = std::streampos(std::streamoff(-1));
    // The size comes from seeking to the end and back again, so the position is unchanged; a
    // stream registered at 100 with its end at 1100 reports 1000.
    if (whence & AVSEEK_SIZE) {
        const std::streampos at = stream.pubseekoff(0, std::ios_base::cur, io->Side);
        const std::streampos end = stream.pubseekoff(0, std::ios_base::end, io->Side);
        if (at == kFailed || end == kFailed || stream.pubseekpos(at, io->Side) == kFailed)
            return AVERROR(ENOSYS);
        return std::int64_t(std::streamoff(end)) - io->Origin;
    }
    std::streampos result = kFailed;
    // AVSEEK_FORCE is dropped. SEEK_SET adds the origin and every result subtracts it: registered
    // at 100, SEEK_SET 20 goes to 120 and returns 20.
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: result = stream.pubseekpos(std::streampos(io->Origin + position), io->Side); break;
    case SEEK_CUR: result = stream.pubseekoff(position, std::ios_base::cur, io->Side); break;
    case SEEK_END: result = stream.pubseekoff(position, std::ios_base::end, io->Side); break;
    default: return AVERROR(EINVAL);
    }
    return result == kFailed ? AVERROR(EINVAL) : std::int64_t(std::streamoff(result)) - io->Origin;
}

// The handle of a stream name; 0 when it has none.
int HandleOf(std::string_view url)
{
    // Expects the name to start with the prefix. "stream:7:x" gives 7; "stream:7" or "stream:x:"
    // gives 0.
    url.remove_prefix(kMediaStreamPrefix.size());
    int handle = 0;
    const auto [end, error] = std::from_chars(url.data(), url.data() + url.size(), handle);
    if (error != std::errc() || end == url.data() + url.size() || *end != ':')
        return 0;
    return handle;
}

} // namespace

TMediaStreamName::TMediaStreamName(std::streambuf& stream, TUse use, std::string_view privateData)
{
    const auto side = use == TUse::Read ? std::ios_base::in : std::ios_base::out;
    const std::streampos origin = stream.pubseekoff(0, std::ios_base::cur, side);
    TRegistry& registry = Registry();
    std::lock_guard lock(registry.Mutex);
    handle_ = ++registry.LastHandle;
    registry.Streams[handle_] = {&stream, use,
                                 origin == std::streampos(std::streamoff(-1)) ? 0 : std::streamoff(origin)};
    name_ = Format("stream:%d:%s", handle_, std::string(privateData));
}

TMediaStreamName::~TMediaStreamName()
{
    TRegistry& registry = Registry();
    std::lock_guard lock(registry.Mutex);
    registry.Streams.erase(handle_);
}

bool IsMediaStreamURL(std::string_view name)
{
    return name.substr(0, kMediaStreamPrefix.size()) == kMediaStreamPrefix;
}

int MediaStreamAVIOOpen(AVIOContext** pb, std::string_view url, int flags)
{
    *pb = nullptr;
    TRegistered registered{};
    {
        TRegistry& registry = Registry();
        std::lock_guard lock(registry.Mutex);
        const auto found = registry.Streams.find(HandleOf(url));
        if (found == registry.Streams.end())
            return AVERROR(ENOENT);
        // Copied so the lock is released before any stream call; a later unregistration does not
        // reach this open.
        registered = found->second;
    }
    const bool writing = (flags & AVIO_FLAG_WRITE) != 0;
    if (writing != (registered.Use == TMediaStreamName::TUse::Write))
        return AVERROR(EACCES);
    const auto side = writing ? std::ios_base::out : std::ios_base::in;
    // Every open starts where the stream stood when it was registered.
    registered.Stream->pubseekpos(std::streampos(registered.Origin), side);
    auto* io = new TStreamIO{registered.Stream, side, registered.Origin};
    auto* buffer = static_cast<unsigned char*>(FF.av_malloc(kIOBufferSize));
    *pb = buffer ? FF.avio_alloc_context(buffer, kIOBufferSize, writing, io, StreamRead, StreamWrite, StreamSeek)
                 : nullptr;
    if (!*pb) {
        FF.av_free(buffer);
        delete io;
        return AVERROR(ENOMEM);
    }
    return 0;
}

bool IsMediaStreamIO(const AVIOContext* pb)
{
    // Only this file's contexts use StreamSeek, so the seek callback identifies them.
    return pb && pb->seek == StreamSeek;
}

void MediaStreamAVIOClose(AVIOContext** pb)
{
    if (!*pb)
        return;
    auto* io = static_cast<TStreamIO*>((*pb)->opaque);
    // Buffered bytes must reach the stream before the buffer is freed; pubsync then lets the
    // streambuf pass them on.
    if ((*pb)->write_flag)
        FF.avio_flush(*pb);
    FF.av_freep(&(*pb)->buffer);
    FF.avio_context_free(pb);
    if (io->Side == std::ios_base::out)
        io->Stream->pubsync();
    delete io;
}

} // namespace tovrel
