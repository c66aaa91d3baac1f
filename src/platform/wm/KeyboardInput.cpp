// Key state, key and text input translation.
#include "platform/rtl/Text.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Window.h"
#include "platform/wm/WmInternal.h"

#include <array>
#include <atomic>
#include <utility>

namespace tovrel {

namespace {

// Text comes right after its own key press, or not at all.
bool keyDownUntranslated = false;
// Another key went down while Alt was held (seen as input arrives, so a press
// that a handler took before the default handling still counts).
bool keyUnderAlt = false;
// Set on each Alt release: true when no other key went down while Alt was held.
bool altReleasedAlone = false;

// The sign bit of SHORT, so callers test for "down" with `< 0`.
constexpr SHORT kDown = SHORT(0x8000);

// Indexed by vk & 0xFF. AsyncDown is atomic because injection may run on any thread; Down and
// Toggled follow input as it is translated.
struct TKeyStates {
    std::array<std::atomic<bool>, 256> AsyncDown{};
    std::array<bool, 256> Down{};
    std::array<bool, 256> Toggled{};
};

TKeyStates& Keys()
{
    // Function-local static, built on first use.
    static TKeyStates keys;
    return keys;
}

// The generic key a left/right key also sets.
UINT GenericKey(UINT vk)
{
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

// The focus window gets keys; without one, the active window does; null when neither exists.
HWND KeyboardTarget()
{
    auto& sys = WindowSystem();
    if (sys.Focus && IsWindow(sys.Focus))
        return sys.Focus;
    return sys.Active && IsWindow(sys.Active) ? sys.Active : nullptr;
}

} // namespace

void SetSyncKeyState(UINT vk, bool down)
{
    auto& keys = Keys();
    // Sets both the sided and the generic key, so a VK_LSHIFT press also sets VK_SHIFT. For keys
    // with no sided form, both entries name the same index: the first pass flips Toggled and the
    // second sees Down already set, so the key toggles once.
    for (UINT k : {vk & 0xFF, GenericKey(vk) & 0xFF}) {
        // Toggled flips only on a transition from up to down, so auto-repeat presses do not flip
        // it; Caps Lock down, up, down gives toggled 1, 1, 0.
        if (down && !keys.Down[k])
            keys.Toggled[k] = !keys.Toggled[k];
        keys.Down[k] = down;
    }
}

SHORT GetKeyState(int vk)
{
    // Virtual keys outside 0..255 report up and untoggled.
    if (vk < 0 || vk > 255)
        return 0;
    auto& keys = Keys();
    return SHORT((keys.Down[std::size_t(vk)] ? kDown : 0) | (keys.Toggled[std::size_t(vk)] ? 1 : 0));
}

SHORT GetAsyncKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    return Keys().AsyncDown[std::size_t(vk)] ? kDown : 0;
}

void SetAsyncKeyState(UINT vk, bool down)
{
    auto& keys = Keys();
    // Written when input is injected, before translation, so GetAsyncKeyState can be ahead of
    // GetKeyState.
    keys.AsyncDown[vk & 0xFF] = down;
    keys.AsyncDown[GenericKey(vk) & 0xFF] = down;
}

void InjectKey(UINT vk, bool down, std::optional<std::uint64_t> atMs)
{
    SetAsyncKeyState(vk, down);
    TRawInput input;
    input.Kind = down ? TRawKind::KeyDown : TRawKind::KeyUp;
    input.Vk = vk;
    input.Time = InputTime(atMs);
    MessageQueue().PostRaw(std::move(input));
}

void InjectText(std::string_view utf8, std::optional<std::uint64_t> atMs)
{
    TRawInput input;
    input.Kind = TRawKind::Text;
    input.Text = std::string(utf8);
    input.Time = InputTime(atMs);
    MessageQueue().PostRaw(std::move(input));
}

void InjectAppDeactivated()
{
    TRawInput input;
    input.Kind = TRawKind::AppDeactivated;
    input.Time = InputTime({});
    MessageQueue().PostRaw(std::move(input));
}

void CookKey(const TRawInput& raw)
{
    const bool down = raw.Kind == TRawKind::KeyDown;
    const UINT generic = GenericKey(raw.Vk);
    // Read before SetSyncKeyState, so it reflects the state before this event and sets the repeat
    // bit on auto-repeat.
    const bool wasDown = GetKeyState(int(generic)) < 0;
    // A fresh Alt press resets keyUnderAlt; Alt auto-repeat keeps it; any other press sets it. Alt
    // down, F down, Alt up gives altReleasedAlone false; Alt down, Alt up gives true.
    if (down)
        keyUnderAlt = generic == VK_MENU ? keyUnderAlt && wasDown : true;
    else if (generic == VK_MENU)
        altReleasedAlone = !keyUnderAlt;
    SetSyncKeyState(raw.Vk, down);
    const HWND target = KeyboardTarget();
    if (!target)
        return;
    // On an Alt release, Alt's state is already cleared, so the release itself still counts as an
    // Alt key.
    const bool alt = GetKeyState(VK_MENU) < 0 || (!down && generic == VK_MENU);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool noFocus = !WindowSystem().Focus;
    // Alt with Ctrl stays an ordinary key message; F10, and any key going to an active window with
    // no focus, become system key messages.
    const bool system = (alt && !ctrl) || generic == VK_F10 || noFocus;
    // The repeat count is 1; a release always carries both KF_REPEAT_BIT and KF_UP_BIT. wParam is
    // the generic key, so VK_RSHIFT arrives as VK_SHIFT.
    LPARAM l = 1;
    if (alt && !ctrl)
        l |= KF_ALTDOWN_BIT;
    if (wasDown)
        l |= KF_REPEAT_BIT;
    if (!down)
        l |= KF_REPEAT_BIT | KF_UP_BIT;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    QueueCooked(raw, target, message, generic, l);
}

bool AltReleasedAlone()
{
    return altReleasedAlone;
}

void KeyDownRetrieved(const MSG& m, bool removed)
{
    // Only a removing retrieval arms the check; peeking without removal does not.
    if (removed && (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN))
        keyDownUntranslated = true;
}

void ForgetUntranslatedKeyDown()
{
    keyDownUntranslated = false;
}

void KeyDownTranslated(const MSG& m)
{
    // TranslateMessage clears the mark, so text following a translated key press is delivered.
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN)
        keyDownUntranslated = false;
}

void CookText(const TRawInput& raw)
{
    // When a key press was removed but not translated, the next text input is dropped once, so a
    // key handled without TranslateMessage yields no characters.
    if (std::exchange(keyDownUntranslated, false))
        return;
    const HWND target = KeyboardTarget();
    if (!target)
        return;
    // Each UTF-16 unit becomes one WM_CHAR with lParam 1; a character outside the basic plane
    // gives two messages.
    for (char16_t unit : Utf8ToUtf16(raw.Text))
        QueueCooked(raw, target, WM_CHAR, WPARAM(unit), 1);
}

} // namespace tovrel
