#pragma once
// A media file decoded whole, as a player meets it: every picture with its
// time, brightness and key flag, and the first video and first audio
// stream's sound as one run of mono samples with each decoded block's time.
// Decoding reports damage instead of hiding it, so a count of errors says
// whether the file plays through its whole length.
#include <filesystem>
#include <vector>

namespace tovrel::test::media {

struct DecodedPicture {
    double time = 0;       // seconds, the picture's own stamp
    double brightness = 0; // mean luma, 0..255
    bool key = false;
};

struct DecodedBlock {
    double time = 0; // seconds, the block's own stamp
    long long firstSample = 0;
    int samples = 0;
};

struct DecodedTimeline {
    bool opened = false;
    int errors = 0;           // packets or frames the decoders refused or flagged
    double frameDuration = 0; // seconds, of the video stream's average rate
    std::vector<DecodedPicture> pictures;
    int sampleRate = 0;
    std::vector<float> sound; // the first channel of every block, in order
    std::vector<DecodedBlock> blocks;

    bool HasSound() const { return sampleRate > 0 && !sound.empty(); }
    // Where the sound a block-counting player plays at sample `index` sits:
    // the first block's stamp plus the samples before it.
    double SoundTime(long long index) const;
    // Where the file's own stamps put sample `index`: its block's stamp plus
    // the samples before it in the block.
    double StampedSoundTime(long long index) const;

    // Of a flash-and-click clip: when each flash is shown (a bright picture
    // after a dark one) and each click is heard (a loud sample after quiet, where the stamps put it).
    std::vector<double> FlashTimes() const;
    std::vector<double> ClickTimes() const;
    // How much later each click is heard than the flash nearest to it, on
    // average, in seconds; NaN when there is no flash or no click.
    double SoundAfterPicture() const;
};

DecodedTimeline DecodeTimeline(const std::filesystem::path& file);

} // namespace tovrel::test::media
