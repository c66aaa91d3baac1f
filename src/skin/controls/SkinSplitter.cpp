/*
 * Paints a splitter from a skin entry found by SkinDataName. GetSkinData copies the entry's corner
 * points, strip rectangle, stretch flag, gripper piece and picture into fields, and resets the
 * index to -1 when the entry is of another kind. ChangeSkinData sets the thickness from the entry
 * or DefaultSize. Paint rereads the entry and builds a three-piece strip with the gripper centred,
 * falling back to TSplitter's own paint without an entry or picture, or when aligned none or
 * client. A transparent splitter paints nothing.
 */
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinGripperImage.h"

#include "platform/vcl/Bitmap.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinPanelEntries.h"
#include "skin/draw/SkinImageBuilders.h"

namespace tovrel {

TskSkinSplitter::TskSkinSplitter(TComponent* AOwner) : TSplitter(AOwner)
{
    ControlStyle.Include(csOpaque);
}

void TskSkinSplitter::SetSkinData(TskSkinData* Value)
{
    FSD = Value;
    ChangeSkinData();
}

void TskSkinSplitter::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    if (Value)
        ControlStyle.Exclude(csOpaque);
    else
        ControlStyle.Include(csOpaque);
    Invalidate();
}

void TskSkinSplitter::GetSkinData()
{
    FIndex = FindSkinEntry(FSD, SkinDataName);
    FSkinPicture = nullptr;
    if (FIndex == -1)
        return;
    const auto* entry = dynamic_cast<const TskDataSkinSplitterControl*>(FSD->CtrlList[std::size_t(FIndex)].get());
    // An entry of another kind has no strip to give: the toolkit's look.
    if (!entry) {
        FIndex = -1;
        return;
    }
    LTPt = entry->LTPoint;
    RTPt = entry->RTPoint;
    LBPt = entry->LBPoint;
    SkinRect = entry->SkinRect;
    StretchEffect = entry->StretchEffect;
    GripperRect = entry->GripperRect;
    GripperTransparent = entry->GripperTransparent;
    GripperTransparentColor = entry->GripperTransparentColor;
    FSkinPicture = FSD->ActivePicture(entry->PictureIndex);
}

void TskSkinSplitter::ChangeSkinData()
{
    GetSkinData();
    // A transparent splitter also takes DefaultSize, even with an entry.
    const bool useDefault = FIndex == -1 || FTransparent;
    if (Horizontal())
        SetHeight(useDefault ? DefaultSize : SkinRect.Height());
    else
        SetWidth(useDefault ? DefaultSize : SkinRect.Width());
    Repaint();
}

void TskSkinSplitter::Paint()
{
    if (FTransparent || Width() < 1 || Height() < 1)
        return;
    GetSkinData();
    if (FIndex == -1 || !FSkinPicture || Align() == alNone || Align() == alClient)
        TSplitter::Paint();
    else
        PaintSkinStrip();
}

void TskSkinSplitter::PaintSkinStrip()
{
    TBitmap B;
    // The end pieces are measured from the entry's corner points. For example, SkinRect width 40
    // with LTPt.X 10 and RTPt.X 30 gives ends of 10 and 10, with the middle filling the rest of
    // the splitter's length.
    if (Horizontal())
        CreateHSkinImage(LTPt.X, SkinRect.Width() - RTPt.X, B, *FSkinPicture, SkinRect, Width(), StretchEffect);
    else
        CreateVSkinImage(LTPt.Y, SkinRect.Height() - LBPt.Y, B, *FSkinPicture, SkinRect, Height(), StretchEffect);
    // The gripper is centred in the strip. A 200×6 strip with a 20×4 gripper puts it at (90, 1).
    DrawGripperImage(*B.Canvas(), *FSkinPicture, GripperRect, GripperTransparent, GripperTransparentColor,
                     B.Width() / 2 - GripperRect.Width() / 2, B.Height() / 2 - GripperRect.Height() / 2);
    Canvas()->Draw(0, 0, &B);
}

} // namespace tovrel
