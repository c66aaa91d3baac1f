#include "skin/controls/SkinMenuSpeedButton.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "ButtonStateSkin.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include "skin/menus/SkinImagesMenu.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuHost.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace tovrel::test {

namespace {

// A form's menu host without the skinned frame: only the engine.
class EngineHost : public TComponent, public TskSkinMenuHost {
public:
    explicit EngineHost(TForm* form) : TComponent(form), engine_(new TskSkinMenu(this, form)) {}
    TskSkinMenu* SkinMenu() const override { return engine_; }
    TskSkinData* SkinData() const override { return nullptr; }
    TskSkinData* MenusSkinData() const override { return nullptr; }

private:
    TskSkinMenu* engine_;
};

void Pumped(const std::function<void()>& input)
{
    input();
    Application->ProcessMessages();
}

class SkinMenuSpeedButtonTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(100, 100, 300, 200);
        host = new EngineHost(form.get());
        menu = new TskSkinPopupMenu(form.get());
        for (const char* caption : {"One", "Two"}) {
            auto* item = new TMenuItem(menu);
            item->SetCaption(caption);
            item->OnClick = [this, caption](TObject*) { log.push_back(std::string("command ") + caption); };
            menu->Items()->Add(item);
        }
        button = Placed<TskSkinMenuSpeedButton>(*form, Bounds(10, 10, 60, 25));
        button->SetSkinPopupMenu(menu);
        button->OnClick = [this](TObject*) { log.push_back("click"); };
        button->OnHideTrackMenu = [this](TObject*) { log.push_back("hidden"); };
        Pump();
    }
    void TearDown() override
    {
        form.reset();
        ControlTest::TearDown();
    }
    TPoint Screen(int x, int y) const { return {form->Left() + 10 + x, form->Top() + 10 + y}; }
    void Press(TPoint at)
    {
        Pumped([&] { InjectMouseMove(at); });
        Pumped([&] { InjectMouseButton(0, true, at); });
        Pumped([&] { InjectMouseButton(0, false, at); });
    }
    TskSkinMenu& Engine() const { return *host->SkinMenu(); }
    // Pixels of colour in r of the form's client.
    int CountPixels(const TRect& r, COLORREF colour) const
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += PixelAt(*form, x, y) == colour;
        return n;
    }
    TPoint RowCenter(int i) const
    {
        TskSkinPopupWindow& level = *Engine().Level(0);
        const TRect r = level.ItemList[std::size_t(i)]->ObjectRect;
        return {level.Left() + (r.Left + r.Right) / 2, level.Top() + (r.Top + r.Bottom) / 2};
    }
    void Tick(int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            clock->Advance(10);
            Pump();
        }
    }

    std::unique_ptr<TForm> form;
    EngineHost* host = nullptr;
    TskSkinPopupMenu* menu = nullptr;
    TskSkinMenuSpeedButton* button = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(SkinMenuSpeedButtonTest, StaysDownWhileTheMenuIsOpenAndComesUpOnEachWayOfClosing)
{
    struct Way {
        const char* Name;
        std::function<void()> Close;
        std::vector<std::string> Log;
    };
    const Way ways[] = {
        {"a click on an item",
         [this] {
             const TPoint at = RowCenter(1);
             Pumped([&] { InjectMouseMove(at); });
             Tick(60);
             Press(at);
             Tick(60);
         },
         {"hidden", "command Two"}},
        {"Esc",
         [] {
             Pumped([] { InjectKey(VK_ESCAPE, true); });
             Pumped([] { InjectKey(VK_ESCAPE, false); });
         },
         {"hidden"}},
        // A nested pump of the waiting messages (a posted call that waits
        // for its change to be painted) reads the key before the main loop.
        {"Esc read by a nested pump",
         [] {
             InjectKey(VK_ESCAPE, true);
             InjectKey(VK_ESCAPE, false);
             PumpWaitingMessages();
         },
         {"hidden"}},
        {"a click outside",
         [this] {
             Press({form->Left() + 250, form->Top() + 150});
         },
         {"hidden"}},
    };
    for (const Way& way : ways) {
        log.clear();
        Press(Screen(20, 12));
        ASSERT_TRUE(Engine().Visible()) << way.Name;
        EXPECT_TRUE(button->MenuTracked());
        EXPECT_TRUE(button->Down()) << "the release does not raise it while the menu is open";
        EXPECT_TRUE(log.empty()) << "no click for a press that drops the menu";
        way.Close();
        EXPECT_FALSE(Engine().Visible()) << way.Name;
        EXPECT_FALSE(button->MenuTracked()) << way.Name;
        EXPECT_FALSE(button->Down()) << way.Name;
        EXPECT_EQ(way.Log, log) << way.Name;
    }
}

TEST_F(SkinMenuSpeedButtonTest, TrackModeDropsOnlyFromTheStrip)
{
    button->SetTrackButtonMode(true);
    // The strip's left edge (x = Width - 15) counts; one pixel left of it is a plain press.
    Press(Screen(60 - 16, 12));
    EXPECT_FALSE(Engine().Visible());
    EXPECT_EQ(log, std::vector<std::string>{"click"});
    Press(Screen(60 - 15, 12));
    EXPECT_TRUE(Engine().Visible());
    EXPECT_TRUE(button->Down());
    Engine().Hide();
    Pump();
    EXPECT_FALSE(button->Down());
}

TEST_F(SkinMenuSpeedButtonTest, WithoutAMenuOrAFormToShowItItIsAPlainButton)
{
    button->SetSkinPopupMenu(nullptr);
    Press(Screen(20, 12));
    EXPECT_EQ(log, std::vector<std::string>{"click"});

    // A menu that cannot open (no form component) does not leave the button down.
    log.clear();
    delete host;
    button->SetSkinPopupMenu(menu);
    Press(Screen(20, 12));
    EXPECT_FALSE(button->Down());
    EXPECT_FALSE(button->MenuTracked());
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
}

// The popup menu's close handler sees the pointer gone; the images menu's
// still sees it over the button, and it is gone afterwards.
TEST_F(SkinMenuSpeedButtonTest, TheImagesMenuClearsThePointerAfterItsCloseHandler)
{
    TImageList images(nullptr);
    images.SetSize(16, 16);
    TBitmap square(16, 16);
    images.Add(&square, nullptr);
    auto* grid = new TskSkinImagesMenu(form.get());
    grid->SetImages(&images);
    grid->ImagesItems()->Add()->SetImageIndex(0);
    button->OnHideTrackMenu = [this](TObject*) { log.push_back(button->MouseIn() ? "in" : "out"); };
    button->SetSkinPopupMenu(nullptr);
    button->SetSkinImagesMenu(grid);
    Press(Screen(20, 12));
    ASSERT_NE(nullptr, grid->PopupWindow());
    // The open menu holds the pointer; the framework tells the button it is back over it.
    button->Perform(CM_MOUSEENTER, 0, 0);
    grid->Hide();
    Pump();
    button->SetSkinImagesMenu(nullptr);
    button->SetSkinPopupMenu(menu);
    Press(Screen(20, 12));
    ASSERT_TRUE(Engine().Visible());
    button->Perform(CM_MOUSEENTER, 0, 0);
    Engine().Hide();
    Pump();
    EXPECT_EQ((std::vector<std::string>{"in", "out"}), log);
    EXPECT_FALSE(button->MouseIn());
    EXPECT_FALSE(button->Down());
}

TEST_F(SkinMenuSpeedButtonTest, AMenuThatDidNotOpenFiresNoCloseLater)
{
    auto* empty = new TskSkinPopupMenu(form.get());
    int closes = 0;
    empty->SetOnMenuClose([&closes](TObject*) { ++closes; });
    EXPECT_FALSE(empty->PopupFromRect(Rect(120, 120, 180, 140), false)) << "no items, nothing opens";
    EXPECT_TRUE(menu->PopupFromRect(Rect(120, 120, 180, 140), false));
    Engine().Hide();
    Pump();
    EXPECT_EQ(0, closes);
}

TEST_F(SkinMenuSpeedButtonTest, AClosedMenuMessageRaisesTheButtonAndReportsEachTime)
{
    button->SetDown(true);
    log.clear();
    button->Perform(SkinMenuClosedMessage, 0, 0);
    EXPECT_FALSE(button->Down());
    button->Perform(SkinMenuClosedMessage, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"hidden", "hidden"}), log);
}

} // namespace tovrel::test

namespace tovrel::test {

// New style: the skin's "resizetoolbutton" at the button's size; under the
// pointer in track mode the strip takes "vtracktoolbutton" when the skin has it.
TEST_F(SkinMenuSpeedButtonTest, TheNewStyleTakesItsTrackPartFromTheTrackEntry)
{
    const struct {
        const char* Name;
        bool TrackEntry, Hover;
        COLORREF Main, Strip;
    } cases[] = {
        {"idle", true, false, kNormal, kNormal},
        {"hot, with the skin's track entry", true, true, kHot, kFrame1},
        {"hot, without one: the main entry's hot picture", false, true, kHot, kHot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ButtonSkin skin(form.get(), "resizetoolbutton");
        for (TskDataSkinButtonControl* e : {skin.entry}) {
            e->LTPoint = {2, 2};
            e->RTPoint = {18, 2};
            e->LBPoint = {2, 8};
            e->RBPoint = {18, 8};
        }
        if (c.TrackEntry) {
            auto track = std::make_unique<TskDataSkinButtonControl>("vtracktoolbutton");
            track->PictureIndex = 0;
            track->SkinRect = track->ActiveSkinRect = Block(5);
            track->DownSkinRect = Block(6);
            track->ClRect = Rect(2, 2, 18, 8);
            track->LTPoint = {2, 2};
            track->RTPoint = {18, 2};
            track->LBPoint = {2, 8};
            track->RBPoint = {18, 8};
            skin.skin->CtrlList.push_back(std::move(track));
        }
        button->SetNewStyle(true);
        button->SetTrackButtonMode(true);
        button->SetSkinData(skin.skin);
        Pump();
        Pumped([&] { InjectMouseMove(c.Hover ? Screen(5, 5) : Screen(200, 150)); });
        button->Repaint();
        Pump();
        EXPECT_EQ(c.Main, PixelAt(*form, 10 + 3, 10 + 21));
        EXPECT_EQ(c.Strip, PixelAt(*form, 10 + 60 - 14, 10 + 1));
        button->SetSkinData(nullptr);
    }
}

TEST_F(SkinMenuSpeedButtonTest, ADisabledSeeThroughButtonWritesInTheSystemsShadowColour)
{
    ButtonSkin skin(form.get(), "resizebutton");
    skin.skin->SkinColors().FcBtnShadow = TColor(RGB(255, 0, 0)); // unlike the system's grey
    button->SetSkinData(skin.skin);
    button->SetTransparent(true);
    button->SetCaption("WWW");
    button->SetEnabled(false);
    button->Repaint();
    Pump();
    // The text's (smoothed) pixels: grey ones darker than the ground, red ones.
    int grey = 0, red = 0;
    for (int y = 10; y < 35; ++y)
        for (int x = 10; x < 70; ++x) {
            const COLORREF c = PixelAt(*form, x, y);
            red += GetRValue(c) > GetGValue(c) + 60;
            grey += GetRValue(c) == GetGValue(c) && GetRValue(c) > 0 && GetRValue(c) < 0xA0;
        }
    EXPECT_GT(grey, 0);
    EXPECT_EQ(0, red);
    button->SetSkinData(nullptr);
}

TEST_F(SkinMenuSpeedButtonTest, TheNewStyleDefaultLookSplitsOnlyUnderThePointer)
{
    const TPoint mainPart{3, 3}, bottomStrip{30, 22}, rightStrip{60 - 3, 4}, stripEdge{60 - 15, 12};
    const struct {
        const char* Name;
        TskTrackPosition Position;
        bool Hover, Hold;
        TPoint Probe;
        COLORREF Expected;
    } cases[] = {
        {"idle: one face, no edge at the strip", TskTrackPosition::sktpRight, false, false, stripEdge, kFace},
        {"hot, bottom strip: the main part above it", TskTrackPosition::sktpBottom, true, false, mainPart, kHotFill},
        {"hot, bottom strip", TskTrackPosition::sktpBottom, true, false, bottomStrip, kHotFill},
        {"pressed: the main part down", TskTrackPosition::sktpRight, true, true, mainPart, kDownFill},
        {"pressed: the track part stays hot", TskTrackPosition::sktpRight, true, true, rightStrip, kHotFill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        button->SetNewStyle(true);
        button->SetTrackButtonMode(true);
        button->SetTrackPosition(c.Position);
        Pumped([&] { InjectMouseMove(c.Hover ? Screen(5, 5) : Screen(200, 150)); });
        if (c.Hold)
            Pumped([&] { InjectMouseButton(0, true, Screen(5, 5)); });
        button->Repaint();
        Pump();
        EXPECT_EQ(c.Expected, PixelAt(*form, 10 + c.Probe.X, 10 + c.Probe.Y));
        if (c.Hold)
            Pumped([&] { InjectMouseButton(0, false, Screen(200, 150)); });
    }
}

} // namespace tovrel::test

namespace tovrel::test {

namespace {

// A 4 x 4 glyph of one colour whose bottom-left pixel is the see-through key.
void SetSquareGlyph(TskSkinMenuSpeedButton& button, COLORREF colour)
{
    TBitmap glyph(4, 4);
    glyph.Canvas()->Brush()->SetColor(AsColor(colour));
    glyph.Canvas()->FillRect(Rect(0, 0, 4, 4));
    glyph.Canvas()->SetPixel(0, 3, clWhite);
    button.SetGlyph(&glyph);
    button.SetMargin(0);
}

} // namespace

// The generic entries' pictures: the content beside the strip over the whole
// client, the normal picture from a hover animation running backward, and the
// drop-down arrow when the skin has no normal marker.
TEST_F(SkinMenuSpeedButtonTest, TheGenericPicturesPlaceTheirContentFrameAndMarker)
{
    ButtonSkin skin(form.get(), "resizebutton");
    skin.entry->MenuMarkerActiveRect = Block(4);         // no normal marker
    skin.entry->AnimateSkinRect = Rect(100, 0, 140, 10); // frames 1 and 2
    skin.entry->FrameCount = 2;
    skin.entry->AnimateInterval = 50;
    button->SetSkinDataName("resizebutton");
    button->UseSkinSize = false;
    button->SetSkinData(skin.skin);
    TRect content;
    button->OnPaint = [&content](TObject*, TCanvas*, TRect R, bool, bool, bool&) { content = R; };
    button->Repaint();
    Pump();
    EXPECT_EQ(Rect(0, 0, 60 - 15, 25), content);

    Pumped([&] { InjectMouseMove(Screen(5, 5)); });
    Tick(120);
    EXPECT_EQ(kHot, PixelAt(*form, 10 + 3, 10 + 3));
    EXPECT_EQ(0, CountPixels(Bounds(10 + 45, 10, 15, 25), kFocused)) << "no marker picture";
    Pumped([&] { InjectMouseMove(Screen(200, 150)); });
    EXPECT_EQ(kFrame2, PixelAt(*form, 10 + 3, 10 + 3)) << "leaving plays the frames backward";
    Tick(120);
    EXPECT_EQ(kNormal, PixelAt(*form, 10 + 3, 10 + 3));
    button->SetSkinData(nullptr);
}

// The new style's content is pressed with the button, also while its track
// part holds the menu open.
TEST_F(SkinMenuSpeedButtonTest, TheNewStyleContentIsPressedWhileItsMenuIsOpen)
{
    constexpr COLORREF kGlyph = RGB(10, 20, 30);
    ButtonSkin skin(form.get(), "resizetoolbutton");
    skin.entry->LTPoint = {2, 2};
    skin.entry->RTPoint = {18, 2};
    skin.entry->LBPoint = {2, 8};
    skin.entry->RBPoint = {18, 8};
    button->SetNewStyle(true);
    button->SetTrackButtonMode(true);
    button->SetSkinData(skin.skin);
    SetSquareGlyph(*button, kGlyph);
    button->Repaint();
    Pump();
    // The content lies over the whole client less the strip: the glyph at its left edge.
    EXPECT_EQ(kGlyph, PixelAt(*form, 10 + 0, 10 + 10));
    Pumped([&] { InjectMouseMove(Screen(60 - 5, 12)); });
    Pumped([&] { InjectMouseButton(0, true, Screen(60 - 5, 12)); });
    ASSERT_TRUE(button->MenuTracked());
    button->Repaint();
    Pump();
    EXPECT_EQ(kGlyph, PixelAt(*form, 10 + 1, 10 + 11));
    EXPECT_NE(kGlyph, PixelAt(*form, 10 + 0, 10 + 10));
    Engine().Hide();
    Pump();
    button->SetSkinData(nullptr);
}

// Without a skin a button down in a group looks pressed only under the
// pointer, and its strip always holds the drop-down arrow (three rows of
// 5, 3 and 1 pixels), a plain arrow asked for too.
TEST_F(SkinMenuSpeedButtonTest, TheDefaultLookPressesUnderThePointerAndDropsItsArrow)
{
    const COLORREF arrow = ColorToRGB(clBtnText);
    button->FDrawStandardArrow = true;
    button->FArrowType = 2;
    button->SetGroupIndex(1);
    button->SetDown(true);
    Pumped([&] { InjectMouseMove(Screen(200, 150)); });
    button->Repaint();
    Pump();
    EXPECT_EQ(kFace, PixelAt(*form, 10 + 3, 10 + 3));
    EXPECT_EQ(9, CountPixels(Bounds(10 + 45, 10, 15, 25), arrow));
    Pumped([&] { InjectMouseMove(Screen(5, 5)); });
    button->Repaint();
    Pump();
    EXPECT_EQ(kDownFill, PixelAt(*form, 10 + 3, 10 + 3));
}

// An idle see-through button draws its content straight on without asking
// OnPaint; pressed, it paints through its picture and asks.
TEST_F(SkinMenuSpeedButtonTest, AnIdleSeeThroughButtonDrawsWithoutOnPaint)
{
    int asked = 0;
    button->OnPaint = [&asked](TObject*, TCanvas*, TRect, bool, bool, bool&) { ++asked; };
    button->SetTransparent(true);
    button->Repaint();
    Pump();
    EXPECT_EQ(0, asked);
    Pumped([&] { InjectMouseMove(Screen(5, 5)); });
    button->Repaint();
    Pump();
    EXPECT_GT(asked, 0);
}

} // namespace tovrel::test
