/*
 * Builds size queries, exact-count reads and writes, copying and read-to-end on three virtuals,
 * Read, Write and Seek, which each stream class supplies. TMemoryStream keeps its bytes in a
 * vector, with a position that may run past the end. TStringStream is a memory stream filled from
 * text. TFileStream moves bytes through a POSIX file descriptor and repeats system calls until the
 * whole count has moved.
 */
#include "platform/vcl/Streams.h"

#include "platform/vcl/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tovrel {

std::int64_t TStream::Size()
{
    // The size comes from seeking to the end, and the old position is restored afterwards: at
    // offset 10 of a 100-byte stream this returns 100, with the position back at 10.
    const std::int64_t position = Seek(0, soCurrent);
    const std::int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    // Read may return fewer bytes than asked; this turns any shortfall into EReadError, and a
    // count of zero or less does nothing.
    if (count > 0 && Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count)
{
    // Same rule for writing: a short write raises EWriteError.
    if (count > 0 && Write(buffer, count) != count)
        throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
    // A count of 0 means the whole source from its start, so the source is rewound first; 200000
    // bytes then move in chunks of 65536, 65536, 65536 and 3392.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The buffer holds at most 64 KiB, and less when the whole count is smaller.
    std::vector<std::uint8_t> buffer(std::size_t(std::min<std::int64_t>(count, 64 * 1024)));
    std::int64_t left = count;
    while (left > 0) {
        const std::int64_t n = std::min<std::int64_t>(left, std::int64_t(buffer.size()));
        // A source that runs out raises EReadError partway through, after the earlier chunks have
        // already been written.
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

std::vector<std::uint8_t> TStream::ReadAll()
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        // Reads from the current position, not from the start, until Read reports 0 or less.
        const std::int64_t n = Read(chunk, sizeof chunk);
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    const std::int64_t available = std::int64_t(data_.size()) - position_;
    // Past the end, available is negative and is clamped to 0: with 10 bytes held, reading 5 at
    // position 8 gives 2, and at position 12 gives 0.
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, std::max<std::int64_t>(available, 0));
    if (n > 0)
        std::memcpy(buffer, data_.data() + position_, std::size_t(n));
    position_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    // A write past the end leaves zeros in the gap. What goes beyond the end
    // is appended rather than cleared first and copied over.
    if (position_ > std::int64_t(data_.size()))
        data_.resize(std::size_t(position_));
    // The bytes that fall inside the data overwrite it and the rest are appended: with 10 bytes
    // held and the position at 8, writing 5 overwrites bytes 8 to 9 and appends 3, leaving 13
    // bytes and the position at 13.
    const std::int64_t inside = std::min(count, std::int64_t(data_.size()) - position_);
    if (inside > 0)
        std::memcpy(data_.data() + position_, bytes, std::size_t(inside));
    data_.insert(data_.end(), bytes + inside, bytes + count);
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : std::int64_t(data_.size());
    // The position is clamped at 0 but may go past the end, where a later Write pads the gap with
    // zeros.
    position_ = std::max<std::int64_t>(base + offset, 0);
    return position_;
}

void TMemoryStream::SetSize(std::int64_t size)
{
    data_.resize(std::size_t(std::max<std::int64_t>(size, 0)));
    // Shrinking pulls a position past the new end back to it.
    position_ = std::min(position_, std::int64_t(data_.size()));
}

void TMemoryStream::Clear()
{
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream)
{
    // The source is rewound and read to its end, and this stream's position restarts at 0.
    stream.SetPosition(0);
    data_ = stream.ReadAll();
    position_ = 0;
}

void TMemoryStream::SaveToStream(TStream& stream)
{
    stream.WriteBuffer(data_.data(), std::int64_t(data_.size()));
}

void TMemoryStream::LoadFromFile(const std::string& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName)
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

TStringStream::TStringStream(std::string_view text)
{
    // The text goes in through Write; rewinding then makes reads start at its first character.
    Write(text.data(), std::int64_t(text.size()));
    SetPosition(0);
}

std::string TStringStream::DataString() const
{
    return std::string(Bytes().begin(), Bytes().end());
}

TFileStream::TFileStream(const std::string& fileName, std::uint16_t mode) : fileName_(fileName)
{
    // Any mode whose high byte equals fmCreate creates the file, whatever its low byte holds, and
    // O_TRUNC empties an existing file.
    if (mode == fmCreate || (mode & 0xFF00) == fmCreate) {
        fd_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        // errno is captured before the message is built, since the string work could change it.
        if (const int error = errno; fd_ < 0)
            throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(error), error);
        return;
    }
    // Only the low two bits choose the access; other mode bits, such as fmShareDenyWrite, are not
    // passed to open.
    const int access = (mode & 3) == fmOpenWrite ? O_WRONLY : (mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    fd_ = ::open(fileName.c_str(), access | O_CLOEXEC);
    if (fd_ < 0)
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {

// Repeats a read or write call until count bytes moved, the end, or an error.
template <class Transfer> std::int64_t TransferAll(std::int64_t count, Transfer transfer)
{
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = transfer(done, std::size_t(count - done));
        // A call cut short by a signal is retried; end of file (0) or any other error stops the
        // loop and returns the bytes moved so far, for example 60 of 100.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

std::int64_t TFileStream::Read(void* buffer, std::int64_t count)
{
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    return TransferAll(count, [&](std::int64_t done, std::size_t n) { return ::read(fd_, bytes + done, n); });
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    return TransferAll(count, [&](std::int64_t done, std::size_t n) { return ::write(fd_, bytes + done, n); });
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    // Returns the new offset, or -1 when lseek fails.
    return ::lseek(fd_, offset, whence);
}

void TFileStream::SetSize(std::int64_t size)
{
    // ftruncate either cuts the file or extends it with zeros.
    if (::ftruncate(fd_, size) != 0)
        throw EWriteError("Stream write error");
    // A position past the new end is moved back to the end.
    if (Position() > size)
        Seek(size, soBeginning);
}

} // namespace tovrel
