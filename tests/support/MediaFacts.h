#pragma once
// What a media file holds, read back for tests that check a conversion's
// output: its container, and per stream the codec, picture size (as stored and
// as shown, after the display matrix's quarter turns), frame rate, sound
// layout, and whether every packet's decoding time increased.
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/avutil.h>
#include <libavutil/rational.h>
}

namespace tovrel::test::media {

struct StreamFacts {
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0; // as stored
    int height = 0;
    int rotation = 0; // clockwise quarter turns of the display matrix, in degrees
    AVRational realRate{0, 1};
    AVRational averageRate{0, 1};
    int channels = 0;
    int sampleRate = 0;
    int packets = 0;
    bool dtsIncreasing = true; // strictly, over the packets that have one
    double firstTime = 0;      // seconds, of the first and the last packet's end
    double endTime = 0;

    int ShownWidth() const { return rotation % 180 ? height : width; }
    int ShownHeight() const { return rotation % 180 ? width : height; }
};

struct MediaFacts {
    bool opened = false;
    std::string format;  // the demuxer's name, e.g. "mov,mp4,m4a,3gp,3g2,mj2"
    double duration = 0; // seconds
    std::vector<StreamFacts> streams;

    const StreamFacts* Of(AVMediaType type) const;
};

// Opens the file and reads every packet of it; `opened` stays false when it
// does not open or its streams cannot be found.
MediaFacts ReadMediaFacts(const std::filesystem::path& file);

} // namespace tovrel::test::media
