/*
 * Shows a modal message box on a form with self-drawn buttons, unless a hook is installed, in
 * which case the hook alone answers. The text is first cut to at most 20 lines of at most 100
 * characters each and measured at a fixed width. That measurement sets the form's size and where
 * the buttons go. The low four bits of the flags choose the buttons and bits 8–9 choose the
 * default button. Each button ends the modal loop by setting its id as the modal result, and a box
 * without a Cancel button maps Escape or closing to a result of its own.
 */
#include "platform/vcl/MessageBox.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"

#include <algorithm>
#include <vector>

namespace tovrel {

namespace {

// When the hook is set, PlainMessageBox shows nothing itself.
TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

struct TButtonSpec {
    int Id;
    const char* Caption;
};

// Only the low four bits of the flags (the button set) count here. Any value this switch does not
// list gets a single OK button.
std::vector<TButtonSpec> ButtonsFor(UINT flags)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL: return {{IDOK, "确定"}, {IDCANCEL, "取消"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "中止"}, {IDRETRY, "重试"}, {IDIGNORE, "忽略"}};
    case MB_YESNOCANCEL: return {{IDYES, "是"}, {IDNO, "否"}, {IDCANCEL, "取消"}};
    case MB_YESNO: return {{IDYES, "是"}, {IDNO, "否"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "重试"}, {IDCANCEL, "取消"}};
    default: return {{IDOK, "确定"}};
    }
}

// A drawn button that keeps its dialog-result id and ends the box's modal loop when clicked.
class TBoxButton : public TCustomControl {
public:
    TBoxButton(TCustomForm& box, const TButtonSpec& layout, bool isDefault, bool isCancel)
        : TCustomControl(&box), box_(box), id_(layout.Id), default_(isDefault), cancel_(isCancel)
    {
        SetCaption(layout.Caption);
        SetTabStop(true);
        SetColor(clBtnFace);
        SetParent(&box);
    }
    int Id() const { return id_; }
    // Setting the modal result is what makes ShowModal return this button's id.
    void Click() override
    {
        TCustomControl::Click();
        box_.SetModalResult(id_);
    }
    // When a box button has focus, only that button takes Enter; otherwise the default button
    // does. Escape goes to the button marked as cancelling. Result = 1 reports the dialog key as
    // handled. Repainting on focus changes redraws the frame that marks the focused button.
    void WndProc(TMessage& message) override
    {
        if (message.Msg == CM_DIALOGKEY) {
            const auto* focused = dynamic_cast<TBoxButton*>(box_.ActiveControl());
            const bool enter = message.WParam == VK_RETURN && (focused ? focused == this : default_);
            if (enter || (message.WParam == VK_ESCAPE && cancel_)) {
                Click();
                message.Result = 1;
                return;
            }
        } else if (message.Msg == WM_KEYDOWN && message.WParam == VK_SPACE) {
            Click();
            return;
        } else if (message.Msg == WM_SETFOCUS || message.Msg == WM_KILLFOCUS) {
            Invalidate();
        }
        TCustomControl::WndProc(message);
    }

protected:
    // The frame is dark for the focused or default button and uses the shadow colour otherwise.
    void Paint() override
    {
        TCanvas& canvas = *Canvas();
        TRect r = ClientRect();
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(r);
        canvas.Brush()->SetColor(Focused() || default_ ? clWindowText : clBtnShadow);
        canvas.FrameRect(r);
        canvas.Brush()->SetStyle(bsClear);
        DrawText(canvas.Handle(), Caption(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

private:
    TCustomForm& box_;
    int id_;
    bool default_;
    bool cancel_;
};

// kTextWidth is the width the text is wrapped to when it is measured; the box grows wider only if
// the buttons need more room.
constexpr int kMargin = 12, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6, kTextWidth = 400;
constexpr int kMaxShownLines = 20, kMaxShownLineChars = 100;
constexpr std::string_view kEllipsis = "…";

// Keeps the head and tail with one ellipsis in between. For a 150-character line, head = 49 and
// tail = 50, so the result is 49 + 1 + 50 = 100 characters, with the tail copied from character
// 101. Positions count UTF-8 characters and start at 1.
std::string BoundLine(std::string_view line)
{
    // Bytes count at least the characters: a short line is not walked.
    if (line.size() <= std::size_t(kMaxShownLineChars))
        return std::string(line);
    const int length = Utf8Length(line);
    if (length <= kMaxShownLineChars)
        return std::string(line);
    const int head = (kMaxShownLineChars - 1) / 2, tail = kMaxShownLineChars - 1 - head;
    return Concat({Utf8Copy(line, 1, head), kEllipsis, Utf8Copy(line, length - tail + 1, tail)});
}

} // namespace

// CRLF, CR and LF each end a line, and the output joins lines with "\n". For example, "a\r\nb\n"
// gives "a\nb". With more than 20 lines, the first 20 are kept, followed by a line holding only
// the ellipsis. Empty text gives one empty line.
std::string BoundMessageText(std::string_view text)
{
    std::string shown;
    int lines = 0;
    std::size_t pos = 0;
    for (;;) {
        if (lines == kMaxShownLines) {
            shown += Concat({"\n", kEllipsis});
            break;
        }
        // When no break remains, end is npos, so the substring takes the rest of the text.
        const std::size_t end = text.find_first_of("\r\n", pos);
        shown += Concat({lines > 0 ? "\n" : "", BoundLine(text.substr(pos, end - pos))});
        ++lines;
        if (end == std::string_view::npos)
            break;
        pos = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        // A break at the very end starts no further line.
        if (pos == text.size())
            break;
    }
    return shown;
}

void SetMessageBoxHook(TMessageBoxHook hook)
{
    Hook() = std::move(hook);
}

// Any result the hook returns is passed on unchanged.
int PlainMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags)
{
    if (Hook())
        return Hook()(text, caption, flags);

    const std::string shown = BoundMessageText(text);
    TForm box(nullptr);
    box.SetBorderStyle(bsDialog);
    box.BorderIcons = {biSystemMenu};
    box.SetCaption(caption);

    // The text is measured on a screen DC with the box's font, wrapped at kTextWidth; DT_CALCRECT
    // only measures and draws nothing.
    TRect textRect = Rect(0, 0, kTextWidth, 0);
    {
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, box.Font()->Handle());
        DrawText(screen, shown, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
    }
    const std::vector<TButtonSpec> specs = ButtonsFor(flags);
    // For example, three buttons take 3 × 75 + 2 × 6 = 237 pixels.
    const int buttonsWidth = int(specs.size()) * kButtonWidth + (int(specs.size()) - 1) * kButtonGap;
    const int clientWidth = std::max(textRect.Width(), buttonsWidth) + 2 * kMargin;
    // There is one margin above the text, one between the text and the buttons, and one below the
    // buttons.
    const int clientHeight = textRect.Height() + 3 * kMargin + kButtonHeight;
    box.SetClientSize(clientWidth, clientHeight);
    textRect = Bounds(kMargin, kMargin, clientWidth - 2 * kMargin, textRect.Height());

    // Bits 8–9 give the default button's index, clamped to the last button. For example, asking
    // for the third button on OK/Cancel selects Cancel.
    const int defaultIndex = std::min<int>((flags >> 8) & 3, int(specs.size()) - 1);
    const bool hasCancel =
        std::any_of(specs.begin(), specs.end(), [](const TButtonSpec& s) { return s.Id == IDCANCEL; });
    int x = (clientWidth - buttonsWidth) / 2;
    TBoxButton* defaultButton = nullptr;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        // A lone button with no Cancel, as in a plain OK box, also answers Escape.
        const bool cancels = specs[i].Id == IDCANCEL || (!hasCancel && specs.size() == 1);
        auto* button = new TBoxButton(box, specs[i], int(i) == defaultIndex, cancels);
        button->SetBounds(x, clientHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);
        x += kButtonWidth + kButtonGap;
        if (int(i) == defaultIndex)
            defaultButton = button;
    }
    // The handler captures locals by reference, which holds because ShowModal returns before they
    // go out of scope.
    box.OnPaint = [&](TObject*) {
        TCanvas& canvas = *box.Canvas();
        canvas.Brush()->SetStyle(bsClear);
        TRect r = textRect;
        DrawText(canvas.Handle(), shown, &r, DT_WORDBREAK | DT_NOPREFIX);
    };

    TRect area;
    // The box is centred over the owner's window rectangle, or on the screen when there is no
    // owner or its rectangle can't be read.
    if (owner && GetWindowRect(owner, &area)) {
        box.SetBounds(area.Left + (area.Width() - box.Width()) / 2, area.Top + (area.Height() - box.Height()) / 2,
                      box.Width(), box.Height());
    } else {
        box.Position = poScreenCenter;
    }
    // Giving the default button focus first makes Enter go to it from the start.
    box.SetActiveControl(defaultButton);
    const int result = box.ShowModal();
    // A box without a Cancel button that still ends with mrCancel returns the id of its single
    // button if it has only one, or 0 otherwise.
    return result == mrCancel && !hasCancel ? (specs.size() == 1 ? specs[0].Id : 0) : result;
}

} // namespace tovrel
