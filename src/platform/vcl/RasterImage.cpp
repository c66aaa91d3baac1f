/*
 * Keeps a picture as one TSurface, with each subclass supplying Decode and Encode for its file
 * format. Loading reads the whole stream, decodes it, replaces the surface, tells the subclass
 * through ImageReplaced and then fires Changed. Assignment takes either a TBitmap's pixels or
 * another image of exactly the same class together with its settings (CopySettings). TJPEGImage
 * adds a compression quality that is used only when encoding.
 */
#include "platform/vcl/RasterImage.h"

#include "platform/gdi/SurfaceDrawing.h"
#include "platform/gdi/codecs/GifCodec.h"
#include "platform/gdi/codecs/JpegCodec.h"
#include "platform/gdi/codecs/TiffCodec.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Streams.h"

#include <algorithm>
#include <typeinfo>

namespace tovrel {

void TRasterImage::SetImage(TSurface image)
{
    image_ = std::move(image);
    Changed();
}

void TRasterImage::LoadFromStream(TStream& stream)
{
    const std::vector<std::uint8_t> bytes = stream.ReadAll();
    TSurface decoded;
    // Decoded into a local, so a codec error leaves image_ and its listeners untouched.
    RaiseCodecErrors([&] { decoded = Decode(bytes); });
    image_ = std::move(decoded);
    // A null source tells the subclass that the surface came from a stream, not from a bitmap.
    ImageReplaced(nullptr);
    Changed();
}

void TRasterImage::SaveToStream(TStream& stream)
{
    SaveEncoded(stream, [this] { return Encode(); });
}

void TRasterImage::Assign(const TPersistent* source)
{
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        // The bitmap's pixels are converted to 24 bits, which drops any alpha; a bitmap without a
        // surface leaves the image empty.
        image_ = bitmap->Surface() ? ConvertSurface(*bitmap->Surface(), TPixelFormat::pf24bit) : TSurface();
        ImageReplaced(bitmap);
        Changed();
        return;
    }
    const auto* image = dynamic_cast<const TRasterImage*>(source);
    // typeid demands the exact class, so a TGIFImage given to a TJPEGImage is passed to
    // TGraphic::Assign even though both are raster images.
    if (image && typeid(*image) == typeid(*this)) {
        if (image == this)
            return;
        // The surface and then, through CopySettings, the class's own settings (the JPEG quality,
        // for example) come from the source.
        image_ = image->image_;
        CopySettings(*image);
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TRasterImage::AssignTo(TPersistent* dest) const
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
        // The surface is handed over as it is, so a 32-bit image keeps its alpha in the bitmap.
        bitmap->SetSurface(image_);
        return;
    }
    TGraphic::AssignTo(dest);
}

void TRasterImage::Draw(TCanvas& canvas, const TRect& r)
{
    DrawSurface(canvas.Handle(), r, image_, true);
}

void TJPEGImage::SetCompressionQuality(int quality)
{
    // Out-of-range values are pulled in: 0 becomes 1 and 150 becomes 100.
    quality_ = std::clamp(quality, 1, 100);
}

TSurface TJPEGImage::Decode(std::span<const std::uint8_t> data)
{
    return DecodeJpeg(data);
}

std::vector<std::uint8_t> TJPEGImage::Encode() const
{
    // The encoder is given a 24-bit surface, so any alpha is dropped before encoding.
    return EncodeJpeg(ConvertSurface(image_, TPixelFormat::pf24bit), quality_);
}

void TJPEGImage::CopySettings(const TRasterImage& from)
{
    // The cast holds because Assign calls CopySettings only after typeid matched this class.
    quality_ = static_cast<const TJPEGImage&>(from).quality_;
}

TSurface TGIFImage::Decode(std::span<const std::uint8_t> data)
{
    return DecodeGif(data);
}

std::vector<std::uint8_t> TGIFImage::Encode() const
{
    return EncodeGif(image_);
}

TSurface TTIFFImage::Decode(std::span<const std::uint8_t> data)
{
    return DecodeTiff(data);
}

std::vector<std::uint8_t> TTIFFImage::Encode() const
{
    return EncodeTiff(image_);
}

} // namespace tovrel
