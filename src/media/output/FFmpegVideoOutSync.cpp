/*
 * Picks how many times a picture is written and the stream's next tick. Method 0 just takes the
 * rounded input time. The other methods compare the input time with syncOpts to drop, keep or
 * duplicate.
 */
#include "media/output/FFmpegVideoOutSync.h"

#include <cmath>

namespace tovrel {

TVideoSyncDecision DecideVideoSync(int method, bool variableFrameRate, double inputTicks, std::int64_t syncOpts,
                                   bool firstPicture)
{
    TVideoSyncDecision decision{1, syncOpts};
    if (method == 0) {
        // Ties go to the even tick (the default rounding mode).
        decision.SyncOpts = std::llrint(inputTicks);
        return decision;
    }
    const double delta = inputTicks - double(syncOpts);
    if (delta < -1.1) {
        decision.Frames = 0;
    } else if (method == 2 || (method < 0 && variableFrameRate)) {
        if (delta <= -0.6)
            decision.Frames = 0;
        else if (delta > 0.6)
            decision.SyncOpts = std::llrint(inputTicks);
    } else if (delta > 1.1) {
        // Example: a delta of 2.6 ticks gives 3 frames, filling the gap with copies.
        decision.Frames = int(std::llrint(delta));
        if (firstPicture)
            decision = {1, std::llrint(inputTicks)};
    }
    return decision;
}

} // namespace tovrel
