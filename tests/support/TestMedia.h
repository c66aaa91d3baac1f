#pragma once
// Media files for tests and benchmarks, generated with the FFmpeg libraries at run
// time and cached, so that no binary media is committed.
//
// Files live in $TOVREL_TEST_MEDIA_DIR (ctest sets <build>/test-media), else in a
// folder under the system temp folder. Each file sits in a subfolder named after a
// hash of what it was made from, so a changed recipe never reuses a stale file.
// Generation is safe across threads and processes: a file is written under a
// unique temporary name and renamed into place.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrel::test::media {

// Missing encoder, unknown container, failed write: the message says which.
class TestMediaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SizeChange {
    int atFrame = 0; // first frame drawn at the new size
    int width = 0;
    int height = 0;
};

struct ExtraVideoTrack {
    int pictures = 1;          // 0: the track holds no sample at all (MP4 only)
    int width = 0;             // 0: the clip's width
    int height = 0;            // 0: the clip's height
    bool markedDefault = true; // the default track (the clip's own then is not)
    bool first = false;        // stored before the clip's own video
    int timeScale = 0;         // ticks a second of its clock; 0: the muxer's choice
    bool dark = false;         // drawn at a quarter of the brightness, to tell it from the clip's own
};

struct StoredRate {
    int num = 0;
    int den = 1;
};

// Recipe for one clip: a moving synthetic picture and a sine tone per audio stream.
struct ClipSpec {
    std::string fileName{};   // name of the file inside the cache, e.g. "clip.avi"
    std::string formatName{}; // muxer short name: "avi", "mp4", "matroska", "mpegts", ...
    std::string videoCodec{}; // encoder name ("mpeg4", "libx264"); empty: no video
    std::string audioCodec{}; // encoder name ("libmp3lame", "aac", "pcm_s16le"); empty: no audio
    int width = 320;
    int height = 240;
    int fps = 25;
    double seconds = 1.0;
    int gop = 12; // a key frame exactly every `gop` frames, no scene-cut key frames
    int maxBFrames = 0;
    std::optional<SizeChange> sizeChange{}; // needs a container that carries codec headers in-stream
    int extraAudioStreams = 0;              // audio streams beyond the first, each with its own tone
    int sampleRate = 44100;
    int channels = 2;
    int rotation = 0;      // degrees counter-clockwise in the video stream's display matrix
    bool mirrored = false; // the display matrix also flips the pictures left to right
    int subtitleCues = 0;  // one cue a second, shown for half a second; needs a container that takes the codec
    // The cues' codec: "subrip" (bare text), "ass" (text with a style header)
    // or "dvd_subtitle" (bitmaps with a palette, as ripped from a DVD).
    std::string subtitleCodec = "subrip";
    // The frame rate the container declares, one picture a tick, where it is not
    // `fps` written as n/1 (old AVI captures say 1000000/66667 for 15 fps);
    // the pictures are still encoded at `fps`.
    std::optional<StoredRate> storedRate{};
    // Matroska only: from this second on, the first audio stream's time stamps
    // start again from 0 (files joined without re-timing); 0 = never.
    double audioRestartAt = 0;
    // Every second packet of the first audio stream carries the stamp of the
    // one before, as laced blocks from some Matroska/WebM writers do; needs a
    // container that takes repeated stamps (Matroska, WebM).
    bool pairedAudioStamps = false;
    // Only this fraction of the file's bytes is kept (a download cut short); 1 = all.
    double keptFraction = 1;
    // Every video packet's bytes are overwritten, so no decoder makes a picture
    // of them, while the container still announces the stream and its size.
    bool garbledPictures = false;
    // The video packet at this index (in the file's order) claims a first NAL unit
    // longer than the packet, so that one picture cannot be split into units
    // while the others decode; needs length-prefixed H.264 (MP4, Matroska).
    int damagedPicture = -1;
    // A second video track follows the clip's own (a phone's motion photo
    // keeps its still so; an editor may leave an unused track). It is turned
    // as the clip's own is.
    std::optional<ExtraVideoTrack> extraVideoTrack{};
    // MPEG-TS only: a timed-metadata data stream whose one packet comes this
    // many seconds before the pictures and sound (a broadcast's cue messages).
    double dataLead = 0;
    // The video says it holds HDR colours: BT.2020 primaries and matrix, the
    // PQ transfer (the pictures themselves are not changed).
    bool hdrColours = false;
    // The video stream carries HDR10's mastering-display and content-light
    // levels, as the container stores them beside the colour description.
    bool hdrLevels = false;
    // The first audio stream's tone (each further one a quarter higher), and
    // pictures drawn at a quarter of the brightness: what tells a joined
    // output's parts apart.
    double toneHz = 440;
    bool darkPictures = false;
    // The pictures' format as encoded ("yuv422p": a camera's 4:2:2).
    std::string pixelFormat = "yuv420p";
    // The file's own tags (title, artist, location...), in this order.
    std::vector<std::pair<std::string, std::string>> tags{};
    // A JPEG cover picture after the sound streams, as music files attach one.
    bool coverPicture = false;
    // Dark pictures with a white flash at each whole second, and silence
    // with a short click at each whole second: a flash and its click share
    // a time, so the output shows how far sound and pictures drifted apart.
    bool flashAndClick = false;
    // The muxer's own options, "key=value" pairs joined by ":"; for MP4,
    // "movflags=frag_keyframe:use_editlist=0" keeps the samples up to the
    // second key frame in the moov and the rest in fragments, with no edit
    // list to hide the pictures' late start behind B-frames.
    std::string muxerOptions{};

    int FrameCount() const;
    long long SampleCount() const;
    int AudioStreamCount() const; // 0 without audio codec, else 1 + extraAudioStreams
};

enum class Fixture {
    Mpeg4Mp3Avi,     // MPEG-4 Part 2 + MP3 in AVI, 320x240, 2 s
    H264AacMp4,      // H.264 with B-frames + AAC in MP4, 320x240, 2 s
    Mp3Audio,        // MP3 only, 2 s
    PcmWav,          // 16-bit PCM WAV, 1 s
    SizeChange,      // MPEG-4 Part 2 + MP3 in MPEG-TS; 320x240, then 176x144 from frame 25
    ManyStreams,     // Matroska with 1 video + 21 audio streams, 1 s
    ChineseName,     // "测试 视频 文件.avi", MPEG-4 Part 2 + MP3, 1 s
    KeyFrameEvery10, // H.264 (B-frames) + AAC in MP4, key frame exactly every 10 frames, 2 s
    Truncated,       // first half of the bytes of Mpeg4Mp3Avi, named "truncated.avi"
    NotMedia,        // plain text named "not_media.avi"
    // Shapes of files from the wild:
    Vp8VorbisWebm,         // VP8 + Vorbis (48 kHz) in WebM, 30 fps, 2 s; sound stamps repeat in pairs
    RestartingSurroundMkv, // H.264 + AAC 5.1 in Matroska, 2 s; the sound's stamps start again at 1 s
    CutMkv,                // MPEG-4 Part 2 + MP3 in Matroska, 2 s, cut after 60% of its bytes
    OldCaptureAvi,         // MPEG-4 Part 2 + MP3 in AVI at 15 fps, stored as 1000000/66667, 2 s
    PortraitPhoneMp4,      // H.264 + AAC in MP4, 320x240 pictures shown turned (240x320), 1 s
    CuedBroadcastTs,       // MPEG-2 + MP2 in MPEG-TS (program 1), 1 s, a data stream starting 0.7 s earlier
};

// "Mpeg4Mp3Avi", "Truncated", ...: the enumerator's name, for messages and test names.
std::string_view FixtureName(Fixture fixture);

// Path of the fixture, generated on first use.
std::filesystem::path FixturePath(Fixture fixture);

// The recipe behind a fixture; empty for Truncated and NotMedia, which are not clips.
std::optional<ClipSpec> FixtureClip(Fixture fixture);

// Path of a clip made from `recipe`, generated on first use in TestMediaFolder() or in
// the given cache folder.
std::filesystem::path ClipPath(const ClipSpec& recipe);
std::filesystem::path ClipPath(const ClipSpec& recipe, const std::filesystem::path& cacheFolder);

// Writes the clip to `file` with no caching. Throws TestMediaError.
void WriteClip(const ClipSpec& recipe, const std::filesystem::path& file);

// The cache folder in use (created if missing).
std::filesystem::path TestMediaFolder();

} // namespace tovrel::test::media
