// Glow layers on the headless window layer with a fake clock.
#include <gtest/gtest.h>

#include "platform/rtl/MainThread.h"
#include "platform/wm/Backend.h"
#include "platform/wm/Wm.h"
#include "skin/draw/LayerManager.h"
#include "skin/draw/MonitorAreas.h"

#include <vector>

namespace tovrel::test {
namespace {

// One recorded layered-window update: window, position, size, constant alpha, alpha format and
// flags.
struct TPush {
    HWND Window;
    TPoint At;
    TSize Size;
    int Alpha;
    std::uint8_t Format;
    std::uint32_t Flags;
};

std::vector<TPush>& Pushes()
{
    // A function-local store lets the free function RecordPush append to it; SetUp clears it for
    // each test.
    static std::vector<TPush> pushes;
    return pushes;
}

// Replaces the layered-window update, records each call and returns true so the manager treats the
// push as done.
bool RecordPush(TskWindowHandle wnd, TskDeviceContext dst, const TPoint* at, const TSize* size, TskDeviceContext,
                const TPoint*, COLORREF, const TskBlendFunction* blend, std::uint32_t flags)
{
    EXPECT_EQ(dst, nullptr);
    // Reads at, size and blend, so every push must pass all three.
    Pushes().push_back({static_cast<HWND>(wnd), *at, *size, blend->SourceConstantAlpha, blend->AlphaFormat, flags});
    return true;
}

class TLayerTest : public ::testing::Test {
protected:
    // The fake clock starts at 5000 ms and moves only when a test advances it.
    std::shared_ptr<TFakeClock> clock = std::make_shared<TFakeClock>(5000);
    std::shared_ptr<TBackend> oldBackend;
    TskBitmap Image, Mask;

    void SetUp() override
    {
        TMainThread::SetCurrent();
        SetClock(clock);
        // The previous backend is kept so TearDown can restore it.
        oldBackend = SetBackend(std::make_shared<TBackend>());
        TskPlatformEntries entries = WindowLayerPlatformEntries();
        entries.UpdateLayeredWindow = RecordPush;
        BindSkinPlatformEntries(entries);
        Pushes().clear();
        Image.SetSize(4, 3);
        Image.Clear(0xFF3366CC);
        Mask.SetSize(4, 3);
        Mask.Clear(0xFF808080);
        // The mask is grey 0x80 except pixel (0, 0), which is white; the picture's alpha follows
        // from this as 0x80 and 0xFF.
        Mask.Pixel(0, 0) = 0xFFFFFFFF;
    }
    void TearDown() override
    {
        // Pending messages are handled before the platform entries are released and the backend is
        // restored.
        PumpWaitingMessages();
        ReleaseSkinPlatformEntries();
        BindSkinPlatformEntries(TskPlatformEntries{});
        SetBackend(oldBackend);
        SetClock(nullptr);
    }
    // Moves the clock by one fade interval and lets the timer fire.
    void Tick()
    {
        clock->Advance(TskLayerManager::kFadeIntervalMs);
        PumpWaitingMessages();
    }
    static std::vector<int> Alphas()
    {
        std::vector<int> alphas;
        for (const TPush& p : Pushes())
            alphas.push_back(p.Alpha);
        return alphas;
    }
};

TEST_F(TLayerTest, FadeRisesByATenthEveryTwentyFiveMillisecondsToTheTarget)
{
    TskLayerManager layer;
    layer.Show(100, 50, Image, Mask, 255);
    ASSERT_TRUE(layer.IsVisible());
    ASSERT_NE(layer.LayerWindow(), nullptr);
    HWND w = layer.LayerWindow()->Handle();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetWindowLongPtr(w, GWL_STYLE) & (WS_POPUP | WS_CHILD | WS_CAPTION | WS_BORDER), LONG_PTR(WS_POPUP));
    EXPECT_EQ(GetWindowLongPtr(w, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_LAYERED),
              LONG_PTR(WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_LAYERED));
    EXPECT_TRUE(IsWindowVisible(w));
    // The layer answers a click with MA_NOACTIVATE, so it never takes focus.
    EXPECT_EQ(SendMessage(w, WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    // The picture: the image's colours with alpha from the mask's grey.
    EXPECT_EQ(layer.Bmp()->Pixel(0, 0), 0xFF3366CCu);
    EXPECT_EQ(layer.Bmp()->Pixel(1, 1), 0x803366CCu);
    // Show pushes once right away, at alpha 0.
    ASSERT_EQ(Pushes().size(), 1u);
    EXPECT_EQ(Pushes()[0].At, (TPoint{100, 50}));
    EXPECT_EQ(Pushes()[0].Size, (TSize{4, 3}));
    EXPECT_EQ(Pushes()[0].Format, AC_SRC_ALPHA);
    EXPECT_EQ(Pushes()[0].Flags, ULW_ALPHA);

    // One millisecond short of the interval, no timer is due.
    clock->Advance(TskLayerManager::kFadeIntervalMs - 1);
    PumpWaitingMessages();
    EXPECT_EQ(Pushes().size(), 1u); // not due yet
    // Each tick adds a tenth of 255, which is 25, and the rise stops at 255. That is eleven ticks
    // after the first push; the twelfth adds nothing.
    for (int i = 0; i < 12; ++i)
        Tick();
    EXPECT_EQ(Alphas(), (std::vector<int>{0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255}));
    EXPECT_FALSE(layer.TimerEnabled());
    EXPECT_EQ(layer.BeginAlphaBlendValue(), 255);
}

TEST_F(TLayerTest, SmallTargetsRiseByOneAndZeroStopsAtOnce)
{
    TskLayerManager layer;
    // A tenth of 5 is 0, so the step is 1: five ticks reach 5 and the last two add nothing.
    layer.Show(0, 0, Image, Mask, 5);
    for (int i = 0; i < 7; ++i)
        Tick();
    EXPECT_EQ(Alphas(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    Pushes().clear();
    layer.Show(0, 0, Image, Mask, 0);
    Tick();
    Tick();
    // Target 0: the first tick pushes 0 once more and stops the timer, and the layer stays
    // visible.
    EXPECT_EQ(Alphas(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(layer.IsVisible());
    EXPECT_FALSE(layer.TimerEnabled());
}

TEST_F(TLayerTest, ASecondShowReplacesTheLayerAndHideRemovesItAtOnce)
{
    TskLayerManager layer;
    layer.TopMostMode = false;
    // Target 200 gives steps of 20.
    layer.Show(10, 10, Image, Mask, 200);
    Tick();
    Tick();
    HWND first = layer.LayerWindow()->Handle();
    layer.Show(30, 40, Image, Mask, 200);
    EXPECT_FALSE(IsWindow(first));
    // The second Show destroys the first window and restarts the fade from 0.
    EXPECT_EQ(layer.BeginAlphaBlendValue(), 0);
    Tick();
    EXPECT_EQ(Pushes().back().Alpha, 20);
    EXPECT_EQ(Pushes().back().At, (TPoint{30, 40}));

    HWND second = layer.LayerWindow()->Handle();
    layer.Hide();
    EXPECT_FALSE(layer.IsVisible());
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(layer.Bmp(), nullptr);
    const std::size_t pushes = Pushes().size();
    Tick();
    // After Hide, a tick pushes nothing because no timer is left.
    EXPECT_EQ(Pushes().size(), pushes);
    layer.Hide(); // idle: nothing more happens
}

TEST_F(TLayerTest, MissingLayeredEntryStillRunsTheFadeToItsEnd)
{
    BindSkinPlatformEntries(TskPlatformEntries{});
    TskLayerManager layer;
    layer.Show(0, 0, Image, Mask, 30); // steps of 3: ten ticks
    for (int i = 0; i < 9; ++i)
        Tick();
    // With no layered entry nothing is pushed, but the fade still counts its steps: nine ticks
    // leave it at 27, short of 30.
    EXPECT_TRUE(layer.TimerEnabled());
    Tick();
    EXPECT_TRUE(Pushes().empty());
    EXPECT_FALSE(layer.TimerEnabled());
    EXPECT_EQ(layer.BeginAlphaBlendValue(), 30);
}

// The band the layer sits in follows TopMostMode; a system reporting a version
// before 5.0 has no layered windows, so Show and Hide do nothing there.
TEST_F(TLayerTest, TopMostModeChoosesTheBandAndOldSystemsShowNothing)
{
    for (const bool topMost : {true, false}) {
        SCOPED_TRACE(topMost);
        TskLayerManager layer;
        layer.TopMostMode = topMost;
        layer.Show(0, 0, Image, Mask, 100);
        const bool inTopBand = (GetWindowLongPtr(layer.LayerWindow()->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        EXPECT_EQ(inTopBand, topMost);
    }

    TskPlatformEntries old = SkinPlatformEntries();
    old.GetVersion = [] { return std::uint32_t(0x0A04); }; // 4.10
    BindSkinPlatformEntries(old);
    Pushes().clear();
    TskLayerManager layer;
    // Show on such a system creates no window and starts no timer.
    layer.Show(0, 0, Image, Mask, 100);
    Tick();
    EXPECT_FALSE(layer.IsVisible());
    EXPECT_EQ(layer.LayerWindow(), nullptr);
    EXPECT_FALSE(layer.TimerEnabled());
    EXPECT_TRUE(Pushes().empty());
}

TEST_F(TLayerTest, DestroyingTheManagerRemovesItsWindow)
{
    HWND w;
    {
        TskLayerManager layer;
        layer.Show(0, 0, Image, Mask, 100);
        w = layer.LayerWindow()->Handle();
    }
    // The destructor destroys the layer window.
    EXPECT_FALSE(IsWindow(w));
    // A tick after destruction must find no timer left to fire.
    Tick();
}

} // namespace
} // namespace tovrel::test
