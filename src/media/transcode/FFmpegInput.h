#pragma once
// Opening one input of a job: the file under the pending input options, its
// stream parameters, the start seek, and the pending output options primed
// from its streams so outputs keep the input's size, rate and channels.
#include "media/loader/FFmpegUtilsText.h"
#include "media/transcode/FFmpegMediaTranscoderState.h"

#include <cstdint>
#include <string>

extern "C" {
#include <libavutil/avutil.h>
}

struct AVCodec;
struct AVFormatContext;

namespace tovrel {

class TCustomFFmpeg;

// False with job.LastErrMsg() for what the file causes; FFmpegException for
// an unknown forced format or a failed allocation.
bool OpenInput(TCustomFFmpeg& job, TMediaJobState& state, const std::string& fileName);

// Opens the file as the recipe says, up to its start seek; null with
// job.LastErrMsg() for what the file causes. A pending program id given is
// used up (cleared) as soon as its program is chosen, also when a later step
// fails, so that later inputs are not filtered by it.
AVFormatContext* OpenInputContext(TCustomFFmpeg& job, const TInputRecipe& recipe, const std::string& fileName,
                                  std::int32_t* pendingProgramId = nullptr);

// Looks a codec up by name as encoder or decoder. An empty name forces none
// (codec := nullptr, True). False with the reason in job.LastErrMsg().
bool FindCodec(TCustomFFmpeg& job, const std::string& name, AVMediaType type, TCodecRole role, int strict,
               const AVCodec*& codec);

// The frame aspect ratio of a frame with this size and sample aspect ratio
// (num/den, 0/0 counts as none).
float FrameAspectRatio(int width, int height, int sarNum, int sarDen);

} // namespace tovrel
