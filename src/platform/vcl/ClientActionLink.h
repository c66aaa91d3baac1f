#pragma once
// The part of an action link that controls and menu items share: caption,
// enabling, hint, visibility and OnClick follow the action, each only while
// the client still shows the action's value. Also the linking and the click
// both kinds of client make the same way.
#include "platform/vcl/Actions.h"

#include <memory>

namespace tovrel {

template <class TClient> class TClientActionLink : public TActionLink {
public:
    explicit TClientActionLink(TClient* client) : TActionLink(client), FClient(client) {}

    bool IsCaptionLinked() const override
    {
        return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
    }
    bool IsEnabledLinked() const override
    {
        return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
    }
    bool IsHintLinked() const override
    {
        return TActionLink::IsHintLinked() && FClient->Hint == CustomAction()->Hint();
    }
    bool IsVisibleLinked() const override
    {
        return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
    }
    bool IsOnExecuteLinked() const override
    {
        return Action() && SameEventCode(FClient->OnClick, Action()->OnExecute());
    }
    void SetCaption(const std::string& value) override
    {
        if (IsCaptionLinked())
            FClient->SetCaption(value);
    }
    void SetEnabled(bool value) override
    {
        if (IsEnabledLinked())
            FClient->SetEnabled(value);
    }
    void SetHint(const std::string& value) override
    {
        if (IsHintLinked())
            FClient->Hint = value;
    }
    void SetVisible(bool value) override
    {
        if (IsVisibleLinked())
            FClient->SetVisible(value);
    }
    void SetOnExecute(const TNotifyEvent& handler) override
    {
        if (IsOnExecuteLinked())
            FClient->OnClick = handler;
    }

protected:
    TClient* FClient;
};

// Links `client` to `action` (null unlinks), making the link on first use;
// `changed` takes the action's later changes.
template <class TLink, class TClient>
void LinkClientToAction(std::unique_ptr<TLink>& link, TClient* client, TBasicAction* action, TNotifyEvent changed)
{
    if (!action) {
        link.reset();
        return;
    }
    if (!link) {
        link = std::make_unique<TLink>(client);
        link->OnChange = [client, changed = std::move(changed)](TObject* sender) {
            if (sender && sender == client->Action())
                changed(sender);
        };
    }
    link->SetAction(action);
}

// A click: a handler of the client's own runs in place of the action; else
// the action executes; else the client's handler, if any, runs. The handlers
// run from copies: they may free the client.
template <class TClient, class TLink> void ClickThroughAction(TClient* client, TLink* link)
{
    TBasicAction* action = client->Action();
    if (client->OnClick && action && !SameEventCode(client->OnClick, action->OnExecute())) {
        const TNotifyEvent handler = client->OnClick;
        handler(client);
    } else if (link && action) {
        link->Execute(client);
    } else if (client->OnClick) {
        const TNotifyEvent handler = client->OnClick;
        handler(client);
    }
}

} // namespace tovrel
