/*
 * Converts decoded pictures into the bitmap held by a TRGBConvertContext, which owns that bitmap
 * and the scaler contexts and is reused from picture to picture. A picture already in the bitmap's
 * layout is copied row by row; any other goes through a cached scaler that writes straight into
 * the bitmap's rows. ResetRGBConvertContext frees everything and restores the default formats.
 */
#include "media/loader/FFmpegUtilsRGB.h"

#include "media/loader/FFmpegLoaderEntries.h"

#include <algorithm>
#include <cstring>

namespace tovrel {

TRGBConvertContext::~TRGBConvertContext()
{
    // The scalers are freed through FF's entry, so nothing is freed while that entry is not
    // loaded.
    if (FF.sws_freeContext)
        ResetRGBConvertContext(*this);
}

void ResetRGBConvertContext(TRGBConvertContext& context)
{
    context.Bitmap.reset();
    if (context.toRGB_convert_ctx)
        FF.sws_freeContext(context.toRGB_convert_ctx);
    if (context.fromRGB_convert_ctx)
        FF.sws_freeContext(context.fromRGB_convert_ctx);
    context.toRGB_convert_ctx = nullptr;
    context.fromRGB_convert_ctx = nullptr;
    // Defaults are restored as well, so a caller using other formats must set them again after a
    // reset.
    context.RGBPixFmt = AV_PIX_FMT_BGR24;
    context.BMPPixFmt = TPixelFormat::pf24bit;
    context.RGBPictureRef = TAVPicture();
}

std::unique_ptr<TFrameBitmap> CreateFrameBitmap(int width, int height, TPixelFormat format)
{
    return std::make_unique<TFrameBitmap>(width, height, format);
}

bool ConvertPictureToBitmap(TRGBConvertContext& context, const TAVPicture& picture, AVPixelFormat pixFmt, int height,
                            int width)
{
    if (width <= 0 || height <= 0 || !picture.data[0] || pixFmt <= AV_PIX_FMT_NONE || pixFmt >= AV_PIX_FMT_NB)
        return false;
    // The bitmap is made on first use, then resized in place only when its size or format changes.
    if (!context.Bitmap)
        context.Bitmap = CreateFrameBitmap(width, height, context.BMPPixFmt);
    TSurface& bitmap = *context.Bitmap;
    if (bitmap.Width() != width || bitmap.Height() != height || bitmap.PixelFormat() != context.BMPPixFmt) {
        bitmap.SetPixelFormat(context.BMPPixFmt);
        bitmap.SetSize(width, height);
    }
    // Example: a 640x480 BGR24 picture with linesize 1920 and a 24-bit bitmap of stride 1920 is
    // copied directly. A YUV420P picture, an odd size, or a differing stride takes the scaler.
    bool needsScaling = pixFmt != context.RGBPixFmt || width % 2 != 0 || height % 2 != 0 ||
                        picture.linesize[0] != bitmap.Stride() || context.BMPPixFmt != TPixelFormat::pf24bit;
    if (!needsScaling) {
        context.RGBPictureRef = picture;
        std::size_t rowBytes = std::size_t(std::min(picture.linesize[0], bitmap.Stride()));
        for (int y = 0; y < height; ++y)
            std::memcpy(bitmap.ScanLine(y), picture.data[0] + std::ptrdiff_t(y) * picture.linesize[0], rowBytes);
        return true;
    }
    AVPixelFormat target = context.BMPPixFmt == TPixelFormat::pf24bit ? context.RGBPixFmt : AV_PIX_FMT_BGRA;
    // sws_getCachedContext reuses the context while its parameters stay the same and replaces it
    // otherwise.
    context.toRGB_convert_ctx = FF.sws_getCachedContext(context.toRGB_convert_ctx, width, height, pixFmt, width, height,
                                                        target, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!context.toRGB_convert_ctx)
        return false;
    TAVPicture rows;
    rows.data[0] = bitmap.ScanLine(0);
    rows.linesize[0] = bitmap.Stride();
    FF.sws_scale(context.toRGB_convert_ctx, picture.data, picture.linesize, 0, height, rows.data, rows.linesize);
    context.RGBPictureRef = rows;
    return true;
}

bool ConvertPictureToBitmap(TRGBConvertContext& context, const AVFrame* frame)
{
    if (!frame)
        return false;
    TAVPicture picture;
    for (int i = 0; i < 4; ++i) {
        picture.data[i] = frame->data[i];
        picture.linesize[i] = frame->linesize[i];
    }
    // Height comes before width in the callee's parameters.
    return ConvertPictureToBitmap(context, picture, AVPixelFormat(frame->format), frame->height, frame->width);
}

} // namespace tovrel
