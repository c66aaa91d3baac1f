/*
 * Maps each parameter box to the settings column it writes.
 */
#include "app/batch/BatchColumns.h"

namespace tovrel {

TFileListSubItem BoxColumn(TParameterBox box)
{
    switch (box) {
    case TParameterBox::FrameSize: return colFrameSize;
    case TParameterBox::VideoBitrate: return colVideoBitrate;
    case TParameterBox::FrameRate: return colFrameRate;
    case TParameterBox::AudioBitrate: return colAudioBitrate;
    case TParameterBox::SampleRate: return colAudioSampleRate;
    // Aspect breaks out to the final return, which also catches any value outside the enum.
    case TParameterBox::Aspect: break;
    }
    return colFrameAspectRatio;
}

} // namespace tovrel
