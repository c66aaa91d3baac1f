#pragma once
// Plays the drawing of a metafile onto a device context: the state both
// kinds of metafile share (mapping modes, window and viewport, world
// transform, the object table, saved states, the current position and a
// path) and the drawing calls their records stand for, made through the
// drawing layer in the context's own coordinates.
//
// Coordinates go logical -> world transform -> window/viewport mapping ->
// the recording's device units -> the output, an affine map the caller
// gives (from the file's frame and the target rectangle). Everything is
// clamped to sane values, so a lying file costs no more than what can be
// seen: pen widths and font heights are bounded, far-off points are cut back.
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tovrel {

struct TMetaPoint {
    double X = 0, Y = 0;
};

// An affine map: x' = x * M11 + y * M21 + Dx, y' = x * M12 + y * M22 + Dy.
struct TMetaTransform {
    double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;
    TMetaPoint Apply(TMetaPoint p) const { return {p.X * M11 + p.Y * M21 + Dx, p.X * M12 + p.Y * M22 + Dy}; }
    // This map, then `then`.
    TMetaTransform Then(const TMetaTransform& then) const;
};

// The drawing objects a metafile creates.
struct TMetaPen {
    UINT Style = PS_SOLID;
    double Width = 0; // logical units; 0 is one pixel
    COLORREF Colour = 0;
};
struct TMetaBrush {
    UINT Style = BS_SOLID;
    COLORREF Colour = 0;
    UINT Hatch = 0;
    std::shared_ptr<const TSurface> Pattern; // BS_PATTERN / DIB pattern brushes
};
struct TMetaFont {
    LOGFONT Log; // lfHeight and lfWidth in logical units
};
struct TMetaObject {
    enum class TKind { Pen, Brush, Font, Other } Kind = TKind::Other;
    TMetaPen Pen;
    TMetaBrush Brush;
    TMetaFont Font;
};

// Mapping modes.
constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6,
              MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;

class TMetafilePlayer {
public:
    struct TSetup {
        TMetaTransform DeviceToOutput;
        double PixelsPerMmX = 96 / 25.4, PixelsPerMmY = 96 / 25.4; // the recording device
        int MapMode = MM_TEXT;
        TMetaPoint WindowOrg, WindowExt{1, 1}, ViewportOrg, ViewportExt{1, 1};
        // The player owns the viewport and the mapping mode (the file's
        // records for them are ignored): how old metafiles are played.
        bool FixedViewport = false;
        std::size_t ObjectSlots = 0; // table size for FirstFreeSlot
    };
    // Plays into dc, clipped to clip (the dc's logical coordinates). The dc's
    // state is saved here and restored when the player goes.
    TMetafilePlayer(HDC dc, const TRect& clip, const TSetup& setup);
    ~TMetafilePlayer();
    TMetafilePlayer(const TMetafilePlayer&) = delete;
    TMetafilePlayer& operator=(const TMetafilePlayer&) = delete;

    // Mapping.
    void SetMapMode(int mode);
    void SetWindowOrg(TMetaPoint p);
    void SetWindowExt(TMetaPoint e);
    void SetViewportOrg(TMetaPoint p);
    void SetViewportExt(TMetaPoint e);
    void OffsetWindowOrg(TMetaPoint d);
    void OffsetViewportOrg(TMetaPoint d);
    void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    void SetWorldTransform(const TMetaTransform& t);
    // 1 identity, 2 left multiply, 3 right multiply, 4 set.
    void ModifyWorldTransform(const TMetaTransform& t, int mode);

    // Objects: a table of slots. Creating into a taken slot replaces it.
    void CreateObject(std::size_t slot, TMetaObject object);
    // The lowest free slot of the table, nothing when it is full.
    std::optional<std::size_t> FirstFreeSlot() const;
    void SelectObject(std::size_t slot);
    void SelectStockObject(int index);
    void DeleteObject(std::size_t slot);

    // Saved states; relative < 0 counts back from the latest, > 0 names one.
    void SaveDC();
    void RestoreDC(int relative);

    // Attributes.
    void SetTextColor(COLORREF c);
    void SetBkColor(COLORREF c);
    void SetBkMode(int mode);
    void SetROP2(int mode);
    void SetPolyFillMode(int mode);
    void SetTextAlign(UINT align);

    // Clipping (logical rectangles); ResetClip goes back to the whole picture.
    void IntersectClipRect(TMetaPoint a, TMetaPoint b);
    void ExcludeClipRect(TMetaPoint a, TMetaPoint b);
    void ResetClip();
    // Rectangles in the recording's device units, combined with RGN_* mode.
    void SelectClipRects(const std::vector<std::pair<TMetaPoint, TMetaPoint>>& rects, int mode);

    // Drawing (points in logical units).
    void MoveTo(TMetaPoint p);
    void LineTo(TMetaPoint p);
    void Polyline(std::span<const TMetaPoint> points);
    // From the current position through the points, which it ends at.
    void PolylineTo(std::span<const TMetaPoint> points);
    void Polygon(std::span<const TMetaPoint> points);
    void PolyPolygon(const std::vector<std::vector<TMetaPoint>>& figures);
    // Cubic curves: a start point then three points a curve (to: from the
    // current position).
    void PolyBezier(std::span<const TMetaPoint> points, bool fromCurrent);
    void Rectangle(TMetaPoint a, TMetaPoint b);
    void Ellipse(TMetaPoint a, TMetaPoint b);
    void RoundRect(TMetaPoint a, TMetaPoint b, TMetaPoint corner);
    enum class TArcKind { Arc, Chord, Pie };
    void Arc(TArcKind kind, TMetaPoint a, TMetaPoint b, TMetaPoint start, TMetaPoint end);
    void SetPixel(TMetaPoint p, COLORREF c);
    // ETO_OPAQUE / ETO_CLIPPED use rect (logical).
    void TextOut(TMetaPoint p, const std::string& utf8, UINT options,
                 const std::optional<std::pair<TMetaPoint, TMetaPoint>>& rect);
    // A picture into the logical rectangle a-b; src crops it (pixels, top-down).
    void DrawPicture(const TSurface& picture, TMetaPoint a, TMetaPoint b, const TRect& src, DWORD rop);
    // Fills the logical rectangle with the brush by a raster operation.
    void PatBlt(TMetaPoint a, TMetaPoint b, DWORD rop);

    // Paths: while one is open, lines, curves and shapes add figures to it.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();

    // The charset of the selected font (for texts stored in a code page).
    int FontCharset() const;

private:
    struct TPageState;
    struct TPathState;

    POINT Out(TMetaPoint p) const;
    void Remap();
    void FitIsotropic();
    double LineScale() const;
    double FontScale() const;
    HGDIOBJ Realize(const TMetaObject& object, double scale);
    std::vector<POINT> Outline(std::span<const TMetaPoint> points) const;
    // Adds a figure (output points) to the open path; false when none is open.
    bool AddToPath(std::vector<POINT> figure, bool closed);
    void DrawFigures(bool fill, bool stroke);
    std::vector<POINT> EllipsePoints(TMetaPoint a, TMetaPoint b) const;
    TRect OutRect(TMetaPoint a, TMetaPoint b) const;

    struct TSlot {
        TMetaObject Object;
        HGDIOBJ Realized = nullptr; // made for RealizedScale
        double RealizedScale = 0;
    };

    HDC dc_;
    int savedLevel_ = 0;
    HRGN baseClip_ = nullptr;
    POINT deviceOffset_{}; // the dc's logical to device coordinates
    TSetup setup_;
    std::unique_ptr<TPageState> page_;
    std::vector<TPageState> savedPages_;
    std::vector<int> savedLevels_;
    std::unique_ptr<TPathState> path_;
    TMetaTransform toOutput_;
    std::vector<std::optional<TSlot>> objects_;
    // Every handle made, freed when the player goes (after the dc lets go).
    std::vector<HGDIOBJ> made_;
};

// The code page text of an old metafile's string in UTF-8, by the font's
// charset (GB2312, Big5, Shift-JIS, Hangul; else Western).
std::string MetafileAnsiText(std::span<const std::uint8_t> bytes, int charset);

} // namespace tovrel
