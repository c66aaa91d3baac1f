#pragma once
// The scaler flags a run's scalers and filter graphs are made with.
#include <cstdint>

namespace tovrel {

struct TFFOptions;
struct TFFmpegPendingOptions;

// The scaler flags of the option store ("sws_flags"), else of the settings.
std::int64_t SwsFlagsOf(const TFFmpegPendingOptions& settings, const TFFOptions& options);

} // namespace tovrel
