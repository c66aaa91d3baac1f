// TskBitmap's own stream format and the PCX reader. Every size is checked
// against the bytes the stream really holds before anything is allocated, and
// the bitmap changes only once the whole image has been read.
#include "skin/draw/SkinBitmap.h"
#include "skin/draw/StreamStrings.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace tovrel {

namespace {

// SetSize comes before the copy, and pixels must hold exactly width × height values. Callers run
// this only once the whole image has been read.
void CommitPixels(TskBitmap& bmp, int width, int height, const TArrayOfseColor& pixels)
{
    bmp.SetSize(width, height);
    std::copy(pixels.begin(), pixels.end(), bmp.Bits());
}

} // namespace

void TskBitmap::SaveToStream(std::ostream& stream) const
{
    // The layout is the name, then width and height as int32, then width × height × 4 raw bytes in
    // memory order B, G, R, A. An empty bitmap writes no pixel bytes.
    WriteStringToStream(stream, FName);
    WriteInt32(stream, FWidth);
    WriteInt32(stream, FHeight);
    if (!Empty())
        stream.write(reinterpret_cast<const char*>(FBits), std::streamsize(std::size_t(FWidth) * FHeight * 4));
}

void TskBitmap::LoadFromStream(std::istream& stream)
{
    std::string name;
    ReadStringFromStream(stream, name);
    const std::int32_t width = ReadInt32(stream);
    const std::int32_t rawHeight = ReadInt32(stream);
    // Only the width must not be negative. A negative height is accepted, and the rows are flipped
    // once the pixels are stored.
    if (width < 0)
        throw EskBitmapError("Bitmap stream has a negative width");
    // Taking the value into long long keeps the magnitude of INT32_MIN: 2147483648 fits there but
    // not in int32.
    const long long height = std::llabs(rawHeight);
    TArrayOfseColor pixels;
    // With a zero width or height nothing is read and the bitmap keeps its old pixels; only the
    // name changes.
    if (width != 0 && height != 0) {
        // Dividing the bytes left, rather than multiplying the sizes, avoids overflow. For
        // example, 1000 bytes left at width 10 allows at most 25 rows, so a height of 26 throws
        // before any allocation.
        if (std::uint64_t(height) > BytesLeft(stream) / 4 / std::uint64_t(width))
            throw EskBitmapError("Bitmap stream is shorter than its pixels");
        pixels.resize(std::size_t(width) * std::size_t(height));
        ReadExact(stream, pixels.data(), pixels.size() * sizeof(TskColor));
        CommitPixels(*this, width, int(height), pixels);
        if (rawHeight < 0)
            FlipVert();
    }
    // The name is stored last, only after the pixels have loaded.
    FName = name;
}

namespace {

constexpr int kPcxHeaderSize = 128;
constexpr int kPcxPaletteTrailer = 769; // marker byte and 256 RGB triples

// The 16-colour system palette of version 3 files, as R, G, B.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kSystemPalette16 = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// This reads a little-endian 16-bit value: the bytes 0x34, 0x12 give 0x1234.
int Word(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

std::vector<std::uint8_t> ReadRest(std::istream& stream)
{
    std::vector<std::uint8_t> rest(std::size_t(BytesLeft(stream)));
    ReadExact(stream, rest.data(), rest.size());
    return rest;
}

TArrayOfseColor PcxPalette(std::istream& stream, int version)
{
    // Entries without a source stay opaque black. In version 3 these are entries 16 to 255.
    TArrayOfseColor palette(256, 0xFF000000u);
    if (version == 3) {
        for (std::size_t i = 0; i < kSystemPalette16.size(); ++i)
            palette[i] = SkColor(kSystemPalette16[i][0], kSystemPalette16[i][1], kSystemPalette16[i][2], 255);
        return palette;
    }
    // The last 769 bytes of the stream, wherever they begin: a file too short
    // for a trailer gives its palette from what lies there.
    const auto afterHeader = stream.tellg();
    // end is the absolute offset of the stream's end, taken from the position after the header
    // plus the bytes left.
    const std::uint64_t end = std::uint64_t(afterHeader) + BytesLeft(stream);
    if (end < kPcxPaletteTrailer)
        throw EskBitmapError("PCX image has no palette");
    stream.seekg(std::streamoff(end - kPcxPaletteTrailer));
    std::uint8_t trailer[kPcxPaletteTrailer];
    ReadExact(stream, trailer, sizeof(trailer));
    for (int i = 0; i < 256; ++i)
        palette[std::size_t(i)] = SkColor(trailer[1 + 3 * i], trailer[2 + 3 * i], trailer[3 + 3 * i], 255);
    // Seeking back lets the pixel data be read from just after the header.
    stream.seekg(afterHeader);
    return palette;
}

std::vector<std::uint8_t> DecodePcxRuns(const std::vector<std::uint8_t>& data, std::uint64_t needed)
{
    // A run of two bytes gives at most 63: anything needing more cannot be there.
    if (needed > std::uint64_t(data.size()) * 32)
        throw EskBitmapError("PCX image data is truncated");
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(needed));
    std::size_t i = 0;
    // Decoding stops as soon as needed bytes are out. Anything after them, the palette trailer
    // included, is ignored.
    while (out.size() < needed) {
        if (i >= data.size())
            throw EskBitmapError("PCX image data is truncated");
        const std::uint8_t b = data[i++];
        // A byte whose top two bits are not both set is a literal. For example, 0xC5 followed by
        // 0x07 gives five bytes of 0x07.
        if ((b & 0xC0) != 0xC0) {
            out.push_back(b);
            continue;
        }
        if (i >= data.size())
            throw EskBitmapError("PCX image data is truncated");
        const std::uint8_t value = data[i++];
        // The count is clipped so the output never goes past needed. A 0xC0 byte uses up two input
        // bytes and adds nothing.
        const std::size_t count = std::min<std::uint64_t>(b & 0x3F, needed - out.size());
        out.insert(out.end(), count, value);
    }
    return out;
}

} // namespace

void TskBitmap::LoadFromPcxStream(std::istream& stream)
{
    std::uint8_t header[kPcxHeaderSize];
    stream.read(reinterpret_cast<char*>(header), kPcxHeaderSize);
    const auto got = stream.gcount();
    // A stream whose first byte is neither marker returns with the bitmap unchanged. An empty
    // stream fails the next check and throws.
    if (got >= 1 && header[0] != 10 && header[0] != 205)
        return;
    if (got < kPcxHeaderSize)
        throw EskBitmapError("PCX header is truncated");
    // Clearing the state flags lets tellg and seekg in PcxPalette work.
    stream.clear();
    // The window fields are inclusive: Xmin 0 and Xmax 99 give a width of 100.
    const int width = Word(header + 8) - Word(header + 4) + 1;
    const int height = Word(header + 10) - Word(header + 6) + 1;
    // This is planes × bytes per line. The pixel loop reads only the first width bytes of each
    // line, each as one palette index.
    const int lineLength = header[65] * Word(header + 66);
    if (width <= 0 || height <= 0)
        throw EskBitmapError("PCX image has no pixels");
    if (lineLength < width)
        throw EskBitmapError("PCX scan line is shorter than the image width");
    // The palette is read before the rest of the stream, because PcxPalette seeks away and comes
    // back.
    const TArrayOfseColor palette = PcxPalette(stream, header[1]);
    std::vector<std::uint8_t> data = ReadRest(stream);
    // needed is computed in 64 bits, so height × lineLength cannot overflow.
    const std::uint64_t needed = std::uint64_t(height) * std::uint64_t(lineLength);
    // Encoding 1 means run-length data. Anything else is taken as raw bytes, which must be at
    // least needed long.
    if (header[2] == 1)
        data = DecodePcxRuns(data, needed);
    else if (data.size() < needed)
        throw EskBitmapError("PCX image data is truncated");
    TArrayOfseColor pixels(std::size_t(width) * std::size_t(height));
    // With lineLength 102 and width 100, pixel (3, 2) reads byte 2 × 102 + 3 = 207.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                palette[data[std::size_t(y) * std::size_t(lineLength) + std::size_t(x)]];
    CommitPixels(*this, width, height, pixels);
}

} // namespace tovrel
