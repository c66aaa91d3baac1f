/*
 * Decodes and encodes TIFF images in memory with libtiff. A TMemoryFile holds either the input
 * span or a growing output vector, and ReadProc, WriteProc, SeekProc and SizeProc let libtiff
 * treat it as a file with one shared cursor. Open installs handlers that keep the first libtiff
 * error in a TErrors. Each public function checks that record after its libtiff calls, so an error
 * that libtiff only reports still fails through Fail. Decoding goes through libtiff's RGBA raster
 * and CopyRow; encoding swaps each surface row into RGB(A) order and writes it as a scanline.
 */
#include "platform/gdi/codecs/TiffCodec.h"

#include "platform/gdi/SurfaceDrawing.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tovrel {

namespace {

// libtiff reads and writes through these over a buffer in memory.
struct TMemoryFile {
    // Output buffer, used only when Writing is set; WriteProc grows it to cover every byte
    // written.
    std::vector<std::uint8_t> Bytes;
    std::span<const std::uint8_t> Input;
    // One cursor shared by reads, writes and seeks; it may rest past the end of the data.
    std::size_t Position = 0;
    bool Writing = false;
    std::size_t Size() const { return Writing ? Bytes.size() : Input.size(); }
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<TMemoryFile*>(handle);
    // Zero tells libtiff nothing more can be read: the file is a writer, the size is negative, or
    // the cursor is at or past the end.
    if (size < 0 || file->Writing || file->Position >= file->Input.size())
        return 0;
    // Short reads near the end: with 100 input bytes, Position 90 and size 32, n is 10 and the
    // cursor ends at 100.
    const std::size_t n = std::min(std::size_t(size), file->Input.size() - file->Position);
    std::memcpy(buffer, file->Input.data() + file->Position, n);
    file->Position += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<TMemoryFile*>(handle);
    // A file opened for decoding refuses writes with -1.
    if (size < 0 || !file->Writing)
        return -1;
    const std::size_t end = file->Position + std::size_t(size);
    // resize fills any gap left by a seek past the end with zero bytes before the copy.
    if (end > file->Bytes.size())
        file->Bytes.resize(end);
    std::memcpy(file->Bytes.data() + file->Position, buffer, std::size_t(size));
    file->Position = end;
    return size;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<TMemoryFile*>(handle);
    // SEEK_SET and any other whence start from zero; SEEK_END starts from the size of the current
    // mode's data.
    const std::uint64_t base = whence == SEEK_CUR ? file->Position : whence == SEEK_END ? file->Size() : 0;
    const std::uint64_t target = base + offset;
    // An offset far past the data is the file lying about where things are.
    if (target < base || target > (std::uint64_t(1) << 40))
        return toff_t(-1);
    // A cursor past the data is allowed: reads there return zero, and a write fills the gap.
    file->Position = std::size_t(target);
    return target;
}

int CloseProc(thandle_t)
{
    // The TMemoryFile belongs to the caller, so closing releases nothing.
    return 0;
}

toff_t SizeProc(thandle_t handle)
{
    return static_cast<TMemoryFile*>(handle)->Size();
}

// Returning zero says the file cannot be mapped, so libtiff reads through ReadProc.
int NoMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void NoUnmap(thandle_t, void*, toff_t) {}

// The first error libtiff reports, kept for the message; warnings are dropped.
struct TErrors {
    std::string First;
};

int KeepError(TIFF*, void* user, const char*, const char* format, va_list args)
{
    auto* errors = static_cast<TErrors*>(user);
    // Later errors are dropped, so the message names the first failure.
    if (errors->First.empty()) {
        char text[512];
        // vsnprintf truncates a longer message to the 511 characters before the terminator.
        std::vsnprintf(text, sizeof text, format, args);
        errors->First = text;
    }
    // Returning 1 marks the error as handled, so libtiff does not pass it on to its global
    // handler.
    return 1;
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct TTiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TTiff = std::unique_ptr<TIFF, TTiffCloser>;

TTiff Open(TMemoryFile& file, const char* mode, TErrors& errors)
{
    // The options carry the handlers and the limit into TIFFClientOpenExt and are freed right
    // after it. errors must outlive the returned TIFF, because the handler keeps its address.
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, KeepError, &errors);
    TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
    // Nothing one picture within the size limits needs is larger.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(kMaxImagePixels) * 4 + 4096);
    // A failed open gives a null pointer, which the callers turn into an exception.
    TTiff tiff(TIFFClientOpenExt("memory", mode, &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, NoMap,
                                 NoUnmap, options));
    TIFFOpenOptionsFree(options);
    return tiff;
}

[[noreturn]] void Fail(const std::string& why, const TErrors& errors)
{
    // When libtiff reported an error, it is appended: "TIFF: damaged picture data: " followed by
    // that message.
    throw EImageError("TIFF: " + why + (errors.First.empty() ? std::string() : ": " + errors.First));
}

// One row of libtiff's raster (R, G, B, A bytes, alpha premultiplied) into
// straight-alpha B, G, R(, A) pixels.
void CopyRow(const std::uint32_t* raster, std::uint8_t* row, int width, bool withAlpha)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = raster[x];
        const unsigned alpha = TIFFGetA(pixel);
        const auto straight = [&](unsigned c) {
            // Premultiplied channels are divided back by alpha with rounding and capped at 255:
            // alpha 128 and c 64 give (16320 + 64) / 128 = 128. Alpha 0 or 255, and surfaces
            // without alpha, pass the value through.
            return withAlpha && alpha != 0 && alpha != 255 ? std::uint8_t(std::min(255u, (c * 255 + alpha / 2) / alpha))
                                                           : std::uint8_t(c);
        };
        // Three bytes per pixel for a 24-bit surface, four for a 32-bit one.
        std::uint8_t* out = row + x * (withAlpha ? 4 : 3);
        out[0] = straight(TIFFGetB(pixel));
        out[1] = straight(TIFFGetG(pixel));
        out[2] = straight(TIFFGetR(pixel));
        if (withAlpha)
            out[3] = std::uint8_t(alpha);
    }
}

} // namespace

TSurface DecodeTiff(std::span<const std::uint8_t> data)
{
    TMemoryFile file;
    file.Input = data;
    TErrors errors;
    TTiff tiff = Open(file, "rm", errors);
    if (!tiff)
        Fail("not a readable file", errors);
    std::uint32_t width = 0, height = 0;
    // Both stay 0 when a tag is missing; they are checked before any raster is sized.
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    CheckImageSize("TIFF", width, height);
    char why[1024] = {0};
    // TIFFRGBAImageOK writes into why the reason it cannot convert this layout.
    if (!TIFFRGBAImageOK(tiff.get(), why))
        Fail(why, errors);
    std::vector<std::uint32_t> raster(std::size_t(width) * height);
    // The last argument stops reading at the first error, and any error the handler recorded also
    // fails the decode.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 1) ||
        !errors.First.empty())
        Fail("damaged picture data", errors);
    // A single pixel with alpha other than 255 makes the whole surface 32-bit; a fully opaque
    // picture becomes 24-bit.
    const bool withAlpha =
        std::any_of(raster.begin(), raster.end(), [](std::uint32_t pixel) { return TIFFGetA(pixel) != 255; });
    TSurface surface(int(width), int(height), withAlpha ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
    for (std::uint32_t y = 0; y < height; ++y)
        CopyRow(raster.data() + std::size_t(y) * width, surface.ScanLine(int(y)), int(width), withAlpha);
    return surface;
}

std::vector<std::uint8_t> EncodeTiff(const TSurface& surface)
{
    if (surface.Empty())
        throw EImageError("TIFF: empty image");
    const bool withAlpha = HasAlphaChannel(surface);
    const int channels = withAlpha ? 4 : 3;
    TMemoryFile file;
    file.Writing = true;
    TErrors errors;
    {
        // The handle lives only in this block: closing it lets libtiff finish writing into
        // file.Bytes before they are checked and moved out.
        TTiff tiff = Open(file, "w", errors);
        if (!tiff)
            Fail("cannot start the file", errors);
        TIFF* t = tiff.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(surface.Width()));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(surface.Height()));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, channels);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        // TIFFDefaultStripSize picks rows per strip from the width and sample layout set above, so
        // it must come after them.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        if (withAlpha) {
            // Unassociated alpha matches the straight alpha that the surface holds and the decoder
            // produces.
            const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
        }
        std::vector<std::uint8_t> row(std::size_t(surface.Width()) * std::size_t(channels));
        for (int y = 0; y < surface.Height(); ++y) {
            const std::uint8_t* in = surface.ScanLine(y);
            // The stride is BytesPerPixel, so a 32-bit surface written without alpha still gives
            // three samples per pixel.
            for (int x = 0; x < surface.Width(); ++x, in += surface.BytesPerPixel()) {
                std::uint8_t* out = row.data() + std::size_t(x) * std::size_t(channels);
                // Surface pixels are B, G, R(, A); TIFF RGB wants R, G, B(, A).
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                if (withAlpha)
                    out[3] = in[3];
            }
            // Rows go out in order from 0, because a compressed TIFF cannot take scanlines out of
            // order.
            if (TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0) < 0)
                Fail("cannot write", errors);
        }
        if (!TIFFWriteDirectory(t))
            Fail("cannot write", errors);
    }
    // This catches errors reported while the handle closed, after the last call checked above.
    if (!errors.First.empty())
        Fail("cannot write", errors);
    return std::move(file.Bytes);
}

} // namespace tovrel
