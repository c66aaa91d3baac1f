#pragma once
// What an encoder context was set to before its first open. Opening writes
// back what the encoder chose for the settings left to it (libx264 its
// B-frames, profile and level; audio encoders their frame size), and closing
// forgets the channel layout. An encoder reopened on those values would make
// another codec header than the one the file was started with, so a reopen
// starts from the settings taken here.
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
}

struct AVCodecContext;

namespace tovrel {

class TEncoderSettings {
public:
    TEncoderSettings() = default;
    ~TEncoderSettings();
    TEncoderSettings(const TEncoderSettings&) = delete;
    TEncoderSettings& operator=(const TEncoderSettings&) = delete;

    // Every encoding option of the context, as text, and its channel layout.
    void Take(const AVCodecContext* context);
    // The codec header (extradata) the first open made.
    void KeepHeader(const AVCodecContext* context);
    // Puts back each option whose value changed since Take (one the context
    // refuses stays as it is) and the channel layout. Nothing before a Take.
    void Restore(AVCodecContext* context) const;
    // The reopened encoder made the header the first open made.
    bool SameHeader(const AVCodecContext* context) const;

private:
    std::vector<std::pair<std::string, std::string>> options_;
    std::string header_;
    AVChannelLayout layout_{};
    bool taken_ = false;
};

} // namespace tovrel
