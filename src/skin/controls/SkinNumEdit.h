#pragma once
// A numeric field on the inner edit: the Up and Down keys and the mouse wheel
// fire step events in place of moving the caret, and typed characters are
// filtered (digits, one leading '-', one decimal separator with Float); a
// refused character beeps.
#include "skin/controls/SkinInnerEdit.h"

#include <utility>

namespace tovrel {

class TskSkinNumEdit : public TskCustomEdit {
public:
    explicit TskSkinNumEdit(TComponent* AOwner) : TskCustomEdit(AOwner) {}

    const TNotifyEvent& OnUpClick() const { return FOnUpClick; }
    void SetOnUpClick(TNotifyEvent Value) { FOnUpClick = std::move(Value); }
    const TNotifyEvent& OnDownClick() const { return FOnDownClick; }
    void SetOnDownClick(TNotifyEvent Value) { FOnDownClick = std::move(Value); }
    const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
    const TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(TNotifyEvent Value) { FOnMouseLeave = std::move(Value); }
    // Off: printable characters and Backspace are refused too.
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    // The decimal separator is accepted.
    bool Float = false;

    bool IsValidChar(char16_t Key);

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void WndProc(TMessage& message) override;

private:
    TNotifyEvent FOnUpClick, FOnDownClick;
    bool FEditorEnabled = true;
    TNotifyEvent FOnMouseEnter, FOnMouseLeave;
};

} // namespace tovrel
