/*
 * Every handler has the same shape, a void function of one const TDispatchCall, so the dispatcher
 * can hold all of them as one kind of callable and pick one per option. None returns a value, so a
 * handler's result shows only in the state its call object reaches.
 */
#pragma once
// The handlers of the option dispatcher that check or convert their value.
#include "media/transcode/FFmpegDispatch.h"

namespace tovrel {

void SetFormatOption(const TDispatchCall& call);
void SetFrameRate(const TDispatchCall& call);
void SetFrameSize(const TDispatchCall& call);
void SetAspectRatio(const TDispatchCall& call);
void SetPixelFormat(const TDispatchCall& call);
void SetSampleFormat(const TDispatchCall& call);
// Each crop band has its own entry, so one option touches one side of the picture only.
void SetCropTop(const TDispatchCall& call);
void SetCropBottom(const TDispatchCall& call);
void SetCropLeft(const TDispatchCall& call);
void SetCropRight(const TDispatchCall& call);
void SetVideoQScale(const TDispatchCall& call);
void SetBitrate(const TDispatchCall& call);
void SetVideoCodec(const TDispatchCall& call);
void SetAudioCodec(const TDispatchCall& call);
void SetSubtitleCodec(const TDispatchCall& call);
void SetCodecTag(const TDispatchCall& call);
void AddVideoHook(const TDispatchCall& call);
void SetMatrix(const TDispatchCall& call);
void SetInputTSScale(const TDispatchCall& call);

// Time values, metadata, maps and stream ids of the output side.
void SetRecordingTime(const TDispatchCall& call);
void SetStartTime(const TDispatchCall& call);
void SetInputTSOffset(const TDispatchCall& call);
void SetRecordingTimestamp(const TDispatchCall& call);
void AddMetadataText(const TDispatchCall& call);
void AddStreamMap(const TDispatchCall& call);
void AddMetaDataMap(const TDispatchCall& call);
void SetStreamId(const TDispatchCall& call);

} // namespace tovrel
