/*
 * Tests that a skinned form's client area, caption button places and hit-test codes follow the
 * skin's frame picture at several form sizes. They also check the fixed default frame used when
 * the skin has no frame picture or no skin data is set. Each test loads or changes skin data,
 * shows the form through the fixture's helpers, and compares the resulting geometry. Two local
 * helpers find a skin object by its name and take a rectangle's centre.
 */
#include "SkinFormTestSupport.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel::test {

namespace {

// Finds the object through GetIndex and indexes Objects with it; a negative index also records a
// failure naming the object.
TskActiveSkinObject& Object(TskSkinForm& f, const char* name)
{
    const int i = f.GetIndex(name);
    EXPECT_GE(i, 0) << name;
    return *f.Objects()[std::size_t(i)];
}

TPoint Centre(const TRect& r)
{
    // Integer division rounds down for positive values, so Rect(0, 0, 17, 17) gives (8, 8).
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

} // namespace

TEST_F(SkinFormTest, ClientIsTheWindowLessTheSkinFrameAtEverySize)
{
    for (int index : {0, 1}) {
        TskSkinData* data = LoadSkin(index);
        SCOPED_TRACE(data->SkinName);
        const int pw = data->FPicture->Width(), ph = data->FPicture->Height();
        const TRect cl = data->ClRect;
        // The sizes are the picture's own size, the picture grown by 100 x 60, and a fixed 640 x
        // 480.
        for (TSize size : {TSize{pw, ph}, TSize{pw + 100, ph + 60}, TSize{640, 480}}) {
            SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
            TskSkinForm* f = ShowSkinned(data, Bounds(50, 40, size.cx, size.cy));
            ASSERT_TRUE(f->SkinSupport());
            // The frame's width share is the picture width less the client width. For example, a
            // 200-pixel picture with a 180-pixel client gives a 620-pixel client on a 640-pixel
            // form.
            EXPECT_EQ(size.cx - (pw - cl.Width()), form->ClientWidth());
            EXPECT_EQ(size.cy - (ph - cl.Height()), form->ClientHeight());
            // The client's screen origin is the form's position (50, 40) moved by the skin client
            // rectangle's top-left.
            EXPECT_EQ((TPoint{50 + cl.Left, 40 + cl.Top}), form->ClientToScreen({0, 0}));
            // The caption buttons keep their distance to the right edge.
            const TRect close = Object(*f, "closebutton").ObjectRect;
            // The buttons shift right by the growth over the picture width; at the picture's own
            // size the shift is 0.
            EXPECT_EQ(data->ButtonsRect.Right + size.cx - pw, close.Right);
            EXPECT_EQ(data->ButtonsRect.Top, close.Top);
        }
    }
}

TEST_F(SkinFormTest, HitCodesCoverEdgesCornersCaptionButtonsAndClient)
{
    TskSkinData* data = LoadSkin(0);
    TskSkinForm* f = ShowSkinned(data, Bounds(100, 80, 500, 360));
    // These must match the width and height passed to Bounds above.
    const int W = 500, H = 360;
    const TRect client = f->Frame().NewClRect;
    const TRect caption = Object(*f, "caption").ObjectRect;
    const struct {
        const char* Where;
        TPoint P;
        LRESULT Code;
    } cases[] = {
        {"top left", {1, 1}, HTTOPLEFT},
        {"top", {W / 2, 0}, HTTOP},
        {"top right", {W - 2, 1}, HTTOPRIGHT},
        {"left", {0, H / 2}, HTLEFT},
        {"right", {W - 1, H / 2}, HTRIGHT},
        {"bottom left", {1, H - 2}, HTBOTTOMLEFT},
        {"bottom", {W / 2, H - 1}, HTBOTTOM},
        {"bottom right", {W - 2, H - 2}, HTBOTTOMRIGHT},
        {"client", Centre(client), HTCLIENT},
        {"caption", {caption.Left + 80, client.Top / 2 + 1}, HTCAPTION},
        // The form is wider than the skin's picture: the caption stretches.
        {"caption by the buttons", {Object(*f, "minbutton").ObjectRect.Left - 10, client.Top / 2 + 1}, HTCAPTION},
        {"close button", Centre(Object(*f, "closebutton").ObjectRect), HTOBJECT},
        {"maximize button", Centre(Object(*f, "maxbutton").ObjectRect), HTOBJECT},
        {"minimize button", Centre(Object(*f, "minbutton").ObjectRect), HTOBJECT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Code, HitAt(c.P)) << c.Where;
}

TEST_F(SkinFormTest, ASkinWithoutFramePictureGetsTheDefaultFrame)
{
    TskSkinData* data = LoadSkin(0);
    // An empty bitmap takes away the frame picture, so SkinSupport turns off and the default frame
    // applies.
    data->FPicture = std::make_unique<TBitmap>();
    TskSkinForm* f = ShowSkinned(data, Bounds(10, 10, 300, 200));
    EXPECT_FALSE(f->SkinSupport());
    EXPECT_EQ(300 - 6, form->ClientWidth());
    // The default frame has 3-pixel borders on each side (6 in all) and, in height, a 19-pixel
    // caption as well.
    EXPECT_EQ(200 - 19 - 6, form->ClientHeight());
    std::vector<std::string> names;
    for (const auto& o : f->Objects())
        names.push_back(o->IDName + (o->Visible ? "" : " hidden"));
    EXPECT_EQ((std::vector<std::string>{"closebutton", "maxbutton", "minbutton", "rollupbutton", "sysmenubutton",
                                        "traybutton hidden"}),
              names);
    const struct {
        const char* Where;
        TPoint P;
        LRESULT Code;
    } cases[] = {
        {"top left", {0, 0}, HTTOPLEFT},
        {"bottom right", {299, 199}, HTBOTTOMRIGHT},
        {"left", {1, 100}, HTLEFT},
        {"caption", {100, 10}, HTCAPTION},
        {"client", {150, 100}, HTCLIENT},
        {"close", Centre(Object(*f, "closebutton").ObjectRect), HTOBJECT},
        {"system menu", {3 + 8, 12}, HTOBJECT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Code, HitAt(c.P)) << c.Where;
    // Close sits right, 17 pixels wide, inside the 3-pixel border.
    EXPECT_EQ(Rect(300 - 3 - 17, 4, 300 - 3, 4 + 17), Object(*f, "closebutton").ObjectRect);
}

TEST_F(SkinFormTest, NoSkinDataGivesTheToolWindowItsSmallerCaption)
{
    form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsSizeToolWin);
    form->SetBounds(0, 0, 200, 100);
    auto* f = new TskSkinForm(form.get());
    f->SetSkinData(nullptr);
    form->Show();
    Pump();
    // A size tool window's default caption is 15 pixels, smaller than the 19 pixels of the
    // ordinary default frame.
    EXPECT_EQ(15, f->GetDefCaptionHeight());
    EXPECT_EQ(100 - 15 - 6, form->ClientHeight());
}

} // namespace tovrel::test
