#pragma once
// The desktop backend: one borderless SDL window per top-level window showing
// its backing surface. Popups that must not take the focus (WS_POPUP tool
// windows, WS_EX_NOACTIVATE) become SDL popup-menu windows, which X11 maps
// override-redirect: never placed or focused by the window manager. Mouse,
// keys, wheel and input-method text are handed to the window layer in screen
// coordinates, so capture, hit tests and the move/size loop stay the layer's.
// The layer owns every position: moves the display reports late (X11 sends
// them after the fact) are not fed back, or they would undo newer moves.
// Sizes are fed back only when they were made outside (by the user through
// the window manager, or by another client): the sizes we asked for are
// remembered until the display reports them, so a late report of an older
// request does not undo a newer one.
// Input is stamped with the X server's own times, so a program busy when it
// arrives still judges double clicks and pauses as the user made them.
// A termination signal asks the layer to close the program (Termination.h);
// losing the display ends it (X11DisplayLoss.h).
#include "platform/backend/IconicReports.h"
#include "platform/backend/ServerTime.h"
#include "platform/backend/TerminationSignals.h"
#include "platform/backend/X11Extras.h"
#include "platform/backend/X11Tray.h"
#include "platform/wm/Backend.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>

struct SDL_Window;
struct SDL_Cursor;
struct SDL_SysWMmsg;
union SDL_Event;
struct SDL_MouseButtonEvent;

namespace tovrel {

class EBackendUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TDesktopBackend : public TBackend {
public:
    // Throws EBackendUnavailable when SDL's video cannot start.
    TDesktopBackend();
    ~TDesktopBackend() override;

    void WindowDestroyed(HWND hwnd) override;
    void WindowShown(HWND hwnd, bool visible, bool activate) override;
    void WindowMinimized(HWND hwnd, bool minimized) override;
    void WindowMoved(HWND hwnd, const TRect& screenRect) override;
    void WindowRaised(HWND hwnd) override;
    void WindowShapeChanged(HWND hwnd, const TRegion* region) override;
    void WindowOwnerChanged(HWND hwnd) override;
    void WindowStyleChanged(HWND hwnd) override;
    void WindowContentChanged(HWND hwnd) override;
    void WindowOpacityChanged(HWND hwnd, BYTE alpha) override;
    void WindowTextChanged(HWND hwnd, const std::string& text) override;
    void WindowIconChanged(HWND hwnd, HICON icon) override;
    void Present(HWND hwnd, const TSurface& surface, const TRegion& dirty) override;
    void SetCursorShape(TCursorShape shape) override;
    bool CursorImage(TCursorImage& image) override;
    void SetTextInputRect(const TRect& screenRect) override;

    void PollEvents() override;
    // Waits until the display has handled every request made so far and hands
    // the layer what it reported meanwhile: for tools that report the layer's
    // state to a script, so a report follows the display's answers.
    void SyncWithDisplay();
    void WaitEvents(int ms) override;
    void Wake() override;

    std::vector<TMonitor> Monitors() override;
    bool LayeredWindowsAvailable() override;
    bool KeyboardFocusIsOurs() override;
    // The freedesktop system tray (X11Tray.h).
    TTrayHost* Tray() override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

private:
    // Popups and hints: SDL popup-menu windows that never take the focus.
    static bool NeverActivates(HWND hwnd);
    // Windows without a sizing border: the window manager is told their
    // size is fixed, and a size it imposes anyway is undone.
    static bool FixedSize(HWND hwnd);
    // The nearest shown window above in the layer's order that X stacks alike
    // (managed, same topmost band); null when the window is the top of its band.
    SDL_Window* ShownWindowAbove(HWND hwnd) const;
    void PresentWhole(HWND hwnd);
    void ShapeWindow(HWND hwnd, const TRegion* region);
    void ShowOwnership(HWND hwnd, SDL_Window* window);
    SDL_Window* WindowOf(HWND hwnd) const; // null until the window was first shown
    SDL_Window* MakeWindow(HWND hwnd);
    void KeepKeyboardOnActiveWindow(SDL_Window* popup);
    HWND HandleOf(std::uint32_t sdlWindowId) const;
    void Dispatch(const SDL_Event& e);
    // The screen point of a button event: the X event's own (read just before
    // SDL hands on its event), else SDL's window-relative point.
    TPoint ButtonPoint(const SDL_MouseButtonEvent& e);
    void NoteServerTime(const SDL_SysWMmsg& message);
    // When the X input behind the SDL event being dispatched happened (none:
    // the event came from no such input).
    std::optional<std::uint64_t> TimeOf(TX11Input input) const;
    void WindowEvent(const SDL_Event& e);
    // WM_DISPLAYCHANGE to the windows when the monitors differ from the last known.
    void FollowMonitors();
    void RequestSize(HWND hwnd, SDL_Window* window, int width, int height);
    void DisplayResized(HWND hwnd, int width, int height);
    void DisplayMinimized(HWND hwnd, bool minimized);
    bool SettleIconicReports();
    void FollowDisplayIconic(HWND hwnd, bool iconic);
    void FollowDisplayActivation(HWND hwnd);

    // Made before SDL starts, which then leaves the handlers it finds alone.
    TTerminationSignals signals_;
    std::map<HWND, SDL_Window*> windows_;
    std::optional<TPoint> buttonRootPoint_; // of the X button event SDL is about to hand on
    std::uint16_t keyModifiers_ = 0;        // SDL_Keymod of the last key event dispatched
    TServerTime serverTime_;
    struct TInputStamp {
        TX11Input Input;
        std::uint64_t Time;
    };
    // The last X event SDL is handing on, when it was input with a time stamp.
    std::optional<TInputStamp> inputStamp_;
    struct TRequestedSize {
        int width, height;
        std::uint64_t AskedAtMs;
    };
    // Sizes asked of the display and not yet reported back, oldest first.
    std::map<HWND, std::deque<TRequestedSize>> requestedSizes_;
    // SDL's minimize and restore reports against the layer's own requests.
    TIconicReports iconicReports_;
    bool followingDisplay_ = false; // the layer is taking on a state the display reported
    // The window surface size each window was last presented into.
    std::map<HWND, std::pair<int, int>> presentedSizes_;
    std::map<TCursorShape, SDL_Cursor*> cursors_;
    std::vector<TMonitor> knownMonitors_; // as the windows last heard of them
    // Written by Wake; the main thread's wait polls it.
    int wakeFd_ = -1;
    // The display connection's, known from the first window on; -1 before.
    int displayFd_ = -1;
    int layered_ = -1;               // not asked yet
    std::unique_ptr<TX11Tray> tray_; // made when first asked for
};

} // namespace tovrel
