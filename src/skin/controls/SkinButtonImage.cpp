/*
 * Draws a button face from a skin's button entry at any size. FindButtonEntry picks the first
 * named entry that exists and is a button entry, and DrawButtonEntryImage builds that entry's
 * state image as a nine-slice image scaled to the target rectangle.
 */
#include "skin/controls/SkinButtonImage.h"

#include "platform/vcl/Bitmap.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/SkinImageBuilders.h"

namespace tovrel {

const TskDataSkinButtonControl* FindButtonEntry(const TskSkinData* Skin, std::initializer_list<std::string_view> names)
{
    if (!Skin || Skin->Empty)
        return nullptr;
    for (std::string_view name : names) {
        const int index = Skin->GetControlIndex(name);
        // A name the skin lacks, or one whose entry is not a button entry, is skipped rather than
        // ending the search.
        if (index == -1)
            continue;
        if (const auto* entry = dynamic_cast<const TskDataSkinButtonControl*>(Skin->CtrlList[std::size_t(index)].get()))
            return entry;
    }
    return nullptr;
}

void DrawButtonEntryImage(TCanvas& Canvas, const TskSkinData& Skin, const TskDataSkinButtonControl& entry,
                          const TRect& R, bool hot, bool Pressed)
{
    TBitmap* picture = Skin.ActivePicture(entry.PictureIndex);
    if (!picture || R.Width() <= 0 || R.Height() <= 0)
        return;
    // An entry without a hot rectangle uses its normal one, and one without a down rectangle uses
    // the hot one; the pressed image shows only while hot is also set.
    const TRect active = RectOr(entry.ActiveSkinRect, entry.SkinRect);
    const TRect down = RectOr(entry.DownSkinRect, active);
    const TRect source = Pressed && hot ? down : hot ? active : entry.SkinRect;
    const TskSkinCorners skin{entry.LTPoint, entry.RTPoint, entry.LBPoint, entry.RBPoint, entry.ClRect};
    // The corner points are moved from the skin rectangle's size to R's size, so the borders keep
    // their pixels while the middle stretches.
    const TskSkinCorners fresh =
        NewSkinCorners(skin, {entry.SkinRect.Width(), entry.SkinRect.Height()}, {R.Width(), R.Height()});
    const TskStretchFlags flags{entry.LeftStretch,   entry.TopStretch,    entry.RightStretch,
                                entry.BottomStretch, entry.StretchEffect, entry.StretchType};
    TBitmap image;
    CreateSkinImage(skin, fresh, image, *picture, source, R.Width(), R.Height(), true, flags);
    Canvas.Draw(R.Left, R.Top, &image);
}

} // namespace tovrel
