/*
 * Tests for the skinned splitter, using a synthetic skin whose single picture holds a vertical
 * strip, a horizontal strip and a gripper. They check the splitter's thickness from the skin entry
 * against the default of 10, the fallback to the toolkit's look for foreign or pictureless
 * entries, the painted strip and gripper pixels, and dragging. The fixture's Panes lays out three
 * controls by alignment: a side pane, the splitter and a client-aligned pane. Pixel pumps messages
 * before reading the form's surface, so layout and painting have settled.
 */
#include "skin/controls/SkinSplitter.h"
#include "PointerDrag.h"

#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/ctrls/Panel.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Bitmap.h"
#include "platform/wm/Input.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinPanelEntries.h"

namespace tovrel::test {

namespace {

// Four distinct colours, so a sampled pixel tells which part of the picture it came from: end
// pieces, tiled middle, gripper or transparency key.
constexpr COLORREF kEnd = RGB(200, 0, 0), kMiddle = RGB(0, 0, 200), kGripper = RGB(0, 200, 0), kKey = RGB(255, 0, 255);

void Fill(TCanvas& c, TRect r, COLORREF color)
{
    c.Brush()->SetColor(TColor(color));
    c.FillRect(r);
}

// A vertical strip at (0, 0, 6, 40): 5-pixel ends, a middle to tile; the
// horizontal one at (10, 0, 50, 7) with 5-pixel ends. The gripper at
// (60, 0, 64, 8) has a key-coloured column on its left.
std::unique_ptr<TBitmap> SplitterPicture()
{
    auto picture = std::make_unique<TBitmap>(70, 40);
    TCanvas& c = *picture->Canvas();
    // The whole bitmap starts as kEnd, so whatever the later fills leave untouched (the 5-pixel
    // ends of both strips) reads kEnd.
    Fill(c, Rect(0, 0, 70, 40), kEnd);
    // Rows 5..35 of the 40-high vertical strip are the middle, leaving 5-pixel top and bottom
    // pieces that match the entry's LTPoint y = 5 and LBPoint y = 35.
    Fill(c, Rect(0, 5, 6, 35), kMiddle);
    Fill(c, Rect(15, 0, 45, 7), kMiddle);
    Fill(c, Rect(60, 0, 64, 8), kGripper);
    // Painted after the gripper, so it overwrites the gripper's leftmost column with the key
    // colour.
    Fill(c, Rect(60, 0, 61, 8), kKey);
    return picture;
}

struct SplitterSkin {
    explicit SplitterSkin(TComponent* owner) : skin(new TskSkinData(owner))
    {
        skin->FActivePictures.push_back(SplitterPicture());
        // The entries share the picture, the gripper and its key colour, and differ only in strip
        // rect and corners. The corners are relative to SkinRect: hsplitter's (5, 0) and (35, 0)
        // fall at picture x 15 and 45, the edges of its middle fill.
        auto add = [this](const char* name, TRect rect, TPoint lt, TPoint rt, TPoint lb) {
            auto e = std::make_unique<TskDataSkinSplitterControl>(name);
            e->PictureIndex = 0;
            e->SkinRect = rect;
            e->LTPoint = lt;
            e->RTPoint = rt;
            e->LBPoint = lb;
            e->GripperRect = Rect(60, 0, 64, 8);
            e->GripperTransparent = true;
            e->GripperTransparentColor = TColor(kKey);
            skin->CtrlList.push_back(std::move(e));
        };
        add("vsplitter", Rect(0, 0, 6, 40), {0, 5}, {6, 5}, {0, 35});
        add("hsplitter", Rect(10, 0, 50, 7), {5, 0}, {35, 0}, {5, 7});
        // The thickness test shows that a freshly constructed TskSkinData gives the default size,
        // so this must be cleared for the entries to be used.
        skin->Empty = false;
    }
    TskSkinData* skin;
};

class SkinSplitterTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 300, 200);
    }
    void TearDown() override
    {
        form.reset();
        ControlTest::TearDown();
    }
    // A pane aligned on `side`, the splitter after it and a pane filling the rest.
    TskSkinSplitter* Panes(TAlign side, TskSkinData* skin)
    {
        // Placed so that alignment puts the pane at the edge and the splitter beside it.
        const bool far = side == alRight || side == alBottom;
        // Alignment orders controls by position. For alLeft the pane at x = 0 comes before the
        // splitter at x = 150. For alRight the pane at x = 200 is nearer the right edge than the
        // splitter, so the splitter lands on the pane's inner side.
        pane = Placed<TPanel>(*form, far ? Rect(200, 100, 300, 200) : Rect(0, 0, 100, 100));
        pane->SetAlign(side);
        auto* splitter = Placed<TskSkinSplitter>(*form, Rect(150, 100, 153, 103));
        splitter->SetAlign(side);
        splitter->SkinDataName = side == alTop || side == alBottom ? "hsplitter" : "vsplitter";
        // The name is set first so the skin applied here already finds the right entry; changing
        // the name later needs ChangeSkinData, as the tests below call.
        splitter->SetSkinData(skin);
        rest = Placed<TPanel>(*form, Rect(0, 0, 10, 10));
        rest->SetAlign(alClient);
        Pump();
        return splitter;
    }
    COLORREF Pixel(TControl& c, int x, int y)
    {
        Pump();
        // Adds the control's Left and Top to turn its coordinates into form coordinates, which
        // holds because every control here is a direct child of the form.
        return PixelAt(*form, c.Left() + x, c.Top() + y);
    }

    std::unique_ptr<TForm> form;
    TPanel* pane = nullptr;
    TPanel* rest = nullptr;
};

TEST_F(SkinSplitterTest, TakesItsThicknessFromTheEntryAndDefaultSizeWithoutOne)
{
    SplitterSkin skin(form.get());
    TskSkinData empty(form.get());
    struct Case {
        const char* Name;
        TAlign Align;
        TskSkinData* Skin;
        bool Transparent;
        int Thickness;
    };
    // The skinned thicknesses are vsplitter's SkinRect width 6 and hsplitter's height 7. A
    // transparent splitter keeps 10 even with a skin.
    const Case cases[] = {
        {"vertical, skinned", alLeft, skin.skin, false, 6}, {"horizontal, skinned", alTop, skin.skin, false, 7},
        {"no skin data", alLeft, nullptr, false, 10},       {"an empty skin", alBottom, &empty, false, 10},
        {"transparent", alRight, skin.skin, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new splitter for each case, deleted at its end, so no case inherits a size from the
        // previous one.
        auto* splitter = new TskSkinSplitter(form.get());
        splitter->SetParent(form.get());
        splitter->SetAlign(c.Align);
        splitter->SkinDataName = c.Align == alTop || c.Align == alBottom ? "hsplitter" : "vsplitter";
        splitter->SetTransparent(c.Transparent);
        splitter->SetSkinData(c.Skin);
        // Measured across the split: height for top or bottom alignment, width for left or right.
        EXPECT_EQ(c.Align == alTop || c.Align == alBottom ? splitter->Height() : splitter->Width(), c.Thickness);
        delete splitter;
    }
}

TEST_F(SkinSplitterTest, SwitchingToASkinWithoutTheEntryGoesBackToDefaultSize)
{
    SplitterSkin skin(form.get());
    auto* splitter = Panes(alLeft, skin.skin);
    ASSERT_EQ(splitter->Width(), 6);
    splitter->SkinDataName = "nosuchentry";
    splitter->ChangeSkinData();
    EXPECT_EQ(splitter->Width(), 10);
    // The layout reruns after the thickness change: the client pane now starts 10 pixels past the
    // side pane instead of 6.
    EXPECT_EQ(rest->Left(), pane->Width() + 10);
}

TEST_F(SkinSplitterTest, AnEntryOfAnotherKindOrWithoutItsPictureGivesTheToolkitsLook)
{
    SplitterSkin skin(form.get());
    skin.skin->CtrlList.push_back(std::make_unique<TskDataSkinBevel>("bevel"));
    auto* splitter = Panes(alLeft, skin.skin);
    splitter->SkinDataName = "bevel";
    splitter->ChangeSkinData();
    EXPECT_EQ(splitter->Width(), 10);
    EXPECT_EQ(Pixel(*splitter, 3, 40), ColorToRGB(clBtnFace));
    // An entry naming a picture the skin lacks keeps its thickness but has nothing to cut.
    splitter->SkinDataName = "vsplitter";
    // CtrlList[0] is vsplitter, the first entry added; index 7 is past the skin's only picture.
    static_cast<TskDataSkinSplitterControl*>(skin.skin->CtrlList[0].get())->PictureIndex = 7;
    splitter->ChangeSkinData();
    EXPECT_EQ(splitter->Width(), 6);
    EXPECT_EQ(Pixel(*splitter, 3, 40), ColorToRGB(clBtnFace));
}

TEST_F(SkinSplitterTest, PaintsTheStripWithTheGripperInTheMiddle)
{
    SplitterSkin skin(form.get());
    auto* splitter = Panes(alLeft, skin.skin);
    const int h = splitter->Height();
    ASSERT_EQ(h, 200);
    EXPECT_EQ(Pixel(*splitter, 3, 2), kEnd);         // top piece
    EXPECT_EQ(Pixel(*splitter, 3, 40), kMiddle);     // tiled middle
    EXPECT_EQ(Pixel(*splitter, 3, h - 2), kEnd);     // bottom piece
    // A 4x8 gripper centred on a 6-wide, 200-high strip starts at (1, 96): column 1 is its key
    // column, and column 3 lies in its green part.
    EXPECT_EQ(Pixel(*splitter, 3, h / 2), kGripper); // gripper at (6/2 - 2, h/2 - 4)
    // The gripper's key column lets the strip through.
    EXPECT_EQ(Pixel(*splitter, 1, h / 2), kMiddle);
}

TEST_F(SkinSplitterTest, ClientAlignedOrTransparentSplittersDoNotUseTheSkin)
{
    SplitterSkin skin(form.get());
    auto* splitter = Placed<TskSkinSplitter>(*form, Rect(10, 10, 40, 40));
    splitter->SetAlign(alNone);
    splitter->SetSkinData(skin.skin);
    EXPECT_EQ(Pixel(*splitter, 20, 20), ColorToRGB(clBtnFace));

    auto* clear = Placed<TskSkinSplitter>(*form, Rect(100, 10, 40, 40));
    clear->SetAlign(alNone);
    form->SetColor(TColor(RGB(10, 20, 30)));
    clear->SetTransparent(true);
    // A transparent splitter shows the form's own colour instead of any face.
    EXPECT_EQ(Pixel(*clear, 20, 20), RGB(10, 20, 30));
}

TEST_F(SkinSplitterTest, DraggingTheSkinnedSplitterMovesThePaneBoundary)
{
    struct Case {
        const char* Name;
        TAlign Align;
        TPoint Drag;
        int Size;
    };
    const Case cases[] = {
        {"left pane grows right", alLeft, {30, 0}, 130},
        {"top pane shrinks up", alTop, {0, -20}, 80},
        {"right pane grows left", alRight, {-25, 0}, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each case, so the panes and splitter from the previous case are gone and
        // the 300x200 layout starts afresh.
        form = ShownForm(0, 0, 300, 200);
        SplitterSkin skin(form.get());
        auto* splitter = Panes(c.Align, skin.skin);
        DragPointer(*clock, splitter->ClientToScreen(Point(2, 2)), c.Drag.X, c.Drag.Y);
        const bool vertical = c.Align == alLeft || c.Align == alRight;
        EXPECT_EQ(vertical ? pane->Width() : pane->Height(), c.Size);
        // The other pane took what is left beside the skinned strip.
        EXPECT_EQ(vertical ? rest->Width() : rest->Height(),
                  (vertical ? 300 : 200) - c.Size - (vertical ? splitter->Width() : splitter->Height()));
    }
}

} // namespace

} // namespace tovrel::test
