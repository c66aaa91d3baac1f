/*
 * Decodes each stored PNG icon in eight named lists and draws them into one 32-bit bitmap, whose
 * surface is returned. Each list gets two stacked 56-pixel bands, light then dark.
 */
#include "IconSheet.h"

#include <memory>

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/PngImage.h"
#include "platform/vcl/Streams.h"
#include "skin/stored/StoredIcons.h"

#include <iterator>

namespace tovrel {

TSurface RenderIconSheet()
{
    constexpr int width = 1800, band = 56;
    const char* lists[] = {"categories48", "categories32", "toolbar40", "buttons18",
                           "markers10",    "states40",     "states18",  "program32"};
    // Height is two bands per list: 8 × 2 × 56 = 896 pixels.
    TBitmap sheet(width, band * 2 * int(std::size(lists)), TPixelFormat::pf32bit);
    TCanvas& c = *sheet.Canvas();
    int y = 0;
    for (const char* name : lists) {
        for (TColor back : {TColor(0x00F4F4F4), TColor(0x00302C28)}) {
            c.Brush()->SetColor(back);
            c.FillRect(TRect{0, y, width, y + band});
            int x = 4;
            for (std::string_view bytes : StoredIconFiles(name)) {
                TMemoryStream stream;
                stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
                stream.SetPosition(0);
                TPngImage png;
                png.LoadFromStream(stream);
                // Centres each icon vertically, so a 40-pixel icon starts (56 − 40) / 2 = 8 pixels
                // below the band top.
                c.Draw(x, y + (band - png.Height()) / 2, &png);
                // Icons run left to right with 4-pixel gaps.
                x += png.Width() + 4;
            }
            y += band;
        }
    }
    return *sheet.Surface();
}

} // namespace tovrel
