/*
 * Ties a menu item to an action in both directions. TMenuActionLink passes a changed action
 * property on to its item only while the item still shows the action's current value, so a value
 * set on the item directly stops following the action. SetAction links the item and copies the
 * action's properties through ActionChange, which later runs again on each change the link
 * reports. Click toggles AutoCheck items and then goes through the link to the action.
 */
#include "platform/vcl/MenuActionLink.h"

#include "platform/vcl/Menus.h"

namespace tovrel {

bool TMenuActionLink::IsCheckedLinked() const
{
    // Linked only while the item's value still equals the action's, so a value changed on the item
    // breaks the tie.
    return TActionLink::IsCheckedLinked() && FClient->Checked() == CustomAction()->Checked();
}

bool TMenuActionLink::IsImageIndexLinked() const
{
    return TActionLink::IsImageIndexLinked() && FClient->ImageIndex() == CustomAction()->ImageIndex();
}

bool TMenuActionLink::IsShortCutLinked() const
{
    return TActionLink::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}

void TMenuActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked())
        FClient->SetChecked(value);
}

void TMenuActionLink::SetImageIndex(int value)
{
    if (IsImageIndexLinked())
        FClient->SetImageIndex(value);
}

void TMenuActionLink::SetShortCut(TShortCut value)
{
    if (IsShortCutLinked())
        FClient->SetShortCut(value);
}

// ---- the item's side

TBasicAction* TMenuItem::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TMenuItem::SetAction(TBasicAction* action)
{
    // Changes reported through the link copy every property, because checkDefaults is false there.
    LinkClientToAction(actionLink_, this, action, [this](TObject* sender) { ActionChange(sender, false); });
    if (action)
        ActionChange(action, action->ComponentState().Contains(csLoading));
}

void TMenuItem::InitiateAction()
{
    if (actionLink_)
        actionLink_->Update();
}

void TMenuItem::ActionChange(TObject* sender, bool checkDefaults)
{
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    // With checkDefaults set, each property is copied only if it is still default: empty caption,
    // unchecked, enabled, no hint, index below 0, no shortcut, visible, or no OnClick.
    if (!checkDefaults || caption_.empty())
        SetCaption(action->Caption());
    if (!checkDefaults || !checked_)
        SetChecked(action->Checked());
    if (!checkDefaults || enabled_)
        SetEnabled(action->Enabled());
    if (!checkDefaults || Hint.empty())
        Hint = action->Hint();
    if (!checkDefaults || imageIndex_ < 0)
        SetImageIndex(action->ImageIndex());
    if (!checkDefaults || shortCut_ == scNone)
        SetShortCut(action->ShortCut());
    if (!checkDefaults || visible_)
        SetVisible(action->Visible());
    if (!checkDefaults || !OnClick)
        OnClick = action->OnExecute();
}

void TMenuItem::Click()
{
    if (AutoCheck)
        SetChecked(!checked_ || radioItem_);
    ClickThroughAction(this, actionLink_.get());
}

} // namespace tovrel
