#pragma once
// TControlActionLink: keeps a control's caption, enabling, hint, visibility
// and OnClick in step with its action.
#include "platform/vcl/ClientActionLink.h"

namespace tovrel {

class TControl;

class TControlActionLink : public TClientActionLink<TControl> {
public:
    using TClientActionLink::TClientActionLink;
};

} // namespace tovrel
