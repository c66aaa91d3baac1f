#pragma once
// A small button drawn inside a skinned control: a list box caption's, a
// combo box's, an edit's image button.
#include "platform/gdi/GdiTypes.h"

namespace tovrel {

struct TskCBButtonX {
    TRect R;
    bool MouseIn = false;
    bool Down = false;
};

} // namespace tovrel
