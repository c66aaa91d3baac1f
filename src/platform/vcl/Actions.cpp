/*
 * Implements actions and their links. An action keeps a list of registered link pointers, and a
 * link joins or leaves that list through SetAction and its destructor. TCustomAction's setters
 * tell each TActionLink the new value while the action still holds the old one, then store it and
 * call Change. Change raises OnChange, then each link's Change. A link's Execute runs the action's
 * Execute, a contained action asks its list first, and a custom action updates itself and checks
 * Enabled before executing.
 */
#include "platform/vcl/Actions.h"

#include "platform/vcl/ActionList.h"

#include <algorithm>

namespace tovrel {

bool SameEventCode(const TNotifyEvent& a, const TNotifyEvent& b)
{
    // Two empty handlers match; an empty and a set one do not.
    if (!a || !b)
        return !a && !b;
    if (a.target_type() != b.target_type())
        return false;
    // A plain function is told apart by its address; a lambda or function
    // object type is one piece of code whatever it captured.
    using Function = void (*)(TObject*);
    // The target types are equal here, so b also holds a plain function pointer and the two
    // addresses decide.
    if (const auto* fa = a.target<Function>())
        return *fa == *b.target<Function>();
    // Same non-function type, so captures are ignored: two copies of one lambda type match.
    return true;
}

// ---- TBasicAction

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

TBasicAction::~TBasicAction()
{
    // Each link's SetAction(nullptr) unregisters it, which shrinks clients_, so the loop ends once
    // every link reads a null action.
    while (!clients_.empty())
        clients_.back()->SetAction(nullptr);
}

bool TBasicAction::Execute()
{
    if (!onExecute_)
        return false;
    // A copy: the handler may replace or free what holds it.
    const TNotifyEvent handler = onExecute_;
    handler(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate)
        return false;
    const TNotifyEvent handler = OnUpdate;
    handler(this);
    return true;
}

void TBasicAction::SetOnExecute(TNotifyEvent handler)
{
    // Clearing an already empty handler changes nothing, so links and OnChange are not told.
    if (!handler && !onExecute_)
        return;
    // Links hear of the new handler while onExecute_ still holds the old one.
    ForEachClient<TBasicActionLink>([&](TBasicActionLink& link) { link.SetOnExecute(handler); });
    onExecute_ = std::move(handler);
    Change();
}

void TBasicAction::RegisterChanges(TBasicActionLink* link)
{
    // A link registers once, so repeated registration cannot make Change reach it twice.
    if (!IsClient(link))
        clients_.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link)
{
    std::erase(clients_, link);
}

bool TBasicAction::IsClient(const TBasicActionLink* link) const
{
    return std::find(clients_.begin(), clients_.end(), link) != clients_.end();
}

void TBasicAction::Change()
{
    if (OnChange)
        OnChange(this);
    ForEachClient<TBasicActionLink>([](TBasicActionLink& link) { link.Change(); });
}

// ---- TBasicActionLink

TBasicActionLink::~TBasicActionLink()
{
    if (action_)
        action_->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* action)
{
    // Relinking to the same action would unregister and re-register, moving the link to the end of
    // clients_.
    if (action == action_)
        return;
    if (action_)
        action_->UnRegisterChanges(this);
    action_ = action;
    if (action_)
        action_->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* component)
{
    if (!action_)
        return false;
    // Kept locally because action_ may be cleared or replaced while the handler runs.
    TBasicAction* action = action_;
    action->SetActionComponent(component);
    // The client may unlink, or free the action, while it executes.
    const bool handled = action->Execute();
    // If the action was freed meanwhile, its destructor already set this link's action to null, so
    // the freed action is not touched.
    if (action_ == action)
        action->SetActionComponent(nullptr);
    return handled;
}

bool TBasicActionLink::Update()
{
    return action_ && action_->Update();
}

void TBasicActionLink::Change()
{
    if (OnChange)
        OnChange(action_);
}

// ---- TContainedAction

TContainedAction::~TContainedAction()
{
    SetActionList(nullptr);
}

void TContainedAction::SetActionList(TCustomActionList* list)
{
    // actionList_ is not assigned here; only RemoveAction and AddAction are called.
    if (list == actionList_)
        return;
    if (actionList_)
        actionList_->RemoveAction(this);
    if (list)
        list->AddAction(this);
}

int TContainedAction::Index() const
{
    if (!actionList_)
        return -1;
    const auto& actions = actionList_->actions_;
    // The offset of this action in the list, e.g. 2 for the third entry; an action absent from the
    // list gets the list's count.
    return int(std::find(actions.begin(), actions.end(), this) - actions.begin());
}

bool TContainedAction::Execute()
{
    // When the list handles the action, the action's own OnExecute does not run.
    return (actionList_ && actionList_->ExecuteAction(this)) || TBasicAction::Execute();
}

bool TContainedAction::Update()
{
    return (actionList_ && actionList_->UpdateAction(this)) || TBasicAction::Update();
}

// ---- TCustomAction

namespace {

// The links hear of the new value while the action still holds the old one,
// so each can tell whether its client still shows the action's value.
template <class T, class Call> void ChangeProperty(TCustomAction& action, T& field, const T& value, Call tellLink)
{
    // An unchanged value notifies no link and skips Change.
    if (field == value)
        return;
    action.template ForEachClient<TActionLink>([&](TActionLink& link) { tellLink(link, value); });
    field = value;
    action.Change();
}

} // namespace

void TCustomAction::SetCaption(const std::string& value)
{
    ChangeProperty(*this, caption_, value, [](TActionLink& link, const std::string& v) { link.SetCaption(v); });
}

void TCustomAction::SetChecked(bool value)
{
    ChangeProperty(*this, checked_, value, [](TActionLink& link, bool v) { link.SetChecked(v); });
}

void TCustomAction::SetEnabled(bool value)
{
    ChangeProperty(*this, enabled_, value, [](TActionLink& link, bool v) { link.SetEnabled(v); });
}

void TCustomAction::SetHint(const std::string& value)
{
    ChangeProperty(*this, hint_, value, [](TActionLink& link, const std::string& v) { link.SetHint(v); });
}

void TCustomAction::SetImageIndex(int value)
{
    ChangeProperty(*this, imageIndex_, value, [](TActionLink& link, int v) { link.SetImageIndex(v); });
}

void TCustomAction::SetShortCut(TShortCut value)
{
    ChangeProperty(*this, shortCut_, value, [](TActionLink& link, TShortCut v) { link.SetShortCut(v); });
}

void TCustomAction::SetVisible(bool value)
{
    ChangeProperty(*this, visible_, value, [](TActionLink& link, bool v) { link.SetVisible(v); });
}

bool TCustomAction::Execute()
{
    // Update runs first, so an OnUpdate handler that disables the action stops this execution:
    // enabled_ is read after it.
    Update();
    return enabled_ && TContainedAction::Execute();
}

// ---- TActionLink

TCustomAction* TActionLink::CustomAction() const
{
    // Null for an action that is not a TCustomAction, which makes every Is...Linked false.
    return dynamic_cast<TCustomAction*>(Action());
}

} // namespace tovrel
