#pragma once
// Time stamps on their way to a muxer. A muxer refuses a decoding time that
// does not increase (most of them also one that repeats), while files that
// play well carry such stamps: audio clocks rounded to the container's
// milliseconds, pieces joined without re-timing whose clock starts again.
// Each output stream gets one TStampMend, which every packet of the stream
// passes right before the muxer:
// - a repeat or a small step back is raised to the least time the muxer takes;
// - a step back of more than kRestartSeconds is a clock that started again:
//   this packet and every later one of the stream move forward by the same
//   amount, to follow on from the end of the packet before.
// A presentation time moves with its decoding time and never stays below it.
#include <cstdint>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/rational.h>
}

namespace tovrel {

class TStampMend {
public:
    static constexpr double kRestartSeconds = 0.5;

    enum class TChange { None, Raised, Shifted };

    // dts, pts: the packet's times in the stream's time base (AV_NOPTS_VALUE:
    // unset), changed in place; duration: its length in the same base (0 or
    // less: unknown). strict: the muxer refuses a repeated decoding time.
    TChange Mend(std::int64_t& dts, std::int64_t& pts, std::int64_t duration, AVRational timeBase, bool strict);

private:
    std::int64_t lastDts_ = AV_NOPTS_VALUE;
    std::int64_t lastEnd_ = AV_NOPTS_VALUE;
    std::int64_t shift_ = 0;
};

} // namespace tovrel
