/*
 * Tests the skinned panel and its relatives, the group box and the paint panel, with a scroll bar
 * and an office combo box for comparison. It checks the layout of border, caption band and client
 * in the default look and under stored user skin 1. It also covers checked mode, roll-up, the
 * caption's glyph and image, background pictures, transparency, the skin's frame strip, erasing
 * into a foreign DC, PaintskinTo and repaint on resize. The fixture puts a 200 x 120 panel at (10,
 * 10) on its own shown form, and At reads pixels in panel coordinates. Many tests edit the skin's
 * "panel" or "groupbox" entry in place and read the drawn pixels, restoring the entry from a saved
 * copy where they keep one.
 */
#include "skin/controls/SkinPanel.h"
#include "SkinFormTestSupport.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/data/SkinPanelEntries.h"

namespace tovrel::test {

namespace {

// Keeps its own host form next to the fixture's `form`; `panel` points at the control the last
// PlacePanel call placed.
class SkinPanelTest : public SkinFormTest {
protected:
    // A panel of 200 x 120 at (10, 10) on a plain shown form.
    TskSkinPanel* PlacePanel(TskSkinData* data, std::unique_ptr<TskSkinPanel> made = nullptr)
    {
        // Each call replaces the host, so the previous host and the panel it owns are destroyed
        // first.
        host = ShownForm(0, 0, 300, 200);
        // A panel passed in is released from its unique_ptr with no owner; the callers then hand
        // it to the host with InsertComponent so the host frees it.
        panel = made ? made.release() : new TskSkinPanel(host.get());
        panel->SetParent(host.get());
        panel->SetSkinData(data);
        panel->SetBounds(10, 10, 200, 120);
        // Lets the panel paint before a test reads its pixels.
        Pump();
        return panel;
    }
    // Adds the panel's (10, 10) offset: At(199, 119) reads host pixel (209, 129), the panel's
    // bottom-right pixel.
    COLORREF At(int x, int y) { return PixelAt(*host, 10 + x, 10 + y); }
    void TearDown() override
    {
        // The host and its panel go before the fixture's teardown frees the skin data the panel is
        // bound to.
        host.reset();
        SkinFormTest::TearDown();
    }

    // The leftmost column of row y in [from, to) showing colour, or -1.
    int FirstColumnOf(COLORREF colour, int y, int from, int to)
    {
        // Scans left to right, so the first hit is the left edge of what is drawn in that colour.
        for (int x = from; x < to; ++x)
            if (At(x, y) == colour)
                return x;
        return -1;
    }
    // One lime 16 x 16 image.
    static void AddLimeSquare(TImageList& images)
    {
        images.SetSize(16, 16);
        TBitmap square(16, 16);
        square.Canvas()->Brush()->SetColor(clLime);
        square.Canvas()->FillRect(Rect(0, 0, 16, 16));
        // Added with no mask, so all 256 pixels stay lime.
        images.Add(&square, nullptr);
    }
    // A strip of `count` 16 x 16 glyphs in the given colours; the bottom-left
    // pixel of each keys out its background.
    static std::unique_ptr<TBitmap> GlyphStrip(std::initializer_list<TColor> colours)
    {
        // Sixteen columns per colour: two colours give a 32 x 16 strip.
        auto strip = std::make_unique<TBitmap>(16 * int(colours.size()), 16);
        // Fuchsia fills the whole strip first, so each glyph's bottom-left pixel, at row 15, is
        // fuchsia.
        strip->Canvas()->Brush()->SetColor(clFuchsia);
        strip->Canvas()->FillRect(Rect(0, 0, strip->Width(), 16));
        int left = 0;
        for (TColor colour : colours) {
            strip->Canvas()->Brush()->SetColor(colour);
            // Each coloured square covers columns left+2 to left+13 and rows 2 to 13, so its
            // painted part starts 2 px into its cell; this is the 2 the expected columns add.
            strip->Canvas()->FillRect(Rect(left + 2, 2, left + 14, 14));
            left += 16;
        }
        return strip;
    }

    std::unique_ptr<TForm> host;
    TskSkinPanel* panel = nullptr;
};

} // namespace

TEST_F(SkinPanelTest, TheDefaultLookLaysOutBorderCaptionBandAndClient)
{
    // Client is the expected client rect; ShadowPixel is a pixel expected in the button-shadow
    // colour, and X = -1 skips that check. A one-pixel frame gives (1, 1, 199, 119). A band on top
    // moves the client top to 23. In ribbon style the band takes the bottom, so 120 - 1 - 22 = 97.
    const struct {
        const char* Name;
        TskSkinBorderStyle Border;
        bool Caption, Ribbon;
        TRect Client;
        TPoint ShadowPixel;
    } cases[] = {
        {"frame", TskSkinBorderStyle::bvFrame, false, false, {1, 1, 199, 119}, {199, 119}},
        {"no border", TskSkinBorderStyle::bvNone, false, false, {0, 0, 200, 120}, {-1, -1}},
        {"caption band on top", TskSkinBorderStyle::bvFrame, true, false, {1, 23, 199, 119}, {0, 21}},
        {"ribbon: band at the bottom", TskSkinBorderStyle::bvFrame, true, true, {1, 1, 199, 97}, {0, 98}},
        {"raised with a band", TskSkinBorderStyle::bvRaised, true, false, {1, 23, 199, 119}, {199, 119}},
    };
    PlacePanel(nullptr);
    EXPECT_TRUE(panel->ControlStyle.Contains(csReplicatable));
    panel->SetCaption("Panel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        panel->SetBorderStyle(c.Border);
        panel->SetCaptionMode(c.Caption);
        panel->SetRibbonStyle(c.Ribbon);
        Pump();
        EXPECT_EQ(c.Client, panel->GetSkinClientRect());
        if (c.ShadowPixel.X >= 0) {
            EXPECT_EQ(ColorToRGB(clBtnShadow), At(c.ShadowPixel.X, c.ShadowPixel.Y));
        }
    }
}

TEST_F(SkinPanelTest, CheckedFiresEveryTimeAndTheCaptionClickTogglesIt)
{
    PlacePanel(nullptr);
    auto* child = new TskSkinPanel(host.get());
    child->SetParent(panel);
    child->SetBounds(20, 60, 30, 30);
    int fired = 0;
    panel->OnChecked = [&](TObject*) { ++fired; };
    // OnChecked fires on every call, even when the value does not change: two calls with false
    // count 2.
    panel->SetChecked(false);
    panel->SetChecked(false);
    EXPECT_EQ(2, fired);
    // With checked mode off, unchecking leaves the children enabled.
    EXPECT_TRUE(child->Enabled());

    panel->SetCaptionMode(true);
    panel->SetCheckedMode(true);
    panel->SetCaption("Options");
    Pump();
    // Panel point (100, 10), inside the caption band.
    const TPoint caption = host->ClientToScreen({10 + 100, 10 + 10});
    Click(caption);
    EXPECT_TRUE(panel->Checked());
    EXPECT_TRUE(child->Enabled());
    // The check mark is drawn in the box left of the caption.
    const auto markPixels = [&] {
        int n = 0;
        // The check box region: columns 5 to 18 and rows 2 to 21 of the panel, counted in the
        // button-text colour.
        for (int y = 2; y < 22; ++y)
            for (int x = 5; x < 19; ++x)
                n += At(x, y) == ColorToRGB(clBtnText);
        return n;
    };
    EXPECT_GT(markPixels(), 0);
    Click(caption);
    EXPECT_EQ(0, markPixels());
    EXPECT_FALSE(panel->Checked());
    // In checked mode, unchecking disables the children.
    EXPECT_FALSE(child->Enabled());
    // A click in the client part at panel y 60 does not toggle.
    Click(host->ClientToScreen({10 + 100, 10 + 60}));
    EXPECT_FALSE(panel->Checked());
    // The row below the band as drawn is not the band.
    Click(host->ClientToScreen({10 + 100, 10 + panel->DefaultCaptionHeight()}));
    EXPECT_FALSE(panel->Checked());
}

TEST_F(SkinPanelTest, RollingUpLeavesTheFrameAndUnrollingTheExactHeight)
{
    const struct {
        const char* Name;
        bool Skinned;
    } cases[] = {{"default look", false}, {"skinned group box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TskSkinData* data = c.Skinned ? LoadSkin(1) : nullptr;
        PlacePanel(data, std::make_unique<TskSkinGroupBox>(nullptr));
        host->InsertComponent(panel);
        panel->SetCaption("Roll");
        auto* child = new TskSkinPanel(host.get());
        child->SetParent(panel);
        panel->SetRollUpState(true);
        // Roll-up state is refused while roll-up mode is off.
        EXPECT_FALSE(panel->RollUpState()) << "roll-up mode is off";
        if (c.Skinned) {
            ASSERT_NE(-1, panel->SkinIndex());
        }
        // The rolled height is what lies outside the client part: with a skin, 120 minus the real
        // client height; in the default look, the caption height plus one.
        const int frame = c.Skinned ? 120 - panel->RealClientHeight() : panel->DefaultCaptionHeight() + 1;
        panel->SetRollUpMode(true);
        panel->SetRollUpState(true);
        Pump();
        EXPECT_EQ(frame, panel->Height());
        EXPECT_FALSE(child->Visible());
        panel->SetRollUpState(false);
        Pump();
        EXPECT_EQ(120, panel->Height());
        EXPECT_TRUE(child->Visible());
    }
}

TEST_F(SkinPanelTest, TheCaptionShowsItsGlyphOrImageBeforeTheText)
{
    const COLORREF red = ColorToRGB(clRed), blue = ColorToRGB(clBlue), green = ColorToRGB(clLime);
    TImageList images(nullptr);
    AddLimeSquare(images);
    const auto twoGlyphs = GlyphStrip({clRed, clBlue});
    // An empty bitmap stands for no glyph.
    const TBitmap none;
    const struct {
        const char* Name;
        const TBitmap* Glyph;
        int NumGlyphs, ImageIndex;
        bool Enabled;
        COLORREF Shown;
        int Left; // of the picture's painted part in the panel; -1 none
    } cases[] = {
        // The band's text area starts at 4: the glyph's painted part 2 px in.
        {"glyph", twoGlyphs.get(), 2, -1, true, red, 6},
        {"second glyph while disabled", twoGlyphs.get(), 2, -1, false, blue, 6},
        {"glyph before the image", twoGlyphs.get(), 2, 0, true, red, 6},
        {"image without a glyph", &none, 1, 0, true, green, 4},
        {"an index outside the list: nothing", &none, 1, 3, true, green, -1},
    };
    PlacePanel(nullptr);
    panel->SetCaption("Panel");
    panel->SetCaptionMode(true);
    panel->SetCaptionImageList(&images);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        panel->SetGlyph(c.Glyph);
        panel->SetNumGlyphs(c.NumGlyphs);
        panel->SetCaptionImageIndex(c.ImageIndex);
        panel->SetEnabled(c.Enabled);
        Pump();
        // Row 11 runs through the band's middle; only the first 60 columns are searched.
        EXPECT_EQ(c.Left, FirstColumnOf(c.Shown, 11, 0, 60));
    }
}

TEST_F(SkinPanelTest, AtTheLeftEndTheSkinnedCaptionsPictureLeavesTheTextToItsAlignment)
{
    TskSkinData* data = LoadSkin(1);
    PlacePanel(data, std::make_unique<TskSkinGroupBox>(nullptr));
    host->InsertComponent(panel);
    panel->SetCaption("Box");
    const auto glyph = GlyphStrip({clRed});
    panel->SetGlyph(glyph.get());
    Pump();
    ASSERT_NE(-1, panel->SkinIndex());
    // The band rect the panel worked out for the skinned caption.
    const TRect band = panel->NewCaptionRect;
    const int y = band.Top + band.Height() / 2;
    EXPECT_EQ(band.Left + 2, FirstColumnOf(ColorToRGB(clRed), y, 0, 200)) << "at the text's place";
    panel->SetImagePosition(TskImagePosition::skipLeft);
    Pump();
    EXPECT_EQ(band.Left + 2 + 2, FirstColumnOf(ColorToRGB(clRed), y, 0, 200)) << "at the band's left end";
}

TEST_F(SkinPanelTest, ABackgroundPictureCoversThePanelOnlyWhenTheSkinHasIt)
{
    TskSkinData* data = LoadSkin(1);
    auto* entry =
        dynamic_cast<TskDataSkinPanelControl*>(data->CtrlList[std::size_t(data->GetControlIndex("panel"))].get());
    ASSERT_NE(nullptr, entry);
    PlacePanel(data);
    const TRect skinnedClient = panel->GetSkinClientRect();
    ASSERT_NE(Rect(0, 0, 200, 120), skinnedClient);
    const COLORREF plain = At(100, 60);
    // A picture of the skin other than the panel's own, made one colour:
    // tiled or stretched, it shows that colour.
    int other = 0;
    // Skips the panel entry's own picture and mask: with PictureIndex 0 and MaskPictureIndex 1,
    // `other` ends at 2.
    while (other == entry->PictureIndex || other == entry->MaskPictureIndex)
        ++other;
    TBitmap* picture = data->ActivePicture(other);
    ASSERT_NE(nullptr, picture);
    // Filling the picture teal changes the loaded skin in place, so any use of it shows as teal.
    picture->Canvas()->Brush()->SetColor(clTeal);
    picture->Canvas()->FillRect(Rect(0, 0, picture->Width(), picture->Height()));
    const struct {
        const char* Name;
        int Index;
        TRect Client;
    } cases[] = {
        {"a picture of the skin", other, {0, 0, 200, 120}},
        {"a number naming no picture: the skin image", 999, skinnedClient},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set on the live entry; 999 names no picture, so the skin image and its client rect stay.
        entry->BGPictureIndex = c.Index;
        panel->Repaint();
        Pump();
        EXPECT_EQ(c.Client, panel->GetSkinClientRect());
        const bool covered = c.Index == other;
        EXPECT_EQ(covered ? ColorToRGB(clTeal) : plain, At(100, 60));
        // At (5, 60) lies in the border, so a background picture also covers the frame.
        EXPECT_EQ(covered, At(5, 60) == ColorToRGB(clTeal)) << "over the border too";
    }
}

TEST_F(SkinPanelTest, ATransparentPanelShowsItsParentInsideAThinFrameOrAGroupFrame)
{
    TskSkinData* data = LoadSkin(1);
    PlacePanel(data);
    host->SetColor(clRed);
    panel->SetCaption("Group");
    panel->SetTransparentMode(true);
    // The frame lines use the skin's button-shadow colour.
    const COLORREF red = ColorToRGB(clRed), shadow = ColorToRGB(data->SkinColors().cBtnShadow());
    for (bool caption : {false, true}) {
        SCOPED_TRACE(caption ? "group frame" : "thin frame");
        panel->SetCaptionMode(caption);
        Pump();
        // The transparent client shows the host's red.
        EXPECT_EQ(red, At(100, 60));
        EXPECT_EQ(shadow, At(199, 100));
        EXPECT_EQ(shadow, At(100, 119));
        EXPECT_EQ(caption ? red : shadow, At(100, 0)) << "the top line runs through the caption's middle";
    }
}

TEST_F(SkinPanelTest, AFrameStripOfTheSkinRunsBehindTheCaptionText)
{
    TskSkinData* data = LoadSkin(1);
    auto* entry =
        dynamic_cast<TskDataSkinPanelControl*>(data->CtrlList[std::size_t(data->GetControlIndex("groupbox"))].get());
    ASSERT_NE(nullptr, entry);
    TBitmap* picture = data->ActivePicture(entry->PictureIndex);
    ASSERT_NE(nullptr, picture);
    // A teal strip in a corner of the picture the group box does not use.
    const TRect strip = Rect(picture->Width() - 24, picture->Height() - 12, picture->Width(), picture->Height());
    // The strip must not overlap the group box's SkinRect, or the teal would show in its usual
    // image.
    ASSERT_FALSE(strip.Left < entry->SkinRect.Right && entry->SkinRect.Left < strip.Right &&
                 strip.Top < entry->SkinRect.Bottom && entry->SkinRect.Top < strip.Bottom);
    picture->Canvas()->Brush()->SetColor(clTeal);
    picture->Canvas()->FillRect(strip);
    PlacePanel(data, std::make_unique<TskSkinGroupBox>(nullptr));
    host->InsertComponent(panel);
    panel->SetCaption("Box");
    Pump();
    const TRect band = panel->NewCaptionRect;
    const COLORREF teal = ColorToRGB(clTeal);
    // Before the entry points at the strip, the band shows no teal.
    EXPECT_NE(teal, At(band.Left + 1, band.Top + 1));
    entry->FrameRect = strip;
    // The part of the strip behind the text: 4 to 20 across, the full 12 rows down; the offsets
    // keep 4 px at each end.
    entry->FrameTextRect = Rect(4, 0, 20, 12);
    entry->FrameLeftOffset = entry->FrameRightOffset = 4;
    panel->Repaint();
    Pump();
    EXPECT_EQ(teal, At(band.Left + 1, entry->CaptionRect.Top + 1)) << "the strip starts where the text did";
    // Row 13 below the caption top is past the 12-row strip, so no teal is found there.
    EXPECT_EQ(-1, FirstColumnOf(teal, entry->CaptionRect.Top + 13, 0, 200)) << "as tall as the strip";
}

// A panel given its skin after it was laid out, then resized by its parent's
// alignment, aligns its children to its frame at the new size.
TEST_F(SkinPanelTest, AResizedSkinnedPanelAlignsItsChildrenToTheNewSize)
{
    host = ShownForm(0, 0, 300, 200);
    panel = new TskSkinPanel(host.get());
    panel->SetParent(host.get());
    panel->SetAlign(alClient);
    auto* child = new TskSkinPanel(host.get());
    child->SetParent(panel);
    child->SetAlign(alClient);
    Pump();
    // The skin is given only after the first layout at the unskinned size.
    panel->SetSkinData(LoadSkin(1));
    ASSERT_NE(-1, panel->SkinIndex());
    Pump();
    // The skin's frame around the child, measured once, must stay the same at the new size.
    const int marginX = panel->Width() - child->Width(), marginY = panel->Height() - child->Height();
    // With alClient the panel follows the host at once; no pump is needed before the checks.
    host->SetBounds(0, 0, 420, 330);
    EXPECT_EQ(panel->Width(), 420);
    EXPECT_EQ(child->Width(), 420 - marginX);
    EXPECT_EQ(child->Height(), panel->Height() - marginY);
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SkinPanelTest, AGroupBoxWhoseCaptionLiesBelowItsClientDropsTheForcedBackground)
{
    TskSkinData* data = LoadSkin(1);
    auto* entry =
        dynamic_cast<TskDataSkinPanelControl*>(data->CtrlList[std::size_t(data->GetControlIndex("groupbox"))].get());
    ASSERT_NE(nullptr, entry);
    // Saved so the entry can be restored after the cases edit it.
    const TRect above = entry->CaptionRect, client = entry->ClRect;
    const struct {
        const char* Name;
        TRect Caption;
        bool Forced;
    } cases[] = {
        {"the skin's caption band", above, true},
        {"a band below the client part", Rect(client.Left, client.Bottom + 1, client.Right, client.Bottom + 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        entry->CaptionRect = c.Caption;
        auto box = std::make_unique<TskSkinGroupBox>(nullptr);
        box->SetForcebackGround(true);
        PlacePanel(data, std::move(box));
        host->InsertComponent(panel);
        EXPECT_EQ(c.Forced, panel->ForcebackGround());
    }
    entry->CaptionRect = above;
}

TEST_F(SkinPanelTest, RollingUpSetsTheSizeConstraintsAsideAndBringsThemBack)
{
    PlacePanel(nullptr);
    panel->SetCaptionMode(true);
    panel->SetRollUpMode(true);
    // Constraints set before rolling up; rolling up clears MinHeight to 0 so the height can drop
    // to caption height plus one, and unrolling restores both values.
    panel->Constraints()->SetMinHeight(100);
    panel->Constraints()->SetMaxWidth(250);
    // Two rounds show that the saved constraints survive a second roll-up.
    for (int round = 0; round < 2; ++round) {
        panel->SetRollUpState(true);
        EXPECT_EQ(panel->DefaultCaptionHeight() + 1, panel->Height());
        EXPECT_EQ(0, panel->Constraints()->MinHeight());
        panel->SetRollUpState(false);
        EXPECT_EQ(120, panel->Height());
        EXPECT_EQ(100, panel->Constraints()->MinHeight()) << "round " << round;
        EXPECT_EQ(250, panel->Constraints()->MaxWidth());
    }
}

TEST_F(SkinPanelTest, ASkinnedCaptionShowsWithoutCaptionMode)
{
    TskSkinData* data = LoadSkin(1);
    auto* entry =
        dynamic_cast<TskDataSkinPanelControl*>(data->CtrlList[std::size_t(data->GetControlIndex("groupbox"))].get());
    ASSERT_NE(nullptr, entry);
    ASSERT_FALSE(IsNullRect(entry->CaptionRect));
    auto box = std::make_unique<TskSkinPanel>(nullptr);
    // A plain panel told to use the "groupbox" entry, whose caption rect is not empty.
    box->SetSkinDataName("groupbox");
    PlacePanel(data, std::move(box));
    host->InsertComponent(panel);
    ASSERT_FALSE(panel->CaptionMode());
    const TRect band = panel->NewCaptionRect;
    auto bandPixels = [&] {
        std::vector<COLORREF> pixels;
        for (int y = band.Top; y < band.Bottom; ++y)
            for (int x = band.Left; x < band.Right; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    };
    const auto empty = bandPixels();
    // Wide letters, so the caption changes pixels in the band even though caption mode is off.
    panel->SetCaption("WWWWWWWW");
    panel->Repaint();
    Pump();
    EXPECT_NE(empty, bandPixels());
}

TEST_F(SkinPanelTest, ErasingIntoAForeignDCPaintsTheWholeControl)
{
    TskSkinData* data = LoadSkin(1);
    const struct {
        const char* Name;
        // Factories so each case builds a fresh control of its own class on a fresh host.
        std::function<TskSkinControl*(TComponent*)> Make;
    } cases[] = {
        {"paint panel", [](TComponent* o) { return new TskSkinPaintPanel(o); }},
        {"scroll bar", [](TComponent* o) { return new TskSkinScrollBar(o); }},
        {"office combo box", [](TComponent* o) { return new TskSkinOfficeComboBox(o); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        host = ShownForm(0, 0, 300, 200);
        TskSkinControl* control = c.Make(host.get());
        control->SetParent(host.get());
        control->SetSkinData(data);
        control->SetBounds(10, 10, 120, 40);
        Pump();
        ASSERT_NE(-1, control->SkinIndex());
        TBitmap target(control->Width(), control->Height());
        // Fuchsia fill first, so any pixel the erase leaves untouched fails the comparison.
        target.Canvas()->Brush()->SetColor(clFuchsia);
        target.Canvas()->FillRect(Rect(0, 0, target.Width(), target.Height()));
        // WM_ERASEBKGND is sent with the bitmap's DC as wParam; the control must report 1 and draw
        // into that DC.
        EXPECT_EQ(1, control->Perform(WM_ERASEBKGND, WPARAM(target.Canvas()->Handle()), 0));
        // A corner pixel and the centre must match what the screen shows at the same spot.
        for (TPoint p : {Point(1, 1), Point(control->Width() / 2, control->Height() / 2)})
            EXPECT_EQ(PixelAt(*host, 10 + p.X, 10 + p.Y), ColorToRGB(target.Canvas()->Pixels(p.X, p.Y)))
                << p.X << "," << p.Y;
    }
}

TEST_F(SkinPanelTest, PaintskinToDrawsWhatTheScreenShows)
{
    // Default look, then stored skin 1.
    for (TskSkinData* data : {static_cast<TskSkinData*>(nullptr), LoadSkin(1)}) {
        PlacePanel(data);
        panel->SetCaption("Panel");
        Pump();
        TBitmap target(220, 140);
        // Offset (10, 10) in the bitmap mirrors the panel's place on the host, so bitmap pixel (10
        // + x, 10 + y) matches At(x, y).
        panel->PaintskinTo(target.Canvas(), 10, 10);
        for (TPoint p : {Point(0, 0), Point(3, 60), Point(100, 60), Point(199, 119)})
            EXPECT_EQ(At(p.X, p.Y), ColorToRGB(target.Canvas()->Pixels(10 + p.X, 10 + p.Y))) << p.X << "," << p.Y;
    }
}

namespace {

// The skin's group box entry, its caption at the band's left.
TskDataSkinPanelControl& GroupBoxEntry(TskSkinData& data)
{
    // The reference points into the skin data's control list, so edits through it change the live
    // skin.
    auto* entry =
        dynamic_cast<TskDataSkinPanelControl*>(data.CtrlList[std::size_t(data.GetControlIndex("groupbox"))].get());
    EXPECT_NE(nullptr, entry);
    return *entry;
}

// Counts client-hook and whole-panel paints; the client hook draws nothing, so it only counts.
class CountingPanel : public TskSkinPanel {
public:
    using TskSkinPanel::TskSkinPanel;
    int clientPaints = 0, paints = 0;

protected:
    void PaintClient(TCanvas*) override { ++clientPaints; }
    void Paint() override
    {
        ++paints;
        TskSkinPanel::Paint();
    }
};

} // namespace

TEST_F(SkinPanelTest, ACaptionWiderThanItsBandIsCutThereNotMovedIntoIt)
{
    for (TskSkinData* data : {static_cast<TskSkinData*>(nullptr), LoadSkin(1)}) {
        SCOPED_TRACE(data ? "skinned" : "default look");
        PlacePanel(data, std::make_unique<TskSkinGroupBox>(nullptr));
        host->InsertComponent(panel);
        panel->SetDefaultAlignment(TAlignment::taRightJustify);
        // Saved to restore the skin entry afterwards; the default look has no entry to restore.
        const TAlignment kept = data ? GroupBoxEntry(*data).Alignment : TAlignment::taCenter;
        if (data)
            GroupBoxEntry(*data).Alignment = TAlignment::taRightJustify;
        const auto band = [&] {
            Pump();
            std::vector<COLORREF> pixels;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 200; ++x)
                    pixels.push_back(At(x, y));
            return pixels;
        };
        const auto empty = band();
        // Right-aligned, the letter lies left of the band and only spaces show.
        panel->SetCaption("W" + std::string(80, ' '));
        // The band's pixels are unchanged from the empty caption.
        EXPECT_EQ(empty, band());
        if (data)
            GroupBoxEntry(*data).Alignment = kept;
    }
}

TEST_F(SkinPanelTest, TheSkinnedCaptionMakesRoomForACheckBoxTheSkinDoesNotDraw)
{
    TskSkinData* data = LoadSkin(1);
    TskDataSkinPanelControl& entry = GroupBoxEntry(*data);
    // A copy restored at the end.
    const TskDataSkinPanelControl kept = entry;
    // Empty check images: the skin draws no check box.
    entry.CheckImageRect = entry.UnCheckImageRect = TRect{};
    entry.Alignment = TAlignment::taLeftJustify;
    PlacePanel(data, std::make_unique<TskSkinGroupBox>(nullptr));
    host->InsertComponent(panel);
    const TRect band = panel->NewCaptionRect;
    // Scans column by column and gives the first column where the band differs from `empty`.
    const auto firstInk = [&](const std::vector<COLORREF>& empty) {
        Pump();
        for (int x = band.Left; x < band.Right; ++x)
            for (int y = band.Top; y < band.Bottom; ++y)
                if (At(x, y) != empty[std::size_t((y - band.Top) * band.Width() + (x - band.Left))])
                    return x;
        return -1;
    };
    Pump();
    std::vector<COLORREF> empty;
    for (int y = band.Top; y < band.Bottom; ++y)
        for (int x = band.Left; x < band.Right; ++x)
            empty.push_back(At(x, y));
    panel->SetCaption("Box");
    const int plain = firstInk(empty);
    ASSERT_NE(-1, plain);
    panel->SetCheckedMode(true);
    // Checked mode moves the text 2 px right to leave room for the box.
    EXPECT_EQ(plain + 2, firstInk(empty));
    entry = kept;
}

TEST_F(SkinPanelTest, TheRollUpMarkerLiesUnderAFrameStripThatReachesIt)
{
    TskSkinData* data = LoadSkin(1);
    TskDataSkinPanelControl& entry = GroupBoxEntry(*data);
    const TskDataSkinPanelControl kept = entry;
    TBitmap* picture = data->ActivePicture(entry.PictureIndex);
    ASSERT_NE(nullptr, picture);
    // The strip is as tall as the caption band, so it reaches the band's right end.
    const int h = entry.CaptionRect.Height();
    const TRect strip = Rect(picture->Width() - 24, picture->Height() - h, picture->Width(), picture->Height());
    picture->Canvas()->Brush()->SetColor(clTeal);
    picture->Canvas()->FillRect(strip);
    entry.FrameRect = strip;
    entry.FrameTextRect = Rect(4, 0, 20, h);
    entry.FrameLeftOffset = entry.FrameRightOffset = 4;
    entry.Alignment = TAlignment::taLeftJustify;
    // Red font: a roll-up marker drawn in the text colour would be found by the count below.
    entry.FontColor = clRed;
    PlacePanel(data, std::make_unique<TskSkinGroupBox>(nullptr));
    host->InsertComponent(panel);
    panel->SetRollUpMode(true);
    // Sixty wide letters fill the band up to its right end.
    panel->SetCaption(std::string(60, 'W'));
    Pump();
    const TRect band = panel->NewCaptionRect;
    int marker = 0;
    for (int y = band.Top; y < band.Bottom; ++y)
        for (int x = band.Right - 12; x < band.Right - 2; ++x)
            marker += At(x, y) == ColorToRGB(clRed);
    EXPECT_EQ(0, marker);
    entry = kept;
}

TEST_F(SkinPanelTest, ATransparentGroupFrameKeepsItsCaptionBandAndPutsTheImageBeforeTheGlyph)
{
    TskSkinData* data = LoadSkin(1);
    PlacePanel(data);
    host->SetColor(clWhite);
    TImageList images(nullptr);
    AddLimeSquare(images);
    const auto glyph = GlyphStrip({clRed});
    panel->SetCaption("Group");
    panel->SetCaptionImageList(&images);
    panel->SetCaptionImageIndex(0);
    panel->SetGlyph(glyph.get());
    panel->SetTransparentMode(true);
    panel->SetCaptionMode(true);
    Pump();
    const TRect band = panel->NewCaptionRect;
    // The transparent group frame's band starts 5 px in.
    ASSERT_EQ(5, band.Left);
    const int y = band.Height() / 2;
    // The lime image is at the band's left, and no red glyph pixel shows in the first 60 columns
    // of that row.
    EXPECT_EQ(5, FirstColumnOf(ColorToRGB(clLime), y, 0, 60));
    EXPECT_EQ(-1, FirstColumnOf(ColorToRGB(clRed), y, 0, 60));
    TBitmap target(200, 120);
    // Drawing the skin image must leave the band unchanged.
    panel->PaintskinTo(target.Canvas(), 0, 0);
    EXPECT_EQ(band, panel->NewCaptionRect) << "the skin image leaves the transparent band";
}

TEST_F(SkinPanelTest, OnlyTheTransparentModesPaintTheClientHookAndThePaintPanelPaintsOnItsImage)
{
    TskSkinData* data = LoadSkin(1);
    auto* counting = new CountingPanel(nullptr);
    PlacePanel(nullptr, std::unique_ptr<TskSkinPanel>(counting));
    host->InsertComponent(panel);
    Pump();
    // The client hook is not used for the default look or for the skin image, only once
    // transparent mode is on.
    EXPECT_EQ(0, counting->clientPaints) << "default look";
    counting->SetSkinData(data);
    Pump();
    EXPECT_EQ(0, counting->clientPaints) << "skin image";
    counting->SetTransparentMode(true);
    Pump();
    EXPECT_GT(counting->clientPaints, 0);

    auto* paint = new TskSkinPaintPanel(nullptr);
    PlacePanel(data, std::unique_ptr<TskSkinPanel>(paint));
    host->InsertComponent(panel);
    std::vector<TRect> painted;
    // The handler fills the rect it is given in fuchsia, so the drawn rect shows on screen.
    paint->OnPanelPaint = [&](TCanvas* C, TRect R) {
        painted.push_back(R);
        C->Brush()->SetColor(clFuchsia);
        C->FillRect(R);
    };
    paint->Repaint();
    Pump();
    ASSERT_FALSE(painted.empty());
    // The last rect handed to the handler equals the skin client rect.
    EXPECT_EQ(paint->GetSkinClientRect(), painted.back());
    const TRect client = painted.back();
    EXPECT_EQ(ColorToRGB(clFuchsia), At(client.Left + client.Width() / 2, client.Top + client.Height() / 2));
}

TEST_F(SkinPanelTest, APanelRolledUpAcrossASkinChangeLaysItsChildrenOutOnceUnrolled)
{
    TskSkinData* data = LoadSkin(1);
    PlacePanel(data, std::make_unique<TskSkinGroupBox>(nullptr));
    host->InsertComponent(panel);
    auto* child = new TskSkinPanel(host.get());
    child->SetParent(panel);
    child->SetAlign(alClient);
    panel->SetRollUpMode(true);
    panel->SetRollUpState(true);
    const int rolled = panel->Height();
    // Called directly while rolled up: the rolled height stays and the child stays hidden.
    panel->ChangeSkinData();
    EXPECT_EQ(rolled, panel->Height());
    EXPECT_FALSE(child->Visible());
    panel->SetRollUpState(false);
    Pump();
    // A resize after unrolling must lay the child out to the skin client rect.
    panel->SetBounds(10, 10, 260, 160);
    Pump();
    const TRect client = panel->GetSkinClientRect();
    EXPECT_EQ(client.Width(), child->Width());
    EXPECT_EQ(client.Height(), child->Height());
}

TEST_F(SkinPanelTest, OnlyThePanelsWindowClassKeepsItsPixelsAcrossAResize)
{
    PlacePanel(nullptr);
    auto* plain = new TskSkinScrollBar(host.get());
    plain->SetParent(host.get());
    const auto redraw = [](TWinControl& c) {
        // The class style's horizontal and vertical redraw bits.
        return GetClassLongPtr(c.Handle(), GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW);
    };
    EXPECT_EQ(0u, redraw(*panel)) << "a resize repaints what the panel itself asks for";
    EXPECT_EQ(ULONG_PTR(CS_HREDRAW | CS_VREDRAW), redraw(*plain)) << "other controls repaint whole";
}

TEST_F(SkinPanelTest, TheDefaultLookIsRepaintedAsThePanelIsResized)
{
    auto* counting = new CountingPanel(nullptr);
    PlacePanel(nullptr, std::unique_ptr<TskSkinPanel>(counting));
    host->InsertComponent(panel);
    const int before = counting->paints;
    panel->SetBounds(10, 10, 240, 150);
    // The paint is counted inside SetBounds itself.
    EXPECT_GT(counting->paints, before) << "before the next paint message";
    // The shadow line is drawn at the new bottom-right corner, (239, 149).
    EXPECT_EQ(ColorToRGB(clBtnShadow), At(239, 149));
}

} // namespace tovrel::test
