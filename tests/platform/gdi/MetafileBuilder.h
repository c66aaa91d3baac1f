/*
 * Builds small WMF and EMF byte streams record by record. Each builder keeps a byte buffer of
 * records. Record packs signed words or values little-endian. Fields takes raw field bytes and
 * pads them. Pen, Brush, Box, Font, TextOut and StretchDIBits assemble the fields of particular
 * records. Bytes then writes a header whose size and count fields come from the buffered records,
 * and appends the end record. DibOf turns a surface into the 24-bit bitmap bytes that blits carry,
 * and SampleWmf and SampleEmf chain these calls into one metafile of each kind.
 */
#pragma once
// Small metafiles written record by record, for the tests and the fuzz seeds.
// WMF records take 16-bit words as the format stores them (last argument
// first); EMF records take 32-bit values in the format's field order.
#include "platform/gdi/Surface.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tovrel::test {

using TMetaBytes = std::vector<std::uint8_t>;

// Appends the low `bytes` bytes of value, least significant first; for example 0x0300 with 2 bytes
// appends 0x00 then 0x03. Every call here passes 2 or 4.
inline void AddLE(TMetaBytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// A bottom-up 24-bit device-independent bitmap (info header and rows) of the
// picture, as blits and pattern brushes carry it.
inline TMetaBytes DibOf(const TSurface& picture)
{
    TMetaBytes dib;
    // Each row is padded to a multiple of 4 bytes: a 2-pixel-wide picture has 6 bytes of colour
    // and a stride of (6 + 3) / 4 * 4 = 8.
    const int stride = (picture.Width() * 3 + 3) / 4 * 4;
    // Header size 40, then width and height; the positive height means the rows are stored
    // bottom-up.
    for (std::uint32_t v : {40u, std::uint32_t(picture.Width()), std::uint32_t(picture.Height())})
        AddLE(dib, v, 4);
    // One plane and 24 bits per pixel.
    AddLE(dib, 1, 2);
    AddLE(dib, 24, 2);
    // No compression, the image size as stride times height, then four zero values, completing the
    // 40 bytes (12 + 2 + 2 + 24).
    for (std::uint32_t v : {0u, std::uint32_t(stride * picture.Height()), 0u, 0u, 0u, 0u})
        AddLE(dib, v, 4);
    // Rows go out last first to match the bottom-up height, and only the first three bytes of each
    // pixel are copied, whatever BytesPerPixel is.
    for (int y = picture.Height() - 1; y >= 0; --y) {
        const std::uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x)
            for (int c = 0; c < 3; ++c)
                dib.push_back(row[x * picture.BytesPerPixel() + c]);
        // Zero padding up to the stride, 2 bytes per row in the 2-pixel example.
        dib.resize(dib.size() + std::size_t(stride - picture.Width() * 3), 0);
    }
    return dib;
}

// The old format's records used by the tests.
enum : std::uint16_t {
    W_SAVEDC = 0x001E,
    W_SETBKMODE = 0x0102,
    W_SETPOLYFILLMODE = 0x0106,
    W_RESTOREDC = 0x0127,
    W_SELECTOBJECT = 0x012D,
    W_SETTEXTALIGN = 0x012E,
    W_DELETEOBJECT = 0x01F0,
    W_SETTEXTCOLOR = 0x0209,
    W_SETWINDOWORG = 0x020B,
    W_SETWINDOWEXT = 0x020C,
    W_LINETO = 0x0213,
    W_MOVETO = 0x0214,
    W_CREATEPENINDIRECT = 0x02FA,
    W_CREATEFONTINDIRECT = 0x02FB,
    W_CREATEBRUSHINDIRECT = 0x02FC,
    W_POLYGON = 0x0324,
    W_ELLIPSE = 0x0418,
    W_RECTANGLE = 0x041B,
    W_TEXTOUT = 0x0521,
    W_POLYPOLYGON = 0x0538,
    W_STRETCHDIB = 0x0F43,
};

// Collects WMF records in records_ and counts them in objects_; Bytes reads both totals, so it
// reflects only the records added before it is called.
class TWmfBuilder {
public:
    // With a frame: the placeable header, in logical units of unitsPerInch.
    explicit TWmfBuilder(std::optional<std::array<std::int16_t, 4>> frame = std::nullopt, int unitsPerInch = 96)
        : frame_(frame), unitsPerInch_(unitsPerInch)
    {}
    // Each word is written as 16 bits in the order given, so callers list arguments last first, as
    // the format stores them; Box does this reordering for rectangles.
    TWmfBuilder& Record(std::uint16_t function, std::initializer_list<std::int16_t> words)
    {
        TMetaBytes fields;
        for (std::int16_t w : words)
            AddLE(fields, std::uint16_t(w), 2);
        return Fields(function, fields);
    }
    TWmfBuilder& Fields(std::uint16_t function, TMetaBytes fields)
    {
        // An odd byte count is padded with a zero so the record stays a whole number of 16-bit
        // words, which is what the size field counts.
        if (fields.size() % 2)
            fields.push_back(0);
        // Size in words: 3 for the 32-bit size and the 16-bit function, plus the fields; a
        // two-word record such as SETWINDOWORG gives 5.
        AddLE(records_, std::uint32_t(3 + fields.size() / 2), 4);
        AddLE(records_, function, 2);
        records_.insert(records_.end(), fields.begin(), fields.end());
        // objects_ counts every record added here, and Bytes writes it into the header.
        ++objects_;
        return *this;
    }
    // Pen (style 5 is none), solid brush, font of a height.
    TWmfBuilder& Pen(int style, int width, std::uint32_t colour)
    {
        // The colour is split into its low and high 16-bit halves, after the style, the width and
        // a zero word.
        return Record(W_CREATEPENINDIRECT, {std::int16_t(style), std::int16_t(width), 0, std::int16_t(colour & 0xFFFF),
                                            std::int16_t(colour >> 16)});
    }
    TWmfBuilder& Brush(std::uint32_t colour)
    {
        // A zero style word, the colour as two 16-bit halves, and a zero final word.
        return Record(W_CREATEBRUSHINDIRECT, {0, std::int16_t(colour & 0xFFFF), std::int16_t(colour >> 16), 0});
    }
    TWmfBuilder& Box(std::uint16_t function, int left, int top, int right, int bottom)
    {
        // Written bottom first, the reverse of the arguments, so callers keep the natural left,
        // top, right, bottom order.
        return Record(function, {std::int16_t(bottom), std::int16_t(right), std::int16_t(top), std::int16_t(left)});
    }
    TMetaBytes Bytes() const
    {
        TMetaBytes out;
        // The 22-byte placeable header (4 + 2 + 8 + 2 + 4 + 2) is written ahead of the standard
        // header only when a frame was given.
        if (frame_) {
            AddLE(out, 0x9AC6CDD7, 4);
            AddLE(out, 0, 2);
            for (std::int16_t v : *frame_)
                AddLE(out, std::uint16_t(v), 2);
            AddLE(out, std::uint32_t(unitsPerInch_), 2);
            AddLE(out, 0, 4);
            // The checksum XORs the 10 preceding 16-bit words, which is all of the placeable
            // header before it.
            std::uint16_t sum = 0;
            for (std::size_t i = 0; i < out.size(); i += 2)
                sum ^= std::uint16_t(out[i] | (out[i + 1] << 8));
            AddLE(out, sum, 2);
        }
        // File size in words: the 9-word header, the records, and the 3-word end record.
        const std::size_t words = 9 + records_.size() / 2 + 3;
        // Three fixed header words; the second is the 9-word header size also counted above.
        for (std::uint32_t v : {1u, 9u, 0x0300u})
            AddLE(out, v, 2);
        AddLE(out, std::uint32_t(words), 4);
        // The record count goes into the header, then six zero bytes finish its 18 bytes.
        AddLE(out, std::uint32_t(objects_), 2);
        AddLE(out, 0, 4);
        AddLE(out, 0, 2);
        out.insert(out.end(), records_.begin(), records_.end());
        AddLE(out, 3, 4); // the end record
        AddLE(out, 0, 2);
        return out;
    }

private:
    // Four 16-bit values written in the given order into the placeable header; without them no
    // placeable header is written.
    std::optional<std::array<std::int16_t, 4>> frame_;
    int unitsPerInch_;
    TMetaBytes records_;
    int objects_ = 0;
};

// The enhanced format's records used by the tests.
enum : std::uint32_t {
    E_POLYGON16 = 86,
    E_SETWINDOWEXTEX = 9,
    E_SETWINDOWORGEX = 10,
    E_SETVIEWPORTEXTEX = 11,
    E_SETMAPMODE = 17,
    E_SETBKMODE = 18,
    E_SETTEXTCOLOR = 24,
    E_SAVEDC = 33,
    E_RESTOREDC = 34,
    E_MODIFYWORLDTRANSFORM = 36,
    E_SELECTOBJECT = 37,
    E_CREATEPEN = 38,
    E_CREATEBRUSHINDIRECT = 39,
    E_ELLIPSE = 42,
    E_RECTANGLE = 43,
    E_BEGINPATH = 59,
    E_ENDPATH = 60,
    E_FILLPATH = 62,
    E_MOVETOEX = 27,
    E_LINETO = 54,
    E_CLOSEFIGURE = 61,
    E_STRETCHDIBITS = 81,
    E_EXTCREATEFONTINDIRECTW = 82,
    E_EXTTEXTOUTW = 84,
};
// ORed with the high bit, an object index names a stock object rather than a slot.
constexpr std::uint32_t E_STOCK = 0x80000000, E_NULL_PEN = E_STOCK | 8;

// Collects EMF records and their count; Bytes adds the 108-byte header and the 20-byte end record,
// so the count it stores is count_ + 2.
class TEmfBuilder {
public:
    // bounds in pixels (both edges inside), frame in 0.01 mm, for a 96-dpi device.
    TEmfBuilder(std::array<std::int32_t, 4> bounds, std::array<std::int32_t, 4> frame) : bounds_(bounds), frame_(frame)
    {}
    // Each value becomes 32 bits in the given order, which is the format's field order.
    TEmfBuilder& Record(std::uint32_t type, std::initializer_list<std::int32_t> values)
    {
        TMetaBytes fields;
        for (std::int32_t v : values)
            AddLE(fields, std::uint32_t(v), 4);
        return Fields(type, fields);
    }
    TEmfBuilder& Fields(std::uint32_t type, TMetaBytes fields)
    {
        // Fields are padded to a multiple of 4, and the size written includes the 8-byte type and
        // size prefix; a one-value SELECTOBJECT is 12 bytes.
        fields.resize((fields.size() + 3) / 4 * 4, 0);
        AddLE(records_, type, 4);
        AddLE(records_, std::uint32_t(8 + fields.size()), 4);
        records_.insert(records_.end(), fields.begin(), fields.end());
        ++count_;
        return *this;
    }
    TEmfBuilder& Brush(std::uint32_t slot, std::uint32_t colour)
    {
        // The slot, a zero, the colour, and a zero final value.
        return Record(E_CREATEBRUSHINDIRECT, {std::int32_t(slot), 0, std::int32_t(colour), 0});
    }
    TEmfBuilder& Select(std::uint32_t slot) { return Record(E_SELECTOBJECT, {std::int32_t(slot)}); }
    // A 24-bit picture stretched over the rectangle.
    TEmfBuilder& StretchDIBits(int x, int y, int width, int height, const TSurface& picture)
    {
        const TMetaBytes dib = DibOf(picture);
        // Offsets within the record: the bitmap header starts after the 8-byte prefix and 72 bytes
        // of fixed fields (18 values), and the pixels start right after its 40 bytes.
        const std::int32_t header = 8 + 72, bmi = 40;
        TMetaBytes fields;
        // Bounds as the destination rectangle, the destination origin, a zero source origin, the
        // source size from the picture, the offsets and sizes of the header and the pixels, two
        // fixed values, and the destination size.
        for (std::int32_t v : {x, y, x + width, y + height, x, y, 0, 0, picture.Width(), picture.Height(), header, bmi,
                               header + bmi, std::int32_t(dib.size()) - bmi, 0, 0x00CC0020, width, height})
            AddLE(fields, std::uint32_t(v), 4);
        // The DIB follows the fixed fields, so its header sits at offset 80 and its rows at 120,
        // as the offsets state.
        fields.insert(fields.end(), dib.begin(), dib.end());
        return Fields(E_STRETCHDIBITS, fields);
    }
    TEmfBuilder& TextOut(int x, int y, const std::u16string& text)
    {
        TMetaBytes fields;
        // 17 values make the 68 fixed bytes; among the fixed values are the point x, y, the
        // character count and the string offset 8 + 68, where the text begins.
        for (std::int32_t v : {0, 0, 0, 0, 1, 0, 0, x, y, std::int32_t(text.size()), 8 + 68, 0, 0, 0, 0, 0, 0})
            AddLE(fields, std::uint32_t(v), 4);
        // Each character takes 16 bits; an odd count leaves 2 bytes, which Fields pads to 4.
        for (char16_t c : text)
            AddLE(fields, c, 2);
        return Fields(E_EXTTEXTOUTW, fields);
    }
    TEmfBuilder& Font(std::uint32_t slot, int height)
    {
        TMetaBytes fields;
        // The slot, the height, three zeros and 400.
        for (std::int32_t v : {std::int32_t(slot), height, 0, 0, 0, 400})
            AddLE(fields, std::uint32_t(v), 4);
        // Eight zero bytes, then the face name as 16-bit characters.
        fields.resize(fields.size() + 8, 0);
        for (char c : std::string("DejaVu Sans"))
            AddLE(fields, std::uint8_t(c), 2);
        // The 11-character name ends at byte 54 (24 + 8 + 22), so everything up to byte 96 is
        // zero, which also ends the name.
        fields.resize(4 + 92, 0);
        return Fields(E_EXTCREATEFONTINDIRECTW, fields);
    }
    TMetaBytes Bytes() const
    {
        TMetaBytes out;
        const std::uint32_t headerSize = 108;
        // Total size: the header, the records and the 20-byte end record.
        const std::uint32_t total = headerSize + std::uint32_t(records_.size()) + 20;
        // The header starts like any record: a type of 1 and its size.
        AddLE(out, 1, 4);
        AddLE(out, headerSize, 4);
        for (std::int32_t v : bounds_)
            AddLE(out, std::uint32_t(v), 4);
        for (std::int32_t v : frame_)
            AddLE(out, std::uint32_t(v), 4);
        // Two fixed values, then the total size.
        AddLE(out, 0x464D4520, 4);
        AddLE(out, 0x10000, 4);
        AddLE(out, total, 4);
        // The count includes the header and the end record; the handle count of 16 is written
        // whatever slots are used.
        AddLE(out, std::uint32_t(count_ + 2), 4);
        AddLE(out, 16, 2); // handles
        AddLE(out, 0, 2);
        // Zeros, then a device of 960 by 960 pixels over 254 by 254 mm, which is 96 dpi, then
        // zeros and the same size in micrometres, bringing the header to 108 bytes.
        for (std::uint32_t v : {0u, 0u, 0u, 960u, 960u, 254u, 254u, 0u, 0u, 0u, 254000u, 254000u})
            AddLE(out, v, 4);
        out.insert(out.end(), records_.begin(), records_.end());
        // The end record: type 14, size 20, then three values, the last of which repeats the size.
        for (std::uint32_t v : {14u, 20u, 0u, 16u, 20u})
            AddLE(out, v, 4);
        return out;
    }

private:
    std::array<std::int32_t, 4> bounds_, frame_;
    TMetaBytes records_;
    int count_ = 0;
};

// A 2 x 2 picture: red, green on top; blue, white below.
inline TSurface FourColours()
{
    TSurface picture(2, 2, TPixelFormat::pf24bit);
    // Index i goes to row i / 2 and column i % 2, so i = 2 is the first pixel of the second row.
    const std::uint8_t colours[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}}; // B, G, R
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            picture.ScanLine(i / 2)[(i % 2) * 3 + c] = colours[i][c];
    return picture;
}

// One of nearly every record the player knows, for the seeds and the damage sweeps.
inline TMetaBytes SampleWmf()
{
    // A 100 by 60 frame at the default 96 units per inch.
    TWmfBuilder wmf(std::array<std::int16_t, 4>{0, 0, 100, 60});
    // Given last first, {60, 100} is an extent 100 wide and 60 high.
    wmf.Record(W_SETWINDOWORG, {0, 0}).Record(W_SETWINDOWEXT, {60, 100});
    // Created objects take indices in creation order: the brush is 0 and the pen 1, as these
    // selects assume; the second brush becomes 2 and the font 3.
    wmf.Brush(0x0000FF).Record(W_SELECTOBJECT, {0}).Pen(5, 0, 0).Record(W_SELECTOBJECT, {1});
    wmf.Box(W_RECTANGLE, 5, 5, 30, 25).Record(W_SAVEDC, {});
    // The RESTOREDC here pairs with the SAVEDC above.
    wmf.Brush(0xFF0000).Record(W_SELECTOBJECT, {2}).Box(W_ELLIPSE, 35, 5, 60, 25).Record(W_RESTOREDC, {-1});
    wmf.Record(W_SETPOLYFILLMODE, {2})
        .Record(W_POLYPOLYGON, {2, 4, 4, 65, 5, 95, 5, 95, 35, 65, 35, 70, 10, 90, 10, 90, 30, 70, 30});
    // MOVETO and LINETO take y before x, so the line runs along y = 58 from x = 0 to x = 100.
    wmf.Record(W_POLYGON, {3, 5, 55, 15, 40, 25, 55}).Record(W_MOVETO, {58, 0}).Record(W_LINETO, {58, 100});
    TMetaBytes font;
    for (std::int16_t v : {-12, 0, 0, 0, 400})
        AddLE(font, std::uint16_t(v), 2);
    // The five words from height to 400 fill 10 bytes, and 8 zero bytes follow them before the
    // face name.
    font.resize(18, 0);
    for (char c : std::string("DejaVu Sans"))
        font.push_back(std::uint8_t(c));
    // The terminating zero makes the name 12 bytes and keeps the record even.
    font.push_back(0);
    wmf.Fields(W_CREATEFONTINDIRECT, font).Record(W_SELECTOBJECT, {3}).Record(W_SETBKMODE, {1});
    // A length of 2, both characters packed into one word low byte first, then 40 and 30 given
    // last first.
    wmf.Record(W_TEXTOUT, {2, 'H' | ('i' << 8), 40, 30});
    TMetaBytes blit;
    // A 32-bit value, then nine words ending with a 10 by 10 destination at y 40, x 80, the same
    // place SampleEmf's blit uses.
    AddLE(blit, 0x00CC0020, 4);
    for (std::int16_t v : {0, 2, 2, 0, 0, 10, 10, 40, 80})
        AddLE(blit, std::uint16_t(v), 2);
    const TMetaBytes dib = DibOf(FourColours());
    blit.insert(blit.end(), dib.begin(), dib.end());
    // Deleting object 2 removes the second brush.
    wmf.Fields(W_STRETCHDIB, blit).Record(W_DELETEOBJECT, {2});
    return wmf.Bytes();
}

// The same drawing as SampleWmf in enhanced records, followed by a map mode, extents and a world
// transform before a final rectangle.
inline TMetaBytes SampleEmf()
{
    // Bounds 0 to 99 include both edges, so 100 by 60 pixels; at 96 dpi, 100 pixels are 100 / 96 *
    // 2540 ≈ 2645 hundredths of a millimetre and 60 are ≈ 1587.
    TEmfBuilder emf({{0, 0, 99, 59}}, {{0, 0, 2645, 1587}});
    // Slots are chosen by the caller here rather than by order of creation.
    emf.Brush(1, 0x0000FF).Select(1).Record(E_SELECTOBJECT, {std::int32_t(E_NULL_PEN)});
    emf.Record(E_RECTANGLE, {5, 5, 30, 25}).Record(E_SAVEDC, {});
    emf.Brush(2, 0xFF0000).Select(2).Record(E_ELLIPSE, {35, 5, 60, 25}).Record(E_RESTOREDC, {-1});
    // Four zero bound values, a count of 3, then each point packed with x in the low 16 bits and y
    // in the high.
    emf.Record(E_POLYGON16, {0, 0, 0, 0, 3, 5 | (55 << 16), 15 | (40 << 16), 25 | (55 << 16)});
    emf.Record(E_BEGINPATH, {}).Record(E_MOVETOEX, {65, 5}).Record(E_LINETO, {95, 5}).Record(E_LINETO, {95, 35});
    // FILLPATH takes four zero bound values.
    emf.Record(E_CLOSEFIGURE, {}).Record(E_ENDPATH, {}).Record(E_FILLPATH, {0, 0, 0, 0});
    emf.Font(3, -12).Select(3).Record(E_SETBKMODE, {1}).TextOut(30, 40, u"Hi");
    emf.StretchDIBits(80, 40, 10, 10, FourColours());
    emf.Record(E_SETMAPMODE, {8}).Record(E_SETWINDOWEXTEX, {200, 120}).Record(E_SETVIEWPORTEXTEX, {100, 60});
    emf.Record(E_MODIFYWORLDTRANSFORM, {0x3F800000, 0, 0, 0x3F800000, 0x41200000, 0, 2});
    // This rectangle comes after the mapping and transform records, and its coordinates 100 to 140
    // lie past the 0 to 99 bounds.
    return emf.Record(E_RECTANGLE, {100, 0, 140, 20}).Bytes();
}

} // namespace tovrel::test
