/*
 * Checks how a skinned form's window alpha fades in as a test clock advances, the shadow image's
 * alpha and bounds, and where the shadow window sits. Each backend test destroys the form, swaps
 * in a TLayeredBackend whose layered flag says whether layered windows exist, and then builds the
 * form again. The fade is sampled once per 10 ms tick from the window's layered style and alpha.
 * The shadow window is followed through a move, maximize, hide and being switched off.
 */
#include "SkinFormTestSupport.h"
#include "platform/wm/Backend.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "skin/draw/FormShadow.h"

namespace tovrel::test {

TEST_F(SkinFormTest, AFadeInStepsOnTheClockWhereLayeredWindowsExist)
{
    // In the animated cases alpha rises by 17 a tick to 255 in 15 steps, or by 13 a tick to 195,
    // with the last step of 195 + 13 clamped to the blend value of 200.
    const struct {
        const char* Name;
        bool Layered, Blend, Animation;
        std::vector<int> Steps;
        bool StaysLayered;
        bool AlphaEntry;
    } cases[] = {
        {"animated to opaque",
         true,
         false,
         true,
         {17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255},
         false,
         true},
        {"animated to the blend value",
         true,
         true,
         true,
         {13, 26, 39, 52, 65, 78, 91, 104, 117, 130, 143, 156, 169, 182, 195, 200},
         true,
         true},
        {"blend alone: at once", true, true, false, {200}, true, true},
        {"no layered windows: no fade", false, true, true, {}, false, true},
        {"no alpha entry: opaque throughout", true, true, true, {255}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TProgramLayerEntries::Bind(c.AlphaEntry);
        auto backend = std::make_shared<TLayeredBackend>();
        backend->layered = c.Layered;
        // The old form goes first and the new one is made only after SetBackend, so its window is
        // made on the new backend.
        form.reset();
        SetBackend(backend);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        auto* f = new TskSkinForm(form.get());
        f->SetAlphaBlend(c.Blend);
        f->AlphaBlendAnimation = c.Animation;
        form->Show();
        std::vector<int> steps;
        BYTE alpha = 0, last = 0;
        // Forty ticks of 10 ms cover 400 ms, longer than any expected fade, and an alpha is
        // recorded only when it differs from the last one.
        for (int i = 0; i < 40; ++i) {
            clock->Advance(10);
            Pump();
            const bool layered = (GetWindowLongPtr(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
            if (layered && GetLayeredWindowAttributes(form->Handle(), nullptr, &alpha, nullptr) && alpha != last)
                steps.push_back(alpha);
            // Once the layered style is dropped the form is opaque, so that fade closes with 255.
            // With no steps seen nothing is added, as in the case without layered windows.
            if (!layered && !steps.empty() && steps.back() != 255)
                steps.push_back(255);
            // An unlayered window counts as 255, so a later layered alpha of 255 is not recorded
            // as new.
            last = layered ? alpha : 255;
        }
        EXPECT_EQ(c.Steps, steps);
        EXPECT_EQ(c.StaysLayered, (GetWindowLongPtr(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0);
    }
}

} // namespace tovrel::test

namespace tovrel::test {

TEST(FormShadowImage, DarkestAtTheFormsEdgeAndClearUnderItAndBeyondItsSize)
{
    // ShadowBounds widens the form by s - o on the left and top and by s + o on the right and
    // bottom. The image is thus W + 2s wide with the form starting at s - o, so s - o + 10 lies 10
    // px inside the form and x = W + 2s is one past the image's right side.
    const int W = 100, H = 60, s = kShadowSize, o = kShadowOffset;
    EXPECT_EQ(0, ShadowAlpha(W, H, s - o + 10, s - o + 10)) << "under the form";
    EXPECT_EQ(kShadowDarkest, ShadowAlpha(W, H, s + W - 1, s - o + H)) << "right below the form's bottom edge";
    EXPECT_GT(ShadowAlpha(W, H, s + W, s + 20), ShadowAlpha(W, H, s + W + 4, s + 20)) << "fading outward";
    EXPECT_EQ(0, ShadowAlpha(W, H, s + W + s, s + 20)) << "past its size";
    EXPECT_EQ(ShadowBounds(Rect(10, 20, 110, 80)), Rect(10 - s + o, 20 - s + o, 110 + s + o, 80 + s + o));
}

TEST_F(SkinFormTest, EnableShadowPutsAShadowWindowBelowTheFormWhereLayeredWindowsExist)
{
    for (bool layered : {true, false}) {
        SCOPED_TRACE(layered ? "compositor" : "no compositor");
        auto backend = std::make_shared<TLayeredBackend>();
        backend->layered = layered;
        form.reset();
        SetBackend(backend);
        TskSkinForm* f = ShowSkinned(nullptr, Rect(100, 100, 400, 300));
        f->EnableShadow(true, false);
        EXPECT_EQ(layered, f->HaveShadow());
        const HWND shadow = f->Shadow().Window();
        // Without layered windows no shadow window is made at all.
        ASSERT_EQ(layered, shadow != nullptr);
        if (!layered)
            continue;
        RECT r{};
        GetWindowRect(shadow, &r);
        EXPECT_EQ(ShadowBounds(form->BoundsRect()), TRect(r));
        EXPECT_TRUE(IsWindowVisible(shadow));
        EXPECT_TRUE(GetWindowLongPtr(shadow, GWL_EXSTYLE) & WS_EX_TRANSPARENT) << "the pointer goes through";
        // Being next in z-order puts the shadow right below the form.
        EXPECT_EQ(shadow, GetWindow(form->Handle(), GW_HWNDNEXT)) << "just below the form";
        // It follows the form, leaves with its normal state and comes back.
        form->SetBounds(150, 120, 250, 180);
        Pump();
        GetWindowRect(shadow, &r);
        EXPECT_EQ(ShadowBounds(form->BoundsRect()), TRect(r));
        f->ApplyWindowState(wsMaximized);
        Pump();
        EXPECT_FALSE(f->Shadow().Visible());
        f->ApplyWindowState(wsNormal);
        Pump();
        EXPECT_TRUE(f->Shadow().Visible());
        form->Hide();
        Pump();
        EXPECT_FALSE(f->Shadow().Visible());
        form->Show();
        Pump();
        EXPECT_TRUE(f->Shadow().Visible());
        f->EnableShadow(false, true);
        EXPECT_FALSE(f->Shadow().Visible());
        EXPECT_TRUE(form->Visible());
    }
}

} // namespace tovrel::test
