/*
 * Tests for the caption object of a skinned form: where and how its title is drawn, its quick
 * buttons, and its activation frames. Text is located by painting the caption band twice, once
 * with an empty title and once with the test title. The columns whose pixels differ are where the
 * text is. PlainText switches off every effect around the text first, so the comparison sees only
 * the letters. Other checks use hit tests, injected mouse input and Tick on the test clock.
 */
#include "SkinFormTestSupport.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ImageList.h"
#include "platform/wm/Input.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel::test {

namespace {

TskSkinCaptionObject* CaptionOf(TskSkinForm& f)
{
    // Returns the first caption object in object order, or null when the frame has none.
    for (const auto& object : f.Objects())
        if (auto* caption = dynamic_cast<TskSkinCaptionObject*>(object.get()))
            return caption;
    return nullptr;
}

// The columns whose pixels in the caption band differ between two pictures of it.
struct TColumns {
    // Both stay -1 when no pixel differs.
    int First = -1, Last = -1;
};

class CaptionObjectTest : public SkinFormTest {
protected:
    std::vector<COLORREF> Band(const TRect& r)
    {
        // The non-client paint is forced and pumped, so the pixels read reflect the current
        // caption and settings.
        SendMessage(form->Handle(), WM_NCPAINT, 0, 0);
        Pump();
        std::vector<COLORREF> pixels;
        // Pixels are stored row by row, so index i maps to column band.Left + i % width.
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                pixels.push_back(PixelAt(*form, x, y));
        return pixels;
    }
    // Where the text of `caption` is drawn in the caption band.
    TColumns TextColumns(const TRect& band, const std::string& caption)
    {
        form->SetCaption("");
        const auto blank = Band(band);
        form->SetCaption(caption);
        const auto text = Band(band);
        TColumns c;
        const int w = band.Width();
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != blank[i]) {
                const int x = band.Left + int(i) % w;
                // First takes the smallest differing column and Last the largest, over every row
                // of the band.
                c.First = c.First < 0 ? x : std::min(c.First, x);
                c.Last = std::max(c.Last, x);
            }
        return c;
    }
    // Only the text itself: no copies, halo or label around it.
    static void PlainText(TskSkinCaptionObject& c)
    {
        c.Shadow = c.Light = c.GlowEffect = c.VistaGlowEffect = c.ReflectionEffect = false;
        // A null frame rectangle removes the label drawn behind the text.
        c.FrameRect = NullRect();
    }
    static TRect InWindow(const TskSkinCaptionObject& c)
    {
        // TextRect is relative to the object, so the object's top-left is added to get window
        // coordinates.
        TRect r = c.TextRect();
        return {r.Left + c.ObjectRect.Left, r.Top + c.ObjectRect.Top, r.Right + c.ObjectRect.Left,
                r.Bottom + c.ObjectRect.Top};
    }
};

} // namespace

TEST_F(CaptionObjectTest, EverySkinDrawsTheTitleWhereItsAlignmentPutsIt)
{
    const struct {
        TAlignment Alignment;
        const char* Name;
    } cases[] = {
        {TAlignment::taLeftJustify, "left"}, {TAlignment::taCenter, "centre"}, {TAlignment::taRightJustify, "right"}};
    for (int skinIndex = 0; skinIndex < skins->Skins()->Count(); ++skinIndex) {
        TskSkinForm* f = ShowSkinned(LoadSkin(skinIndex), Bounds(10, 10, 420, 300));
        TskSkinCaptionObject* caption = CaptionOf(*f);
        ASSERT_NE(nullptr, caption) << "skin " << skinIndex;
        // Every stored skin must have a caption with a text area; otherwise the alignment checks
        // would have nothing to measure.
        ASSERT_FALSE(IsNullRect(caption->TextRct)) << "skin " << skinIndex;
        PlainText(*caption);
        const TRect tr = InWindow(*caption);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("skin ") + std::to_string(skinIndex) + ", " + c.Name);
            caption->Alignment = c.Alignment;
            const TColumns text = TextColumns(caption->ObjectRect, "Frame");
            // The text must lie inside the text area, and a left or right title must come within 3
            // pixels of that side.
            ASSERT_GE(text.First, tr.Left);
            ASSERT_LT(text.Last, tr.Right);
            switch (c.Alignment) {
            case TAlignment::taLeftJustify: EXPECT_LE(text.First - tr.Left, 3); break;
            case TAlignment::taRightJustify: EXPECT_LE(tr.Right - 1 - text.Last, 3); break;
            // For centred text the midpoint of the drawn columns must be within 3 pixels of the
            // area's midpoint.
            case TAlignment::taCenter: EXPECT_NEAR((text.First + text.Last) / 2, (tr.Left + tr.Right) / 2, 3); break;
            }
        }
    }
}

TEST_F(CaptionObjectTest, ALongTitleEndsInsideTheTextAreaAtEveryWidth)
{
    TskSkinData* data = LoadSkin(1);
    for (int width : {260, 340, 520}) {
        SCOPED_TRACE(width);
        TskSkinForm* f = ShowSkinned(data, Bounds(0, 0, width, 240));
        TskSkinCaptionObject* caption = CaptionOf(*f);
        ASSERT_NE(nullptr, caption);
        PlainText(*caption);
        const TRect tr = InWindow(*caption);
        // Two hundred W's are far wider than the text area at each of the three widths.
        const TColumns text = TextColumns(caption->ObjectRect, std::string(200, 'W'));
        ASSERT_GE(text.First, tr.Left);
        EXPECT_LT(text.Last, tr.Right);
        // Shortened, not cut: the dots end the text a little before the area does.
        EXPECT_GT(text.Last, tr.Right - 40);
    }
}

TEST_F(CaptionObjectTest, ShadowAndGlowDrawAroundTheText)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(0, 0, 420, 300));
    TskSkinCaptionObject* caption = CaptionOf(*f);
    ASSERT_NE(nullptr, caption);
    PlainText(*caption);
    const TColumns plain = TextColumns(caption->ObjectRect, "Frame");
    caption->Shadow = true;
    caption->ShadowColor = caption->ActiveShadowColor = clBlack;
    const TColumns shadow = TextColumns(caption->ObjectRect, "Frame");
    // A shadow offset to the right adds exactly one column past the plain text.
    EXPECT_EQ(plain.Last + 1, shadow.Last);
    caption->Shadow = false;
    caption->GlowEffect = true;
    caption->GlowSize = 4;
    caption->GlowColor = caption->GlowActiveColor = clYellow;
    const TColumns glow = TextColumns(caption->ObjectRect, "Frame");
    // A 4-pixel yellow glow reaches past the plain text on both sides.
    EXPECT_LT(glow.First, plain.First);
    EXPECT_GT(glow.Last, plain.Last);
    // Glow on the active form only: the inactive caption is plain.
    EXPECT_FALSE(caption->GlowInActiveEffect);
    caption->Active = false;
    const TColumns inactive = TextColumns(caption->ObjectRect, "Frame");
    // The inactive caption starts at the same column as the plain text, so no glow is drawn.
    EXPECT_EQ(plain.First, inactive.First);
}

TEST_F(CaptionObjectTest, QuickButtonsClickOnReleaseAndLeaveTheRestOfTheCaptionMoving)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(30, 30, 420, 300));
    // The list is owned by the form and filled with one red 16 x 16 image, which all three buttons
    // show.
    auto* images = new TImageList(form.get());
    images->SetSize(16, 16);
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
    images->Add(&glyph, nullptr);
    f->SetQuickImageList(images);
    std::vector<int> clicks;
    std::vector<TObject*> senders;
    for (int i = 0; i < 3; ++i) {
        TskQuickButtonItem* item = f->QuickButtons()->Add();
        item->SetImageIndex(0);
        item->OnClick = [&clicks, &senders, i](TObject* sender) {
            clicks.push_back(i);
            senders.push_back(sender);
        };
    }
    // The middle button is disabled, so pressing it must not click.
    f->QuickButtons()->Items(1)->SetEnabled(false);
    Pump();
    TskSkinCaptionObject* caption = CaptionOf(*f);
    ASSERT_NE(nullptr, caption);
    const auto centre = [&](int i) {
        const TRect r = f->QuickButtons()->Items(i)->ItemRect;
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    };
    // The image is drawn in its cell.
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(*form, centre(0).X, centre(0).Y));
    EXPECT_EQ(HTOBJECT, HitAt(centre(0)));
    // The gap between two buttons belongs to the strip, not to the caption.
    EXPECT_EQ(HTOBJECT, HitAt({f->QuickButtons()->Items(0)->ItemRect.Right + 1, centre(0).Y}));
    // Twenty pixels in from the caption's right edge, at button height, is plain caption and still
    // drags the form.
    const TPoint free{caption->ObjectRect.Right - 20, centre(0).Y};
    EXPECT_EQ(HTCAPTION, HitAt(free));

    const struct {
        const char* Name;
        int Press, Release;
        std::vector<int> Clicked;
    } cases[] = {
        {"press and release on one", 0, 0, {0}}, {"released over another", 0, 2, {2}}, {"a disabled button", 1, 1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        clicks.clear();
        const TPoint press = Screen(centre(c.Press)), release = Screen(centre(c.Release));
        InjectMouseMove(press);
        Pump();
        InjectMouseButton(0, true, press);
        Pump();
        InjectMouseMove(release);
        Pump();
        InjectMouseButton(0, false, release);
        Pump();
        EXPECT_EQ(c.Clicked, clicks);
        // The form stays at (30, 30) in every case, so no press on the strip started a caption
        // drag.
        EXPECT_EQ((TPoint{30, 30}), (TPoint{form->Left(), form->Top()}));
    }
    // The caption object sends the click.
    EXPECT_EQ((std::vector<TObject*>{caption, caption}), senders);
    // The title is centred after the room of all buttons.
    EXPECT_EQ(caption->TextRct.Left + 3 * (16 + 8), caption->TextRect().Left);
}

TEST_F(CaptionObjectTest, ActivationPlaysTheCaptionFramesOnTheClock)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(0, 0, 420, 300));
    TskSkinCaptionObject* caption = CaptionOf(*f);
    ASSERT_NE(nullptr, caption);
    // The caption is given four frames of 100 ms, taken from its own skin rectangle.
    caption->AnimateSkinRect = caption->SkinRect;
    caption->FrameCount = 4;
    caption->AnimateInterval = 100;
    ASSERT_TRUE(caption->EnableAnimation());
    auto other = ShownForm(500, 0, 100, 100);
    // Deactivating without InActiveAnimation returns to the inactive look at once.
    EXPECT_EQ(0, caption->CurrentFrame);
    // Activation starts the frames; the first is already showing before any tick.
    SetActiveWindow(form->Handle());
    Pump();
    std::vector<int> frames{caption->CurrentFrame};
    for (int i = 0; i < 17; ++i) {
        Tick(25);
        frames.push_back(caption->CurrentFrame);
    }
    // Each frame for four 25-ms ticks, then the ordinary active look.
    const std::vector<int> expected{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5};
    EXPECT_EQ(expected, frames);
}

// A caption with frames but no active image of its own still plays them.
TEST_F(CaptionObjectTest, ACaptionWithoutAnActiveImageShowsItsAnimationFrames)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(0, 0, 420, 300));
    form->SetCaption("");
    TskSkinCaptionObject* caption = CaptionOf(*f);
    ASSERT_NE(nullptr, caption);
    const TRect r = caption->ObjectRect;
    // The frame strip is four object widths wide and all red, so any frame drawn shows red.
    TBitmap frames(4 * r.Width(), r.Height());
    frames.Canvas()->Brush()->SetColor(TColor(RGB(220, 10, 10)));
    frames.Canvas()->FillRect(Rect(0, 0, 4 * r.Width(), r.Height()));
    caption->ActivePicture = &frames;
    caption->ActiveSkinRect = NullRect();
    caption->AnimateSkinRect = Rect(0, 0, 4 * r.Width(), r.Height());
    caption->FrameCount = 4;
    caption->CurrentFrame = 2;
    caption->Active = true;
    ASSERT_TRUE(caption->EnableAnimation());
    TBitmap drawn(r.Right + 1, r.Bottom + 1);
    caption->Draw(drawn.Canvas(), true);
    // A pixel at the middle column, one row down, must come from the strip even though there is no
    // active rectangle.
    EXPECT_EQ(RGB(220, 10, 10), ColorToRGB(drawn.Canvas()->Pixels(r.Left + r.Width() / 2, r.Top + 1)));
    // The pointer to the local bitmap is cleared before the bitmap goes out of scope.
    caption->ActivePicture = nullptr;
}

} // namespace tovrel::test

namespace tovrel::test {

// Quick buttons given as a whole are copied: the frame shows the copies and
// keeps them whatever becomes of the collection given.
TEST_F(CaptionObjectTest, AssignedQuickButtonsAreCopiesThatTakeTheirPlaceInTheCaption)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(1), Bounds(30, 30, 420, 300));
    auto* images = new TImageList(form.get());
    images->SetSize(16, 16);
    f->SetQuickImageList(images);
    TskSkinCaptionObject* caption = CaptionOf(*f);
    ASSERT_NE(nullptr, caption);
    // In the third button's cell.
    const TPoint inStrip{caption->ObjectRect.Left + 2 * (16 + 8) + 4,
                         (caption->ObjectRect.Top + caption->ObjectRect.Bottom) / 2};
    ASSERT_EQ(HTCAPTION, HitAt(inStrip));

    const struct {
        int Image;
        const char* Hint;
        bool Enabled, Visible;
    } items[] = {{2, "Open", true, true}, {0, "Save", false, true}, {1, "", true, false}};
    TskQuickButtonItems given(nullptr);
    for (const auto& i : items) {
        TskQuickButtonItem* item = given.Add();
        item->SetImageIndex(i.Image);
        item->Hint = i.Hint;
        item->SetEnabled(i.Enabled);
        item->SetVisible(i.Visible);
    }
    f->SetQuickButtons(&given);
    Pump();
    TskQuickButtonItems& own = *f->QuickButtons();
    ASSERT_EQ(3, own.Count());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Different item pointers show the form made its own items rather than keeping the given
        // ones.
        EXPECT_NE(given.Items(i), own.Items(i));
        EXPECT_EQ(items[i].Image, own.Items(i)->ImageIndex());
        EXPECT_EQ(items[i].Hint, own.Items(i)->Hint);
        EXPECT_EQ(items[i].Enabled, own.Items(i)->Enabled());
        EXPECT_EQ(items[i].Visible, own.Items(i)->Visible());
    }
    EXPECT_EQ(HTOBJECT, HitAt(inStrip)) << "the strip is no longer caption";

    given.Items(0)->SetImageIndex(5);
    // Changing and then clearing the given collection leaves the form's three items and their
    // first image index of 2.
    given.Clear();
    EXPECT_EQ(3, own.Count());
    EXPECT_EQ(2, own.Items(0)->ImageIndex());
    // Given again, the new items replace the old ones.
    TskQuickButtonItems one(nullptr);
    one.Add()->SetImageIndex(4);
    // With a single item the third cell is caption again.
    f->SetQuickButtons(&one);
    ASSERT_EQ(1, own.Count());
    EXPECT_EQ(4, own.Items(0)->ImageIndex());
    EXPECT_EQ(HTCAPTION, HitAt(inStrip));
}

} // namespace tovrel::test
