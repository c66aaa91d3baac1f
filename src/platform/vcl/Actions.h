#pragma once
// Actions: one command (its caption, checked and enabled state, hint, image,
// visibility and handlers) shared by every control or menu item linked to
// it. A client holds an action link; the action tells its links of every
// change, so the clients follow the action.
#include "platform/vcl/Component.h"
#include "platform/vcl/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tovrel {

class TBasicActionLink;
class TCustomActionList;

// Whether two handlers run the same code: a handler copied from another
// counts as the same, two different functions or lambdas do not.
bool SameEventCode(const TNotifyEvent& a, const TNotifyEvent& b);

class TBasicAction : public TComponent {
public:
    explicit TBasicAction(TComponent* owner);
    // The links still registered read a null action afterwards.
    ~TBasicAction() override;

    // OnExecute when it is set; false when nothing handled the action.
    virtual bool Execute();
    // OnUpdate when it is set; false when nothing updated the action.
    virtual bool Update();

    const TNotifyEvent& OnExecute() const { return onExecute_; }
    void SetOnExecute(TNotifyEvent handler);
    TNotifyEvent OnUpdate;
    // Raised by Change before the links hear of it.
    TNotifyEvent OnChange;

    // The component that executes the action through a link, while it does.
    TComponent* ActionComponent() const { return actionComponent_; }
    void SetActionComponent(TComponent* component) { actionComponent_ = component; }

    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);
    const std::vector<TBasicActionLink*>& Clients() const { return clients_; }

    // OnChange, then every link's Change.
    virtual void Change();

    // Calls `call` on every registered link of type Link, also when one of
    // them unlinks itself meanwhile.
    template <class Link, class Call> void ForEachClient(Call call)
    {
        const auto snapshot = clients_;
        for (TBasicActionLink* client : snapshot)
            if (IsClient(client))
                if (auto* link = dynamic_cast<Link*>(client))
                    call(*link);
    }

private:
    bool IsClient(const TBasicActionLink* link) const;

    TNotifyEvent onExecute_;
    TComponent* actionComponent_ = nullptr;
    std::vector<TBasicActionLink*> clients_;
};

// The client's side: registers with its action and hears of its changes.
class TBasicActionLink : public TObject {
public:
    explicit TBasicActionLink(TObject* client) : client_(client) {}
    ~TBasicActionLink() override;

    TBasicAction* Action() const { return action_; }
    virtual void SetAction(TBasicAction* action);
    // Executes the action with `component` as its ActionComponent.
    virtual bool Execute(TComponent* component = nullptr);
    virtual bool Update();
    // Whether the client's handler is the action's.
    virtual bool IsOnExecuteLinked() const { return true; }
    virtual void SetOnExecute(const TNotifyEvent& /*handler*/) {}

    // Raised with the action as sender when the action changes.
    TNotifyEvent OnChange;

protected:
    friend class TBasicAction;
    virtual void Change();
    TObject* Client() const { return client_; }

private:
    TObject* client_;
    TBasicAction* action_ = nullptr;
};

// An action that may belong to an action list.
class TContainedAction : public TBasicAction {
public:
    explicit TContainedAction(TComponent* owner) : TBasicAction(owner) {}
    ~TContainedAction() override;

    TCustomActionList* ActionList() const { return actionList_; }
    void SetActionList(TCustomActionList* list);
    // The position in the list, -1 outside one.
    int Index() const;
    std::string Category;

    // The list's OnExecute first; the action's own handler when the list
    // left it unhandled.
    bool Execute() override;
    bool Update() override;

private:
    friend class TCustomActionList;
    TCustomActionList* actionList_ = nullptr;
};

using TShortCut = std::uint16_t; // as in Menus.h

class TCustomAction : public TContainedAction {
public:
    explicit TCustomAction(TComponent* owner) : TContainedAction(owner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    // Updates the action first; a disabled action does not execute.
    bool Execute() override;

private:
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    std::string hint_;
    int imageIndex_ = -1;
    TShortCut shortCut_ = 0;
    bool visible_ = true;
};

class TAction : public TCustomAction {
public:
    explicit TAction(TComponent* owner) : TCustomAction(owner) {}
};

// A link that carries each property to its client where the client still
// shows the action's value (Is...Linked).
class TActionLink : public TBasicActionLink {
public:
    using TBasicActionLink::TBasicActionLink;

    virtual bool IsCaptionLinked() const { return IsCustomAction(); }
    virtual bool IsCheckedLinked() const { return IsCustomAction(); }
    virtual bool IsEnabledLinked() const { return IsCustomAction(); }
    virtual bool IsHintLinked() const { return IsCustomAction(); }
    virtual bool IsImageIndexLinked() const { return IsCustomAction(); }
    virtual bool IsShortCutLinked() const { return IsCustomAction(); }
    virtual bool IsVisibleLinked() const { return IsCustomAction(); }
    virtual void SetCaption(const std::string& /*value*/) {}
    virtual void SetChecked(bool /*value*/) {}
    virtual void SetEnabled(bool /*value*/) {}
    virtual void SetHint(const std::string& /*value*/) {}
    virtual void SetImageIndex(int /*value*/) {}
    virtual void SetShortCut(TShortCut /*value*/) {}
    virtual void SetVisible(bool /*value*/) {}

protected:
    TCustomAction* CustomAction() const;

private:
    bool IsCustomAction() const { return CustomAction() != nullptr; }
};

} // namespace tovrel
