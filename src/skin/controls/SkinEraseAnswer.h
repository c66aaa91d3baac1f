#pragma once
// The erase answer of controls that a parent may draw into its own device
// context through their erase messages.
#include "platform/vcl/ControlMessages.h"

namespace tovrel {

class TControl;

// An erase that is not part of the control's own painting gets the whole
// control (its children included) painted into the DC in WParam; true then.
// False, answering nothing, otherwise.
bool PaintIntoEraseDC(TControl& control, bool fromOwnPaint, TMessage& message);

} // namespace tovrel
