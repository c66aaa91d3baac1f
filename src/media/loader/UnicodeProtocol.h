#pragma once
// File names for libavformat. Linux names are UTF-8 bytes and reach FFmpeg as
// they are; names of the "unicode:utf8:" form (made by MakeUnicodeURL or kept
// from elsewhere) open through a custom I/O context over the file itself,
// since FFmpeg no longer takes protocols from its callers. Every name is
// returned by value: no buffer is shared between threads.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct AVDictionary;
struct AVFormatContext;
struct AVInputFormat;
struct AVIOContext;

namespace tovrel {

inline constexpr std::string_view kUnicodeURLPrefix = "unicode:utf8:";

bool NeedsUnicodeName(std::string_view fileName);
// The name to hand to libavformat.
std::string EncodeAVFileName(std::string_view fileName);
// The file name behind a name from libavformat ("unicode:utf8:" removed).
std::string DecodeAVFileName(std::string_view name);
bool IsUnicodeURL(std::string_view name);
std::string MakeUnicodeURL(std::string_view fileName);
std::string UnicodeURLToFileName(std::string_view name);

// The I/O callbacks over one open file (`opaque` is the file's record).
// Open flags are AVIO_FLAG_READ, AVIO_FLAG_WRITE or both (write truncates).
void* UnicodeOpen(const char* name, int flags, int& error);
int UnicodeRead(void* opaque, std::uint8_t* buffer, int size);
int UnicodeWrite(void* opaque, std::uint8_t* buffer, int size);
std::int64_t UnicodeSeek(void* opaque, std::int64_t position, int whence);
void UnicodeClose(void* opaque);

// avio_open2 / avio_closep for either kind of name, and for stream names
// (MediaStreams.h).
int UnicodeAVIOOpen(AVIOContext** pb, const std::string& url, int flags);
int UnicodeAVIOClose(AVIOContext** pb);
// avformat_open_input / avformat_close_input for any of those names. A name
// that is a regular file opens through the same I/O over the file itself, so
// that it can be parked.
int UnicodeOpenInput(AVFormatContext** context, const std::string& url, const AVInputFormat* format,
                     AVDictionary** options);
void UnicodeCloseInput(AVFormatContext** context);
// Closes the descriptor of an input opened here while it waits; its next read
// or seek opens the file again where it was (an error when the file is gone or
// was replaced meanwhile). False when the input cannot be parked (not a file of
// ours).
bool UnicodeParkInput(AVFormatContext* context);

// What tells one file from another that took its name: where it lives, its
// size and when it was last written.
struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = -1;
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;
    bool operator==(const TFileIdentity&) const = default;
};
// What decides whether an output is written at its name.
struct TOutputCreation {
    // An existing file at the name is overwritten, and a link there replaced
    // by a new file; otherwise anything at the name is left as it is.
    bool Overwrite = true;
    // Why the file at the name (links followed) must not be written; empty
    // when it may be. Asked before a file is written.
    std::function<std::string(const std::string& fileName, const TFileIdentity& file)> Refusal;
    // Told of each file on disk made (or taken to be overwritten) for an output.
    std::function<void(const std::string& fileName, const TFileIdentity& file)> Made;
};
// Opens an output for writing (as UnicodeAVIOOpen with AVIO_FLAG_WRITE). A
// name that is a file on disk is opened without following a link at it and
// truncated only once `creation` allowed it; a negative error otherwise, with
// `refusal` saying why when `creation` refused it or the name was taken.
int UnicodeAVIOCreate(AVIOContext** pb, const std::string& url, const TOutputCreation& creation, std::string& refusal);

// The file an input opened here reads, as it is now; false when the input is
// not a file of ours or that file is no longer the one it opened.
bool UnicodeInputIdentity(const AVFormatContext* context, TFileIdentity& identity);
// The file a name stands for now (links followed); false with errno set when
// there is none.
bool FileIdentityOf(const std::string& fileName, TFileIdentity& identity);

} // namespace tovrel
