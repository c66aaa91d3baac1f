/*
 * Shared pieces for skinned popup windows: creation parameters for an unparented tool popup, and a
 * hide that neither moves, reorders nor activates. It also turns the skin's popup entry into a
 * region and an image, with the items rectangle as the stretched client part.
 */
#include "skin/menus/PopupWindowLook.h"

#include "platform/vcl/Bitmap.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/SkinFixedEntries.h"
#include "skin/draw/MaskRegions.h"
#include "skin/draw/SkinImageBuilders.h"

namespace tovrel {

void SetMenuPopupParams(TWinControl::TCreateParams& params)
{
    // The style is replaced outright, so no caption or border from the base parameters remains.
    params.Style = WS_POPUP;
    params.ExStyle = WS_EX_TOOLWINDOW;
    // The shadow shows where a compositor runs.
    params.WindowClassStyle |= CS_SAVEBITS | CS_DROPSHADOW;
    params.WndParent = nullptr;
}

void HideMenuPopup(TWinControl& window)
{
    if (window.HandleAllocated())
        SetWindowPos(window.Handle(), nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window.SetVisible(false);
}

namespace {

TskSkinCorners CornersOf(const TskDataSkinPopupWindow& entry)
{
    // ItemsRect serves as the client rectangle, so it stretches with the window.
    return {entry.LTPoint, entry.RTPoint, entry.LBPoint, entry.RBPoint, entry.ItemsRect};
}

} // namespace

HRGN CreatePopupWindowRegion(const TskDataSkinPopupWindow& entry, const TBitmap& picture, TBitmap& mask, int width,
                             int height)
{
    const TskSkinCorners skin = CornersOf(entry);
    // The corners are stretched from the picture's size to the window size; the region and the
    // image use the same stretch, so shape and picture match.
    const TskSkinCorners fresh = NewSkinCorners(skin, {picture.Width(), picture.Height()}, {width, height});
    return CreateSkinRegion(skin, fresh, mask, width, height);
}

void CreatePopupWindowImage(TBitmap& B, const TskDataSkinPopupWindow& entry, TBitmap& picture, int width, int height,
                            bool drawClient)
{
    const TskSkinCorners skin = CornersOf(entry);
    const TSize pictureSize{picture.Width(), picture.Height()};
    CreateSkinImage2(skin, NewSkinCorners(skin, pictureSize, {width, height}), B, picture,
                     Rect(0, 0, pictureSize.cx, pictureSize.cy), width, height, drawClient, StretchFlagsOf(entry));
}

} // namespace tovrel
