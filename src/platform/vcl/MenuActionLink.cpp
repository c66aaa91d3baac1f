#include "platform/vcl/MenuActionLink.h"

#include "platform/vcl/Menus.h"

namespace tovrel {

TMenuActionLink::TMenuActionLink(TMenuItem* client) : TActionLink(client), item_(client) {}

bool TMenuActionLink::IsCaptionLinked() const
{
    return TActionLink::IsCaptionLinked() && item_->Caption() == CustomAction()->Caption();
}

bool TMenuActionLink::IsCheckedLinked() const
{
    return TActionLink::IsCheckedLinked() && item_->Checked() == CustomAction()->Checked();
}

bool TMenuActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && item_->Enabled() == CustomAction()->Enabled();
}

bool TMenuActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked() && item_->Hint == CustomAction()->Hint();
}

bool TMenuActionLink::IsImageIndexLinked() const
{
    return TActionLink::IsImageIndexLinked() && item_->ImageIndex() == CustomAction()->ImageIndex();
}

bool TMenuActionLink::IsShortCutLinked() const
{
    return TActionLink::IsShortCutLinked() && item_->ShortCut() == CustomAction()->ShortCut();
}

bool TMenuActionLink::IsVisibleLinked() const
{
    return TActionLink::IsVisibleLinked() && item_->Visible() == CustomAction()->Visible();
}

bool TMenuActionLink::IsOnExecuteLinked() const
{
    return Action() && SameEventCode(item_->OnClick, Action()->OnExecute());
}

void TMenuActionLink::SetCaption(const std::string& value)
{
    if (IsCaptionLinked())
        item_->SetCaption(value);
}

void TMenuActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked())
        item_->SetChecked(value);
}

void TMenuActionLink::SetEnabled(bool value)
{
    if (IsEnabledLinked())
        item_->SetEnabled(value);
}

void TMenuActionLink::SetHint(const std::string& value)
{
    if (IsHintLinked())
        item_->Hint = value;
}

void TMenuActionLink::SetImageIndex(int value)
{
    if (IsImageIndexLinked())
        item_->SetImageIndex(value);
}

void TMenuActionLink::SetShortCut(TShortCut value)
{
    if (IsShortCutLinked())
        item_->SetShortCut(value);
}

void TMenuActionLink::SetVisible(bool value)
{
    if (IsVisibleLinked())
        item_->SetVisible(value);
}

void TMenuActionLink::SetOnExecute(const TNotifyEvent& handler)
{
    if (IsOnExecuteLinked())
        item_->OnClick = handler;
}

// ---- the item's side

TBasicAction* TMenuItem::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TMenuItem::SetAction(TBasicAction* action)
{
    if (!action) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_) {
        actionLink_ = std::make_unique<TMenuActionLink>(this);
        actionLink_->OnChange = [this](TObject* sender) {
            if (sender && sender == Action())
                ActionChange(sender, false);
        };
    }
    actionLink_->SetAction(action);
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
    // The handlers run from copies: they may free the item.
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
