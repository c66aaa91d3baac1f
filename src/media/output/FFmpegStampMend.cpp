/*
 * The shift that is already known is added to both times first. The decoding time, or the
 * presentation time when there is none, is then checked against the last one, and lastDts_ and
 * lastEnd_ carry the previous packet into the next call.
 */
#include "media/output/FFmpegStampMend.h"

#include <algorithm>

namespace tovrel {

TStampMend::TChange TStampMend::Mend(std::int64_t& dts, std::int64_t& pts, std::int64_t duration, AVRational timeBase,
                                     bool strict)
{
    if (dts != AV_NOPTS_VALUE)
        dts += shift_;
    if (pts != AV_NOPTS_VALUE)
        pts += shift_;
    // Without reordering the muxer takes the presentation time for the decoding time.
    std::int64_t& time = dts != AV_NOPTS_VALUE ? dts : pts;
    if (time == AV_NOPTS_VALUE)
        return TChange::None;
    TChange change = TChange::None;
    const std::int64_t least = lastDts_ == AV_NOPTS_VALUE ? time : lastDts_ + (strict ? 1 : 0);
    // Take a 1/1000 time base, strict mode, a last time of 5000, a last end of 5040 and a new time
    // of 1000. Least is 5001, and the 4 s step back exceeds kRestartSeconds, so the target is
    // 5040. shift_ grows by 4040 for this packet and every later one.
    if (time < least) {
        const bool restart = double(lastDts_ - time) * timeBase.num / timeBase.den > kRestartSeconds;
        const std::int64_t target = restart ? std::max(least, lastEnd_) : least;
        if (restart) {
            shift_ += target - time;
            if (&time == &dts && pts != AV_NOPTS_VALUE)
                pts += target - time;
        }
        time = target;
        change = restart ? TChange::Shifted : TChange::Raised;
    }
    if (dts != AV_NOPTS_VALUE && pts != AV_NOPTS_VALUE && pts < dts)
        pts = dts;
    lastDts_ = time;
    lastEnd_ = time + std::max<std::int64_t>(duration, 0);
    return change;
}

} // namespace tovrel
