#include "platform/gdi/fuzz/MetafileFuzzBody.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstdlib>

namespace tovrel::test {

void ExerciseMetafileReader(TMetafileKind kind, std::string_view bytes)
{
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    TMetafilePicture picture;
    try {
        picture = kind == TMetafileKind::Wmf ? ReadWmf(data) : ReadEmf(data);
    } catch (const EImageError&) {
        return;
    }
    if (picture.Width < 1 || picture.Height < 1 || picture.Width > kMaxImageSide || picture.Height > kMaxImageSide)
        std::abort(); // stop as a sanitizer does, so the fuzzer keeps the input
    // Small, so a run costs what its records cost, not what its size claims.
    const int width = std::min(picture.Width, 64), height = std::min(picture.Height, 64);
    const TSurface drawn = RenderMetafile(picture, width, height);
    if (drawn.Width() != width || drawn.Height() != height)
        std::abort();
    // Into a dc with an origin of its own, partly outside its bitmap.
    const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 40, 40);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SetViewportOrgEx(dc, 5, 5, nullptr);
    PlayMetafile(picture, dc, {-10, 8, 50, 20});
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace tovrel::test
