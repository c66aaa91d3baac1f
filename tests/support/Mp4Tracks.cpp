/*
 * Empties one track of an MP4 file in place, so that the track keeps its description but holds no
 * samples. The whole file is read into memory, its boxes are walked by their sizes from the top
 * level through "moov", the chosen "trak", "mdia" and "minf" down to "stbl", and duration and
 * entry-count fields are overwritten with zeros. Children is the only parser: each level is parsed
 * again from its parent's body range. All writes go through WriteBig, which only overwrites bytes
 * that already exist, so the file keeps its length. A missing box or a size that overruns its
 * parent throws through Fail, and the file is rewritten only after every edit has succeeded.
 */
#include "support/Mp4Tracks.h"

#include "support/TestMedia.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel::test::media {

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    throw TestMediaError("test media: MP4 tracks: " + what);
}

// Reads `count` bytes as one big-endian number, after the bounds check. For example, the bytes 00
// 00 01 08 give 264.
std::uint64_t ReadBig(const std::vector<std::uint8_t>& bytes, std::size_t at, int count)
{
    if (at + static_cast<std::size_t>(count) > bytes.size())
        Fail("box runs past the end");
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Writes the lowest byte at the last position and shifts right, so the value comes out big-endian.
// Writing 0 with count 4 clears four bytes.
void WriteBig(std::vector<std::uint8_t>& bytes, std::size_t at, int count, std::uint64_t value)
{
    if (at + static_cast<std::size_t>(count) > bytes.size())
        Fail("box runs past the end");
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value & 0xFF);
}

// `type` views four bytes inside the file's buffer. It stays valid because the edits never resize
// that buffer.
struct TBox {
    std::string_view type;
    std::size_t body = 0; // first byte after the header
    std::size_t end = 0;
};

// Lists the boxes that lie directly in [begin, end). A size of 1 means a 64-bit size follows the
// type, which makes a 16-byte header. A size of 0 means the box runs to the parent's end. For
// example, a box of size 0x18 at offset 8 has its body at 16 and its end at 32. Fewer than 8 bytes
// left at the end are skipped without an error.
std::vector<TBox> Children(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end)
{
    std::vector<TBox> boxes;
    for (std::size_t at = begin; at + 8 <= end;) {
        std::uint64_t size = ReadBig(bytes, at, 4);
        std::size_t header = 8;
        if (size == 1) {
            size = ReadBig(bytes, at + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = end - at;
        }
        // A size below the header length would make `at` stand still or move backwards, so it is
        // rejected like an overrun.
        if (size < header || at + size > end)
            Fail("bad box size");
        boxes.push_back({std::string_view(reinterpret_cast<const char*>(&bytes[at + 4]), 4), at + header, at + size});
        at += size;
    }
    return boxes;
}

// Returns the first box of that type only. Later boxes of the same type are ignored.
const TBox* Child(const std::vector<TBox>& boxes, std::string_view type)
{
    for (const TBox& box : boxes)
        if (box.type == type)
            return &box;
    return nullptr;
}

// The duration field of a "tkhd" or "mdhd" box, by its version.
void ZeroDuration(std::vector<std::uint8_t>& bytes, const TBox& box, std::size_t afterTimesV0, std::size_t afterTimesV1)
{
    // The version is the first byte of the full box. Version 1 widens the times and the duration
    // to 64 bits, which moves the duration field and makes it 8 bytes long.
    const bool wide = bytes[box.body] == 1;
    WriteBig(bytes, box.body + (wide ? afterTimesV1 : afterTimesV0), wide ? 8 : 4, 0);
}

void EmptySampleTables(std::vector<std::uint8_t>& bytes, const TBox& stbl)
{
    // Only the listed tables are touched. Other children, such as "stsd" with the sample
    // descriptions, keep their contents, and that is how the track keeps its codec description.
    for (const TBox& table : Children(bytes, stbl.body, stbl.end)) {
        // Each table's entry count follows its version and flags; "stsz"
        // first has a common sample size, "stz2" a field size.
        if (table.type == "stts" || table.type == "ctts" || table.type == "stss" || table.type == "stsc" ||
            table.type == "stco" || table.type == "co64" || table.type == "stps")
            WriteBig(bytes, table.body + 4, 4, 0);
        else if (table.type == "stsz" || table.type == "stz2")
            WriteBig(bytes, table.body + 4, 8, 0);
    }
}

} // namespace

void EmptyMp4Track(const std::filesystem::path& file, int trackIndex)
{
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            Fail("cannot read " + file.string());
        // The whole file is read at once. The block closes the input stream before the same path
        // is opened for writing.
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::vector<TBox> top = Children(bytes, 0, bytes.size());
    const TBox* moov = Child(top, "moov");
    if (!moov)
        Fail("no movie box in " + file.string());
    // `seen++ == trackIndex` compares before counting, so index 0 picks the first "trak". A
    // negative or too large index leaves `trak` null.
    int seen = 0;
    const TBox* trak = nullptr;
    const std::vector<TBox> movie = Children(bytes, moov->body, moov->end);
    for (const TBox& box : movie)
        if (box.type == "trak" && seen++ == trackIndex)
            trak = &box;
    if (!trak)
        Fail("no track " + std::to_string(trackIndex) + " in " + file.string());
    const std::vector<TBox> track = Children(bytes, trak->body, trak->end);
    const TBox* tkhd = Child(track, "tkhd");
    const TBox* mdia = Child(track, "mdia");
    if (!tkhd || !mdia)
        Fail("incomplete track in " + file.string());
    // Version and flags, creation and modification times, track id, reserved.
    ZeroDuration(bytes, *tkhd, 4 + 4 + 4 + 4 + 4, 4 + 8 + 8 + 4 + 4);
    // The edit list is optional. When it exists, its entry count is cleared so that no edit points
    // into media that is now empty.
    if (const TBox* edts = Child(track, "edts")) {
        const std::vector<TBox> edits = Children(bytes, edts->body, edts->end);
        if (const TBox* elst = Child(edits, "elst"))
            WriteBig(bytes, elst->body + 4, 4, 0);
    }
    const std::vector<TBox> media = Children(bytes, mdia->body, mdia->end);
    const TBox* mdhd = Child(media, "mdhd");
    const TBox* minf = Child(media, "minf");
    if (!mdhd || !minf)
        Fail("incomplete media box in " + file.string());
    // Version and flags, creation and modification times, time scale.
    ZeroDuration(bytes, *mdhd, 4 + 4 + 4 + 4, 4 + 8 + 8 + 4);
    const std::vector<TBox> information = Children(bytes, minf->body, minf->end);
    const TBox* stbl = Child(information, "stbl");
    if (!stbl)
        Fail("no sample table in " + file.string());
    EmptySampleTables(bytes, *stbl);
    // Truncating is the first change on disk, and it comes after every Fail that could throw.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        Fail("cannot write " + file.string());
}

} // namespace tovrel::test::media
