/*
 * The inner edit's window behaviour lives here: it is created without a native border, a
 * transparent mode makes the parent repaint beneath it, editing messages are refused while
 * read-only, and Enter and Escape go to the form. WndProc is the single gate. Dialog characters
 * and read-only refusals are decided first; then chosen messages get the base handling followed by
 * Refresh, or are answered here. Refresh acts only in transparent mode, where Invalidate has the
 * parent redraw the edit's bounds before the edit redraws its frame and content.
 */
#include "skin/controls/SkinInnerEdit.h"

#include "platform/ctrls/CommonControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Paint.h"
#include "skin/menus/SkinMenuMessages.h"

namespace tovrel {

namespace {

// The character codes that WM_CHAR carries for Ctrl+A, Ctrl+C, Enter and Escape.
constexpr char16_t kSelectAllChar = 1, kCopyChar = 3, kEnter = 13, kEscape = 27;

} // namespace

TskCustomEdit::TskCustomEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner)
{
    ControlStyle.Include(csOpaque);
}

void TskCustomEdit::SetEditTransparent(bool Value)
{
    // The transparent style is a creation parameter, so an existing window is recreated to take
    // it.
    FEditTransparent = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TskCustomEdit::CreateParams(TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    params.Style &= ~DWORD(WS_BORDER);
    params.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
    if (FEditTransparent)
        params.ExStyle |= WS_EX_TRANSPARENT;
}

void TskCustomEdit::Invalidate()
{
    if (!FEditTransparent) {
        TCustomEdit::Invalidate();
        return;
    }
    TWinControl* parent = Parent();
    if (!parent || !parent->HandleAllocated() || !HandleAllocated())
        return;
    // BoundsRect is in the parent's client coordinates, which is what InvalidateRect on the parent
    // expects; the parent's background is erased too.
    const RECT under = BoundsRect();
    InvalidateRect(parent->Handle(), &under, 1);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TskCustomEdit::Refresh()
{
    if (FEditTransparent)
        Invalidate();
}

void TskCustomEdit::Change()
{
    TCustomEdit::Change();
    Refresh();
}

// True for messages that would change the text while FReadOnly is set; WndProc drops them
// unanswered.
bool TskCustomEdit::RefusesWhileReadOnly(const TMessage& message) const
{
    if (!FReadOnly)
        return false;
    switch (message.Msg) {
    case WM_CHAR:
    case WM_IME_CHAR:
        // Select-all and copy change nothing, so a read-only field still copies.
        return message.WParam != kSelectAllChar && message.WParam != kCopyChar;
    // The Delete key removes text without a WM_CHAR, so it is refused at the key press.
    case WM_KEYDOWN: return message.WParam == VK_DELETE;
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO: return true;
    default: return false;
    }
}

void TskCustomEdit::DialogChar(TMessage& message)
{
    char16_t key = char16_t(message.WParam);
    if (OnKeyPress)
        OnKeyPress(this, key);
    if (TCustomForm* form = GetParentForm(this))
        form->Perform(CM_DIALOGKEY, message.WParam, message.LParam);
}

void TskCustomEdit::WndProc(TMessage& message)
{
    // Enter and Escape never reach the edit. They are checked before the read-only test, so they
    // also work in a read-only field.
    if ((message.Msg == WM_CHAR) && (message.WParam == kEnter || message.WParam == kEscape)) {
        DialogChar(message);
        return;
    }
    if (RefusesWhileReadOnly(message))
        return;
    switch (message.Msg) {
    case WM_CONTEXTMENU:
        // An assigned PopupMenu takes the normal path; only without one does the edit show its own
        // menu.
        if (PopupMenu())
            break;
        ShowSysPopupMenu(message.LParam);
        message.Result = 1;
        return;
    case SkinMenuCommandDoneMessage: FreeSysPopupMenu(); return;
    case WM_SETFONT:
        // The text starts 2 pixels in, whatever the font.
        TCustomEdit::WndProc(message);
        Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, 0));
        return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
        if (!FEditTransparent)
            break;
        // In transparent mode the text is drawn with no background and a null brush, so the image
        // behind shows through.
        SetBkMode(reinterpret_cast<HDC>(message.WParam), TRANSPARENT);
        SetTextColor(reinterpret_cast<HDC>(message.WParam), ColorToRGB(Font()->Color()));
        message.Result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return;
    case WM_ERASEBKGND:
        if (!FEditTransparent)
            break;
        // Instead of erasing, the edit has the parent repaint what lies beneath it.
        Invalidate();
        message.Result = 1;
        return;
    case WM_LBUTTONDOWN:
        TCustomEdit::WndProc(message);
        // FDown records a press, so that moves during a drag repaint the growing selection.
        FDown = true;
        Refresh();
        return;
    case WM_LBUTTONUP: FDown = false; break;
    case WM_MOUSEMOVE:
        TCustomEdit::WndProc(message);
        if (FDown)
            Refresh();
        return;
    // Each of these can change the text, selection, caret or position. The base handles them
    // first, then Refresh repaints in transparent mode.
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_SETTEXT:
    case WM_MOVE:
    case WM_KILLFOCUS:
    case WM_SETFOCUS:
        TCustomEdit::WndProc(message);
        Refresh();
        return;
    case CM_CANCELMODE:
        TCustomEdit::WndProc(message);
        if (FOnEditCancelMode)
            FOnEditCancelMode(reinterpret_cast<TControl*>(message.LParam));
        return;
    default: break;
    }
    TCustomEdit::WndProc(message);
}

} // namespace tovrel
