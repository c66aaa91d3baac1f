#pragma once

#include "app/presets/PendingSettings.h"
#include "media/engine/FFmpegOptions.h"

namespace tovrel {

// The video preset that always comes with the libx264 encoder.
inline constexpr std::string_view kLibx264DefaultPreset = "libx264-default";

// Copies a row's settings columns into a task's output options (filled with
// their defaults by the caller), skipping the values that are not set: empty
// texts, the automatic bitrate and sample rate. libx264 takes no tag. Whole
// numbers that are not are refused with EConvertError.
void ApplyRowSettings(const TRowSettingsColumns& row, TOutputOptions& options);

// The pending settings by the same rules as the row they make, and then the
// three a row has no column for: volume, container and filters.
void ApplyPendingSettings(const TPendingOutputSettings& pending, TOutputOptions& options);

} // namespace tovrel
