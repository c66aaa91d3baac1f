/*
 * Answers an erase message by painting the whole control into the DC in WParam, unless the erase
 * comes from the control's own painting.
 */
#include "skin/controls/SkinEraseAnswer.h"

#include "platform/vcl/Control.h"
#include "platform/wm/Messages.h"

namespace tovrel {

bool PaintIntoEraseDC(TControl& control, bool fromOwnPaint, TMessage& message)
{
    if (fromOwnPaint || message.WParam == 0 || control.Width() < 1 || control.Height() < 1)
        return false;
    control.Perform(WM_PAINT, message.WParam, 0);
    message.Result = 1;
    return true;
}

} // namespace tovrel
