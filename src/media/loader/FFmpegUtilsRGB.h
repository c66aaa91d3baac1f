#pragma once
// Decoded pictures into 24-bit bitmaps (top-down BGR, rows padded to four
// bytes), for the probe, the player, the frame hooks and the preview.
#include "platform/gdi/Surface.h"
#include "platform/rtl/Sync.h"

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;
struct SwsContext;

namespace tovrel {

// Four planes and their line sizes, as a decoded picture carries them.
struct TAVPicture {
    std::uint8_t* data[4] = {};
    int linesize[4] = {};
};

// A converted picture: a surface with a canvas lock, so that a thread drawing
// on it and the worker that hands it to a handler take turns.
class TFrameBitmap : public TSurface {
public:
    using TSurface::TSurface;

    void Lock() { canvasLock_.Enter(); }
    bool TryLock() { return canvasLock_.TryEnter(); }
    void Unlock() { canvasLock_.Leave(); }

private:
    TCriticalSection canvasLock_;
};

struct TRGBConvertContext {
    AVPixelFormat RGBPixFmt = AV_PIX_FMT_BGR24;
    TPixelFormat BMPPixFmt = TPixelFormat::pf24bit;
    std::unique_ptr<TFrameBitmap> Bitmap;
    // The picture last copied into the bitmap: the caller's own when it was
    // already in the bitmap's layout, else the bitmap's rows themselves (the
    // scaler writes straight into them, so a hook can scale them back).
    TAVPicture RGBPictureRef;
    SwsContext* toRGB_convert_ctx = nullptr;
    SwsContext* fromRGB_convert_ctx = nullptr; // made by the users that write bitmaps back

    TRGBConvertContext() = default;
    TRGBConvertContext(const TRGBConvertContext&) = delete;
    TRGBConvertContext& operator=(const TRGBConvertContext&) = delete;
    ~TRGBConvertContext();
};

void ResetRGBConvertContext(TRGBConvertContext& context);
std::unique_ptr<TFrameBitmap> CreateFrameBitmap(int width, int height, TPixelFormat format);
// False when the picture or size is unusable or no scaler can be had (the
// bitmap then has the new size but not the picture).
bool ConvertPictureToBitmap(TRGBConvertContext& context, const TAVPicture& picture, AVPixelFormat pixFmt, int height,
                            int width);
bool ConvertPictureToBitmap(TRGBConvertContext& context, const AVFrame* frame);

} // namespace tovrel
