/*
 * Reads a Matroska file into a buffer, changes the 16-bit relative stamps of one track's blocks in
 * place, and writes the same-sized buffer back. TBlockRetimer walks the EBML elements recursively,
 * entering only Segment, Cluster and BlockGroup. It remembers the last cluster timestamp and
 * retimes each Block or SimpleBlock against it. The file is rewritten only after the whole walk
 * succeeds, so a thrown error leaves it unchanged.
 */
#include "support/MatroskaStamps.h"

#include "support/TestMedia.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tovrel::test::media {

namespace {

// IDs keep their length marker bits, as ReadVint returns them with keepMarker set, so they compare
// directly.
constexpr std::uint64_t kSegment = 0x18538067;
constexpr std::uint64_t kCluster = 0x1F43B675;
constexpr std::uint64_t kClusterTimestamp = 0xE7;
constexpr std::uint64_t kBlockGroup = 0xA0;
constexpr std::uint64_t kBlock = 0xA1;
constexpr std::uint64_t kSimpleBlock = 0xA3;

[[noreturn]] void Fail(const std::string& what)
{
    throw TestMediaError("test media: Matroska stamps: " + what);
}

// An EBML variable-length number; `keepMarker` keeps the length bits (element IDs do).
std::uint64_t ReadVint(const std::vector<std::uint8_t>& bytes, std::size_t& at, bool keepMarker,
                       bool* unknown = nullptr)
{
    if (at >= bytes.size())
        Fail("element runs past the end");
    const std::uint8_t first = bytes[at];
    int length = 1;
    // The length is the position of the first set bit: 0x81 is one byte of value 1, 0x40 0x02 is
    // two bytes of value 2, and a zero first byte fails.
    while (length <= 8 && !(first & (0x80 >> (length - 1))))
        ++length;
    if (length > 8 || at + static_cast<std::size_t>(length) > bytes.size())
        Fail("bad variable-length number");
    std::uint64_t value = keepMarker ? first : (first & (0xFF >> length));
    // All value bits set marks an unknown size; a lone 0xFF gives 0x7F and sets it.
    bool allOnes = value == (0xFFu >> length);
    for (int i = 1; i < length; ++i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
        allOnes = allOnes && bytes[at + static_cast<std::size_t>(i)] == 0xFF;
    }
    at += static_cast<std::size_t>(length);
    if (unknown)
        *unknown = allOnes;
    return value;
}

class TBlockRetimer {
public:
    TBlockRetimer(std::vector<std::uint8_t>& bytes, std::uint64_t track, std::int64_t fromMs)
        : bytes_(bytes), track_(track), fromMs_(fromMs)
    {}

    // Walks the children of [begin, end), descending into the containers that hold blocks.
    void Walk(std::size_t begin, std::size_t end)
    {
        std::size_t at = begin;
        while (at < end) {
            const std::uint64_t id = ReadVint(bytes_, at, true);
            bool unknown = false;
            const std::uint64_t size = ReadVint(bytes_, at, false, &unknown);
            // An element of unknown size runs to its parent's end, and a child that passes that
            // end fails.
            const std::size_t stop = unknown ? end : at + static_cast<std::size_t>(size);
            if (stop > end)
                Fail("element runs past its parent");
            if (id == kSegment || id == kCluster || id == kBlockGroup)
                Walk(at, stop);
            else if (id == kClusterTimestamp)
                clusterMs_ = ReadUnsigned(at, stop);
            else if (id == kSimpleBlock || id == kBlock)
                Retime(at, stop);
            at = stop;
        }
    }

private:
    std::int64_t ReadUnsigned(std::size_t at, std::size_t stop) const
    {
        std::int64_t value = 0;
        for (; at < stop; ++at)
            value = (value << 8) | bytes_[at];
        return value;
    }

    void Retime(std::size_t at, std::size_t stop)
    {
        if (ReadVint(bytes_, at, false) != track_)
            return;
        if (at + 2 > stop)
            Fail("block without a time stamp");
        // After the track number comes a signed big-endian offset from the cluster timestamp.
        const auto relative = static_cast<std::int16_t>((bytes_[at] << 8) | bytes_[at + 1]);
        // Only blocks whose absolute time reaches fromMs move, each back by fromMs while the
        // cluster timestamp stays. Cluster 5000, offset 200 and fromMs 3000 give offset -2800, so
        // the block lands at 2200.
        if (clusterMs_ + relative < fromMs_)
            return;
        const std::int64_t moved = relative - fromMs_;
        // Cluster 40000 with fromMs 35000 would need offset -35000, which is below the 16-bit
        // range, so it fails.
        if (moved < INT16_MIN)
            Fail("restart too far back for a block's relative stamp");
        const auto stamp = static_cast<std::uint16_t>(static_cast<std::int16_t>(moved));
        bytes_[at] = static_cast<std::uint8_t>(stamp >> 8);
        bytes_[at + 1] = static_cast<std::uint8_t>(stamp & 0xFF);
    }

    // Referenced, not owned, so the buffer must outlive the retimer.
    std::vector<std::uint8_t>& bytes_;
    std::uint64_t track_;
    std::int64_t fromMs_;
    // Each block is timed against the cluster timestamp read most recently.
    std::int64_t clusterMs_ = 0;
};

} // namespace

void RestartMatroskaTrackStamps(const std::filesystem::path& file, std::uint64_t track, std::int64_t fromMs)
{
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
            Fail("cannot read " + file.string());
    }
    TBlockRetimer(bytes, track, fromMs).Walk(0, bytes.size());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        Fail("cannot write " + file.string());
}

} // namespace tovrel::test::media
