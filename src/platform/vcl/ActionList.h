#pragma once
// TCustomActionList / TActionList: a set of actions with the image list
// their ImageIndex points into, and handlers that may execute or update any
// of its actions before the action's own handlers.
#include "platform/vcl/Actions.h"
#include "platform/vcl/ComponentRef.h"

#include <functional>
#include <vector>

namespace tovrel {

class TCustomImageList;

using TActionEvent = std::function<void(TBasicAction* action, bool& handled)>;

class TCustomActionList : public TComponent {
public:
    explicit TCustomActionList(TComponent* owner);
    // Frees the actions still in the list.
    ~TCustomActionList() override;

    int ActionCount() const { return int(actions_.size()); }
    TContainedAction* Actions(int index) const;

    TCustomImageList* Images() const { return images_; }
    // The actions' clients hear of the new images (their ActionChange runs).
    void SetImages(TCustomImageList* images);

    // OnExecute / OnUpdate; true when the handler set `handled`.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);

    TActionEvent OnExecute;
    TActionEvent OnUpdate;
    TNotifyEvent OnChange;

    // OnChange, then every action's Change.
    virtual void Change();

private:
    friend class TContainedAction;
    static bool RunHandler(const TActionEvent& handler, TBasicAction* action);
    void AddAction(TContainedAction* action);
    void RemoveAction(TContainedAction* action);

    std::vector<TContainedAction*> actions_;
    TComponentRef<TCustomImageList> images_;
};

class TActionList : public TCustomActionList {
public:
    using TCustomActionList::TCustomActionList;
};

} // namespace tovrel
