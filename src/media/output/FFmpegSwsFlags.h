#pragma once
// The scaler flags a run's scalers and filter graphs are made with.
#include <cstdint>

namespace tovrel {

class TCustomFFmpeg;

// The scaler flags of the job's option store ("sws_flags").
std::int64_t SwsFlagsOf(const TCustomFFmpeg& job);

} // namespace tovrel
