/*
 * Both kinds of shutdown run on the main thread, and each handler lives in a function-local
 * static. RequestTermination queues RunHandler, which calls the installed handler or, when none is
 * installed, closes the windows a user could close. EndWorkForLostDisplay works only once: it
 * abandons the main-thread queue, then runs the loss handler.
 */
#include "platform/wm/Termination.h"

#include "platform/rtl/MainThread.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"
#include "platform/wm/WmInternal.h"

#include <vector>

namespace tovrel {

namespace {

std::function<void()>& Handler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& LossHandler()
{
    static std::function<void()> handler;
    return handler;
}

void CloseUnownedWindows()
{
    // The closes are posted rather than sent, so each window closes when the loop later retrieves
    // its message.
    std::vector<HWND> closing;
    for (HWND hwnd : WindowSystem().TopLevels) {
        auto w = LookupWindow(hwnd);
        if (w && (w->Style & WS_VISIBLE) && !GetWindow(hwnd, GW_OWNER) && IsActivatable(*w))
            closing.push_back(hwnd);
    }
    for (HWND hwnd : closing)
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void RunHandler()
{
    // A copy: the handler may replace itself.
    const auto handler = Handler();
    if (handler)
        handler();
    else
        CloseUnownedWindows();
}

} // namespace

void RequestTermination()
{
    TMainThread::Post(RunHandler);
}

void SetTerminationHandler(std::function<void()> handler)
{
    Handler() = std::move(handler);
}

void SetDisplayLossHandler(std::function<void()> handler)
{
    LossHandler() = std::move(handler);
}

void EndWorkForLostDisplay()
{
    // The flag is set before Abandon and before the handler runs, so a loss reported again during
    // either returns at once.
    static bool ending = false;
    if (ending)
        return;
    ending = true;
    TMainThread::Abandon();
    // A copy: the handler may replace itself.
    const auto handler = LossHandler();
    if (handler)
        handler();
}

} // namespace tovrel
