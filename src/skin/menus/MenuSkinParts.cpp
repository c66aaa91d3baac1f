/*
 * Finds the skin parts that menus draw with, and paints them. The parts are a control entry of a
 * given type with an active picture, the menu item object, a header band stretched horizontally
 * with a centred caption, and a cell frame stretched in nine parts. The Find functions return an
 * empty part for null or empty skin data, so callers test the result before drawing.
 */
#include "skin/menus/MenuSkinParts.h"

#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/GraphicsObjects.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/draw/SkinImageBuilders.h"

namespace tovrel {

namespace {

template <class T>
TskMenuSkinPart<T> FindControlPart(const TskSkinData* skin, std::initializer_list<std::string_view> names)
{
    if (!skin || skin->Empty)
        return {};
    for (std::string_view name : names) {
        const int index = skin->GetControlIndex(name);
        // A name the skin lacks, an entry of another type, or an entry without an active picture
        // moves on to the next name; the first complete match wins.
        if (index < 0)
            continue;
        auto* entry = dynamic_cast<T*>(skin->CtrlList[std::size_t(index)].get());
        TBitmap* picture = entry ? skin->ActivePicture(entry->PictureIndex) : nullptr;
        if (picture)
            return {entry, picture};
    }
    return {};
}

} // namespace

TskMenuSkinPart<TskDataSkinLabelControl> FindHeaderBand(const TskSkinData* skin,
                                                        std::initializer_list<std::string_view> names)
{
    return FindControlPart<TskDataSkinLabelControl>(skin, names);
}

TskMenuSkinPart<TskDataSkinButtonControl> FindCellFrame(const TskSkinData* skin)
{
    return FindControlPart<TskDataSkinButtonControl>(skin, {"menuitembutton", "resizebutton"});
}

TskDataSkinMenuItem* FindMenuItemObject(const TskSkinData* skin)
{
    if (!skin || skin->Empty)
        return nullptr;
    // Both spellings are tried, in this order.
    for (std::string_view name : {"menuitem", "MENUITEM"})
        if (const int index = skin->GetIndex(name); index >= 0)
            if (auto* entry = dynamic_cast<TskDataSkinMenuItem*>(skin->ObjectList[std::size_t(index)].get()))
                return entry;
    return nullptr;
}

void DrawHeaderBand(TCanvas& C, const TskMenuSkinPart<TskDataSkinLabelControl>& band, TPoint at, int width,
                    const std::string& text)
{
    const TskDataSkinLabelControl& e = *band.Entry;
    TBitmap B;
    // Stretched horizontally only: the fixed left part is LTPoint.X wide and the fixed right part
    // is SkinRect.Width() - RTPoint.X wide.
    CreateHSkinImage(e.LTPoint.X, e.SkinRect.Width() - e.RTPoint.X, B, *band.Picture, e.SkinRect, width,
                     e.StretchEffect);
    TCanvas& bc = *B.Canvas();
    bc.Font()->SetName(e.FontName);
    bc.Font()->SetStyle(e.FontStyle);
    bc.Font()->SetHeight(e.FontHeight);
    bc.Font()->SetColor(e.FontColor);
    bc.Brush()->SetStyle(bsClear);
    // The caption area keeps the client rectangle's left and top margins and its right margin.
    // Example: a skin 100 wide with ClRect.Right 90 on a 300-wide band ends the text at 290.
    RECT r = Rect(e.ClRect.Left, e.ClRect.Top, B.Width() - (e.SkinRect.Width() - e.ClRect.Right), B.Height());
    DrawText(bc.Handle(), text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    C.Draw(at.X, at.Y, &B);
}

void CreateCellFrameImage(TBitmap& B, const TskMenuSkinPart<TskDataSkinButtonControl>& frame, int width, int height,
                          bool pressed)
{
    const TskDataSkinButtonControl& e = *frame.Entry;
    // The pressed look falls back to the active one when there is no down rectangle, and both fall
    // back to the normal SkinRect.
    TRect source = pressed && !IsNullRect(e.DownSkinRect) ? e.DownSkinRect : e.ActiveSkinRect;
    if (IsNullRect(source))
        source = e.SkinRect;
    const TskSkinCorners skin{e.LTPoint, e.RTPoint, e.LBPoint, e.RBPoint, e.ClRect};
    const TskStretchFlags flags{e.LeftStretch,   e.TopStretch,    e.RightStretch,
                                e.BottomStretch, e.StretchEffect, e.StretchType};
    // Corners are stretched from SkinRect's size to the cell's size, whichever source rectangle is
    // drawn.
    CreateSkinImage(skin, NewSkinCorners(skin, {e.SkinRect.Width(), e.SkinRect.Height()}, {width, height}), B,
                    *frame.Picture, source, width, height, true, flags);
}

} // namespace tovrel
