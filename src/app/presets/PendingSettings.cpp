/*
 * Resets the pending output settings and turns them into a row's settings columns.
 */
#include "app/presets/PendingSettings.h"

namespace tovrel {

void ResetPendingSettings(TPendingOutputSettings& pending)
{
    // Starting from a default object keeps the reset equal to the member defaults; only the clip's
    // start and length carry over.
    TPendingOutputSettings reset;
    reset.Video_TimeStart = pending.Video_TimeStart;
    reset.Video_TimeLength = pending.Video_TimeLength;
    pending = reset;
}

TRowSettingsColumns RowSettingsFromPending(const TPendingOutputSettings& pending)
{
    // Aggregate initialisation is positional, so this order must match TRowSettingsColumns'
    // members. Bitrates become decimal text (-1 gives "-1") and the video flag "True" or "False".
    return TRowSettingsColumns{pending.Video_VideoCodec,
                               pending.Video_AudioCodec,
                               pending.Video_AudioChannels,
                               pending.Video_VideoTag,
                               pending.Video_FileExt,
                               pending.Video_FrameSize,
                               std::to_string(pending.Video_VideoBitrate),
                               pending.Video_FrameRate,
                               std::to_string(pending.Video_AudioBitrate),
                               pending.Video_AudioSampleRate,
                               pending.Video_FrameAspectRatio,
                               pending.Video_DisableVideo ? "True" : "False",
                               pending.Video_TargetType,
                               pending.Video_NormType};
}

} // namespace tovrel
