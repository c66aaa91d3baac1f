// The fixed fixtures and the cached entry points.
#include "support/TestMedia.h"

#include "support/MediaCache.h"

#include <fstream>
#include <sstream>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace tovrel::test::media {

namespace fs = std::filesystem;

namespace {

// Bump when the generator changes what it writes for the same recipe.
constexpr int kGeneratorRevision = 2;

// Builds the cache key passed to CachedFile. It includes the library versions, so new libraries
// regenerate every clip. Fixed fields are always written. The others are written only when they
// differ from their defaults, and a field that changes the output but is left out here would let a
// changed recipe reuse a stale file.
std::string ClipKey(const ClipSpec& recipe)
{
    std::ostringstream key;
    key << "clip r" << kGeneratorRevision << " avcodec " << avcodec_version() << " avformat " << avformat_version()
        << '|' << recipe.fileName << '|' << recipe.formatName << '|' << recipe.videoCodec << '|' << recipe.audioCodec
        << '|' << recipe.width << 'x' << recipe.height << '|' << recipe.fps << '|' << recipe.seconds << '|'
        << recipe.gop << '|' << recipe.maxBFrames << '|' << recipe.extraAudioStreams << '|' << recipe.sampleRate << '|'
        << recipe.channels << '|' << recipe.subtitleCues << '|' << recipe.rotation;
    if (recipe.sizeChange)
        key << "|resize " << recipe.sizeChange->atFrame << ' ' << recipe.sizeChange->width << 'x'
            << recipe.sizeChange->height;
    if (recipe.storedRate)
        key << "|stored rate " << recipe.storedRate->num << '/' << recipe.storedRate->den;
    if (recipe.audioRestartAt != 0)
        key << "|audio restarts at " << recipe.audioRestartAt;
    if (recipe.keptFraction != 1)
        key << "|kept " << recipe.keptFraction;
    if (recipe.garbledPictures)
        key << "|garbled pictures";
    if (recipe.damagedPicture >= 0)
        key << "|damaged picture " << recipe.damagedPicture;
    // Booleans are streamed as 0 or 1, and the fields are separated by spaces so that neighbouring
    // numbers cannot run together.
    if (const auto& extra = recipe.extraVideoTrack)
        key << "|extra video track " << extra->pictures << ' ' << extra->width << 'x' << extra->height << ' '
            << extra->markedDefault << ' ' << extra->first << ' ' << extra->timeScale << ' ' << extra->dark;
    if (recipe.dataLead != 0)
        key << "|data lead " << recipe.dataLead;
    if (recipe.hdrColours)
        key << "|hdr colours";
    if (recipe.mirrored)
        key << "|mirrored";
    if (recipe.pairedAudioStamps)
        key << "|paired audio stamps";
    if (recipe.toneHz != 440)
        key << "|tone " << recipe.toneHz;
    if (recipe.darkPictures)
        key << "|dark pictures";
    if (recipe.pixelFormat != "yuv420p")
        key << "|pixels " << recipe.pixelFormat;
    if (recipe.subtitleCodec != "subrip")
        key << "|subtitles " << recipe.subtitleCodec;
    if (recipe.hdrLevels)
        key << "|hdr levels";
    // Tags are written in recipe order, so the same tags in another order give another key and
    // another file.
    for (const auto& [name, value] : recipe.tags)
        key << "|tag " << name << '=' << value;
    if (recipe.coverPicture)
        key << "|cover picture";
    if (recipe.flashAndClick)
        key << "|flashes of a tenth of a second, clicks";
    if (!recipe.muxerOptions.empty())
        key << "|muxer " << recipe.muxerOptions;
    return key.str();
}

// An AVI recipe with MPEG-4 Part 2 and MP3 that keeps the other defaults: 320x240, 25 fps, a key
// frame every 12 pictures, and no B-frames.
ClipSpec Mpeg4Mp3(std::string fileName, double seconds)
{
    return ClipSpec{.fileName = std::move(fileName),
                    .formatName = "avi",
                    .videoCodec = "mpeg4",
                    .audioCodec = "libmp3lame",
                    .seconds = seconds};
}

// An MP4 recipe with H.264 and AAC, 2 s long, up to two B-frames, and the given key-frame
// interval.
ClipSpec H264Aac(std::string fileName, int gop)
{
    return ClipSpec{.fileName = std::move(fileName),
                    .formatName = "mp4",
                    .videoCodec = "libx264",
                    .audioCodec = "aac",
                    .seconds = 2,
                    .gop = gop,
                    .maxBFrames = 2};
}

// The text is also part of NotMedia's cache key, so editing it gives a new file instead of the
// stale one.
constexpr char kNotMediaText[] = "This is a plain text file wearing a media file name.\n"
                                 "It holds no audio and no video; opening it must fail with a clear error.\n";

void WriteNotMedia(const fs::path& file)
{
    std::ofstream out(file, std::ios::binary);
    for (int line = 0; line < 16; ++line)
        out << kNotMediaText;
    // Flushing surfaces any failed write in the stream state, and the error names the path.
    if (!out.flush())
        throw TestMediaError("test media: cannot write " + file.string());
}

// The size is halved with integer division, so an odd size rounds down; for example, 100001 bytes
// keeps 50000.
void WriteFirstHalf(const fs::path& source, const fs::path& file)
{
    fs::copy_file(source, file, fs::copy_options::overwrite_existing);
    fs::resize_file(file, fs::file_size(source) / 2);
}

} // namespace

std::string_view FixtureName(Fixture fixture)
{
    // Every enumerator has its own case. "Unknown" is returned only for a value outside the
    // enumeration.
    switch (fixture) {
    case Fixture::Mpeg4Mp3Avi: return "Mpeg4Mp3Avi";
    case Fixture::H264AacMp4: return "H264AacMp4";
    case Fixture::Mp3Audio: return "Mp3Audio";
    case Fixture::PcmWav: return "PcmWav";
    case Fixture::SizeChange: return "SizeChange";
    case Fixture::ManyStreams: return "ManyStreams";
    case Fixture::ChineseName: return "ChineseName";
    case Fixture::KeyFrameEvery10: return "KeyFrameEvery10";
    case Fixture::Truncated: return "Truncated";
    case Fixture::NotMedia: return "NotMedia";
    case Fixture::Vp8VorbisWebm: return "Vp8VorbisWebm";
    case Fixture::RestartingSurroundMkv: return "RestartingSurroundMkv";
    case Fixture::CutMkv: return "CutMkv";
    case Fixture::OldCaptureAvi: return "OldCaptureAvi";
    case Fixture::PortraitPhoneMp4: return "PortraitPhoneMp4";
    case Fixture::CuedBroadcastTs: return "CuedBroadcastTs";
    }
    return "Unknown";
}

std::optional<ClipSpec> FixtureClip(Fixture fixture)
{
    switch (fixture) {
    case Fixture::Mpeg4Mp3Avi: return Mpeg4Mp3("mpeg4_mp3.avi", 2);
    case Fixture::H264AacMp4: return H264Aac("h264_aac.mp4", 12);
    case Fixture::Mp3Audio:
        return ClipSpec{.fileName = "tone.mp3", .formatName = "mp3", .audioCodec = "libmp3lame", .seconds = 2};
    case Fixture::PcmWav:
        return ClipSpec{.fileName = "tone.wav", .formatName = "wav", .audioCodec = "pcm_s16le", .seconds = 1};
    case Fixture::SizeChange: {
        ClipSpec recipe = Mpeg4Mp3("size_change.ts", 2);
        recipe.formatName = "mpegts";
        // At the default 25 fps, frame 25 is the start of the second second.
        recipe.sizeChange = SizeChange{.atFrame = 25, .width = 176, .height = 144};
        return recipe;
    }
    case Fixture::ManyStreams: {
        ClipSpec recipe = Mpeg4Mp3("many_streams.mkv", 1);
        recipe.formatName = "matroska";
        // Twenty extra streams plus the first make 21 mono audio streams next to the video.
        recipe.extraAudioStreams = 20;
        recipe.channels = 1;
        return recipe;
    }
    case Fixture::ChineseName: return Mpeg4Mp3("测试 视频 文件.avi", 1);
    case Fixture::KeyFrameEvery10: return H264Aac("key_every_10.mp4", 10);
    case Fixture::Vp8VorbisWebm:
        return ClipSpec{.fileName = "vp8_vorbis.webm",
                        .formatName = "webm",
                        .videoCodec = "libvpx",
                        .audioCodec = "libvorbis",
                        .fps = 30,
                        .seconds = 2,
                        .sampleRate = 48000,
                        .pairedAudioStamps = true};
    case Fixture::RestartingSurroundMkv:
        return ClipSpec{.fileName = "surround_restart.mkv",
                        .formatName = "matroska",
                        .videoCodec = "libx264",
                        .audioCodec = "aac",
                        .seconds = 2,
                        .sampleRate = 48000,
                        .channels = 6,
                        .audioRestartAt = 1};
    case Fixture::CutMkv: {
        ClipSpec recipe = Mpeg4Mp3("cut.mkv", 2);
        recipe.formatName = "matroska";
        recipe.keptFraction = 0.6;
        return recipe;
    }
    case Fixture::OldCaptureAvi: {
        ClipSpec recipe = Mpeg4Mp3("old_capture.avi", 2);
        recipe.fps = 15;
        // 1000000 / 66667 is about 15.0, which matches the 15 fps the pictures are encoded at.
        recipe.storedRate = StoredRate{1000000, 66667};
        return recipe;
    }
    case Fixture::PortraitPhoneMp4: {
        ClipSpec recipe = H264Aac("portrait_phone.mp4", 12);
        recipe.seconds = 1;
        recipe.maxBFrames = 0;
        // Rotation 90 with no B-frames, so the file carries a display matrix on plain
        // forward-coded H.264.
        recipe.rotation = 90;
        return recipe;
    }
    case Fixture::CuedBroadcastTs:
        return ClipSpec{.fileName = "cued.ts",
                        .formatName = "mpegts",
                        .videoCodec = "mpeg2video",
                        .audioCodec = "mp2",
                        .seconds = 1,
                        .dataLead = 0.7};
    // These two are not clips. They leave the switch and get no recipe.
    case Fixture::Truncated:
    case Fixture::NotMedia: break;
    }
    return std::nullopt;
}

fs::path FixturePath(Fixture fixture)
{
    // Clip fixtures are handled first. Only Truncated and NotMedia reach the code below.
    if (const std::optional<ClipSpec> recipe = FixtureClip(fixture))
        return ClipPath(*recipe);
    if (fixture == Fixture::Truncated) {
        // The truncated file's key holds the source's path, which sits in a hash-named subfolder,
        // so a regenerated source also gives a new truncated file.
        const fs::path source = FixturePath(Fixture::Mpeg4Mp3Avi);
        return CachedFile(TestMediaFolder(), "first half of " + source.string(), "truncated.avi",
                          [&source](const fs::path& file) { WriteFirstHalf(source, file); });
    }
    // Any fixture that is neither a clip nor Truncated is written as the text file.
    return CachedFile(TestMediaFolder(), std::string("text ") + kNotMediaText, "not_media.avi", WriteNotMedia);
}

fs::path ClipPath(const ClipSpec& recipe)
{
    return ClipPath(recipe, TestMediaFolder());
}

fs::path ClipPath(const ClipSpec& recipe, const fs::path& cacheFolder)
{
    // WriteClip runs only when the cache has no file for this key yet.
    return CachedFile(cacheFolder, ClipKey(recipe), recipe.fileName,
                      [&recipe](const fs::path& file) { WriteClip(recipe, file); });
}

} // namespace tovrel::test::media
