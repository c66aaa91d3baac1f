// Typing, keys, mouse and clipboard of the edit control, and its EM_* messages.
#include "platform/ctrls/Edit.h"

#include "platform/ctrls/EditView.h"
#include "platform/gdi/TextUtf8.h"
#include "platform/rtl/Text.h"
#include "platform/wm/Caret.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Monitors.h"
#include "platform/wm/Paint.h"

#include <algorithm>

namespace tovrel {

namespace {

// Control characters that typing delivers as WM_CHAR: Ctrl+A, Ctrl+C, Backspace, Tab, Enter,
// Ctrl+V, Ctrl+X and Ctrl+Z.
constexpr char16_t kSelectAll = 1, kCopy = 3, kBackspace = 8, kTab = 9, kReturn = 13, kPaste = 22, kCut = 24,
                   kUndo = 26;

bool IsKeyDown(int vk)
{
    // A negative state means the high bit is set, that is, the key is down.
    return GetKeyState(vk) < 0;
}

std::string Utf8Of(char32_t c)
{
    // Encodes one code point as UTF-8, which may be one to four bytes.
    return EncodeUtf8(std::u32string(1, c));
}

} // namespace

void TCustomEdit::Insert(std::string_view utf8, bool typing)
{
    std::string text(utf8);
    // Case is converted before ReplaceSel, so the length limit counts the converted text.
    if (charCase_ == ecUpperCase)
        text = UpperCase(text);
    else if (charCase_ == ecLowerCase)
        text = LowerCase(text);
    const TEditBuffer::TChange change = buffer_.ReplaceSel(text, true, typing);
    // Changed and Truncated are checked separately: a partly inserted text reports both the change
    // and EN_MAXTEXT.
    if (change.Changed)
        TextEdited();
    if (change.Truncated)
        Notify(EN_MAXTEXT);
}

void TCustomEdit::HandleChar(char16_t ch)
{
    if (ch >= 0xD800 && ch < 0xDC00) {
        // A high surrogate is held until its low half arrives; nothing is inserted yet.
        pendingHighSurrogate_ = ch;
        return;
    }
    char32_t c = ch;
    if (ch >= 0xDC00 && ch < 0xE000) {
        // A low surrogate with no high half before it is dropped. For example, 0xD83D then 0xDE00
        // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (!pendingHighSurrogate_)
            return;
        c = 0x10000 + ((char32_t(pendingHighSurrogate_) - 0xD800) << 10) + (ch - 0xDC00);
    }
    // Any other character clears a waiting high half, so an unpaired one is lost.
    pendingHighSurrogate_ = 0;
    // Shortcuts are handled before the read-only check, so select-all and copy work in read-only
    // edits. Cut, paste and undo check readOnly_ in their own handlers.
    switch (c) {
    case kSelectAll: SelectAll(); return;
    case kCopy: Perform(WM_COPY, 0, 0); return;
    case kPaste: Perform(WM_PASTE, 0, 0); return;
    case kCut: Perform(WM_CUT, 0, 0); return;
    case kUndo: Perform(WM_UNDO, 0, 0); return;
    case kBackspace:
        if (!readOnly_ && buffer_.DeleteBackward())
            TextEdited();
        return;
    case kReturn:
        // In a single-line edit, or a memo without WantReturns, Enter inserts nothing.
        if (MultiLine() && WantReturns && !readOnly_)
            Insert("\r\n", false);
        return;
    case kTab:
        if (MultiLine() && WantTabs && !readOnly_)
            Insert("\t", true);
        return;
    default: break;
    }
    // The remaining control characters and DEL are ignored, and read-only edits accept no text.
    if (c < 32 || c == 127 || readOnly_)
        return;
    Insert(Utf8Of(c), true);
}

void TCustomEdit::HandleKeyDown(WORD key)
{
    const bool shift = IsKeyDown(VK_SHIFT), ctrl = IsKeyDown(VK_CONTROL);
    const int caret = buffer_.Caret();
    const int line = buffer_.LineFromChar(caret);
    // Shift extends the selection from its anchor instead of collapsing it.
    auto moveTo = [&](int pos) {
        buffer_.MoveCaret(pos, shift);
        CaretMoved();
    };
    auto moveLines = [&](int delta) {
        // One line has no rows to move between, so Up and Down step one character back or forward.
        if (!MultiLine()) {
            moveTo(delta < 0 ? buffer_.PrevChar(caret) : buffer_.NextChar(caret));
            return;
        }
        // Rows as shown (wrapped lines included), keeping the caret's x.
        const TPoint at = view_->PosToPoint(caret);
        // Moves by rows of line height, e.g. line height 16 moves a caret at y 32 to y 48 for
        // Down.
        moveTo(view_->PointToPos(Point(at.X, at.Y + delta * view_->LineHeight())));
    };
    switch (key) {
    case VK_LEFT:
        // Without Shift, an existing selection collapses to its start (Left) or end (Right)
        // instead of moving.
        if (buffer_.HasSelection() && !shift)
            moveTo(buffer_.SelStart());
        else
            moveTo(ctrl ? buffer_.PrevWord(caret) : buffer_.PrevChar(caret));
        break;
    case VK_RIGHT:
        if (buffer_.HasSelection() && !shift)
            moveTo(buffer_.SelEnd());
        else
            moveTo(ctrl ? buffer_.NextWord(caret) : buffer_.NextChar(caret));
        break;
    // Home goes to the start of the caret's line, Ctrl+Home to the start of the text.
    case VK_HOME: moveTo(ctrl ? 0 : buffer_.LineIndex(line)); break;
    case VK_END: moveTo(ctrl ? buffer_.Length() : buffer_.LineEnd(line)); break;
    case VK_UP: moveLines(-1); break;
    case VK_DOWN: moveLines(1); break;
    // Page keys move as many rows as fit in the formatting rect, and at least one; e.g. 100 / 16
    // moves 6 rows.
    case VK_PRIOR: moveLines(-std::max(1, view_->FormatRect().Height() / view_->LineHeight())); break;
    case VK_NEXT: moveLines(std::max(1, view_->FormatRect().Height() / view_->LineHeight())); break;
    case VK_DELETE:
        if (shift) {
            // Shift+Delete cuts; WM_CUT checks readOnly_ itself.
            Perform(WM_CUT, 0, 0);
        } else if (!readOnly_) {
            // Ctrl+Delete with no selection first selects up to the next word.
            if (ctrl && !buffer_.HasSelection())
                buffer_.Select(caret, buffer_.NextWord(caret));
            if (buffer_.DeleteForward())
                TextEdited();
        }
        break;
    case VK_INSERT:
        // Ctrl+Insert copies, Shift+Insert pastes.
        if (ctrl)
            Perform(WM_COPY, 0, 0);
        else if (shift)
            Perform(WM_PASTE, 0, 0);
        break;
    default: break;
    }
}

void TCustomEdit::HandleMouse(TMessage& message)
{
    const TPoint p = PointFromLParam(message.LParam);
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
        // Set before focusing, so DoEnter, run by the focus change, does not select all over the
        // caret this click places.
        selectingByMouse_ = true;
        // The namespace-qualified SetFocus takes a handle; the member SetFocus() takes none.
        if (HandleAllocated() && GetFocus() != Handle())
            ::tovrel::SetFocus(Handle());
        // Shift+click extends the selection from the current anchor.
        buffer_.MoveCaret(view_->PointToPos(p), (message.WParam & MK_SHIFT) != 0);
        // The capture keeps a drag reporting moves when the mouse leaves the control.
        if (HandleAllocated())
            SetCapture(Handle());
        CaretMoved();
        break;
    case WM_LBUTTONDBLCLK: {
        const auto [first, last] = buffer_.WordAt(view_->PointToPos(p));
        buffer_.Select(first, last);
        CaretMoved();
        break;
    }
    case WM_MOUSEMOVE:
        // The selection follows the mouse only during a drag that started here with the button
        // held.
        if (selectingByMouse_ && (message.WParam & MK_LBUTTON)) {
            buffer_.MoveCaret(view_->PointToPos(p), true);
            CaretMoved();
        }
        break;
    case WM_LBUTTONUP:
        if (selectingByMouse_) {
            selectingByMouse_ = false;
            // Releases the capture only if this control still holds it.
            if (HandleAllocated() && GetCapture() == Handle())
                ReleaseCapture();
        }
        break;
    // Losing the capture for any reason ends the drag.
    case WM_CAPTURECHANGED: selectingByMouse_ = false; break;
    default: break;
    }
}

// The border is part of the edit as drawn: a press on it is a press on the
// nearest point of the text, which takes the focus and places the caret.
void TCustomEdit::PressOnBorder(const TMessage& message)
{
    // Non-client messages carry screen coordinates.
    const TPoint at = ScreenToClient(PointFromLParam(message.LParam));
    const TRect client = ClientRect();
    if (client.IsEmpty())
        return;
    // The point is clamped into the client area, e.g. x = -1 in a client rect of 0..117 becomes 0.
    const TPoint p{std::clamp(at.X, client.Left, client.Right - 1), std::clamp(at.Y, client.Top, client.Bottom - 1)};
    // The key flags are built from the current key state, as a client-area message would carry
    // them.
    WPARAM keys = MK_LBUTTON;
    if (GetKeyState(VK_SHIFT) < 0)
        keys |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        keys |= MK_CONTROL;
    // A double-click on the border becomes a double-click in the text, selecting a word.
    Perform(message.Msg == WM_NCLBUTTONDBLCLK ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, keys, MAKELPARAM(p.X, p.Y));
}

bool TCustomEdit::HandleEditMessage(TMessage& message)
{
    const WPARAM w = message.WParam;
    const LPARAM l = message.LParam;
    LRESULT& result = message.Result;
    auto lineOf = [&](WPARAM index) {
        // WParam -1 means the caret's line.
        return int(w == WPARAM(-1) ? buffer_.LineFromChar(buffer_.Caret()) : buffer_.LineFromChar(int(index)));
    };
    switch (message.Msg) {
    case EM_GETSEL:
        // The pointers receive the full positions. The packed result caps each at 0xFFFF, e.g. a
        // selection of 70000..70010 packs as 0xFFFF, 0xFFFF.
        if (w)
            *reinterpret_cast<DWORD*>(w) = DWORD(buffer_.SelStart());
        if (l)
            *FromLParam<DWORD>(l) = DWORD(buffer_.SelEnd());
        result = MAKELRESULT(std::min(buffer_.SelStart(), 0xFFFF), std::min(buffer_.SelEnd(), 0xFFFF));
        return true;
    case EM_SETSEL:
        // Start -1 removes the selection and leaves the caret where it is. SelectAll sends (0, -1)
        // to the Select branch.
        if (int(w) == -1)
            buffer_.MoveCaret(buffer_.Caret(), false);
        else
            buffer_.Select(int(w), int(l));
        CaretMoved();
        return true;
    case EM_GETRECT:
        if (l)
            *FromLParam<RECT>(l) = view_->FormatRect();
        return true;
    case EM_SETRECT:
    case EM_SETRECTNP:
        view_->SetFormatRect(FromLParam<const RECT>(l));
        // EM_SETRECT repaints through CaretMoved. EM_SETRECTNP only scrolls and does not repaint.
        if (message.Msg == EM_SETRECT)
            CaretMoved();
        else
            view_->ScrollToCaret();
        return true;
    case EM_SCROLLCARET:
        CaretMoved();
        result = 1;
        return true;
    case EM_GETMODIFY: result = buffer_.Modified(); return true;
    case EM_SETMODIFY: buffer_.SetModified(w != 0); return true;
    case EM_GETLINECOUNT: result = buffer_.LineCount(); return true;
    // -1 gives the start of the caret's line.
    case EM_LINEINDEX: result = buffer_.LineIndex(int(w) == -1 ? lineOf(w) : int(w)); return true;
    case EM_LINELENGTH: result = buffer_.LineLength(lineOf(w)); return true;
    case EM_LINEFROMCHAR: result = lineOf(w); return true;
    case EM_GETLINE: {
        // The buffer's first WORD holds its size in bytes; no terminating NUL is written.
        char* out = FromLParam<char>(l);
        if (!out)
            return true;
        WORD size = 0;
        // Copied byte by byte because the caller's buffer need not be aligned for a WORD.
        std::copy_n(out, sizeof size, reinterpret_cast<char*>(&size));
        const std::string text = EncodeUtf8(buffer_.Line(int(w)));
        // Clips to the caller's size in UTF-8 bytes. For example, size 5 and the line "hello
        // world" copy "hello" and return 5.
        const std::size_t n = std::min<std::size_t>(size, text.size());
        std::copy_n(text.data(), n, out);
        result = LRESULT(n);
        return true;
    }
    // A null string inserts nothing, which deletes the selection.
    case EM_REPLACESEL: Insert(l ? FromLParam<const char>(l) : "", false); return true;
    case EM_LIMITTEXT:
        // Clamped to the int range; 0 means no limit.
        maxLength_ = int(std::min<WPARAM>(w, 0x7FFFFFFF));
        buffer_.SetMaxLength(maxLength_);
        return true;
    case EM_GETLIMITTEXT: result = buffer_.MaxLength(); return true;
    case EM_CANUNDO: result = buffer_.CanUndo(); return true;
    case EM_UNDO:
    case WM_UNDO:
        // Read-only edits refuse to undo, and the result reports whether anything changed.
        result = !readOnly_ && buffer_.Undo();
        if (result)
            TextEdited();
        return true;
    case EM_EMPTYUNDOBUFFER: buffer_.EmptyUndo(); return true;
    case EM_SETPASSWORDCHAR:
        // A non-zero password character also disables copying and cutting through CanCopy.
        passwordChar_ = char16_t(w);
        CaretMoved();
        return true;
    case EM_GETPASSWORDCHAR: result = passwordChar_; return true;
    case EM_GETFIRSTVISIBLELINE:
        // A single-line edit reports the index of the first visible character, the one at the
        // top-left of the formatting rect.
        result = MultiLine() ? view_->FirstVisibleLine()
                             : view_->PointToPos(Point(view_->FormatRect().Left, view_->FormatRect().Top));
        return true;
    case EM_SETREADONLY:
        readOnly_ = w != 0;
        Invalidate();
        result = 1;
        return true;
    case EM_SETMARGINS:
        // w holds the EC_* flags, the low word of l the left margin and the high word the right
        // margin.
        view_->SetMargins(w, LOWORD(ULONG_PTR(l)), HIWORD(ULONG_PTR(l)));
        CaretMoved();
        return true;
    case EM_GETMARGINS: result = MAKELRESULT(view_->LeftMargin(), view_->RightMargin()); return true;
    case EM_POSFROMCHAR: {
        // A position equal to Length() is valid: it is the end of the text.
        if (int(w) < 0 || int(w) > buffer_.Length()) {
            result = -1;
            return true;
        }
        const TPoint p = view_->PosToPoint(int(w));
        result = MAKELRESULT(p.X, p.Y);
        return true;
    }
    case EM_CHARFROMPOS: {
        const int pos = view_->PointToPos(PointFromLParam(l));
        // Low word is the character, high word its line; MAKELRESULT keeps only 16 bits of each.
        result = MAKELRESULT(pos, buffer_.LineFromChar(pos));
        return true;
    }
    case WM_COPY:
        // Edits with a password character never put text on the clipboard.
        if (CanCopy() && buffer_.HasSelection())
            SetClipboardText(buffer_.SelText());
        return true;
    case WM_CUT:
        if (CanCopy() && !readOnly_ && buffer_.HasSelection()) {
            SetClipboardText(buffer_.SelText());
            // Cut means copy, then replace the selection with nothing.
            Insert("", false);
        }
        return true;
    case WM_CLEAR:
        if (!readOnly_ && buffer_.HasSelection())
            Insert("", false);
        return true;
    case WM_PASTE:
        // Goes through Insert, so case conversion, the length limit and EN_MAXTEXT apply to pasted
        // text.
        if (!readOnly_)
            Insert(GetClipboardText(), false);
        return true;
    default: return false;
    }
}

} // namespace tovrel
