/*
 * Checks how TskSkinMenuItem rows are classified, sized and painted. The kind test calls
 * MenuItemKindOf directly on bare TMenuItems. The others open a menu through the engine and read
 * back row rectangles, text flags and pixels of the level window with PixelAt. SkinMenuLookTest
 * runs each of its tests with no skin (parameter 0) and with stored user skins: it expects default
 * colours without a skin and pixels copied from the skin's pictures with one.
 */
#include "SkinMenuTestSupport.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/TextFlags.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/menus/MenuSkinParts.h"

namespace tovrel::test {

TEST(SkinMenuItemKind, CaptionAndStateDecideTheKind)
{
    // A lone "-" is a divider in any state. A caption wrapped in dashes is a header only while
    // disabled, and one with only a leading dash stays a normal row.
    struct Case {
        const char* caption;
        bool enabled;
        TskMenuItemKind kind;
    } cases[] = {
        {"-", true, TskMenuItemKind::Divider},         {"-", false, TskMenuItemKind::Divider},
        {"-Options-", false, TskMenuItemKind::Header}, {"-Options-", true, TskMenuItemKind::Normal},
        {"--", false, TskMenuItemKind::Header},        {"Open", false, TskMenuItemKind::Normal},
        {"-Open", false, TskMenuItemKind::Normal},
    };
    for (const Case& c : cases) {
        TMenuItem item(nullptr);
        item.SetCaption(c.caption);
        item.SetEnabled(c.enabled);
        EXPECT_EQ(MenuItemKindOf(item), c.kind) << c.caption << " enabled " << c.enabled;
    }
    EXPECT_EQ(HeaderText("-Options-"), "Options");
}

class SkinMenuLookTest : public SkinMenuTest, public ::testing::WithParamInterface<int> {};

// Rows: preselected (hot), plain, disabled, divider, with a sub-menu, checked radio.
TEST_P(SkinMenuLookTest, RowsTakeTheirSizesAndDrawEveryState)
{
    TMenuItem* items = menu->Items();
    Add(items, "&First");
    Add(items, "Second")->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    Add(items, "Off")->SetEnabled(false);
    Add(items, "-");
    Add(Add(items, "More"), "Inner");
    TMenuItem* radio = Add(items, "Radio");
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    Open(UseSkin(GetParam()));

    TskSkinPopupWindow& level = Level(0);
    ASSERT_EQ(level.ItemList.size(), 6u);
    ASSERT_EQ(level.SkinLook(), GetParam() != 0);
    const TskDataSkinMenuItem* entry = level.DSMI;
    // Without a skin entry, rows are expected to be 20 px high and dividers 4 px.
    const int rowHeight = entry ? entry->SkinRect.Height() : 20;
    const int dividerHeight = entry ? entry->DividerRect.Height() : 4;
    // Rows are stacked from the top of NewItemsRect with no gaps, each spanning its full width;
    // index 3 is the divider.
    int top = level.NewItemsRect.Top;
    for (int i = 0; i < 6; ++i) {
        const int h = i == 3 ? dividerHeight : rowHeight;
        EXPECT_EQ(Row(0, i).ObjectRect, Rect(level.NewItemsRect.Left, top, level.NewItemsRect.Right, top + h)) << i;
        top += h;
    }
    // This reduces to the last row ending exactly at NewItemsRect.Bottom.
    EXPECT_EQ(level.Height(), top + (level.Height() - level.NewItemsRect.Bottom));
    EXPECT_TRUE(Row(0, 0).Active);
    EXPECT_EQ(level.ActiveItem, 0);

    const TRect hot = Row(0, 0).ObjectRect, plain = Row(0, 1).ObjectRect, divider = Row(0, 3).ObjectRect;
    if (!entry) {
        // In the default look, the lit row, both columns of a plain row and the divider line each
        // have a fixed colour at these points.
        EXPECT_EQ(PixelAt(level, hot.Left, hot.Top), ColorToRGB(TColor(0x800000)));
        EXPECT_EQ(PixelAt(level, hot.Right - 3, hot.Top + 2), ColorToRGB(TColor(0xD2BDB6)));
        EXPECT_EQ(PixelAt(level, plain.Left + 1, plain.Top + 1), ColorToRGB(clBtnFace));
        EXPECT_EQ(PixelAt(level, plain.Right - 3, plain.Top + 1), ColorToRGB(clWindow));
        EXPECT_EQ(PixelAt(level, divider.Left + 30, divider.Top + divider.Height() / 2), ColorToRGB(clBtnShadow));
        // The sub-menu arrow's first column, 7 px in from the row's inner right edge.
        const TRect more = Row(0, 4).ObjectRect;
        // In a 20 px row this is Top + 2 + 8, the middle of the inner rectangle.
        EXPECT_EQ(PixelAt(level, more.Left + more.Width() - 2 - 7, more.Top + 2 + (more.Height() - 4) / 2),
                  ColorToRGB(clWindowText));
        return;
    }
    // With a skin, the first pixels of the picture's active, normal and divider rectangles must
    // reach the level unchanged at the matching row offsets.
    TBitmap* picture = skin->ActivePicture(entry->ActivePictureIndex);
    ASSERT_NE(picture, nullptr);
    const auto source = [&](TRect r, int dy) { return ColorToRGB(picture->Canvas()->Pixels(r.Left, r.Top + dy)); };
    EXPECT_EQ(PixelAt(level, hot.Left, hot.Top + 1), source(entry->ActiveSkinRect, 1));
    EXPECT_EQ(PixelAt(level, plain.Left, plain.Top + 1), source(entry->SkinRect, 1));
    EXPECT_EQ(PixelAt(level, divider.Left, divider.Top), source(entry->DividerRect, 0));
}

TEST_P(SkinMenuLookTest, AnImageListWidensTheGlyphColumn)
{
    Add(menu->Items(), "Open");
    Open(UseSkin(GetParam()));
    const int plainWidth = Level(0).Width();
    engine->Hide();
    Pump();

    TImageList images(nullptr);
    images.SetSize(24, 24);
    menu->SetImages(&images);
    Open(UseSkin(GetParam()));
    // 24 px images make the glyph column 29 wide, and the level grows by the difference from the
    // plain column, 29 - 19 = 10 px.
    EXPECT_EQ(Level(0).GlyphWidth, 29);
    EXPECT_EQ(Level(0).Width(), plainWidth + 29 - 19);
    // The image list is local, so it is detached before it is destroyed.
    menu->SetImages(nullptr);
}

TEST_P(SkinMenuLookTest, HeaderRowsShowTheSkinsBand)
{
    TMenuItem* header = Add(menu->Items(), "-Options-");
    header->SetEnabled(false);
    Add(menu->Items(), "Open");
    TskSkinData* data = UseSkin(GetParam());
    Open(data);
    const TRect r = Row(0, 0).ObjectRect;
    // The band is looked up under either control name. Without a skin, the header row is filled
    // with the shadow colour instead.
    const auto band = FindHeaderBand(data, {"menuheader", "label"});
    if (GetParam() == 0) {
        EXPECT_EQ(PixelAt(Level(0), r.Left + 1, r.Top + 1), ColorToRGB(clBtnShadow));
        return;
    }
    ASSERT_TRUE(band);
    const TRect source = band.Entry->SkinRect;
    // The band keeps its own height and is centred vertically in the row, so in a 20 px row an 8
    // px band starts (20 - 8) / 2 = 6 px down.
    const int top = r.Top + (r.Height() - source.Height()) / 2;
    EXPECT_EQ(PixelAt(Level(0), r.Left, top + 1),
              ColorToRGB(band.Picture->Canvas()->Pixels(source.Left, source.Top + 1)));
}

// UseSkin subtracts one, so 1 and 4 select stored skins 0 and 3.
INSTANTIATE_TEST_SUITE_P(DefaultAndTwoSkins, SkinMenuLookTest, ::testing::Values(0, 1, 4));

using SkinMenuGlyphTest = SkinMenuTest;

TEST_F(SkinMenuGlyphTest, CheckAndRadioMarksStandThreePixelsIntoTheRow)
{
    Add(menu->Items(), "Open");
    Add(menu->Items(), "Checked")->SetChecked(true);
    TMenuItem* radio = Add(menu->Items(), "Radio");
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    Open(nullptr);
    // The marks' rightmost reach, 3 px into the inner rectangle (2 px in)
    // of a 20 px row whose glyph cell starts 4 px above its middle.
    const TRect check = Row(0, 1).ObjectRect, round = Row(0, 2).ObjectRect;
    // The check mark reaches 6 px past the 3 px offset, and the radio dot reaches 4.
    EXPECT_EQ(PixelAt(Level(0), check.Left + 2 + 3 + 6, check.Top + 2 + 8 - 4 + 3), ColorToRGB(clWindowText));
    EXPECT_EQ(PixelAt(Level(0), round.Left + 2 + 3 + 4, round.Top + 2 + 8 - 4 + 3), ColorToRGB(clWindowText));
}

TEST_F(SkinMenuGlyphTest, RowTextsReadInTheOrderOfTheEnginesForm)
{
    Add(menu->Items(), "Open");
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        form->SetBiDiMode(mode);
        Open(nullptr);
        // The RTL reading flag on the row's text follows the BiDiMode of the form the engine was
        // built with.
        EXPECT_EQ((Row(0, 0).TextFlags() & DT_RTLREADING) != 0, mode == bdRightToLeft);
        engine->Hide();
        Pump();
    }
}

TEST_F(SkinMenuGlyphTest, WithoutABandInTheSkinAHeaderRowIsABareRow)
{
    TskSkinData* data = UseSkin(1);
    // Clearing both controls' picture index leaves the skin with no header band.
    for (const char* name : {"menuheader", "label"})
        if (const int index = data->GetControlIndex(name); index >= 0)
            data->CtrlList[std::size_t(index)]->PictureIndex = -1;
    Add(menu->Items(), "Open");
    Add(menu->Items(), "-Options-")->SetEnabled(false);
    // A disabled empty row serves as the reference. The header must match it pixel for pixel along
    // the middle line, so nothing of the header is drawn there.
    Add(menu->Items(), "")->SetEnabled(false);
    Open(data);
    const TRect header = Row(0, 1).ObjectRect, bare = Row(0, 2).ObjectRect;
    ASSERT_EQ(header.Height(), bare.Height());
    for (int x = header.Left; x < header.Right; ++x)
        ASSERT_EQ(PixelAt(Level(0), x, header.Top + header.Height() / 2),
                  PixelAt(Level(0), x, bare.Top + bare.Height() / 2))
            << x;
}

using SkinMenuDrawItemTest = SkinMenuTest;

TEST_F(SkinMenuDrawItemTest, AnItemsOwnDrawingHearsOfItsRow)
{
    TMenuItem* item = Add(menu->Items(), "Open");
    const TObject* sender = nullptr;
    item->OnDrawItem = [&](TObject* s, TCanvas*, TRect, bool) { sender = s; };
    Open(UseSkin(1));
    ASSERT_TRUE(engine->Visible());
    // The sender is the skinned row object, not the TMenuItem.
    EXPECT_EQ(sender, &Row(0, 0));
}

} // namespace tovrel::test
