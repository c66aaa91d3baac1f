/*
 * Keeps, for each (window, id) pair, the last icon the tray accepted, so that a request carrying
 * only some NIF_ flags changes just those fields. Shell_NotifyIcon copies the stored icon, merges
 * the request into the copy with Apply, and passes the result to the backend's tray. The icon is
 * saved only when the tray accepts it. TaskbarCreatedMessage registers its message once, and
 * NotifyTrayCreated posts that message to top-level windows from the main thread.
 */
#include "platform/wm/NotifyIcon.h"

#include <map>
#include <utility>

#include "platform/gdi/Icon.h"
#include "platform/gdi/IconImage.h"
#include "platform/rtl/MainThread.h"
#include "platform/rtl/Text.h"
#include "platform/wm/Backend.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"

namespace tovrel {

namespace {

// What each icon shows, so a change of some fields keeps the others.
std::map<std::pair<HWND, UINT>, TTrayIcon>& Icons()
{
    static std::map<std::pair<HWND, UINT>, TTrayIcon> icons;
    return icons;
}

// Only fields whose NIF_ flag is set are changed. An hIcon with no image found clears the picture
// to an empty surface.
void Apply(TTrayIcon& icon, const NOTIFYICONDATA& data)
{
    if (data.uFlags & NIF_MESSAGE)
        icon.CallbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) {
        const auto image = FindIconImage(data.hIcon);
        icon.Picture = image ? IconPicture(*image) : TSurface();
    }
    if (data.uFlags & NIF_TIP)
        icon.Tip = Utf8Copy(data.szTip, 1, 127);
}

} // namespace

UINT TaskbarCreatedMessage()
{
    static const UINT kMessage = RegisterWindowMessage("TaskbarCreated");
    return kMessage;
}

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data)
{
    if (!data || !IsWindow(data->hWnd))
        return 0;
    const auto key = std::make_pair(data->hWnd, data->uID);
    auto& icons = Icons();
    const auto found = icons.find(key);
    // An icon never shown asks no tray to be reached.
    if (found == icons.end() && message != NIM_ADD)
        return 0;
    TTrayHost* tray = Backend().Tray();
    if (message == NIM_DELETE) {
        // The record is erased before the tray is asked, so it is gone even when the tray is
        // missing or refuses. `found` is valid here, because a miss on anything but NIM_ADD has
        // already returned.
        icons.erase(found);
        return tray && tray->Delete(key.first, key.second);
    }
    if (!tray || (message != NIM_ADD && message != NIM_MODIFY))
        return 0;
    // Adding an icon the tray already had puts it back (a tray that restarted lost it).
    TTrayIcon icon = found != icons.end() ? found->second : TTrayIcon{data->hWnd, data->uID, 0, {}, {}};
    Apply(icon, *data);
    const bool shown = message == NIM_ADD ? tray->Add(icon) : found != icons.end() && tray->Modify(icon);
    if (!shown)
        return 0;
    // Saved only after the tray showed the icon, so a refused add leaves no record for a later
    // NIM_MODIFY.
    icons[key] = icon;
    // The icon stays recorded even when Note returns false, so FALSE here does not mean the icon
    // is missing.
    if (data->uFlags & NIF_INFO)
        return tray->Note(icon, Utf8Copy(data->szInfoTitle, 1, 63), Utf8Copy(data->szInfo, 1, 255), data->dwInfoFlags);
    return 1;
}

void NotifyTrayCreated()
{
    // Posted, so any thread may call this, while EnumWindows and the posts run on the main thread.
    TMainThread::Post([] {
        EnumWindows(
            [](HWND hwnd, LPARAM) -> BOOL {
                PostMessage(hwnd, TaskbarCreatedMessage(), 0, 0);
                return 1;
            },
            0);
    });
}

} // namespace tovrel
