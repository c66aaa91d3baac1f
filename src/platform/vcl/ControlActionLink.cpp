#include "platform/vcl/ControlActionLink.h"

#include "platform/vcl/Control.h"

namespace tovrel {

TControlActionLink::TControlActionLink(TControl* client) : TActionLink(client), control_(client) {}

bool TControlActionLink::IsCaptionLinked() const
{
    return TActionLink::IsCaptionLinked() && control_->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && control_->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked() && control_->Hint == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const
{
    return TActionLink::IsVisibleLinked() && control_->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() const
{
    return Action() && SameEventCode(control_->OnClick, Action()->OnExecute());
}

void TControlActionLink::SetCaption(const std::string& value)
{
    if (IsCaptionLinked())
        control_->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value)
{
    if (IsEnabledLinked())
        control_->SetEnabled(value);
}

void TControlActionLink::SetHint(const std::string& value)
{
    if (IsHintLinked())
        control_->Hint = value;
}

void TControlActionLink::SetVisible(bool value)
{
    if (IsVisibleLinked())
        control_->SetVisible(value);
}

void TControlActionLink::SetOnExecute(const TNotifyEvent& handler)
{
    if (IsOnExecuteLinked())
        control_->OnClick = handler;
}

// ---- the control's side

TBasicAction* TControl::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* action)
{
    if (!action) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_) {
        actionLink_ = std::make_unique<TControlActionLink>(this);
        actionLink_->OnChange = [this](TObject* sender) {
            if (sender && sender == Action())
                ActionChange(sender, false);
        };
    }
    actionLink_->SetAction(action);
    ActionChange(action, action->ComponentState().Contains(csLoading));
}

void TControl::ActionChange(TObject* sender, bool checkDefaults)
{
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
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
    TBasicAction* action = Action();
    if (OnClick && action && !SameEventCode(OnClick, action->OnExecute())) {
        const TNotifyEvent handler = OnClick;
        handler(this);
    } else if (actionLink_ && action) {
        actionLink_->Execute(this);
    } else if (OnClick) {
        const TNotifyEvent handler = OnClick;
        handler(this);
    }
}

} // namespace tovrel
