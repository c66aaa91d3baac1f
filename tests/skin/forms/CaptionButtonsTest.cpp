/*
 * Tests for a skinned form's caption buttons and frame. Each test builds a form through the
 * fixture's ShowSkinned or MakeSkinned, from a stored skin, an edited copy of one, or no skin (the
 * default frame). It then drives the form with injected mouse and key input, Pump and Tick. The
 * checks read back button state, window bounds, timers, glow layers, menus and pixels.
 * CaptionButtonTest adds lookup of a button by its ID name and a pointer move that is pumped at
 * once. Several tests loop over cases under SCOPED_TRACE, replacing the fixture's form on each
 * pass.
 */
#include "SkinFormTestSupport.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinDataMessages.h"
#include "skin/data/SkinEntry.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/LayerManager.h"
#include "skin/draw/SkinBitmap.h"
#include "skin/menus/SkinMainMenu.h"
#include "skin/menus/SkinMenu.h"

namespace tovrel::test {

namespace {

// Integer midpoint of a rectangle, used as the point that lands inside an object; odd sizes round
// toward the left and top.
TPoint Centre(const TRect& r)
{
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// The first stored skin whose close button morphs; -1 when none does.
int MorphingSkin(TskCompressedSkinList& list)
{
    // A fresh TskSkinData is bound to the list and moved to each index in turn, so the check reads
    // that skin's own entry table.
    for (int i = 0; i < list.Skins()->Count(); ++i) {
        TskSkinData data(nullptr);
        data.SetSkinList(&list);
        data.SetSkinIndex(i);
        const int close = data.GetIndex("closebutton");
        // GetIndex returns a negative value when the skin has no close button, so that skin is
        // skipped rather than indexed.
        if (close >= 0 && data.ObjectList[std::size_t(close)]->Morphing)
            return i;
    }
    return -1;
}

} // namespace

class CaptionButtonTest : public SkinFormTest {
protected:
    TskSkinStdButtonObject& Button(TskSkinForm& f, const char* name)
    {
        // GetIndex is not checked here: a missing name would index out of range, so callers ask
        // only for buttons the form has. The cast throws std::bad_cast if the object is not a
        // standard button.
        return dynamic_cast<TskSkinStdButtonObject&>(*f.Objects()[std::size_t(f.GetIndex(name))]);
    }
    void MoveTo(TPoint inWindow)
    {
        // Screen turns the window-relative point into screen coordinates before the move is
        // injected.
        InjectMouseMove(Screen(inWindow));
        Pump();
    }
};

TEST_F(CaptionButtonTest, HoverBlendsInFiveTicksAndBackOnlyWithEffectsOn)
{
    // The blend is only measurable on a skin whose close entry morphs, so the test stops if none
    // of the stored skins has one.
    const int index = MorphingSkin(*skins);
    ASSERT_GE(index, 0) << "no stored skin morphs its caption buttons";
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        TskSkinData* data = LoadSkin(index);
        data->SetEnableSkinEffects(effects);
        TskSkinForm* f = ShowSkinned(data, Bounds(40, 30, 400, 300));
        auto& close = Button(*f, "closebutton");
        // The tracking timer (50 ms) finds the button under the pointer.
        MoveTo(Centre(close.ObjectRect));
        Tick(50);
        ASSERT_TRUE(close.Active);
        // seen starts with the value before any blend tick and gets one entry per 25-ms tick. The
        // loop stops once 1 is reached or after six ticks, whichever comes first.
        std::vector<double> seen{close.FMorphKf};
        for (int tick = 0; tick < 6 && seen.back() < 1; ++tick) {
            Tick(25);
            seen.push_back(close.FMorphKf);
        }
        if (effects) {
            // With effects on, the five steps of 0.2 give seen = {0, 0.2, 0.4, 0.6, 0.8, 1}, and
            // each difference is checked within 1e-9.
            EXPECT_EQ(1, seen.back());
            for (std::size_t i = 1; i < seen.size(); ++i)
                EXPECT_NEAR(0.2, seen[i] - seen[i - 1], 1e-9) << "tick " << i;
        } else {
            // With effects off the value stays 0, so the loop never ends early: one starting value
            // plus six ticks gives seven zeros.
            EXPECT_EQ((std::vector<double>(7, 0)), seen);
        }
        // Into the client: the tracking timer drops the highlight, the blend runs back.
        MoveTo(Centre(f->Frame().NewClRect));
        Tick(50);
        EXPECT_FALSE(close.Active);
        // 150 ms covers the five 25-ms steps back from 1 to 0, with one tick to spare. With
        // effects off the value is already 0.
        Tick(150);
        EXPECT_EQ(0, close.FMorphKf);
    }
}

TEST_F(CaptionButtonTest, ReleasingOffTheButtonRunsNothingAndRaisesIt)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(0), Bounds(40, 30, 400, 300));
    auto& close = Button(*f, "closebutton");
    // The point is taken once and reused for both the press and its screen conversion.
    const TPoint on = Centre(close.ObjectRect);
    MoveTo(on);
    InjectMouseButton(0, true, Screen(on));
    Pump();
    EXPECT_TRUE(close.FDown);
    // The pointer leaves the button while the left button is still held, and the tracking tick
    // runs before the release.
    MoveTo(Centre(f->Frame().NewClRect));
    Tick(50);
    InjectMouseButton(0, false, Screen(Centre(f->Frame().NewClRect)));
    Pump();
    EXPECT_FALSE(close.FDown);
    // The form stays shown, so the close command did not run on a release away from the button.
    EXPECT_TRUE(form->Visible());
}

TEST_F(CaptionButtonTest, PressingCloseOnTheFrameClosesTheForm)
{
    // The same click is checked on a skinned frame and on the default frame. The null entry is
    // cast so the initializer list has one element type.
    for (TskSkinData* data : {LoadSkin(0), static_cast<TskSkinData*>(nullptr)}) {
        SCOPED_TRACE(data ? "skin" : "default frame");
        TskSkinForm* f = ShowSkinned(data, Bounds(40, 30, 400, 300));
        const TPoint on = Centre(Button(*f, "closebutton").ObjectRect);
        MoveTo(on);
        Click(Screen(on));
        // A single Click at the button centre is expected to hide the form.
        EXPECT_FALSE(form->Visible());
    }
}

TEST_F(CaptionButtonTest, MaximizeAndRestoreFollowTheButton)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(0), Bounds(40, 30, 400, 300));
    // Each press first hovers the button, so it is active before the click.
    const auto press = [&](const char* name) {
        const TPoint on = Centre(Button(*f, name).ObjectRect);
        MoveTo(on);
        Click(Screen(on));
    };
    press("maxbutton");
    EXPECT_EQ(wsMaximized, f->WindowState());
    // A maximized form is wider than its 400-pixel normal width.
    EXPECT_GT(form->Width(), 400);
    press("maxbutton");
    EXPECT_EQ(wsNormal, f->WindowState());
    // Restoring brings back the exact bounds given at creation.
    EXPECT_EQ(Bounds(40, 30, 400, 300), form->BoundsRect());
}

TEST_F(CaptionButtonTest, DoubleClickOnTheCaptionOfAFixedFormRollsItUpAndDown)
{
    TskSkinForm* f = ShowSkinned(nullptr, Bounds(40, 30, 300, 200));
    // bsSingle makes the form fixed-size; the double click on its caption is expected to roll it
    // up rather than maximize it.
    form->SetBorderStyle(bsSingle);
    Pump();
    const TPoint caption{150, 10};
    // WM_NCLBUTTONDBLCLK carries the hit-test code in wParam and the screen position in lParam, so
    // the window point (150, 10) is converted first.
    SendMessage(form->Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(Screen(caption).X, Screen(caption).Y));
    EXPECT_TRUE(f->RollUpState());
    // Rolled up, the form shrinks to its minimum height; a second double click restores the height
    // of 200.
    EXPECT_EQ(f->GetMinHeight(), form->Height());
    SendMessage(form->Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(Screen(caption).X, Screen(caption).Y));
    EXPECT_FALSE(f->RollUpState());
    EXPECT_EQ(200, form->Height());
}

TEST_F(SkinFormTest, DraggingTheCaptionMovesAndTheCornerSizesTheForm)
{
    for (TskSkinData* data : {LoadSkin(1), static_cast<TskSkinData*>(nullptr)}) {
        SCOPED_TRACE(data ? "skin" : "default frame");
        TskSkinForm* f = ShowSkinned(data, Bounds(100, 80, 400, 300));
        // With a skin the caption point is half the client's top offset plus one, which lies in
        // the band above the client. The default frame uses y = 10.
        const TPoint caption = Screen({200, f->SkinSupport() ? f->Frame().NewClRect.Top / 2 + 1 : 10});
        // HitAt takes window coordinates, so the form's origin (100, 80) is subtracted from the
        // screen point.
        ASSERT_EQ(HTCAPTION, HitAt({caption.X - 100, caption.Y - 80}));
        Drag(caption, {30, 20});
        // A drag of (30, 20) moves the origin from (100, 80) to (130, 100) and leaves the 400 x
        // 300 size unchanged.
        EXPECT_EQ(Bounds(130, 100, 400, 300), form->BoundsRect());

        const TPoint corner = Screen({398, 298});
        // (398, 298) lies two pixels inside the bottom-right corner of the 400 x 300 window.
        ASSERT_EQ(HTBOTTOMRIGHT, HitAt({398, 298}));
        Drag(corner, {40, 30});
        // A corner drag of (40, 30) grows the form to 440 x 330 and keeps its origin.
        EXPECT_EQ(Bounds(130, 100, 440, 330), form->BoundsRect());
        // The frame followed: the client is still the window less the frame.
        EXPECT_EQ(f->SkinSupport() ? f->Frame().NewClRect.Width() : 440 - 6, form->ClientWidth());
    }
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SkinFormTest, BorderIconsDecideWhichDefaultButtonsShow)
{
    using enum TskBorderIcon;
    // Each case gives the border icons and two flags, and the ID names of the visible objects in
    // the order Objects() keeps them.
    const struct {
        const char* Name;
        TskBorderIcons Icons;
        bool DisableSystemMenu, Hide;
        std::vector<std::string> Shown;
    } cases[] = {
        {"none", {}, false, false, {"closebutton"}},
        {"minimize", {biMinimize}, false, false, {"closebutton", "minbutton"}},
        {"tray and menu",
         {biMinimizeToTray, biSystemMenu},
         false,
         false,
         {"closebutton", "sysmenubutton", "traybutton"}},
        {"menu disabled", {biSystemMenu, biRollUp}, true, false, {"closebutton", "rollupbutton"}},
        {"hidden", {biSystemMenu, biMinimize, biMaximize}, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh default-frame form; the flags are set before SetBorderIcons so
        // the layout it triggers sees them.
        TskSkinForm* f = ShowSkinned(nullptr, Bounds(0, 0, 300, 200));
        f->DisableSystemMenu = c.DisableSystemMenu;
        f->HideCaptionButtons = c.Hide;
        f->SetBorderIcons(c.Icons);
        std::vector<std::string> shown;
        for (const auto& o : f->Objects())
            if (o->Visible)
                shown.push_back(o->IDName);
        // The close button shows in every case except the hidden one. A disabled system menu drops
        // its button, while the roll-up button still shows.
        EXPECT_EQ(c.Shown, shown);
    }
}

TEST_F(SkinFormTest, AnInactiveFormPaintsItsFrameWithTheSkinsInactiveEffect)
{
    TskSkinData* data = LoadSkin(0);
    // The test relies on this skin rendering its inactive image automatically; otherwise there
    // would be no effect to measure.
    ASSERT_TRUE(data->AutoRenderingInActiveImage);
    ShowSkinned(data, Bounds(0, 0, 400, 300));
    // Half the client's left offset puts x in the middle of the left frame border, at a height of
    // 200 inside the window.
    const TPoint edge{data->ClRect.Left / 2, 200};
    const COLORREF active = PixelAt(*form, edge.X, edge.Y);
    auto other = ShownForm(500, 0, 100, 100);
    other->SetFocus();
    Pump();
    ASSERT_FALSE(form->Active());
    // The brightness effect halves each channel's distance to white.
    const COLORREF inactive = PixelAt(*form, edge.X, edge.Y);
    // The shifts 0, 8 and 16 take the red, green and blue bytes of a COLORREF. A tolerance of 1
    // allows for rounding of the halved value; for example, 100 is expected to become 177.5, so
    // 177 or 178 pass.
    for (int shift : {0, 8, 16}) {
        const int was = int(active >> shift) & 0xFF, now = int(inactive >> shift) & 0xFF;
        EXPECT_NEAR((was + 255) / 2.0, now, 1.0) << "channel at bit " << shift;
    }
}

TEST_F(CaptionButtonTest, ButtonsTheBorderIconsLeaveOutShowNothingOfThemselves)
{
    for (int i = 0; i < skins->Skins()->Count(); ++i) {
        SCOPED_TRACE(skins->Skins()->Items(i)->Name());
        TskSkinForm* f = ShowSkinned(LoadSkin(i), Bounds(0, 0, 400, 300));
        // An empty caption keeps the title text out of the band where the buttons stood.
        form->SetCaption("");
        // Where maximize and minimize stand when the form has them.
        const TRect max = Button(*f, "maxbutton").ObjectRect, min = Button(*f, "minbutton").ObjectRect;
        ASSERT_TRUE(Button(*f, "maxbutton").Visible);
        // Clearing all border icons hides both buttons, checked right after the repaint.
        f->SetBorderIcons({});
        Pump();
        ASSERT_FALSE(Button(*f, "maxbutton").Visible);
        ASSERT_FALSE(Button(*f, "minbutton").Visible);
        // Only the caption band, whose rows are one colour each, is left there.
        const int left = std::min(max.Left, min.Left), right = std::max(max.Right, min.Right);
        // Every pixel of the old button area must equal the pixel four columns left of the
        // leftmost button in the same row. A leftover outline or glyph would differ.
        for (int y = max.Top; y < max.Bottom; ++y)
            for (int x = left; x < right; ++x)
                ASSERT_EQ(PixelAt(*form, x, y), PixelAt(*form, left - 4, y)) << x << "," << y;
    }
}

// An inactive form has nothing to track: its mouse timer stops at its next
// tick, with the cursor over it too, instead of waking the program twenty
// times a second; the next hit test on an object starts it again.
TEST_F(SkinFormTest, AnInactiveFormStopsItsMouseTimer)
{
    TskSkinForm* skinForm = ShowSkinned(LoadSkin(0), Bounds(0, 0, 400, 300));
    auto other = ShownForm(500, 0, 100, 100);
    other->SetFocus();
    Pump();
    ASSERT_FALSE(form->Active());
    InjectMouseMove(Screen({200, 150}));
    // The timer is switched on by hand, with the cursor over the inactive form, so the test sees
    // it being stopped.
    skinForm->MouseTimer()->SetEnabled(true);
    // 100 ms spans two ticks of the twenty-per-second timer, leaving time for the tick that stops
    // it.
    Tick(100);
    EXPECT_FALSE(skinForm->MouseTimer()->Enabled());
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(CaptionButtonTest, AGlowFrameShowsAroundTheButtonUnderThePointerWhereLayeredWindowsExist)
{
    // The glow shows only when layered windows exist and the skin turns glow frames on; each case
    // turns off one of the two.
    const struct {
        const char* Name;
        bool Layered, SkinShowsGlow;
    } cases[] = {
        {"compositor, glow frames on", true, true},
        {"no compositor", false, true},
        {"the skin shows none", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto backend = std::make_shared<TLayeredBackend>();
        backend->layered = c.Layered;
        // The previous case's form is released before the backend changes, so the next form is
        // created under the new backend.
        form.reset();
        SetBackend(backend);
        TskSkinData* data = LoadSkin(0);
        data->SetShowCaptionButtonGlowFrames(c.SkinShowsGlow);
        TskDataSkinObject& entry = *data->ObjectList[std::size_t(data->GetIndex("closebutton"))];
        // The close entry gets a glow picture and mask from its own active picture, so every case
        // has a glow to show.
        entry.GlowLayerPictureIndex = entry.GlowLayerMaskPictureIndex = entry.ActivePictureIndex;
        entry.GlowLayerOffsetX = 4;
        entry.GlowLayerOffsetY = 3;
        TskSkinForm* f = ShowSkinned(data, Bounds(40, 30, 400, 300));
        auto& close = Button(*f, "closebutton");
        MoveTo(Centre(close.ObjectRect));
        Tick(50);
        ASSERT_TRUE(close.Active);
        const TskLayerManager& glow = f->GlowLayer(false);
        const bool shows = c.Layered && c.SkinShowsGlow;
        EXPECT_EQ(shows, glow.IsVisible());
        if (shows) {
            RECT r{};
            GetWindowRect(glow.LayerWindow()->Handle(), &r);
            // The layer window sits at the form origin (40, 30) plus the button's top-left, moved
            // up and left by the offsets 4 and 3.
            EXPECT_EQ(Point(40 + close.ObjectRect.Left - 4, 30 + close.ObjectRect.Top - 3), Point(r.Left, r.Top));
        }
        MoveTo(Centre(f->Frame().NewClRect));
        Tick(50);
        // Moving into the client drops the highlight, and the glow goes with it in every case.
        EXPECT_FALSE(glow.IsVisible());
    }
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(SkinFormTest, NoGlowLayerStaysWhenTheFormHidesOrLosesActivation)
{
    SetBackend(std::make_shared<TLayeredBackend>());
    TskBitmap glow;
    // A 12 x 12 bitmap is enough to make each layer visible; it serves as both the picture and the
    // mask.
    glow.SetSize(12, 12);
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "deactivated");
        TskSkinForm* f = ShowSkinned(LoadSkin(0), Bounds(40, 30, 400, 300));
        for (const bool forMenu : {false, true}) {
            // Both layers, the frame's and the menu's, are shown directly at (50, 40) with full
            // opacity.
            f->GlowLayer(forMenu).Show(50, 40, glow, glow, 255);
            ASSERT_TRUE(f->GlowLayer(forMenu).IsVisible());
        }
        // other is declared outside the branch so the focused form stays alive through the Pump
        // that deactivates this one.
        std::unique_ptr<TForm> other;
        if (hide) {
            form->Hide();
        } else {
            other = ShownForm(500, 0, 100, 100);
            other->SetFocus();
        }
        Pump();
        EXPECT_FALSE(f->GlowLayer(false).IsVisible());
        EXPECT_FALSE(f->GlowLayer(true).IsVisible());
    }
}

TEST_F(SkinFormTest, ASkinChangeStopsTheThreeTimers)
{
    TskSkinData* data = LoadSkin(0);
    TskSkinForm* f = ShowSkinned(data, Bounds(40, 30, 400, 300));
    // The three timers are enabled by hand so the message has something to stop.
    for (TTimer* timer : {f->MouseTimer(), f->MorphTimer(), f->AnimateTimer()})
        timer->SetEnabled(true);
    // The stop is checked right after the notice that comes before a skin change, while the skin
    // data is still the same.
    SendMessage(form->Handle(), BeforeChangeSkinDataMessage, WPARAM(data), 1000);
    EXPECT_FALSE(f->MouseTimer()->Enabled());
    EXPECT_FALSE(f->MorphTimer()->Enabled());
    EXPECT_FALSE(f->AnimateTimer()->Enabled());
    // The matching change message completes the pair, so the form does not stay between the two
    // notices.
    SendMessage(form->Handle(), ChangeSkinDataMessage, WPARAM(data), 1000);
}

} // namespace tovrel::test

namespace tovrel::test {

// A button that drops a menu (one linked by LinkMenu, or the system-menu
// button) stays down while the menu is open, its glow handed to the menu's
// layer, and comes up when the menu closes, ready to open it again.
TEST_F(CaptionButtonTest, AButtonWithAMenuStaysDownWhileTheMenuIsOpen)
{
    // A layered backend lets the menu's glow layer become visible in the linked case.
    SetBackend(std::make_shared<TLayeredBackend>());
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked menu, skinned with a glow" : "system menu of the default frame");
        TskSkinData* data = nullptr;
        if (linked) {
            data = LoadSkin(0);
            const TskDataSkinObject& close = *data->ObjectList[std::size_t(data->GetIndex("closebutton"))];
            // The new button copies the close button's pictures and rectangles and takes its
            // active picture as its glow. It is inserted first in the entry list.
            auto button = std::make_unique<TskDataSkinButton>("menubutton");
            button->ActivePictureIndex = close.ActivePictureIndex;
            button->SkinRect = close.SkinRect;
            button->ActiveSkinRect = close.ActiveSkinRect;
            button->GlowLayerPictureIndex = button->GlowLayerMaskPictureIndex = close.ActivePictureIndex;
            data->ObjectList.insert(data->ObjectList.begin(), std::move(button));
        }
        TskSkinForm* f = ShowSkinned(data, Bounds(40, 30, 400, 300));
        TPopupMenu menu(nullptr);
        // Two empty items give the popup something to show.
        for (int i = 0; i < 2; ++i)
            menu.Items()->Add(new TMenuItem(&menu));
        TskSkinButtonObject* button = nullptr;
        if (linked) {
            f->LinkMenu("menubutton", &menu, false);
            button = dynamic_cast<TskSkinButtonObject*>(f->Objects()[std::size_t(f->GetIndex("menubutton"))].get());
        } else {
            // Without a skin there is no named menu button, so the test picks the object whose
            // command is the system menu. If several match, the last one wins.
            for (auto& object : f->Objects())
                if (TskCommandButton* b = object->CommandButton(); b && b->Command == TskStdCommand::cmSysMenu)
                    button = dynamic_cast<TskSkinButtonObject*>(object.get());
        }
        ASSERT_NE(nullptr, button);
        const TPoint on = Centre(button->ObjectRect);
        MoveTo(on);
        Tick(50);
        ASSERT_TRUE(button->Active);
        // Only the linked button has a glow picture, so hovering shows the menu's glow layer in
        // that case alone.
        EXPECT_EQ(linked, f->GlowLayer(true).IsVisible());
        // The second press checks that the button came back up and can open the menu again.
        for (int press = 0; press < 2; ++press) {
            SCOPED_TRACE(press == 0 ? "first press" : "second press");
            Click(Screen(on));
            EXPECT_TRUE(f->SkinMenu()->Visible());
            EXPECT_TRUE(f->InMenu());
            EXPECT_TRUE(button->FDown);
            // While the menu is open the glow stays on the menu's layer and the frame's layer is
            // hidden.
            EXPECT_EQ(linked, f->GlowLayer(true).IsVisible());
            EXPECT_FALSE(f->GlowLayer(false).IsVisible());
            // Escape closes the menu; the button comes up and the menu's glow goes.
            Key(VK_ESCAPE);
            EXPECT_FALSE(f->SkinMenu()->Visible());
            EXPECT_FALSE(f->InMenu());
            EXPECT_FALSE(button->FDown);
            EXPECT_FALSE(f->GlowLayer(true).IsVisible());
            // Past the double-click time: two clicks on the system menu close the form.
            Tick(600);
        }
    }
}

// With ShowIcon a skin's own system-menu button is the form's small icon:
// of that size, hit all over, never morphing; a double click on it closes
// the form.
TEST_F(CaptionButtonTest, TheSystemMenuButtonShowingTheIconIsTheIcon)
{
    TskSkinData* data = LoadSkin(0);
    const TskDataSkinObject& close = *data->ObjectList[std::size_t(data->GetIndex("closebutton"))];
    auto entry = std::make_unique<TskDataSkinStdButton>("sysmenubutton");
    // The entry asks to morph, yet the icon form of the button is expected never to morph.
    entry->Command = TskStdCommand::cmSysMenu;
    entry->SkinRectInAPicture = true;
    entry->ActivePictureIndex = close.ActivePictureIndex;
    entry->SkinRect = close.SkinRect;
    entry->ActiveSkinRect = close.ActiveSkinRect;
    entry->Morphing = true;
    data->ObjectList.insert(data->ObjectList.begin(), std::move(entry));
    // MakeSkinned leaves the form hidden, so ShowIcon is set before the first show lays out the
    // buttons.
    TskSkinForm* f = MakeSkinned(data, Bounds(40, 30, 400, 300));
    f->SetShowIcon(true);
    form->Show();
    Pump();
    auto* button = dynamic_cast<TskSkinStdButtonObject*>(f->Objects()[std::size_t(f->GetIndex("sysmenubutton"))].get());
    ASSERT_NE(nullptr, button);
    ASSERT_TRUE(button->Visible);
    const TRect r = button->ObjectRect;
    EXPECT_EQ(TskSkinForm::GetSmallIconSize(), (TSize{r.Width(), r.Height()}));
    // Three corners of the icon-sized rectangle are hit, so nothing on its edges is masked out.
    for (TPoint p : {TPoint{0, 0}, TPoint{r.Width() - 1, 0}, TPoint{0, r.Height() - 1}})
        EXPECT_TRUE(button->PointInObject(p.X, p.Y)) << p.X << "," << p.Y;
    button->Active = true;
    EXPECT_FALSE(button->CanMorphing());
    bool closing = false;
    // Refusing the close keeps the form alive; closing only records that the double click asked
    // for it.
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        closing = true;
        canClose = false;
    };
    button->DblClick();
    EXPECT_TRUE(closing);
}

// A hit mask decides where a button is hit: black hits, white and beyond
// the mask do not. A button without its active picture never lights or
// morphs, and its entry loses the hot image too.
TEST_F(CaptionButtonTest, TheMaskAndTheActivePictureDecideHitsAndHover)
{
    TskSkinData* data = LoadSkin(0);
    auto& close = *data->ObjectList[std::size_t(data->GetIndex("closebutton"))];
    auto& max = *data->ObjectList[std::size_t(data->GetIndex("maxbutton"))];
    // A 10 x 10 mask, black in columns 0 to 4 and white in columns 5 to 9, is added to the active
    // pictures, and its index is given to the close entry.
    auto mask = std::make_unique<TBitmap>(10, 10);
    mask->Canvas()->Brush()->SetColor(clWhite);
    mask->Canvas()->FillRect(Rect(0, 0, 10, 10));
    mask->Canvas()->Brush()->SetColor(clBlack);
    mask->Canvas()->FillRect(Rect(0, 0, 5, 10));
    data->FActivePictures.push_back(std::move(mask));
    close.ActiveMaskPictureIndex = int(data->FActivePictures.size()) - 1;
    // The max entry loses its active picture but keeps an active rectangle and asks to morph. The
    // test checks that both are dropped.
    max.ActivePictureIndex = -1;
    max.Morphing = true;
    ASSERT_FALSE(IsNullRect(max.ActiveSkinRect));
    TskSkinForm* f = ShowSkinned(data, Bounds(40, 30, 400, 300));
    auto& closeButton = Button(*f, "closebutton");
    // (2, 3) is black, (7, 3) is white, (2, 12) lies below the 10-pixel mask and (-1, 3) lies left
    // of it.
    EXPECT_TRUE(closeButton.PointInObject(2, 3)) << "black";
    EXPECT_FALSE(closeButton.PointInObject(7, 3)) << "white";
    EXPECT_FALSE(closeButton.PointInObject(2, 12)) << "below the mask";
    EXPECT_FALSE(closeButton.PointInObject(-1, 3)) << "left of the mask";
    auto& maxButton = Button(*f, "maxbutton");
    EXPECT_FALSE(maxButton.Morphing);
    EXPECT_TRUE(IsNullRect(maxButton.ActiveSkinRect));
    // The entry in the skin data is changed too, not only the object built from it.
    EXPECT_TRUE(IsNullRect(max.ActiveSkinRect));
    // The max button has no mask, so even its top-right pixel counts as a hit.
    EXPECT_TRUE(maxButton.PointInObject(maxButton.ObjectRect.Width() - 1, 0)) << "no mask: hit everywhere";
}

// Without a skin a caption button has the built-in look: flat, a navy frame
// with a light fill under the pointer, a darker fill and the glyph one pixel
// down and right while pressed, a grey glyph when disabled.
TEST_F(CaptionButtonTest, WithoutASkinTheButtonsHaveTheBuiltInLook)
{
    TskSkinForm* f = ShowSkinned(nullptr, Bounds(40, 30, 300, 200));
    auto& close = Button(*f, "closebutton");
    const TRect r = close.ObjectRect;
    ASSERT_GT(r.Width(), 10);
    ASSERT_GT(r.Height(), 8);
    // Each case sets the three button flags and gives the colours expected at the top-left edge
    // pixel, the pixel inside it, and the glyph, with the glyph's offset.
    const struct {
        const char* Name;
        bool Down, MouseIn, Enabled;
        TColor Edge, Fill, Glyph;
        int Shift;
    } cases[] = {
        {"normal", false, false, true, clBtnFace, clBtnFace, clBtnText, 0},
        {"hot", false, true, true, TColor(0x800000), TColor(0xD2BDB6), clBtnText, 0},
        {"pressed", true, true, true, TColor(0x800000), TColor(0xB59385), clBtnText, 1},
        {"pressed, pointer gone", true, false, true, clBtnFace, clBtnFace, clBtnText, 0},
        {"disabled", false, false, false, clBtnFace, clBtnFace, clBtnShadow, 0},
    };
    // Where the glyph's top-left pixel lies in the normal look.
    TPoint glyphAt{-1, -1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        close.FDown = c.Down;
        close.FMouseIn = c.MouseIn;
        close.Enabled = c.Enabled;
        // The bitmap extends two pixels past the button's right and bottom, so the whole object
        // rectangle can be drawn into it.
        TBitmap b(r.Right + 2, r.Bottom + 2);
        close.DefaultDraw(b.Canvas());
        const auto at = [&](int x, int y) {
            // at reads relative to the button's top-left and keeps only the low 24 colour bits.
            return static_cast<COLORREF>(b.Canvas()->Pixels(r.Left + x, r.Top + y)) & 0xFFFFFF;
        };
        EXPECT_EQ(ColorToRGB(c.Edge), at(0, 0));
        EXPECT_EQ(ColorToRGB(c.Fill), at(1, 1));
        TPoint first{-1, -1};
        // A row-major scan finds the first pixel in the glyph colour; the loops stop once first.X
        // is set.
        for (int y = 0; y < r.Height() && first.X < 0; ++y)
            for (int x = 0; x < r.Width() && first.X < 0; ++x)
                if (at(x, y) == ColorToRGB(c.Glyph))
                    first = {x, y};
        ASSERT_GE(first.X, 0) << "no glyph";
        // The first case, normal, fixes the reference position. Pressed with the pointer over the
        // button expects it one pixel right and down; pressed with the pointer gone does not.
        if (glyphAt.X < 0)
            glyphAt = first;
        EXPECT_EQ((TPoint{glyphAt.X + c.Shift, glyphAt.Y + c.Shift}), first);
    }
}

// An object the program draws itself: it paints with the frame and on demand,
// and tells the program of the mouse over it, in window coordinates (the
// release comes while the form holds the capture: no point).
TEST_F(CaptionButtonTest, AUserObjectIsPaintedAndFollowedByTheProgram)
{
    TskSkinData* data = LoadSkin(0);
    auto entry = std::make_unique<TskDataUserObject>("logo");
    // The user object takes the close button's skin rectangle, so it gets a real place in the
    // caption.
    entry->SkinRect = data->ObjectList[std::size_t(data->GetIndex("closebutton"))]->SkinRect;
    data->ObjectList.insert(data->ObjectList.begin(), std::move(entry));
    // MakeSkinned keeps the form hidden until the handlers below are attached, so the first frame
    // paint is recorded.
    TskSkinForm* f = MakeSkinned(data, Bounds(40, 30, 400, 300));
    std::vector<std::string> log;
    std::vector<TCanvas*> canvases;
    // Only Left and Top are printed, so the mouse handlers pass {X, Y, X, Y} and the expected
    // entry uses {on.X, on.Y, 0, 0} with the same result.
    const auto text = [](const std::string& what, const std::string& id, TRect r) {
        return what + " " + id + " " + std::to_string(r.Left) + "," + std::to_string(r.Top);
    };
    f->OnPaintEvent = [&](const std::string& id, TCanvas* canvas, TRect r) {
        log.push_back(text("paint", id, r));
        canvases.push_back(canvas);
    };
    f->OnMouseEnterEvent = [&](const std::string& id) { log.push_back("enter " + id); };
    f->OnMouseLeaveEvent = [&](const std::string& id) { log.push_back("leave " + id); };
    f->OnMouseDownEvent = [&](const std::string& id, int X, int Y, TRect, TMouseButton b) {
        log.push_back(text(b == mbLeft ? "down" : "down?", id, {X, Y, X, Y}));
    };
    f->OnMouseUpEvent = [&](const std::string& id, int X, int Y, TRect, TMouseButton b) {
        log.push_back(text(b == mbLeft ? "up" : "up?", id, {X, Y, X, Y}));
    };
    form->Show();
    Pump();
    const TRect r = f->Objects()[std::size_t(f->GetIndex("logo"))]->ObjectRect;
    ASSERT_FALSE(r.IsEmpty());
    ASSERT_FALSE(log.empty()) << "the frame's paint draws the object";
    EXPECT_EQ(text("paint", "logo", r), log.back());
    log.clear();
    canvases.clear();
    f->UserObjectDraw("logo");
    // Only user objects are drawn on demand, so the request for the close button adds nothing to
    // the log.
    f->UserObjectDraw("closebutton");
    ASSERT_EQ((std::vector<std::string>{text("paint", "logo", r)}), log);
    // A paint on demand goes to the form's own canvas.
    EXPECT_EQ(form->Canvas(), canvases[0]);

    log.clear();
    const TPoint on = Centre(r);
    MoveTo(on);
    Tick(50);
    Click(Screen(on));
    MoveTo(Centre(f->Frame().NewClRect));
    Tick(50);
    // The expected log is enter, a left press at the centre in window coordinates, a release at
    // -1,-1, then leave once the pointer is in the client.
    EXPECT_EQ((std::vector<std::string>{"enter logo", text("down", "logo", {on.X, on.Y, 0, 0}), "up logo -1,-1",
                                        "leave logo"}),
              log);
}

} // namespace tovrel::test

namespace tovrel::test {

// A skin change replaces the frame objects: the glow of the old ones goes
// with them, whether the frame stays skinned or falls back to the native one.
TEST_F(SkinFormTest, ASkinChangeTakesDownTheGlowOfTheObjectsItReplaces)
{
    SetBackend(std::make_shared<TLayeredBackend>());
    TskBitmap glow;
    glow.SetSize(12, 12);
    const struct {
        const char* Name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*Change)(TskSkinForm&);
    } cases[] = {
        {"the skin given again", [](TskSkinForm& f) { f.SetSkinData(f.SkinData()); }},
        {"the frame made native", [](TskSkinForm& f) { f.SetSkinnableForm(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TskSkinForm* f = ShowSkinned(LoadSkin(0), Bounds(40, 30, 400, 300));
        for (const bool forMenu : {false, true}) {
            // Both glow layers are shown directly so there is a glow for the change to take down.
            f->GlowLayer(forMenu).Show(50, 40, glow, glow, 255);
            ASSERT_TRUE(f->GlowLayer(forMenu).IsVisible());
        }
        c.Change(*f);
        Pump();
        // Neither change hides the form, so a hidden glow here comes from the replaced objects and
        // not from hiding.
        ASSERT_TRUE(form->Visible());
        EXPECT_FALSE(f->GlowLayer(false).IsVisible());
        EXPECT_FALSE(f->GlowLayer(true).IsVisible());
    }
}

} // namespace tovrel::test

namespace tovrel::test {

// A button's menu pops up in the skin its skinned main menu names; the
// menus' skin of the form, else its skin, serve any other menu.
TEST_F(CaptionButtonTest, AButtonsMenuTakesTheSkinOfItsSkinnedMainMenu)
{
    TskSkinData* data = LoadSkin(0);
    const TskDataSkinObject& close = *data->ObjectList[std::size_t(data->GetIndex("closebutton"))];
    // The menu button copies the close button's pictures; it is placed first in the entry list.
    auto button = std::make_unique<TskDataSkinButton>("menubutton");
    button->ActivePictureIndex = close.ActivePictureIndex;
    button->SkinRect = close.SkinRect;
    button->ActiveSkinRect = close.ActiveSkinRect;
    data->ObjectList.insert(data->ObjectList.begin(), std::move(button));
    TskSkinForm* f = ShowSkinned(data, Bounds(40, 30, 400, 300));
    // menus and own are two distinct empty skins, so the menu's skin pointer tells which source
    // was chosen.
    TskSkinData menus(nullptr), own(nullptr);
    TskSkinMainMenu skinned(nullptr);
    TMainMenu plain(nullptr);
    for (TMenu* menu : {static_cast<TMenu*>(&skinned), static_cast<TMenu*>(&plain)})
        menu->Items()->Add(new TMenuItem(menu));
    skinned.SetSkinData(&own);
    const TPoint on = Centre(f->Objects()[std::size_t(f->GetIndex("menubutton"))]->ObjectRect);
    const struct {
        TMenu* Menu;
        TskSkinData* MenusSkinData;
        TskSkinData* Expected;
    } cases[] = {
        {&skinned, &menus, &own},
        {&plain, &menus, &menus},
        {&plain, nullptr, data},
    };
    for (const auto& c : cases) {
        f->SetMenusSkinData(c.MenusSkinData);
        f->LinkMenu("menubutton", c.Menu, false);
        Click(Screen(on));
        ASSERT_TRUE(f->SkinMenu()->Visible());
        EXPECT_EQ(c.Expected, f->SkinMenu()->SkinData);
        Key(VK_ESCAPE);
        // Past the double-click time, so the next case's click is a fresh single click.
        Tick(600);
    }
    // The form's pointer to the local menus skin is cleared before that object goes out of scope.
    f->SetMenusSkinData(nullptr);
}

} // namespace tovrel::test
