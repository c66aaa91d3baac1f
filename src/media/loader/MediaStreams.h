#pragma once
// A caller's stream as a media name. Registered under a handle, it is named
// "stream:<handle>:<private data>", and that name opens (for reading or for
// writing, as registered) through an I/O context over the stream itself,
// positions counted from where the stream stood when it was registered. The
// name is known while its registration lives; the stream must outlive every
// context opened over it.
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

struct AVIOContext;

namespace tovrel {

inline constexpr std::string_view kMediaStreamPrefix = "stream:";

class TMediaStreamName {
public:
    enum class TUse { Read, Write };

    TMediaStreamName(std::streambuf& stream, TUse use, std::string_view privateData);
    ~TMediaStreamName();
    TMediaStreamName(const TMediaStreamName&) = delete;
    TMediaStreamName& operator=(const TMediaStreamName&) = delete;

    int Handle() const { return handle_; }
    const std::string& Name() const { return name_; }

private:
    int handle_;
    std::string name_;
};

bool IsMediaStreamURL(std::string_view name);
// avio_open2 for a stream name: AVERROR(ENOENT) when no stream is registered
// under it, AVERROR(EACCES) when the stream was registered for the other use.
int MediaStreamAVIOOpen(AVIOContext** pb, std::string_view url, int flags);
// Whether the context is one MediaStreamAVIOOpen made; closes (flushes) it.
bool IsMediaStreamIO(const AVIOContext* pb);
void MediaStreamAVIOClose(AVIOContext** pb);

} // namespace tovrel
