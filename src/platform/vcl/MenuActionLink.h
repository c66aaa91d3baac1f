#pragma once
// TMenuActionLink: keeps a menu item's caption, checking, enabling, hint,
// image, shortcut, visibility and OnClick in step with its action, each only
// while the item still shows the action's value.
#include "platform/vcl/ClientActionLink.h"

namespace tovrel {

class TMenuItem;

class TMenuActionLink : public TClientActionLink<TMenuItem> {
public:
    using TClientActionLink::TClientActionLink;

    bool IsCheckedLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsShortCutLinked() const override;
    void SetChecked(bool value) override;
    void SetImageIndex(int value) override;
    void SetShortCut(TShortCut value) override;
};

} // namespace tovrel
