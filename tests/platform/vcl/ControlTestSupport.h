#pragma once
// Headless set-up for control tests: the main thread, a fake clock, a fresh
// in-memory backend, and helpers to pump messages and read form pixels.
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Application.h"
#include "platform/wm/Backend.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "platform/wm/Wm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace tovrel::test {

// The in-memory backend on a desktop with or without layered windows.
class TLayeredBackend : public TBackend {
public:
    bool LayeredWindowsAvailable() override { return layered; }
    bool layered = true;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TMainThread::SetCurrent();
        clock = std::make_shared<TFakeClock>(100000);
        SetClock(clock);
        SetBackend(std::make_shared<TBackend>());
    }
    void TearDown() override
    {
        ReleaseCapture();
        Pump();
        SetClock(nullptr);
    }
    static void Pump() { Application->ProcessMessages(); }
    // A borderless form at (left, top) on the screen, shown.
    static std::unique_ptr<TForm> ShownForm(int left, int top, int width, int height)
    {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, width, height);
        form->Show();
        Pump();
        return form;
    }
    // The window's layered opacity after each of `steps` ticks of `stepMs`,
    // the first before any; -1 while it is not layered.
    std::vector<int> LayeredAlphas(HWND window, int steps, unsigned stepMs)
    {
        std::vector<int> alphas;
        for (int i = 0; i < steps; ++i) {
            BYTE alpha = 0;
            const bool layered = GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_LAYERED;
            alphas.push_back(layered && GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr) ? alpha : -1);
            clock->Advance(stepMs);
            Pump();
        }
        return alphas;
    }
    static COLORREF PixelAt(TWinControl& top, int x, int y)
    {
        auto surface = WindowSurface(top.Handle());
        const std::uint8_t* p = surface->ScanLine(y) + x * 4;
        return RGB(p[2], p[1], p[0]);
    }
    // Smoothed text never quite reaches its colour at the edges; its stems come close.
    static bool NearColour(COLORREF a, COLORREF b, int tolerance = 40)
    {
        const auto near = [&](int shift) {
            return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) <= tolerance;
        };
        return near(0) && near(8) && near(16);
    }
    static void Click(TPoint screen)
    {
        InjectMouseButton(0, true, screen);
        InjectMouseButton(0, false, screen);
        Pump();
    }
    static void Key(UINT vk)
    {
        InjectKey(vk, true);
        InjectKey(vk, false);
        Pump();
    }

    // Time passes on the fake clock and the timers it reaches run.
    void Tick(unsigned ms)
    {
        clock->Advance(ms);
        Pump();
    }

    // A control owned by and placed on `parent`.
    template <class T> static T* Placed(TWinControl& parent, TRect bounds)
    {
        auto* control = new T(&parent);
        control->SetParent(&parent);
        control->SetBoundsRect(bounds);
        return control;
    }

    std::shared_ptr<TFakeClock> clock;
};

} // namespace tovrel::test
