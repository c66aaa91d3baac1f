/*
 * Links a control to an action. SetAction hands the link a callback that reapplies the action's
 * values, then applies them once, checking defaults while the action is loading. Click goes
 * through the link.
 */
#include "platform/vcl/ControlActionLink.h"

#include "platform/vcl/Control.h"

namespace tovrel {

TBasicAction* TControl::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* action)
{
    LinkClientToAction(actionLink_, this, action, [this](TObject* sender) { ActionChange(sender, false); });
    if (action)
        ActionChange(action, action->ComponentState().Contains(csLoading));
}

// Only a TCustomAction carries these values; any other sender changes nothing.
void TControl::ActionChange(TObject* sender, bool checkDefaults)
{
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    // With checkDefaults, a caption equal to the control's Name still counts as a default, so a
    // newly named control takes the action's caption.
    if (!checkDefaults || Caption().empty() || Caption() == Name())
        SetCaption(action->Caption());
    if (!checkDefaults || Enabled())
        SetEnabled(action->Enabled());
    if (!checkDefaults || Hint.empty())
        Hint = action->Hint();
    if (!checkDefaults || Visible())
        SetVisible(action->Visible());
    if (!checkDefaults || !OnClick)
        OnClick = action->OnExecute();
}

void TControl::Click()
{
    ClickThroughAction(this, actionLink_.get());
}

} // namespace tovrel
