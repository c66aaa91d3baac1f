// Send, post, retrieve and dispatch.
#include "platform/wm/MessageLoop.h"

#include "platform/rtl/MainThread.h"
#include "platform/wm/Backend.h"
#include "platform/wm/Clock.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/ModalLoop.h"
#include "platform/wm/Window.h"
#include "platform/wm/WmInternal.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>

namespace tovrel {

namespace {

// Time and point of the last retrieved message, read by GetMessageTime, GetMessagePos and
// PauseLeftSinceMessage.
DWORD lastMessageTime = 0;
TPoint lastMessagePos;

// Stamps the message with the tick count and the pointer position at the moment of posting.
MSG Stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    GetCursorPos(&m.pt);
    return m;
}

void RememberRetrieved(const MSG& m)
{
    lastMessageTime = m.time;
    lastMessagePos = m.pt;
}

void RunQueuedCalls()
{
    // Queued calls run only when this is the main thread.
    if (TMainThread::IsCurrent())
        TMainThread::Pump();
}

} // namespace

LRESULT CallProc(const std::shared_ptr<TWindow>& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Unknown or destroyed windows give 0; a window with no procedure falls back to DefWindowProc.
    if (!w || w->Destroyed)
        return 0;
    const WNDPROC proc = w->Proc;
    return proc ? proc(w->Handle, message, wParam, lParam) : DefWindowProc(w->Handle, message, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Off the UI thread, a send to a dead handle returns 0 at once; otherwise it runs on the main
    // thread through TMainThread::Call, and the value stored by the lambda is returned.
    if (!OnUiThread()) {
        if (!IsWindow(hwnd))
            return 0;
        LRESULT result = 0;
        TMainThread::Call([&] { result = SendMessage(hwnd, message, wParam, lParam); });
        return result;
    }
    return CallProc(LookupWindow(hwnd), message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null hwnd is accepted and posted; an unknown non-null handle is refused with 0.
    if (hwnd && !IsWindow(hwnd))
        return 0;
    MessageQueue().Post(Stamped(hwnd, message, wParam, lParam));
    return 1;
}

void PostQuitMessage(int exitCode)
{
    MessageQueue().PostQuit(exitCode);
}

// Order of retrieval: posted messages, quit, cooked input, paint, due hover, due timers. Raw input
// is translated one item at a time only while no cooked message matches, then the scan repeats.
bool RetrieveMessage(MSG& out, const TMessageFilter& filter, bool remove)
{
    auto& queue = MessageQueue();
    if (queue.TakePosted(out, filter, remove) || queue.TakeQuit(out, filter, remove))
        return true;
    for (;;) {
        for (auto it = queue.Cooked.begin(); it != queue.Cooked.end(); ++it) {
            if (filter.Matches(*it)) {
                out = *it;
                if (remove)
                    queue.Cooked.erase(it);
                return true;
            }
        }
        if (!CookNextInput())
            break;
        // Translating sends messages (hit tests, activation) whose handlers may post.
        if (queue.TakePosted(out, filter, remove))
            return true;
    }
    if (FindPaintMessage(out, filter))
        return true;
    // Hover messages are only looked for when removing.
    if (remove && TakeDueHover(out, filter))
        return true;
    return TakeDueTimer(out, filter, remove);
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    // Every peek first runs queued main-thread calls, pulls backend events and flushes an overdue
    // present.
    RunQueuedCalls();
    Backend().PollEvents();
    FlushPresentIfOverdue();
    MSG m;
    if (RetrieveMessage(m, {hwnd, filterMin, filterMax}, (removeFlags & PM_REMOVE) != 0)) {
        RememberRetrieved(m);
        KeyDownRetrieved(m, (removeFlags & PM_REMOVE) != 0);
        if (msg)
            *msg = m;
        return 1;
    }
    // Nothing was found: whatever drawing is pending is handed to the backend now.
    FlushPresent();
    return 0;
}

namespace {
int SleepMs()
{
    // The nearer of the next timer and the next hover deadline; with neither, -1 lets WaitEvents
    // sleep without limit, and 0 means something is already due, so the loop peeks again.
    auto due = NextTimerDue();
    if (const auto hover = NextHoverDue(); hover && (!due || *hover < *due))
        due = hover;
    return due ? Clock()->SleepMsUntil(*due) : -1;
}
} // namespace

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    for (;;) {
        if (hwnd && !IsWindow(hwnd))
            return -1; // no message can come for it: never wait
        if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE))
            return msg && msg->message == WM_QUIT ? 0 : 1;
        const int wait = SleepMs();
        if (wait != 0)
            Backend().WaitEvents(wait);
    }
}

BOOL WaitMessage()
{
    for (;;) {
        MSG m;
        // PM_NOREMOVE leaves the message for the caller's next retrieval.
        if (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE))
            return 1;
        const int wait = SleepMs();
        if (wait != 0)
            Backend().WaitEvents(wait);
    }
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // Clears the untranslated-key mark first, even when no character results.
    KeyDownTranslated(*msg);
    const UINT vk = UINT(msg->wParam);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    int ch = 0;
    UINT charMessage = WM_CHAR;
    // A plain letter key makes nothing here; only control keys and Ctrl+letter do. Ctrl+C (vk 'C')
    // gives character 3.
    if (msg->message == WM_KEYDOWN) {
        switch (vk) {
        case VK_BACK: ch = 8; break;
        case VK_TAB: ch = 9; break;
        case VK_RETURN: ch = 13; break;
        case VK_ESCAPE: ch = 27; break;
        default:
            if (ctrl && !alt && vk >= 'A' && vk <= 'Z')
                ch = int(vk - 'A' + 1);
        }
    } else if (msg->message == WM_SYSKEYDOWN && alt) {
        charMessage = WM_SYSCHAR;
        if (vk >= 'A' && vk <= 'Z')
            ch = shift ? int(vk) : int(vk - 'A' + 'a');
        else if (vk >= '0' && vk <= '9')
            ch = int(vk);
        else if (vk == VK_SPACE)
            ch = ' ';
    }
    if (!ch)
        return 0;
    // The character message keeps the key message's window, time and point.
    MSG c = *msg;
    c.message = charMessage;
    c.wParam = WPARAM(ch);
    MessageQueue().Post(c);
    return 1;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // A WM_TIMER carrying a callback calls it directly instead of the window procedure, with the
    // current tick count as the last argument; it is skipped if its window is gone.
    if (msg->message == WM_TIMER && msg->lParam) {
        if (msg->hwnd && !IsWindow(msg->hwnd))
            return 0;
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    auto w = LookupWindow(msg->hwnd);
    if (msg->message != WM_PAINT || !w)
        return CallProc(w, msg->message, msg->wParam, msg->lParam);
    // A handler that painted nothing would be asked again and again: what it left is dropped.
    const TRegion before = w->Update;
    const bool frameBefore = w->FrameNeeded, internalBefore = w->InternalPaint;
    const LRESULT result = CallProc(w, msg->message, msg->wParam, msg->lParam);
    // Any change to the update region or the frame or internal-paint flags counts as progress and
    // is kept.
    if (!w->Destroyed && w->Update == before && w->FrameNeeded == frameBefore && w->InternalPaint == internalBefore) {
        w->Update = {};
        w->EraseNeeded = w->FrameNeeded = w->InternalPaint = false;
    }
    return result;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Unknown handles give 0 without calling proc.
    if (!IsWindow(hwnd))
        return 0;
    return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

UINT RegisterWindowMessage(std::string_view name)
{
    static std::mutex mutex;
    static std::map<std::string, UINT> registered;
    // Names compare case-insensitively; an empty name gives 0.
    if (name.empty())
        return 0;
    std::string key(name);
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    std::lock_guard lock(mutex);
    // New names get ids counting up from 0xC000: the first gets 0xC000 and the second 0xC001; a
    // repeated name returns its existing id.
    auto [it, added] = registered.try_emplace(key, UINT(0xC000 + registered.size()));
    return it->second;
}

DWORD GetMessageTime()
{
    return lastMessageTime;
}
DWORD GetMessagePos()
{
    return MAKELONG(lastMessagePos.X, lastMessagePos.Y);
}
TPoint GetMessagePoint()
{
    return lastMessagePos;
}

// The part of an ms-long pause still to wait, counted from the last retrieved message, at least 1.
// With ms 500, a message 120 ms ago gives 380; one 600 ms ago gives 1.
UINT PauseLeftSinceMessage(UINT ms)
{
    const DWORD late = GetTickCount() - lastMessageTime;
    // A message stamped after now (a clock set back) is not late at all.
    if (late > 0x7FFFFFFF)
        return std::max<UINT>(ms, 1);
    return late >= ms ? 1 : ms - late;
}

int PumpWaitingMessages()
{
    int count = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // WM_QUIT is posted again so an outer loop still sees it; it is not counted.
            PostQuitMessage(int(m.wParam));
            break;
        }
        // Messages taken by CallMsgFilter are counted but neither translated nor dispatched.
        ++count;
        // As every other loop: the application's own handling comes first
        // (an open skinned menu takes its keys there).
        if (CallMsgFilter(&m, MSGF_USER))
            continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return count;
}

void PaintWaitingWindows()
{
    MSG m;
    // Only WM_PAINT messages are taken; other waiting messages stay queued.
    while (PeekMessage(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessage(&m);
    // The last look found nothing and handed the drawing to the back end.
}

// Used by the input translation to queue what it produced.
void QueueCooked(const TRawInput& raw, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const TPoint* screen)
{
    MSG m = Stamped(hwnd, message, wParam, lParam);
    // Uses the time the input happened, not the time it was translated, so double-click timing
    // follows the user's own pacing.
    m.time = DWORD(raw.Time);
    // A given screen point replaces the current pointer position.
    if (screen)
        m.pt = *screen;
    MessageQueue().Cooked.push_back(m);
}

std::uint64_t InputTime(std::optional<std::uint64_t> atMs)
{
    const std::uint64_t now = Clock()->NowMs();
    // A timestamp later than now is clamped to now: atMs of now+50 gives now.
    return atMs ? std::min(*atMs, now) : now;
}

void PostMessageAt(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, TPoint screen)
{
    MSG m = Stamped(hwnd, message, wParam, lParam);
    // Posted with the given screen point instead of the current pointer position.
    m.pt = screen;
    MessageQueue().Post(m);
}

} // namespace tovrel
