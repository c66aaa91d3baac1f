/*
 * Tests the skinned custom control's geometry and drawing on small skins built by hand. It covers
 * how an entry's corner points choose a resize mode and fit a requested size, and how skin
 * rectangles move as the control grows. It also checks how the windowed and windowless controls
 * draw a nine-slice picture, fall back to the default look, keep a fixed size, cut their window
 * with a mask, and resize under alignment and anchors. A skin keeps its pictures by index, and
 * each entry points into them with PictureIndex and MaskPictureIndex. Controls pick their entry by
 * name, and ChangeSkinData makes them read it again after a test edits the skin.
 */
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/gdi/SysColors.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/GraphicSkinCustomControl.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/data/SkinEntry.h"

namespace tovrel::test {

namespace {

// A 12x12 picture of four coloured quadrants with a distinct middle block, so
// that corners, edges and middle of a nine-slice image all differ.
std::unique_ptr<TBitmap> QuadrantPicture()
{
    auto picture = std::make_unique<TBitmap>(12, 12);
    auto fill = [&](TRect r, TColor c) {
        picture->Canvas()->Brush()->SetColor(c);
        picture->Canvas()->FillRect(r);
    };
    // The colours are TColor values. The tests read the left-top quadrant back as RGB(255, 0, 0),
    // the right-bottom one as RGB(255, 255, 0), and the middle block as RGB(255, 0, 255).
    fill(Rect(0, 0, 6, 6), 0x0000FF);
    fill(Rect(6, 0, 12, 6), 0x00FF00);
    fill(Rect(0, 6, 6, 12), 0xFF0000);
    fill(Rect(6, 6, 12, 12), 0x00FFFF);
    fill(Rect(4, 4, 8, 8), 0xFF00FF);
    return picture;
}

// A loaded skin with one nine-slice custom-control entry named "box".
struct NineSliceSkin {
    // The corner points cut the 12 x 12 picture into thirds of 4 pixels, and the client rectangle
    // is the middle block. A stretch therefore keeps 4-pixel corners and widens the middle.
    explicit NineSliceSkin(TComponent* owner) : skin(new TskSkinData(owner))
    {
        skin->FActivePictures.push_back(QuadrantPicture());
        auto entry = std::make_unique<TskDataSkinCustomControl>("box");
        entry->PictureIndex = 0;
        entry->SkinRect = Rect(0, 0, 12, 12);
        entry->LTPoint = {4, 4};
        entry->RTPoint = {8, 4};
        entry->LBPoint = {4, 8};
        entry->RBPoint = {8, 8};
        entry->ClRect = Rect(4, 4, 8, 8);
        skin->CtrlList.push_back(std::move(entry));
        skin->Empty = false;
    }
    // A 12 x 12 mask for the "box" entry: black is inside, the given pixels
    // white (cut away).
    void AddMask(std::initializer_list<TPoint> cutAway)
    {
        auto mask = std::make_unique<TBitmap>(12, 12);
        mask->Canvas()->Brush()->SetColor(clBlack);
        mask->Canvas()->FillRect(Rect(0, 0, 12, 12));
        for (TPoint p : cutAway)
            mask->Canvas()->SetPixel(p.X, p.Y, clWhite);
        skin->FActivePictures.push_back(std::move(mask));
        // The mask belongs to the first entry, "box", and its index is that of the picture just
        // added.
        static_cast<TskDataSkinCustomControl&>(*skin->CtrlList.front()).MaskPictureIndex =
            int(skin->FActivePictures.size()) - 1;
    }
    // Raw pointer: the skin is owned by the component passed in, not by this struct.
    TskSkinData* skin;
};

class SkinControlBaseTest : public ControlTest {};

} // namespace

TEST_F(SkinControlBaseTest, ResizeModeDecidesWhichSideFollowsTheRequest)
{
    // A skin of 12 x 10 is asked for 50 x 30. All four points give mode 1 and the full request.
    // Left-top and right-top alone give mode 2, width 50 with height 10. Left-top and left-bottom
    // give mode 3, height 30 with width 12. No points give mode 0 and the skin's own 12 x 10.
    struct Case {
        TPoint LT, RT, LB, RB;
        int Mode;
        TSize Fitted; // for a requested 50 x 30 on a 12 x 10 skin rectangle
    } cases[] = {
        {{4, 4}, {8, 4}, {4, 6}, {8, 6}, 1, {50, 30}},
        {{4, 0}, {8, 0}, {0, 0}, {0, 0}, 2, {50, 10}},
        {{0, 4}, {0, 0}, {0, 6}, {0, 0}, 3, {12, 30}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, {12, 10}},
    };
    for (const Case& c : cases) {
        TskSkinData skin(nullptr);
        auto entry = std::make_unique<TskDataSkinCustomControl>("x");
        entry->SkinRect = Rect(0, 0, 12, 10);
        entry->LTPoint = c.LT;
        entry->RTPoint = c.RT;
        entry->LBPoint = c.LB;
        entry->RBPoint = c.RB;
        entry->ClRect = Rect(4, 4, 8, 6);
        skin.CtrlList.push_back(std::move(entry));
        TskSkinControlGeometry g;
        // CopyEntry reads entry 0 of the skin into the geometry, and CalcSize then fits w and h in
        // place.
        g.CopyEntry(skin, 0);
        int w = 50, h = 30;
        g.CalcSize(w, h, true);
        EXPECT_EQ(c.Mode, g.ResizeMode);
        EXPECT_EQ(c.Fitted, (TSize{w, h})) << "mode " << c.Mode;
    }
}

TEST_F(SkinControlBaseTest, AnEntryOfAnotherKindCutsNothing)
{
    TskSkinData skin(nullptr);
    skin.FActivePictures.push_back(QuadrantPicture());
    // A plain control entry, not a custom-control one. Copying it leaves mode 0 and no picture,
    // even though the entry names picture 0.
    auto entry = std::make_unique<TskDataSkinControl>("plain");
    entry->PictureIndex = 0;
    entry->SkinRect = Rect(0, 0, 12, 12);
    skin.CtrlList.push_back(std::move(entry));
    TskSkinControlGeometry g;
    g.CopyEntry(skin, 0);
    EXPECT_EQ(0, g.ResizeMode);
    EXPECT_EQ(nullptr, g.Picture);
}

TEST_F(SkinControlBaseTest, ConvertSkinRectFollowsTheGrowth)
{
    TskSkinControlGeometry g;
    g.SkinRect = Rect(0, 0, 12, 12);
    g.LTPt = {4, 4};
    g.RTPt = {8, 4};
    g.LBPt = {4, 8};
    g.RBPt = {8, 8};
    g.ResizeMode = 1;
    // The 12 x 12 skin grows to 22 x 17, which is 10 wider and 5 taller. Parts right of the right
    // points move by 10 and parts below the bottom points by 5. A rectangle across the middle
    // keeps its left-top and moves its right-bottom by both, so (2, 2, 10, 10) becomes (2, 2, 20,
    // 15).
    struct Case {
        TRect In, Out;
    } cases[] = {
        {Rect(1, 1, 3, 3), Rect(1, 1, 3, 3)},       // left-top corner: stays
        {Rect(9, 1, 11, 3), Rect(19, 1, 21, 3)},    // right-top: moves right
        {Rect(1, 9, 3, 11), Rect(1, 14, 3, 16)},    // left-bottom: moves down
        {Rect(9, 9, 11, 11), Rect(19, 14, 21, 16)}, // right-bottom: both
        {Rect(2, 2, 10, 10), Rect(2, 2, 20, 15)},   // spans the middle: grows
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Out, g.ConvertSkinRect(c.In, 22, 17));
}

TEST_F(SkinControlBaseTest, NineSliceLooksAlikeWithAndWithoutAWindow)
{
    auto form = ShownForm(0, 0, 100, 40);
    NineSliceSkin skin(form.get());
    auto* windowed = Placed<TskSkinCustomControl>(*form, Bounds(0, 0, 30, 20));
    auto* graphic = Placed<TskGraphicSkinCustomControl>(*form, Bounds(50, 0, 30, 20));
    windowed->SetSkinDataName("box");
    graphic->SetSkinDataName("box");
    windowed->SetSkinData(skin.skin);
    graphic->SetSkinData(skin.skin);
    form->Repaint();
    Pump();
    ASSERT_EQ(0, windowed->SkinIndex());
    // (0, 0) comes from the red quadrant's corner, and (15, 10) lies in the stretched middle
    // block.
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(*form, 0, 0));     // left-top corner block
    EXPECT_EQ(RGB(255, 0, 255), PixelAt(*form, 15, 10)); // stretched middle
    // Every pixel of the windowed control, at x 0, must equal the graphic control's pixel at x 50.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(PixelAt(*form, x, y), PixelAt(*form, 50 + x, y)) << x << "," << y;
}

TEST_F(SkinControlBaseTest, MissingEntryDrawsTheDefaultLookUntilTheSkinHasOne)
{
    auto form = ShownForm(0, 0, 100, 40);
    NineSliceSkin skin(form.get());
    auto* control = Placed<TskSkinCustomControl>(*form, Bounds(0, 0, 30, 20));
    // No entry is named "missing" yet: the index is -1, the default width 40 applies, and the face
    // colour shows.
    control->SetSkinDataName("missing");
    control->SetDefaultWidth(40);
    control->SetSkinData(skin.skin);
    Pump();
    EXPECT_EQ(-1, control->SkinIndex());
    EXPECT_EQ(40, control->Width()); // the default size applies without an entry
    EXPECT_EQ(ColorToRGB(clBtnFace), PixelAt(*form, 5, 5));

    // Once the only entry is renamed to the name the control asks for, ChangeSkinData makes the
    // control take it as index 0.
    skin.skin->CtrlList.front()->IDName = "missing";
    control->ChangeSkinData();
    Pump();
    EXPECT_EQ(0, control->SkinIndex());
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(*form, 0, 0));
}

TEST_F(SkinControlBaseTest, FixedEntryKeepsItsSizeAndAnEmptySkinGivesTheDefaultLook)
{
    auto form = ShownForm(0, 0, 100, 40);
    NineSliceSkin skin(form.get());
    auto& entry = static_cast<TskDataSkinCustomControl&>(*skin.skin->CtrlList.front());
    // With the other three points zeroed, the control takes the skin rectangle's 12 x 12 and keeps
    // it even when SetBounds asks for 50 x 50.
    entry.RBPoint = entry.RTPoint = entry.LBPoint = {0, 0}; // fixed size
    auto* control = Placed<TskGraphicSkinCustomControl>(*form, Bounds(0, 0, 30, 20));
    control->SetSkinDataName("box");
    control->SetSkinData(skin.skin);
    EXPECT_EQ((TSize{12, 12}), (TSize{control->Width(), control->Height()}));
    control->SetBounds(0, 0, 50, 50);
    EXPECT_EQ((TSize{12, 12}), (TSize{control->Width(), control->Height()}));

    // Marking the skin empty drops the entry at the next paint: the index is -1 and the face
    // colour shows.
    skin.skin->Empty = true;
    form->Repaint();
    Pump();
    EXPECT_EQ(-1, control->SkinIndex());
    EXPECT_EQ(ColorToRGB(clBtnFace), PixelAt(*form, 2, 2));
}

TEST_F(SkinControlBaseTest, MaskShapesTheWindowAndFollowsResizes)
{
    auto form = ShownForm(0, 0, 100, 60);
    form->SetColor(clWhite);
    NineSliceSkin skin(form.get());
    // The two white pixels cut the outer corners away.
    skin.AddMask({Point(0, 0), Point(11, 11)});
    auto& entry = static_cast<TskDataSkinCustomControl&>(*skin.skin->CtrlList.front());
    auto* control = Placed<TskSkinCustomControl>(*form, Bounds(10, 10, 30, 20));
    control->SetSkinDataName("box");
    control->SetSkinData(skin.skin);
    Pump();
    ASSERT_TRUE(control->HasRegion());
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0);
    // The control covers (10, 10) to (39, 29), so the mask pixels (0, 0) and (11, 11) fall on its
    // outer corners.
    EXPECT_EQ(white, PixelAt(*form, 10, 10)); // cut away: the form shows through
    EXPECT_EQ(red, PixelAt(*form, 11, 10));
    EXPECT_EQ(white, PixelAt(*form, 39, 29));
    // Hit testing follows the region too: the cut pixel belongs to the form, the one next to it to
    // the control.
    EXPECT_EQ(form.get(), FindControl(WindowFromPoint(form->ClientToScreen({10, 10}))));
    EXPECT_EQ(control, FindControl(WindowFromPoint(form->ClientToScreen({11, 10}))));

    // At 40 x 30 the far corner is (49, 39), and the old corner (39, 29) now lies inside.
    control->SetBounds(10, 10, 40, 30); // the far corner moves with the size
    Pump();
    EXPECT_EQ(white, PixelAt(*form, 49, 39));
    EXPECT_NE(white, PixelAt(*form, 39, 29));

    entry.MaskPictureIndex = -1; // no mask: no region
    control->ChangeSkinData();
    Pump();
    EXPECT_FALSE(control->HasRegion());
    EXPECT_EQ(red, PixelAt(*form, 10, 10));
}

TEST_F(SkinControlBaseTest, ForceBackgroundLaysTheClientBlockOntoTheScreen)
{
    auto form = ShownForm(0, 0, 100, 60);
    form->SetColor(clWhite);
    NineSliceSkin skin(form.get());
    auto& entry = static_cast<TskDataSkinCustomControl&>(*skin.skin->CtrlList.front());
    auto* control = Placed<TskSkinCustomControl>(*form, Bounds(0, 0, 30, 20));
    control->SetForcebackGround(true);
    control->SetSkinDataName("box");
    control->SetSkinData(skin.skin);
    Pump();
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(*form, 0, 0));     // left-top corner of the top strip
    EXPECT_EQ(RGB(255, 255, 0), PixelAt(*form, 29, 19)); // right-bottom corner of the bottom strip
    // With the background forced, the top and bottom strips keep their corners and the client
    // block fills the middle.
    EXPECT_EQ(RGB(255, 0, 255), PixelAt(*form, 15, 10)); // client block tiled across the middle

    // A skin whose client block has no area leaves the middle alone instead of tiling forever.
    entry.ClRect = Rect(4, 4, 4, 8);
    // The pump returning with the corner still red shows that the paint finished with the empty
    // block.
    control->ChangeSkinData();
    Pump();
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(*form, 0, 0));
}

TEST_F(SkinControlBaseTest, AlignmentAndAnchorsResizeThroughTheSkinnedPath)
{
    auto form = ShownForm(0, 0, 100, 60);
    form->SetColor(clWhite);
    NineSliceSkin skin(form.get());
    skin.AddMask({Point(11, 11)});
    auto fixed = std::make_unique<TskDataSkinCustomControl>("fixed");
    fixed->PictureIndex = 0;
    fixed->SkinRect = Rect(0, 0, 12, 12); // no corner points: the entry's own size
    skin.skin->CtrlList.push_back(std::move(fixed));

    auto* aligned = Placed<TskSkinCustomControl>(*form, Bounds(0, 0, 30, 20));
    aligned->SetSkinDataName("fixed");
    aligned->SetSkinData(skin.skin);
    auto* anchored = Placed<TskSkinCustomControl>(*form, Bounds(50, 30, 12, 12));
    anchored->SetSkinDataName("fixed");
    anchored->SetSkinData(skin.skin);
    // Four anchors would stretch this control as the form grows, but the "fixed" entry keeps it at
    // 12 x 12.
    anchored->SetAnchors({akLeft, akTop, akRight, akBottom});
    auto* masked = Placed<TskSkinCustomControl>(*form, Bounds(0, 40, 30, 20));
    masked->SetSkinDataName("box");
    masked->SetSkinData(skin.skin);
    // Aligned to the bottom, the masked control takes the form's client width, so its region must
    // be rebuilt at that width.
    masked->SetAlign(alBottom);
    aligned->SetAlign(alTop);
    // Growing the form to 120 x 80 sets the alignment and the anchors to work.
    form->SetBounds(0, 0, 120, 80);
    Pump();

    EXPECT_EQ((TSize{12, 12}), (TSize{aligned->Width(), aligned->Height()}));
    EXPECT_EQ((TSize{12, 12}), (TSize{anchored->Width(), anchored->Height()}));
    // The region follows the aligned width: its far corner is cut away.
    ASSERT_EQ(form->ClientWidth(), masked->Width());
    const TPoint corner = Point(masked->Left() + masked->Width() - 1, masked->Top() + masked->Height() - 1);
    EXPECT_EQ(RGB(255, 255, 255), PixelAt(*form, corner.X, corner.Y));
    EXPECT_NE(RGB(255, 255, 255), PixelAt(*form, corner.X - 1, corner.Y));
}

} // namespace tovrel::test
