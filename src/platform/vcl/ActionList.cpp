/*
 * Keeps the actions that register themselves through AddAction and RemoveAction, which only
 * TContainedAction can call. The list forwards list-wide changes, such as new images or a Change
 * call, to every registered action. OnExecute and OnUpdate run through RunHandler, which reports
 * whether the handler set handled.
 */
#include "platform/vcl/ActionList.h"

#include "platform/vcl/Errors.h"
#include "platform/vcl/ImageList.h"

#include <algorithm>

namespace tovrel {

TCustomActionList::TCustomActionList(TComponent* owner) : TComponent(owner), images_(*this, [this] { Change(); }) {}

TCustomActionList::~TCustomActionList()
{
    // Freeing the last action must remove it from actions_ through RemoveAction; otherwise this
    // loop would never end.
    while (!actions_.empty())
        TObject::Free(actions_.back());
}

TContainedAction* TCustomActionList::Actions(int index) const
{
    // An out-of-range index goes to ListIndexError.
    if (index < 0 || index >= ActionCount())
        ListIndexError(index);
    return actions_[std::size_t(index)];
}

void TCustomActionList::SetImages(TCustomImageList* images)
{
    if (images == images_)
        return;
    images_ = images;
    Change();
}

bool TCustomActionList::RunHandler(const TActionEvent& handler, TBasicAction* action)
{
    bool handled = false;
    if (handler) {
        // A copy is called so the handler can reassign OnExecute or OnUpdate while it runs.
        const TActionEvent copy = handler;
        copy(action, handled);
    }
    return handled;
}

bool TCustomActionList::ExecuteAction(TBasicAction* action)
{
    return RunHandler(OnExecute, action);
}

bool TCustomActionList::UpdateAction(TBasicAction* action)
{
    return RunHandler(OnUpdate, action);
}

void TCustomActionList::Change()
{
    if (OnChange)
        OnChange(this);
    // Iterating a snapshot lets actions be removed during the loop; removed ones are skipped, and
    // any added during the loop are not visited.
    const auto snapshot = actions_;
    for (TContainedAction* action : snapshot)
        if (std::find(actions_.begin(), actions_.end(), action) != actions_.end())
            action->Change();
}

void TCustomActionList::AddAction(TContainedAction* action)
{
    actions_.push_back(action);
    action->actionList_ = this;
}

void TCustomActionList::RemoveAction(TContainedAction* action)
{
    std::erase(actions_, action);
    action->actionList_ = nullptr;
}

} // namespace tovrel
