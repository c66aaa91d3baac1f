#pragma once
// TCustomMaskEdit: the edit with an input mask (EditMaskRules.h). With a mask
// the edit shows the mask's literals and blanks, typing fills one input cell
// at a time (a character the cell refuses beeps and is dropped; the caret
// skips literals), Backspace, Delete, cutting and clearing empty cells
// instead of closing the text up, and pasting types the clipboard's
// characters in turn. Text gives the value (literals only when the mask saves
// them); EditText is what the edit shows. Without a mask it is the plain edit.
#include "platform/ctrls/Edit.h"
#include "platform/ctrls/EditMaskRules.h"

#include <string>

namespace tovrel {

class TCustomMaskEdit : public TCustomEdit {
public:
    explicit TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner, false) {}

    const std::string& EditMask() const { return editMask_; }
    // The current value is laid into the new mask.
    void SetEditMask(const std::string& Value);
    bool IsMasked() const { return !rules_.Empty(); }
    // The value: with a mask its input cells (empty ones as spaces) and, when
    // the mask saves them, its literals.
    std::string Text() const;
    void SetText(const std::string& Value);
    // What the edit shows.
    const std::string& EditText() const { return TCustomEdit::Text(); }
    // Every required cell of the mask is filled (always without a mask).
    bool EditComplete() const;

    void DefaultHandler(TMessage& message) override;

private:
    bool HandleMaskedMessage(TMessage& message);
    // Types c at the caret (over the selection); false when no cell takes it.
    bool TypeChar(char16_t c);
    // Empties the selected cells, or with none the cell before (Backspace) or at the caret.
    void EraseCells(bool backward);
    void Show(const std::u16string& shown, int caret);

    std::string editMask_;
    TEditMaskRules rules_;
};

} // namespace tovrel
