#pragma once
// The file list's columns as the batch fills them: a row's caption is the
// input file, its 24 sub-items the progress display and the row's own output
// settings.
#include "app/presets/PresetCatalog.h"

namespace tovrel {

// Sub-item numbers (the caption is the input file).
enum TFileListSubItem : int {
    colDuration = 0,
    colFileSize,
    colOutputFile,
    colProgress,
    colFPS,
    colCurrentTime,
    colConvertedSize,
    colTaskNumber,
    colCategoryCode,
    colOptionCode,
    colVideoCodec,
    colAudioCodec,
    colAudioChannels,
    colVideoTag,
    colFileExt,
    colFrameSize,
    colVideoBitrate,
    colFrameRate,
    colAudioBitrate,
    colAudioSampleRate,
    colFrameAspectRatio,
    colDisableVideo,
    colTargetType,
    colNormType,
};
inline constexpr int kFileListSubItemCount = colNormType + 1;

// The settings column a parameter box writes.
TFileListSubItem BoxColumn(TParameterBox box);

// Which of a row's cells a change touched.
enum class TBatchCells {
    All,
    Progress, // colProgress to colConvertedSize
};

} // namespace tovrel
