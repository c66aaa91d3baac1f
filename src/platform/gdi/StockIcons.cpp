/*
 * Draws the stock icons as vector shapes with TIconPainter instead of loading images. PainterFor
 * maps an icon name to a drawing routine. DrawStockIcon runs that routine on a 32-pixel and then a
 * 16-pixel 32-bit surface and turns each surface into an icon image. An unknown name yields an
 * empty list.
 */
#include "platform/gdi/StockIcons.h"

#include "platform/gdi/Icon.h"
#include "platform/gdi/IconPainter.h"
#include "platform/gdi/SurfaceDrawing.h"

#include <functional>

namespace tovrel {

namespace {

constexpr TIconColour Shadow{70, 70, 70}, kWhite{255, 255, 255}, kBlack{20, 20, 20};
constexpr TIconColour kTitleBar{40, 90, 190}, kErrorRed{210, 40, 40}, kInfoBlue{30, 100, 210},
    kWarningYellow{250, 200, 30};

void DrawWindow(TIconPainter& p)
{
    // The shadow frame is drawn first, and the later fills cover all of it except a rim.
    p.Rect(0.5, 1.5, 15.5, 14.5, Shadow);
    p.Rect(1.5, 2.5, 14.5, 5.5, kTitleBar);
    p.Rect(1.5, 5.5, 14.5, 13.5, kWhite);
    p.Rect(11.5, 3.2, 13.5, 4.8, kWhite); // the close box
}

void DrawDisc(TIconPainter& p, TIconColour colour)
{
    // The shadow disc is slightly larger than the coloured one, so only its edge stays visible.
    p.Ellipse(8, 8, 7.5, 7.5, Shadow);
    p.Ellipse(8, 8, 6.8, 6.8, colour);
}

void DrawError(TIconPainter& p)
{
    DrawDisc(p, kErrorRed);
    p.Stroke({{5, 5}, {11, 11}}, 2, kWhite);
    p.Stroke({{11, 5}, {5, 11}}, 2, kWhite);
}

void DrawQuestion(TIconPainter& p)
{
    DrawDisc(p, kInfoBlue);
    // The arc forms the curve of the question mark, and the added point continues the same stroke
    // down into its stem.
    std::vector<TIconPoint> hook = TIconPainter::Arc(8, 6.2, 2.4, -80, 160);
    hook.push_back({8, 9.6});
    p.Stroke(hook, 1.8, kWhite);
    p.Ellipse(8, 12, 1.1, 1.1, kWhite);
}

void DrawWarning(TIconPainter& p)
{
    // The larger dark triangle is drawn first and shows as a border around the yellow one.
    p.Polygon({{8, 0.5}, {15.8, 14.8}, {0.2, 14.8}}, Shadow);
    p.Polygon({{8, 2.2}, {14.5, 14}, {1.5, 14}}, kWarningYellow);
    p.Stroke({{8, 5.5}, {8, 9.5}}, 1.8, kBlack);
    p.Ellipse(8, 12, 1.1, 1.1, kBlack);
}

void DrawInformation(TIconPainter& p)
{
    DrawDisc(p, kInfoBlue);
    p.Ellipse(8, 4.6, 1.2, 1.2, kWhite);
    p.Stroke({{8, 7.5}, {8, 12}}, 2, kWhite);
}

std::function<void(TIconPainter&)> PainterFor(std::uintptr_t name)
{
    switch (name) {
    case IDI_APPLICATION: return DrawWindow;
    case IDI_HAND: return DrawError;
    case IDI_QUESTION: return DrawQuestion;
    case IDI_EXCLAMATION: return DrawWarning;
    case IDI_ASTERISK: return DrawInformation;
    // An empty function makes DrawStockIcon return no images.
    default: return nullptr;
    }
}

} // namespace

std::vector<TIconImage> DrawStockIcon(std::uintptr_t name)
{
    const auto draw = PainterFor(name);
    std::vector<TIconImage> pictures;
    if (!draw)
        return pictures;
    // The images are returned in this order: 32 pixels first, then 16.
    for (int size : {32, 16}) {
        TSurface surface(size, size, TPixelFormat::pf32bit);
        TIconPainter painter(surface);
        draw(painter);
        // The surface is passed through Unpremultiplied before it is packed into an icon image.
        pictures.push_back(MakeIconImage(Unpremultiplied(surface)));
    }
    return pictures;
}

} // namespace tovrel
