/*
 * A masked edit's typing, erasing, cutting and pasting all go through TEditMaskRules, so the shown
 * text keeps the mask's layout of literals and cells. The shown text is turned into UTF-16,
 * because mask cells and the caret count UTF-16 units. It is changed cell by cell and written back
 * through Show, which also places the caret. Text and SetText convert between the value and the
 * shown text with Strip and Apply. A read-only or unmasked edit gets the plain edit's handling for
 * every message.
 */
#include "platform/ctrls/MaskEdit.h"

#include "platform/rtl/Text.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Monitors.h"

namespace tovrel {

void TCustomMaskEdit::SetEditMask(const std::string& Value)
{
    // The value is read under the old rules before they change, then laid into the new mask by
    // SetText.
    const std::string value = Text();
    editMask_ = Value;
    rules_ = TEditMaskRules(Utf8ToUtf16(Value));
    SetText(value);
}

std::string TCustomMaskEdit::Text() const
{
    if (!IsMasked())
        return TCustomEdit::Text();
    return Utf16ToUtf8(rules_.Strip(Utf8ToUtf16(EditText())));
}

void TCustomMaskEdit::SetText(const std::string& Value)
{
    TCustomEdit::SetText(IsMasked() ? Utf16ToUtf8(rules_.Apply(Utf8ToUtf16(Value))) : Value);
}

bool TCustomMaskEdit::EditComplete() const
{
    return !IsMasked() || rules_.Complete(Utf8ToUtf16(EditText()));
}

void TCustomMaskEdit::Show(const std::u16string& shown, int caret)
{
    TCustomEdit::SetText(Utf16ToUtf8(shown));
    SetSelStart(caret);
    SetSelLength(0);
}

bool TCustomMaskEdit::TypeChar(char16_t c)
{
    std::u16string shown = Utf8ToUtf16(EditText());
    const int start = SelStart(), length = SelLength();
    // A selection is emptied first. When the character is then refused, the cleared text is still
    // shown, so typing a refused character over a selection still erases it.
    if (length > 0)
        shown = rules_.Cleared(shown, start, start + length);
    const int cell = rules_.NextInput(start);
    // NextInput gives Length() when no input cell is left at or after the caret.
    const char16_t accepted = cell < rules_.Length() ? rules_.Accept(cell, c) : 0;
    if (!accepted) {
        if (length > 0)
            Show(shown, start);
        return false;
    }
    // The character Accept returned is stored, not c itself. The caret then skips to the next
    // input cell after the one filled.
    shown[std::size_t(cell)] = accepted;
    Show(shown, rules_.NextInput(cell + 1));
    return true;
}

void TCustomMaskEdit::EraseCells(bool backward)
{
    const std::u16string shown = Utf8ToUtf16(EditText());
    const int start = SelStart(), length = SelLength();
    if (length > 0) {
        // With a selection, its cells are emptied and the caret goes to its start.
        Show(rules_.Cleared(shown, start, start + length), start);
    } else if (backward) {
        if (const int cell = rules_.PriorInput(start); cell >= 0)
            Show(rules_.Cleared(shown, cell, cell + 1), cell);
    } else if (const int cell = rules_.NextInput(start); cell < rules_.Length()) {
        Show(rules_.Cleared(shown, cell, cell + 1), start);
    }
}

bool TCustomMaskEdit::HandleMaskedMessage(TMessage& message)
{
    switch (message.Msg) {
    case WM_CHAR: {
        const auto c = char16_t(message.WParam);
        // 8 is Backspace.
        if (c == 8) {
            EraseCells(true);
            return true;
        }
        if (c < 32)
            return false; // Ctrl+C, Ctrl+V and the like keep their meaning
        if (!TypeChar(c))
            MessageBeep(0);
        return true;
    }
    case WM_KEYDOWN:
        if (message.WParam != VK_DELETE)
            return false;
        EraseCells(false);
        return true;
    case WM_CUT:
        if (SelLength() > 0) {
            // WM_COPY is not handled by the mask, so the base edit copies the selected shown text,
            // literals included. The cells are erased afterwards.
            Perform(WM_COPY, 0, 0);
            EraseCells(false);
        }
        return true;
    case WM_CLEAR: EraseCells(false); return true;
    case WM_PASTE:
        // Pasting stops at the first refused character, and the rest of the clipboard is dropped
        // without a beep.
        for (char16_t c : Utf8ToUtf16(GetClipboardText()))
            if (!TypeChar(c))
                break;
        return true;
    default: return false;
    }
}

void TCustomMaskEdit::DefaultHandler(TMessage& message)
{
    if (IsMasked() && !ReadOnly() && HandleMaskedMessage(message))
        return;
    TCustomEdit::DefaultHandler(message);
}

} // namespace tovrel
