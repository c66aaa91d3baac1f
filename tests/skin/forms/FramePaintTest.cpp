#include "SkinFormTestSupport.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/MDIClient.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinControl.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinDataMessages.h"

namespace tovrel::test {

namespace {

COLORREF PicturePixel(TBitmap& picture, int x, int y)
{
    return ColorToRGB(picture.Canvas()->Pixels(x, y));
}

// A 40 x 40 lime logo with a fuchsia block at its bottom-left.
void DrawLogo(TskSkinForm& f)
{
    f.LogoBitMap->SetSize(40, 40);
    TCanvas& logo = *f.LogoBitMap->Canvas();
    logo.Brush()->SetColor(clLime);
    logo.FillRect(Rect(0, 0, 40, 40));
    logo.Brush()->SetColor(clFuchsia);
    logo.FillRect(Rect(0, 30, 10, 40));
}

} // namespace

// The logo sits in the client's centre, over the skin's background or the
// default face; made transparent, its bottom-left colour lets the ground through.
TEST_F(SkinFormTest, TheLogoIsCentredInTheClientAndMayLetTheGroundThrough)
{
    for (int skinIndex : {-1, 0}) {
        SCOPED_TRACE(skinIndex);
        TskSkinForm* f = ShowSkinned(skinIndex < 0 ? nullptr : LoadSkin(skinIndex), Bounds(0, 0, 400, 300));
        const TPoint origin = form->ClientOrigin();
        const int x0 = origin.X - form->Left() + form->ClientWidth() / 2 - 20;
        const int y0 = origin.Y - form->Top() + form->ClientHeight() / 2 - 20;
        const COLORREF ground = PixelAt(*form, x0 + 5, y0 + 35);
        DrawLogo(*f);
        form->Invalidate();
        Pump();
        EXPECT_EQ(RGB(0, 255, 0), PixelAt(*form, x0 + 20, y0 + 20));
        EXPECT_EQ(RGB(255, 0, 255), PixelAt(*form, x0 + 5, y0 + 35));
        f->LogoBitMapTransparent = true;
        form->Invalidate();
        Pump();
        EXPECT_EQ(RGB(0, 255, 0), PixelAt(*form, x0 + 20, y0 + 20));
        EXPECT_EQ(ground, PixelAt(*form, x0 + 5, y0 + 35));
        // Grown, the form shows the logo in its new centre only.
        form->SetBounds(0, 0, 520, 400);
        Pump();
        const int x1 = origin.X - form->Left() + form->ClientWidth() / 2 - 20;
        const int y1 = origin.Y - form->Top() + form->ClientHeight() / 2 - 20;
        EXPECT_EQ(RGB(0, 255, 0), PixelAt(*form, x1 + 20, y1 + 20));
        EXPECT_NE(RGB(0, 255, 0), PixelAt(*form, x0 + 2, y0 + 2)) << "the old place";
    }
}

// A form with a logo is painted as it is sized, a live drag's steps too, so
// the logo never shows away from the centre.
TEST_F(SkinFormTest, AFormWithALogoIsRepaintedAtOnceWhenSized)
{
    for (bool liveDrag : {false, true}) {
        SCOPED_TRACE(liveDrag ? "live drag" : "sized");
        TskSkinForm* f = ShowSkinned(LoadSkin(0), Bounds(0, 0, 400, 300));
        DrawLogo(*f);
        form->Invalidate();
        Pump();
        if (liveDrag)
            SendMessage(form->Handle(), WM_ENTERSIZEMOVE, 0, 0);
        form->SetBounds(0, 0, 520, 400);
        const TPoint origin = form->ClientOrigin();
        const int x = origin.X - form->Left() + form->ClientWidth() / 2;
        const int y = origin.Y - form->Top() + form->ClientHeight() / 2;
        EXPECT_EQ(RGB(0, 255, 0), PixelAt(*form, x, y));
        if (liveDrag)
            SendMessage(form->Handle(), WM_EXITSIZEMOVE, 0, 0);
    }
}

// The erase paints the form's ground: the skin's, for a ribbon form its MDI
// picture; a frame leaves it to its MDI client.
TEST_F(SkinFormTest, TheEraseOfAFormPaintsItsGroundButNotUnderAnMDIClient)
{
    const struct {
        const char* Name;
        bool Ribbon, MDIFrame;
        COLORREF Expected;
    } cases[] = {{"plain form", false, false, RGB(20, 40, 200)},
                 {"ribbon form", true, false, RGB(200, 40, 20)},
                 {"MDI frame", false, true, RGB(255, 0, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TskSkinData* data = LoadSkin(0);
        for (COLORREF colour : {RGB(20, 40, 200), RGB(200, 40, 20)}) {
            auto picture = std::make_unique<TBitmap>(16, 16);
            picture->Canvas()->Brush()->SetColor(TColor(colour));
            picture->Canvas()->FillRect(Rect(0, 0, 16, 16));
            data->FActivePictures.push_back(std::move(picture));
        }
        data->BGPictureIndex = int(data->FActivePictures.size()) - 2;
        data->MDIBGPictureIndex = int(data->FActivePictures.size()) - 1;
        TskSkinForm* f = MakeSkinned(data, Bounds(0, 0, 400, 300));
        f->SetUseRibbon(c.Ribbon);
        if (c.MDIFrame)
            (new TMDIClient(form.get()))->SetParent(form.get());
        form->Show();
        Pump();
        TBitmap ground(40, 40);
        ground.Canvas()->Brush()->SetColor(clFuchsia);
        ground.Canvas()->FillRect(Rect(0, 0, 40, 40));
        SendMessage(form->Handle(), WM_ERASEBKGND, WPARAM(ground.Canvas()->Handle()), 0);
        EXPECT_EQ(c.Expected, ColorToRGB(ground.Canvas()->Pixels(20, 20)));
    }
}

TEST_F(SkinFormTest, AFormOfThePictureSizeShowsThePictureAndGrowsAtItsEdges)
{
    TskSkinData* data = LoadSkin(0);
    TBitmap& picture = *data->FPicture;
    const int pw = picture.Width(), ph = picture.Height();
    const TRect cl = data->ClRect;
    TskSkinForm* f = ShowSkinned(data, Bounds(0, 0, pw, ph));
    // The picture alone, without the title and the caption buttons drawn over it.
    form->SetCaption("");
    Pump();
    ASSERT_TRUE(form->Active());
    const auto inShape = [&](int x, int y) { return !data->FMask || data->FMask->Canvas()->Pixels(x, y) == 0; };
    const auto onButton = [&](int x, int y) {
        for (const auto& object : f->Objects())
            if (object->CommandButton() && object->Visible && object->ObjectRect.Contains({x, y}))
                return true;
        return false;
    };
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            if (!cl.Contains({x, y}) && inShape(x, y) && !onButton(x, y)) {
                ASSERT_EQ(PicturePixel(picture, x, y), PixelAt(*form, x, y)) << x << "," << y;
            }

    // Grown by 60 x 40: the right-bottom corner block moves with the corner.
    form->SetBounds(0, 0, pw + 60, ph + 40);
    Pump();
    const TPoint rb = data->RBPoint;
    ASSERT_EQ((TPoint{rb.X + 60, rb.Y + 40}), f->Frame().NewRBPoint);
    for (int y = rb.Y; y < ph; ++y)
        for (int x = rb.X; x < pw; ++x)
            if (inShape(x, y)) {
                ASSERT_EQ(PicturePixel(picture, x, y), PixelAt(*form, x + 60, y + 40)) << x << "," << y;
            }
}

TEST_F(SkinFormTest, ABackgroundPictureIndexNamingNothingPaintsTheSkinClient)
{
    TskSkinData* data = LoadSkin(0);
    data->BGPictureIndex = 99;
    ShowSkinned(data, Bounds(0, 0, 400, 300));
    const TRect cl = data->ClRect;
    EXPECT_EQ(PicturePixel(*data->FPicture, cl.Left, cl.Top), PixelAt(*form, cl.Left, cl.Top));
}

TEST_F(SkinFormTest, TheMaskCutsTheWindowAtAnySize)
{
    ASSERT_GE(LoadMaskedSkin(), 0) << "no stored skin has a mask";
    TskSkinForm* skinned = nullptr;
    for (TSize size : {TSize{300, 200}, TSize{520, 410}}) {
        skinned = ShowSkinned(skin.get(), Bounds(20, 20, size.cx, size.cy));
        EXPECT_NE(form->Handle(), WindowFromPoint(Screen({0, 0})));
        EXPECT_NE(form->Handle(), WindowFromPoint(Screen({size.cx - 1, 0})));
        EXPECT_EQ(form->Handle(), WindowFromPoint(Screen({size.cx / 2, 1})));
        EXPECT_EQ(form->Handle(), WindowFromPoint(Screen({size.cx - 1, size.cy / 2})));
    }
    // Without a new layout the whole mask is the shape; a mask with nothing
    // inside it keeps the shape the window had.
    skin->FMask->Canvas()->Brush()->SetColor(clWhite);
    skin->FMask->Canvas()->FillRect(Rect(0, 0, skin->FMask->Width(), skin->FMask->Height()));
    skinned->UpdateFrame(false);
    EXPECT_NE(form->Handle(), WindowFromPoint(Screen({0, 0})));
    EXPECT_EQ(form->Handle(), WindowFromPoint(Screen({260, 205})));
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SkinFormTest, TheDefaultFrameLetsOnCaptionPaintDrawTheCaptionBesideTheFormIcon)
{
    TskSkinForm* f = MakeSkinned(nullptr, Bounds(0, 0, 400, 300));
    std::vector<std::pair<TRect, bool>> calls;
    f->OnCaptionPaint = [&](TCanvas* canvas, TRect r, bool active) {
        calls.emplace_back(r, active);
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(r);
    };
    f->SetShowIcon(true);
    form->Show();
    Pump();
    ASSERT_FALSE(calls.empty());
    const auto [r, active] = calls.back();
    EXPECT_TRUE(active);
    EXPECT_EQ((TPoint{0, 19}), (TPoint{r.Top, r.Bottom}));
    // The caption bitmap lies inside the 3-pixel border.
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(*form, 3 + (r.Left + r.Right) / 2, 3 + 9));

    // The system-menu button has the small icon's size and shows an icon
    // (the form has none of its own: the system's).
    const TskActiveSkinObject* sysMenu = nullptr;
    for (const auto& object : f->Objects())
        if (TskCommandButton* b = object->CommandButton(); b && b->Command == TskStdCommand::cmSysMenu)
            sysMenu = object.get();
    ASSERT_NE(nullptr, sysMenu);
    const TRect button = sysMenu->ObjectRect;
    EXPECT_EQ(TskSkinForm::GetSmallIconSize(), (TSize{button.Width(), button.Height()}));
    int drawn = 0;
    for (int y = button.Top; y < button.Bottom; ++y)
        for (int x = button.Left; x < button.Right; ++x)
            drawn += PixelAt(*form, x, y) != ColorToRGB(clBtnFace);
    EXPECT_GT(drawn, 0) << "the icon is drawn";

    // Changes to what the default frame shows repaint it at once.
    std::size_t painted = calls.size();
    f->DefCaptionFont->SetColor(clNavy);
    EXPECT_GT(calls.size(), painted) << "the caption font";
    painted = calls.size();
    f->SetShowIcon(false);
    EXPECT_GT(calls.size(), painted) << "the icon switched off";
}

} // namespace tovrel::test

namespace tovrel::test {

// Without a usable skin the caption is still written in the character set
// of the skin data's string table.
TEST_F(SkinFormTest, TheDefaultCaptionTakesTheStringTablesCharacterSet)
{
    skin = std::make_unique<TskSkinData>(nullptr);
    ASSERT_TRUE(skin->Empty);
    TskResourceStrData strings(nullptr);
    strings.SetCharSet(134);
    skin->SetResourceStrData(&strings);
    TskSkinForm* f = MakeSkinned(skin.get(), Bounds(0, 0, 400, 300));
    std::vector<int> charsets;
    f->OnCaptionPaint = [&](TCanvas* canvas, TRect, bool) { charsets.push_back(canvas->Font()->Charset()); };
    form->Show();
    Pump();
    ASSERT_FALSE(charsets.empty());
    EXPECT_EQ(134, charsets.back());
    form.reset();
}

} // namespace tovrel::test

namespace tovrel::test {

// Asked to, the form paints its frame into a device context it is given;
// the frame-only request needs the key.
TEST_F(SkinFormTest, TheFramePaintsIntoAGivenContextOnRequest)
{
    ShowSkinned(LoadSkin(0), Bounds(0, 0, 400, 300));
    const TPoint border{2, 150};
    const COLORREF framePixel = PixelAt(*form, border.X, border.Y);
    const COLORREF ground = RGB(1, 2, 3);
    ASSERT_NE(ground, framePixel);
    const struct {
        const char* Name;
        unsigned Msg;
        LPARAM Key;
        LRESULT Result;
        bool Painted;
    } cases[] = {
        {"whole frame", SkinPaintToMessage, 0, SkinPaintDoneResult, true},
        {"frame only, with the key", SkinPaintFrameToMessage, SkinPaintKey, SkinPaintKey, true},
        {"frame only, another key", SkinPaintFrameToMessage, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap target(form->Width(), form->Height());
        target.Canvas()->Brush()->SetColor(TColor(ground));
        target.Canvas()->FillRect(Rect(0, 0, target.Width(), target.Height()));
        EXPECT_EQ(c.Result,
                  SendMessage(form->Handle(), c.Msg, reinterpret_cast<WPARAM>(target.Canvas()->Handle()), c.Key));
        EXPECT_EQ(c.Painted ? framePixel : ground, ColorToRGB(target.Canvas()->Pixels(border.X, border.Y)));
    }
}

// With UseFormCursorInNCArea the form's cursor shows over the caption too,
// but the sizing borders keep theirs.
TEST_F(SkinFormTest, TheFormsCursorMayShowOverTheCaption)
{
    for (const bool useFormCursor : {false, true}) {
        SCOPED_TRACE(useFormCursor);
        TskSkinForm* f = ShowSkinned(LoadSkin(0), Bounds(0, 0, 400, 300));
        form->Cursor = crHandPoint;
        f->UseFormCursorInNCArea = useFormCursor;
        ASSERT_EQ(HTCAPTION, HitAt({200, 8}));
        InjectMouseMove(Screen({200, 8}));
        Pump();
        EXPECT_EQ(useFormCursor, GetCursor() == CursorHandle(crHandPoint));
        InjectMouseMove(Screen({400 - 1, 150}));
        Pump();
        EXPECT_EQ(CursorHandle(crSizeWE), GetCursor());
    }
}

} // namespace tovrel::test

namespace tovrel::test {

// Sized, a form whose skin stretches its background tells the controls on it
// to repaint what they show of it; a tiled one leaves them be.
TEST_F(SkinFormTest, AStretchedBackgroundTellsTheControlsOnItToRepaint)
{
    int told = 0; // outlives each round's form, whose child counts into it until the next load frees it
    for (const bool stretched : {true, false}) {
        SCOPED_TRACE(stretched ? "stretched" : "tiled");
        TskSkinData* data = LoadSkin(0);
        data->StretchEffect = stretched;
        ShowSkinned(data, Bounds(0, 0, 400, 300));
        auto* child = Placed<TWinControl>(*form, Bounds(10, 10, 50, 50));
        told = 0;
        child->WindowProc = [&told, old = child->WindowProc](TMessage& message) {
            told += message.Msg == CheckParentBackgroundMessage;
            old(message);
        };
        form->SetBounds(0, 0, 460, 340);
        Pump();
        EXPECT_EQ(stretched, told > 0);
    }
}

} // namespace tovrel::test
