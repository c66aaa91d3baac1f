/*
 * A press keeps repeating an action for as long as it lasts. Start runs the step once at once and
 * arms a timer for the first delay. Timer switches the timer to the steady interval on the first
 * tick and runs the step on every tick. Stop kills the timer and forgets the window and step. The
 * window procedure must hand WM_TIMER ids to Timer, which returns false for another id or once
 * stopped.
 */
#include "platform/ctrls/PressRepeat.h"

#include "platform/wm/MessageLoop.h"
#include "platform/wm/Timers.h"
#include "platform/wm/Window.h"

namespace tovrel {

void TPressRepeat::Start(HWND hwnd, std::function<void()> step)
{
    Stop();
    hwnd_ = hwnd;
    step_ = std::move(step);
    first_ = true;
    SetTimer(hwnd_, kTimerId, PauseLeftSinceMessage(firstDelay_), nullptr);
    step_();
}

void TPressRepeat::Stop()
{
    if (hwnd_ && IsWindow(hwnd_))
        KillTimer(hwnd_, kTimerId);
    hwnd_ = nullptr;
    step_ = nullptr;
}

bool TPressRepeat::Timer(WPARAM id)
{
    if (!hwnd_ || id != kTimerId)
        return false;
    if (first_) {
        first_ = false;
        SetTimer(hwnd_, kTimerId, interval_, nullptr);
    }
    // The step may stop the repeat (the thumb reached the pointer).
    if (auto step = step_)
        step();
    return true;
}

} // namespace tovrel
