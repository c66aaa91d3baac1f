/*
 * The window side of the edit control: creation styles, property setters, focus and caret,
 * colours, and message routing. Most setters and getters use Perform with EM_* messages, so calls
 * from code and messages from outside both go through HandleEditMessage. The text lives in
 * buffer_, which view_ lays out, paints and uses to place the caret. After each change, TextEdited
 * copies the buffer into Text() quietly, scrolls and repaints through CaretMoved, then sends
 * EN_UPDATE and EN_CHANGE. The control receives EN_CHANGE back as CN_COMMAND and calls Change.
 */
#include "platform/ctrls/Edit.h"

#include "platform/ctrls/ControlNotify.h"
#include "platform/ctrls/EditView.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SysColors.h"
#include "platform/wm/Caret.h"
#include "platform/wm/Input.h"
#include "platform/wm/Paint.h"

#include <algorithm>

namespace tovrel {

TCustomEdit::TCustomEdit(TComponent* owner, bool multiLine)
    : TWinControl(owner), buffer_(multiLine), view_(std::make_unique<TEditView>(*this))
{
    // Default sizes: 121×21 for one line, 185×89 for a memo.
    SetBounds(0, 0, multiLine ? 185 : 121, multiLine ? 89 : 21);
    SetTabStop(true);
    SetColor(clWindow);
    Cursor = crIBeam;
    ControlStyle.Include(csDoubleClicks);
    ControlStyle.Exclude(csCaptureMouse); // selecting by mouse holds the capture itself
}

TCustomEdit::~TCustomEdit()
{
    // Runs before DestroyHandle, so the component is marked as being destroyed while its window
    // goes.
    Destroying();
    DestroyHandle();
}

void TCustomEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // Style bits reflect the fields when the window is created. Later EM_* changes update the
    // fields and behaviour without recreating it; SetCharCase and SetBorderStyle recreate it.
    params.Style |= MultiLine() ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN) : ES_AUTOHSCROLL;
    if (readOnly_)
        params.Style |= ES_READONLY;
    if (passwordChar_)
        params.Style |= ES_PASSWORD;
    if (!hideSelection_)
        params.Style |= ES_NOHIDESEL;
    if (charCase_ == ecUpperCase)
        params.Style |= ES_UPPERCASE;
    else if (charCase_ == ecLowerCase)
        params.Style |= ES_LOWERCASE;
    if (borderStyle_ == bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd()
{
    TWinControl::CreateWnd();
    // The new window starts scrolled so the caret is in view.
    view_->ScrollToCaret();
}

void TCustomEdit::DoEnter()
{
    // A click places the caret itself; only focus by keyboard or code selects all.
    if (AutoSelect && !MultiLine() && !selectingByMouse_)
        SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::Notify(WORD code)
{
    NotifyCommand(*this, code);
}

void TCustomEdit::SyncWindowText()
{
    // Copies the buffer into Text(). Because it is quiet, WndProc drops the CM_TEXTCHANGED and
    // WM_SETTEXT does not reload the buffer.
    SetTextQuietly(*this, buffer_.Text());
}

void TCustomEdit::CaretMoved()
{
    // The caret is moved only while one exists, which is between WM_SETFOCUS and WM_KILLFOCUS.
    view_->ScrollToCaret();
    if (hasCaret_)
        view_->ShowCaretAt();
    Invalidate();
}

void TCustomEdit::TextEdited()
{
    // Text first, so handlers of EN_CHANGE read the new text.
    SyncWindowText();
    CaretMoved();
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
}

void TCustomEdit::SetReadOnly(bool value)
{
    // EM_SETREADONLY sets readOnly_ and repaints.
    Perform(EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetMaxLength(int value)
{
    // Negative values become 0, meaning no limit; for example, -5 becomes 0.
    Perform(EM_LIMITTEXT, WPARAM(std::max(0, value)), 0);
}

void TCustomEdit::SetPasswordChar(char16_t value)
{
    Perform(EM_SETPASSWORDCHAR, value, 0);
}

void TCustomEdit::SetCharCase(TEditCharCase value)
{
    // Text already in the buffer is left as it is; Insert converts text added afterwards.
    charCase_ = value;
    RecreateWnd();
}

bool TCustomEdit::ViewWordWrap() const
{
    return view_->WordWrap();
}

void TCustomEdit::SetViewWordWrap(bool value)
{
    view_->SetWordWrap(value);
    // Wrapping changes the rows, so the caret is scrolled into view again.
    CaretMoved();
}

void TCustomEdit::SetHideSelection(bool value)
{
    // Only repaints. The ES_NOHIDESEL bit keeps its value from creation.
    hideSelection_ = value;
    Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value)
{
    // An unchanged value avoids recreating the window.
    if (borderStyle_ == value)
        return;
    borderStyle_ = value;
    RecreateWnd();
}

void TCustomEdit::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Invalidate();
}

bool TCustomEdit::Modified()
{
    return Perform(EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool value)
{
    Perform(EM_SETMODIFY, value, 0);
}

bool TCustomEdit::CanUndo()
{
    return Perform(EM_CANUNDO, 0, 0) != 0;
}

int TCustomEdit::SelStart()
{
    DWORD start = 0, end = 0;
    // The DWORDs receive the full positions, unlike the packed result, which caps each at 0xFFFF.
    Perform(EM_GETSEL, WPARAM(&start), ToLParam(&end));
    return int(start);
}

void TCustomEdit::SetSelStart(int value)
{
    // Collapses the selection to a caret at value, e.g. 4 gives Select(4, 4).
    Perform(EM_SETSEL, WPARAM(value), value);
}

int TCustomEdit::SelLength()
{
    DWORD start = 0, end = 0;
    Perform(EM_GETSEL, WPARAM(&start), ToLParam(&end));
    return int(end - start);
}

void TCustomEdit::SetSelLength(int value)
{
    const int start = SelStart();
    // Keeps the start and sets the end to start + length, with a negative length taken as 0. For
    // example, start 3 and length 5 select 3..8.
    Perform(EM_SETSEL, WPARAM(start), start + std::max(0, value));
}

std::string TCustomEdit::SelText()
{
    return buffer_.SelText();
}

void TCustomEdit::SetSelText(const std::string& text)
{
    // Goes through Insert, so case conversion and the length limit apply.
    Perform(EM_REPLACESEL, 0, ToLParam(text.c_str()));
}

void TCustomEdit::PaintWindow(HDC dc)
{
    // Tells the view whether the control has the caret, meaning it is focused.
    view_->Paint(dc, hasCaret_);
}

void TCustomEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        // Read-only or disabled edits ask for the static colour. DefaultHandler answers both
        // messages with the control's brush and colours.
        const UINT colorMessage = readOnly_ || !Enabled() ? CN_CTLCOLORSTATIC : CN_CTLCOLOREDIT;
        HBRUSH brush;
        {
            // The colour handler may leave its colours in the DC.
            const TSavedDC saved(dc);
            brush = reinterpret_cast<HBRUSH>(Perform(colorMessage, message.WParam, ToLParam(Handle())));
        }
        const RECT r = ClientRect();
        FillRect(dc, &r, brush);
        // Non-zero reports the background as erased.
        message.Result = 1;
        return;
    }
    case CM_TEXTCHANGED:
        // Typing keeps Text in step through WM_SETTEXT; only changes made by code report it.
        if (SettingTextQuietly(*this))
            return;
        break;
    case CM_FONTCHANGED:
    // A new font or enabled state changes layout and look, so the view scrolls and repaints.
    case CM_ENABLEDCHANGED: CaretMoved(); break;
    default: break;
    }
    TWinControl::WndProc(message);
}

void TCustomEdit::DefaultHandler(TMessage& message)
{
    // EM_*, undo and clipboard messages are handled before any of the cases below.
    if (HandleEditMessage(message))
        return;
    switch (message.Msg) {
    case WM_SETTEXT:
        if (!SettingTextQuietly(*this)) {
            // Text set from outside replaces the buffer and is reported the same way typing is.
            buffer_.SetText(message.LParam ? FromLParam<const char>(message.LParam) : "");
            CaretMoved();
            Notify(EN_UPDATE);
            Notify(EN_CHANGE);
        }
        break;
    case WM_SETFOCUS:
        if (HandleAllocated()) {
            // The caret is 1 pixel wide and one line high. hasCaret_ is set before positioning so
            // later CaretMoved calls keep moving it.
            CreateCaret(Handle(), nullptr, 1, view_->LineHeight());
            hasCaret_ = true;
            view_->ShowCaretAt();
            ShowCaret(Handle());
            Invalidate();
        }
        Notify(EN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        // Destroys only a caret that this control created.
        if (hasCaret_) {
            DestroyCaret();
            hasCaret_ = false;
        }
        Invalidate();
        Notify(EN_KILLFOCUS);
        break;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        // A memo that wants returns takes every key, so Enter reaches HandleChar instead of
        // pressing a default button.
        if (MultiLine() && WantReturns)
            code |= DLGC_WANTALLKEYS;
        if (MultiLine() && WantTabs)
            code |= DLGC_WANTTAB;
        message.Result = code;
        return;
    }
    case WM_CHAR:
    // Input-method text takes the same path. HandleChar joins surrogate halves.
    case WM_IME_CHAR: HandleChar(char16_t(message.WParam)); return;
    case WM_KEYDOWN: HandleKeyDown(WORD(message.WParam)); return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: HandleMouse(message); break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // Only presses on the border are redirected; other non-client presses go to the base
        // handler.
        if (message.WParam == WPARAM(HTBORDER)) {
            PressOnBorder(message);
            return;
        }
        break;
    case WM_CONTEXTMENU:
        // Reached only when neither OnContextPopup nor a PopupMenu of the
        // control's own took the message.
        if (!PopupMenu()) {
            // Result 1 marks the message as handled.
            message.Result = 1;
            PopupEditMenu(message.LParam);
            return;
        }
        break;
    case CN_COMMAND:
        // Only EN_CHANGE raises an event. Other reflected codes stop here.
        if (HIWORD(message.WParam) == EN_CHANGE)
            Change();
        return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        SetTextColor(dc, ColorToRGB(Font()->Color()));
        SetBkColor(dc, ColorToRGB(Color()));
        // The returned brush is the control's own, so the background matches Color().
        message.Result = reinterpret_cast<LRESULT>(Brush()->Handle());
        return;
    }
    default: break;
    }
    TWinControl::DefaultHandler(message);
}

} // namespace tovrel
