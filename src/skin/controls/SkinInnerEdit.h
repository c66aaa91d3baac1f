#pragma once
// The single-line edit the skinned controls type into: a transparent mode
// that draws only the text over the skin image behind it, a read-only mode
// the control enforces itself (the normal look stays, copying still works),
// Enter and Escape handed to the form, and a context menu of its own: a
// skinned popup menu whose texts come from the interface string table of the
// form's skin (none shows on a form without a skinned form or skin).
#include "platform/ctrls/MaskEdit.h"
#include "skin/data/SkinData.h"

#include <functional>
#include <utility>

namespace tovrel {

using TskOnEditCancelMode = std::function<void(TControl* C)>;
class TskSkinMenuHost;
class TskSkinPopupMenu;

class TskCustomEdit : public TCustomMaskEdit {
public:
    explicit TskCustomEdit(TComponent* AOwner);

    bool ReadOnly() const { return FReadOnly; }
    // Also tells the platform edit, so that its context menu offers no edits;
    // the refusal itself stays here, whatever the platform edit does.
    void SetReadOnly(bool Value)
    {
        FReadOnly = Value;
        TCustomEdit::SetReadOnly(Value);
    }
    bool EditTransparent() const { return FEditTransparent; }
    void SetEditTransparent(bool Value);
    // The context menu while it exists: from a request until it ran a
    // command, the next request or the edit's end.
    TskSkinPopupMenu* SysPopupMenu() const { return FSysPopupMenu; }

    const TskOnEditCancelMode& OnEditCancelMode() const { return FOnEditCancelMode; }
    void SetOnEditCancelMode(TskOnEditCancelMode Value) { FOnEditCancelMode = std::move(Value); }

    // Transparent: the parent repaints what lies under the edit, then the edit.
    void Invalidate() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Change() override;
    // A new context menu (the old one freed), owned by the edit.
    void CreateSysPopupMenu();
    // The form's skinned form component (its menu host), or null.
    TskSkinMenuHost* FindSkinForm();
    // After anything that changes what the edit shows.
    void Refresh();

private:
    // Enter and Escape: OnKeyPress, then the form's dialog keys.
    void DialogChar(TMessage& message);
    bool RefusesWhileReadOnly(const TMessage& message) const;
    // at: the context-menu message's point; negative from the keyboard.
    void ShowSysPopupMenu(LPARAM at);
    void FreeSysPopupMenu();

    bool FReadOnly = false;
    bool FEditTransparent = false;
    bool FDown = false;
    TskSkinPopupMenu* FSysPopupMenu = nullptr;
    TskOnEditCancelMode FOnEditCancelMode;
};

} // namespace tovrel
