// Encodes and muxes a clip described by a ClipSpec.
#include "support/FFmpegHandles.h"
#include "support/MatroskaStamps.h"
#include "support/Mp4Tracks.h"
#include "support/SyntheticSource.h"
#include "support/TestMedia.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace tovrel::test::media {

// The clip's picture count, rounded to the nearest whole frame, or 0 without video; 2.5 seconds at
// 30 fps gives 75.
int ClipSpec::FrameCount() const
{
    return videoCodec.empty() ? 0 : static_cast<int>(std::lround(seconds * fps));
}

// The sample count per audio stream, or 0 without audio; 1.5 seconds at 48000 Hz gives 72000.
long long ClipSpec::SampleCount() const
{
    return audioCodec.empty() ? 0 : std::llround(seconds * sampleRate);
}

// The main audio stream plus the extra ones, so extraAudioStreams of 2 gives 3; 0 when the clip
// has no audio codec.
int ClipSpec::AudioStreamCount() const
{
    return audioCodec.empty() ? 0 : 1 + extraAudioStreams;
}

namespace {

// Turns any negative libav return code into a TestMediaError carrying the step name and the
// library's error text; zero and positive codes pass.
void Check(int code, const std::string& what)
{
    if (code < 0)
        throw TestMediaError("test media: " + what + ": " + ErrorText(code));
}

// Looks the encoder up by name and insists it produces the requested media type, so a video name
// given as the audio codec fails here rather than in avcodec_open2.
const AVCodec* FindEncoder(const std::string& name, AVMediaType type)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
    if (!codec)
        throw TestMediaError("test media: encoder \"" + name +
                             "\" is missing from this libavcodec (Debian's libavcodec59 has "
                             "libx264, libmp3lame, aac and mpeg4)");
    if (codec->type != type)
        throw TestMediaError("test media: \"" + name + "\" encodes " + av_get_media_type_string(codec->type) +
                             ", not " + av_get_media_type_string(type));
    return codec;
}

// Keep key frames exactly on the gop grid (no scene-cut key frames) and encoding quick.
struct EncoderOption {
    // Options apply only to an encoder whose codec name equals this exactly.
    const char* encoder;
    const char* key;
    const char* value;
};
// Several entries may share an encoder; each is set in table order.
constexpr EncoderOption kEncoderOptions[] = {
    {"libx264", "preset", "veryfast"},
    {"libx264", "x264-params", "scenecut=0"},
    {"mpeg4", "sc_threshold", "1000000000"},
    {"libx265", "preset", "ultrafast"},
    {"libx265", "x265-params", "log-level=error:scenecut=0"},
    {"libvpx", "deadline", "realtime"},
    {"libvpx", "cpu-used", "8"},
};

// Must run before avcodec_open2, since private options are read when the encoder opens; an option
// the encoder does not know makes av_opt_set fail and Check throws.
void ApplyEncoderOptions(AVCodecContext& encoder)
{
    for (const EncoderOption& option : kEncoderOptions) {
        if (std::string(encoder.codec->name) == option.encoder)
            Check(av_opt_set(encoder.priv_data, option.key, option.value, 0),
                  std::string("set ") + option.key + " on " + option.encoder);
    }
}

// Takes the first format the encoder lists that CanFillTone can write; an encoder that lists none
// is assumed to take planar float.
AVSampleFormat ChooseSampleFormat(const AVCodec& codec)
{
    if (!codec.sample_fmts)
        return AV_SAMPLE_FMT_FLTP;
    for (const AVSampleFormat* format = codec.sample_fmts; *format != AV_SAMPLE_FMT_NONE; ++format) {
        if (CanFillTone(*format))
            return *format;
    }
    throw TestMediaError(std::string("test media: no usable sample format for ") + codec.name);
}

// The encoder's own layout of that many channels (AAC's 5.1 is the one with
// back speakers), else the default one.
void ChooseChannelLayout(const AVCodec& codec, int channels, AVChannelLayout& layout)
{
    // The encoder's layout list ends with an entry of zero channels, and a null list skips
    // straight to the default layout.
    for (const AVChannelLayout* listed = codec.ch_layouts; listed && listed->nb_channels != 0; ++listed)
        if (listed->nb_channels == channels) {
            Check(av_channel_layout_copy(&layout, listed), "channel layout");
            return;
        }
    av_channel_layout_default(&layout, channels);
}

// Encoders with a fixed frame size must get exactly frame_size samples per frame; variable-size
// encoders, or ones reporting no size, get 1024.
int SamplesPerFrame(const AVCodecContext& encoder)
{
    constexpr int kDefaultSamples = 1024;
    const bool fixedSize = !(encoder.codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    return encoder.frame_size > 0 && fixedSize ? encoder.frame_size : kDefaultSamples;
}

// Converts a failed frame allocation into std::bad_alloc so callers never see a null frame.
FramePtr AllocateFrame()
{
    FramePtr frame(av_frame_alloc());
    if (!frame)
        throw std::bad_alloc();
    return frame;
}

// Rejects a recipe before any file or encoder is created, so a bad recipe leaves nothing behind.
void Validate(const ClipSpec& recipe)
{
    // At least one of the video and audio codecs must be named; sizes, rates, gop and seconds must
    // be positive.
    const bool valid = !recipe.fileName.empty() && !recipe.formatName.empty() && recipe.width > 0 &&
                       recipe.height > 0 && recipe.fps > 0 && recipe.seconds > 0 && recipe.gop > 0 &&
                       recipe.maxBFrames >= 0 && recipe.extraAudioStreams >= 0 && recipe.sampleRate > 0 &&
                       recipe.channels > 0 && (!recipe.videoCodec.empty() || !recipe.audioCodec.empty());
    if (!valid)
        throw TestMediaError("test media: invalid clip recipe for \"" + recipe.fileName + "\"");
    // The switch frame must lie strictly inside the clip: with 75 frames, atFrame may be 1 to 74.
    if (recipe.sizeChange && (recipe.sizeChange->atFrame <= 0 || recipe.sizeChange->atFrame >= recipe.FrameCount() ||
                              recipe.sizeChange->width <= 0 || recipe.sizeChange->height <= 0))
        throw TestMediaError("test media: size change of \"" + recipe.fileName + "\" must fall inside the clip");
    // Both parts of the stored rate become a stream time base and frame rate, so neither may be
    // zero or negative.
    if (recipe.storedRate && (recipe.storedRate->num <= 0 || recipe.storedRate->den <= 0))
        throw TestMediaError("test media: invalid stored rate for \"" + recipe.fileName + "\"");
    // The restart is done afterwards by rewriting Matroska stamps, so it needs Matroska, an audio
    // track and a time before the clip ends.
    if (recipe.audioRestartAt != 0 &&
        (recipe.formatName != "matroska" || recipe.audioCodec.empty() || recipe.audioRestartAt >= recipe.seconds))
        throw TestMediaError("test media: audio of \"" + recipe.fileName +
                             "\" can restart its stamps only in Matroska, inside the clip");
    // Repeated stamps are only accepted for the Matroska family of muxers.
    if (recipe.pairedAudioStamps && recipe.formatName != "matroska" && recipe.formatName != "webm")
        throw TestMediaError("test media: \"" + recipe.fileName + "\" can repeat stamps only in Matroska or WebM");
    // These are the only three cue kinds CueBytes can produce.
    if (recipe.subtitleCodec != "subrip" && recipe.subtitleCodec != "ass" && recipe.subtitleCodec != "dvd_subtitle")
        throw TestMediaError("test media: no cues of \"" + recipe.subtitleCodec + "\" for \"" + recipe.fileName + "\"");
    // Zero pictures is allowed only in MP4 because only EmptyMp4Track can strip the one
    // placeholder picture afterwards.
    if (recipe.extraVideoTrack && (recipe.videoCodec.empty() || recipe.extraVideoTrack->pictures < 0 ||
                                   (recipe.extraVideoTrack->pictures == 0 && recipe.formatName != "mp4")))
        throw TestMediaError("test media: the extra video track of \"" + recipe.fileName +
                             "\" needs the clip's video, and can be empty only in MP4");
    // The fraction becomes the size WriteClip truncates the file to, so it must keep at least some
    // bytes and never grow the file.
    if (!(recipe.keptFraction > 0 && recipe.keptFraction <= 1))
        throw TestMediaError("test media: kept fraction of \"" + recipe.fileName + "\" must be in (0, 1]");
}

// One output stream and the encoder feeding it. `next` and `end` count frames for
// video and samples for audio, in the encoder's time base.
struct Track {
    // Owned by the output context, not by the track.
    AVStream* stream = nullptr;
    CodecContextPtr encoder;
    int64_t next = 0;
    int64_t end = 0;
    // Frequency of this audio track's tone; 0 for video tracks.
    double toneHz = 0;
    // Counts packets written, used only to pick every second packet when stamps are paired.
    int64_t packets = 0;
    int64_t lastStamp = AV_NOPTS_VALUE; // in the stream's time base
    // Paints this video track's pictures dark even when the recipe's pictures are not.
    bool dark = false;

    bool IsVideo() const { return encoder->codec_type == AVMEDIA_TYPE_VIDEO; }
};

// Adds a nine-entry display matrix to the stream, setting the rotation first and then flipping
// horizontally when mirrored.
void Rotate(AVStream& stream, int degrees, bool mirrored)
{
    auto* matrix =
        reinterpret_cast<int32_t*>(av_stream_new_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
    if (!matrix)
        throw std::bad_alloc();
    av_display_rotation_set(matrix, degrees);
    if (mirrored)
        av_display_matrix_flip(matrix, 1, 0);
}

// Allocates side data of exactly sizeof(T) on the stream and value-initialises a T in it; the
// stream owns the buffer and the returned reference.
template <class T> T& NewSideData(AVStream& stream, AVPacketSideDataType type)
{
    std::uint8_t* data = av_stream_new_side_data(&stream, type, sizeof(T));
    if (!data)
        throw std::bad_alloc();
    return *new (data) T{};
}

// A grading display's BT.2020 primaries, D65 white, 0.005 to 1000 nits, and
// the picture's brightest pixel and frame averages (1000 and 400 nits).
void AddHdrLevels(AVStream& stream)
{
    // Values are fractions over 50000 as the metadata's rationals expect.
    auto& display = NewSideData<AVMasteringDisplayMetadata>(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA);
    const AVRational primaries[3][2] = {
        {{34000, 50000}, {16000, 50000}}, {{13250, 50000}, {34500, 50000}}, {{7500, 50000}, {3000, 50000}}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            display.display_primaries[i][j] = primaries[i][j];
    display.white_point[0] = AVRational{15635, 50000};
    display.white_point[1] = AVRational{16450, 50000};
    display.min_luminance = AVRational{50, 10000};
    display.max_luminance = AVRational{1000, 1};
    display.has_primaries = 1;
    display.has_luminance = 1;
    auto& light = NewSideData<AVContentLightMetadata>(stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL);
    light.MaxCLL = 1000;
    light.MaxFALL = 400;
}

// Bytes without a start code or a header any picture decoder looks for.
void Garble(AVPacket& packet)
{
    // The encoder's packet buffer may be shared, so it is made private before every byte is
    // overwritten with the same value.
    Check(av_packet_make_writable(&packet), "garble picture");
    std::memset(packet.data, 0x5A, static_cast<std::size_t>(packet.size));
}

// Builds the output context and all streams in the constructor, writing the header and any one-off
// packets, then Write encodes the timed streams to their end and finishes the file.
class ClipWriter {
public:
    ClipWriter(const ClipSpec& recipe, const std::filesystem::path& file);
    void Write();

private:
    CodecContextPtr OpenVideoEncoder(int width, int height) const;
    CodecContextPtr OpenAudioEncoder() const;
    void AddTrack(CodecContextPtr encoder, int64_t end, double toneHz);
    void AddExtraVideoTrack(const ExtraVideoTrack& extra);
    AVStream* AddSubtitleStream();
    std::string CueBytes(int cue);
    AVStream* AddCover();
    AVStream* AddDataStream();
    void WriteDataPacket(AVStream& stream);
    void WriteCues(AVStream& stream);
    void WriteCover(AVStream& stream);
    Track* NextTrack();
    const Track* FirstAudioTrack() const;
    void EncodeVideoFrame(Track& track);
    void EncodeAudioFrame(Track& track);
    void Send(Track& track, const AVFrame* frame);

    // Held by reference, so the recipe must outlive the writer, as it does in WriteClip.
    const ClipSpec& spec_;
    // Owns the muxer context; the tracks' streams live inside it.
    OutputFormatPtr output_;
    // Set from the container before any encoder opens, since each encoder needs the global-header
    // flag at open time.
    bool globalHeader_ = false;
    // Stream order: the extra video track and the main video in the recipe's order, then each
    // audio stream.
    std::vector<Track> tracks_;
    // One packet reused for every write; the interleaving writer takes its data and leaves it
    // blank for the next use.
    PacketPtr packet_{av_packet_alloc()};
    CodecContextPtr cueEncoder_; // bitmap cues only
    // The encoded cover waits here because it can only be written after the header.
    PacketPtr cover_;
};

// Validation runs first, so no output context exists for a rejected recipe.
ClipWriter::ClipWriter(const ClipSpec& recipe, const std::filesystem::path& file) : spec_(recipe)
{
    Validate(recipe);
    // The member initialiser cannot throw, so the failed allocation is caught here.
    if (!packet_)
        throw std::bad_alloc();
    AVFormatContext* output = nullptr;
    Check(avformat_alloc_output_context2(&output, nullptr, recipe.formatName.c_str(), file.c_str()),
          "container format \"" + recipe.formatName + "\"");
    // Ownership moves to output_ at once so every later throw frees the context.
    output_.reset(output);
    // AVI times audio by its byte count, so the library's shift for the audio
    // encoder's negative start would only push every picture one frame late.
    if (recipe.formatName == "avi")
        output_->avoid_negative_ts = AVFMT_AVOID_NEG_TS_DISABLED;
    // Must precede the first AddTrack, because the video and audio encoders read globalHeader_
    // when they open.
    globalHeader_ = (output_->oformat->flags & AVFMT_GLOBALHEADER) != 0;
    // A new size is announced by headers inside the stream; global headers cannot change.
    if (recipe.sizeChange && globalHeader_)
        throw TestMediaError("test media: \"" + recipe.formatName +
                             "\" keeps codec headers global, so it cannot change size mid-stream");

    // An extra video track marked first is added before the main one so it gets stream index 0.
    if (!recipe.videoCodec.empty()) {
        const auto& extra = recipe.extraVideoTrack;
        if (extra && extra->first)
            AddExtraVideoTrack(*extra);
        AddTrack(OpenVideoEncoder(recipe.width, recipe.height), recipe.FrameCount(), 0);
        // The main video is the last track added so far, whichever side the extra track went.
        AVStream& video = *tracks_.back().stream;
        if (recipe.rotation != 0 || recipe.mirrored)
            Rotate(video, recipe.rotation, recipe.mirrored);
        if (recipe.storedRate) {
            // The stored rate is written as the stream's time base and frame rate; 30000/1001
            // gives a time base of 1001/30000.
            video.time_base = AVRational{recipe.storedRate->den, recipe.storedRate->num};
            video.avg_frame_rate = video.r_frame_rate = AVRational{recipe.storedRate->num, recipe.storedRate->den};
        }
        if (extra && !extra->first)
            AddExtraVideoTrack(*extra);
        // Only one video stream stays default: the main one loses its flag and the extra one, at
        // index 0 or 1, gets it.
        if (extra && extra->markedDefault) {
            video.disposition = 0;
            // With the extra track first it sits at index 0, otherwise right after the main video
            // at index 1.
            tracks_[extra->first ? 0 : 1].stream->disposition = AV_DISPOSITION_DEFAULT;
        }
    }
    // Each further audio stream's tone is a quarter higher: 440 Hz gives 440, 550 and 660 Hz for
    // three streams.
    for (int index = 0; index < recipe.AudioStreamCount(); ++index)
        AddTrack(OpenAudioEncoder(), recipe.SampleCount(), recipe.toneHz * (1 + 0.25 * index));

    // Goes on the first track only when it is video; with the extra track added first, that extra
    // track receives it.
    if (recipe.hdrLevels && !tracks_.empty() && tracks_.front().IsVideo())
        AddHdrLevels(*tracks_.front().stream);
    // The cover, cue and data streams are created before the header so the muxer knows them, but
    // their packets are written only after it.
    AVStream* cover = recipe.coverPicture ? AddCover() : nullptr;
    AVStream* subtitles = recipe.subtitleCues > 0 ? AddSubtitleStream() : nullptr;
    AVStream* data = recipe.dataLead > 0 ? AddDataStream() : nullptr;
    for (const auto& [name, value] : recipe.tags)
        Check(av_dict_set(&output_->metadata, name.c_str(), value.c_str(), 0), "tag " + name);

    // Formats flagged AVFMT_NOFILE do their own I/O and must not get an opened pb.
    if (!(output_->oformat->flags & AVFMT_NOFILE))
        Check(avio_open(&output_->pb, file.c_str(), AVIO_FLAG_WRITE), "create " + file.string());
    AVDictionary* options = nullptr;
    // muxerOptions is a colon-separated list of key=value pairs; an empty string leaves the
    // dictionary empty.
    Check(av_dict_parse_string(&options, recipe.muxerOptions.c_str(), "=", ":", 0), "muxer options");
    // The header call consumes the options it knows and may change each stream's time base, which
    // later packet rescaling relies on.
    const int written = avformat_write_header(output_.get(), &options);
    // Freed before the result is checked, so a failed header does not leak the leftover options.
    av_dict_free(&options);
    Check(written, "write header of " + recipe.fileName);
    // These packets all start at or near time 0 and are written before any encoded packet, ahead
    // of the picture and sound streams.
    if (cover)
        WriteCover(*cover);
    if (subtitles)
        WriteCues(*subtitles);
    if (data)
        WriteDataPacket(*data);
}

// A timed ID3 data stream on a 90 kHz clock, carrying no encoder.
AVStream* ClipWriter::AddDataStream()
{
    AVStream* stream = avformat_new_stream(output_.get(), nullptr);
    if (!stream)
        throw std::bad_alloc();
    stream->time_base = AVRational{1, 90000};
    stream->codecpar->codec_type = AVMEDIA_TYPE_DATA;
    stream->codecpar->codec_id = AV_CODEC_ID_TIMED_ID3;
    return stream;
}

// One packet at time 0; the pictures and sound start `dataLead` later.
void ClipWriter::WriteDataPacket(AVStream& stream)
{
    static const char tag[] = "ID3\x04\0\0\0\0\0\0";
    // Copies the literal's bytes without its terminating null.
    Check(av_new_packet(packet_.get(), sizeof(tag) - 1), "allocate data packet");
    std::memcpy(packet_->data, tag, sizeof(tag) - 1);
    // Stamped at zero; Send shifts every encoded packet by dataLead, so this packet leads the
    // rest.
    packet_->pts = packet_->dts = 0;
    packet_->stream_index = stream.index;
    Check(av_interleaved_write_frame(output_.get(), packet_.get()), "write data packet of " + spec_.fileName);
}

// The style every text cue of an ASS track refers to.
constexpr char kAssHeader[] =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Default,Arial,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\n\n[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

// Each cue shows for half a second; cues start one second apart.
constexpr int kCueMilliseconds = 500;

// Text cues need only codec parameters; bitmap cues also need an open dvdsub encoder kept in
// cueEncoder_.
AVStream* ClipWriter::AddSubtitleStream()
{
    AVStream* stream = avformat_new_stream(output_.get(), nullptr);
    if (!stream)
        throw std::bad_alloc();
    // Millisecond clock, so cue n starts at n * 1000 and lasts kCueMilliseconds.
    stream->time_base = AVRational{1, 1000};
    AVCodecParameters& parameters = *stream->codecpar;
    parameters.codec_type = AVMEDIA_TYPE_SUBTITLE;
    // Validate admits only subrip, ass or dvd_subtitle here, each a codec descriptor name.
    parameters.codec_id = avcodec_descriptor_get_by_name(spec_.subtitleCodec.c_str())->id;
    if (parameters.codec_id == AV_CODEC_ID_ASS) {
        // Extradata must end in zeroed padding; av_mallocz provides it, and the stored size
        // excludes the literal's terminating null.
        parameters.extradata = static_cast<uint8_t*>(av_mallocz(sizeof(kAssHeader) + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!parameters.extradata)
            throw std::bad_alloc();
        std::memcpy(parameters.extradata, kAssHeader, sizeof(kAssHeader) - 1);
        parameters.extradata_size = sizeof(kAssHeader) - 1;
    } else if (parameters.codec_id == AV_CODEC_ID_DVD_SUBTITLE) {
        // The encoder writes the palette and frame size the track's header carries.
        const AVCodec* codec = FindEncoder("dvdsub", AVMEDIA_TYPE_SUBTITLE);
        // Kept open as a member because every bitmap cue is encoded later by CueBytes.
        cueEncoder_.reset(avcodec_alloc_context3(codec));
        if (!cueEncoder_)
            throw std::bad_alloc();
        // The cue encoder uses the clip's frame size, which EncodeBitmapCue also uses to place the
        // bar.
        cueEncoder_->width = spec_.width;
        cueEncoder_->height = spec_.height;
        cueEncoder_->time_base = stream->time_base;
        Check(avcodec_open2(cueEncoder_.get(), codec, nullptr), "open subtitle encoder dvdsub");
        Check(avcodec_parameters_from_context(&parameters, cueEncoder_.get()), "subtitle parameters");
    }
    return stream;
}

// A white bar with a black border low in the picture, as a bitmap cue.
std::string EncodeBitmapCue(AVCodecContext& encoder, int cue)
{
    // Pixels are palette indices: a two-pixel margin stays index 0, a two-pixel border gets index
    // 2 and the inside index 1.
    constexpr int kWidth = 96;
    constexpr int kHeight = 20;
    std::vector<uint8_t> pixels(kWidth * kHeight, 0);
    for (int y = 2; y < kHeight - 2; ++y)
        for (int x = 2; x < kWidth - 2; ++x)
            pixels[y * kWidth + x] = (y < 4 || y >= kHeight - 4 || x < 4 || x >= kWidth - 4) ? 2 : 1;
    // Four palette entries, one per index the bitmap may use; nb_colors below matches.
    uint32_t palette[4] = {0x00000000, 0xffffffff, 0xff000000, 0xff808080};
    AVSubtitleRect rect{};
    rect.type = SUBTITLE_BITMAP;
    // Centred horizontally and 8 pixels above the bottom edge: a 640x480 picture puts the bar at
    // 272, 452.
    rect.x = std::max(0, (encoder.width - kWidth) / 2);
    rect.y = std::max(0, encoder.height - kHeight - 8);
    rect.w = kWidth;
    rect.h = kHeight;
    rect.nb_colors = 4;
    rect.data[0] = pixels.data();
    rect.linesize[0] = kWidth;
    rect.data[1] = reinterpret_cast<uint8_t*>(palette);
    AVSubtitleRect* rects[] = {&rect};
    AVSubtitle subtitle{};
    subtitle.end_display_time = kCueMilliseconds;
    subtitle.num_rects = 1;
    subtitle.rects = rects;
    // The subtitle's pts is in AV_TIME_BASE units, so cue n starts at n seconds, matching the
    // packet stamps WriteCues sets.
    subtitle.pts = cue * static_cast<int64_t>(AV_TIME_BASE);
    // A 64 KiB scratch buffer, then shrunk to the byte count the encoder reports.
    std::string bytes(64 * 1024, '\0');
    const int size = avcodec_encode_subtitle(&encoder, reinterpret_cast<uint8_t*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &subtitle);
    Check(size, "encode bitmap cue");
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

// SubRip and ASS packets are the cue's text, so they need no encoder; ASS
// prefixes the fields of its event line.
std::string ClipWriter::CueBytes(int cue)
{
    // Text is one-based, so cue 0 reads "Cue 1".
    const std::string text = "Cue " + std::to_string(cue + 1);
    if (cueEncoder_)
        return EncodeBitmapCue(*cueEncoder_, cue);
    // The leading field is the cue's read order, followed by layer 0, the Default style from
    // kAssHeader, and empty or zero remaining fields.
    if (spec_.subtitleCodec == "ass")
        return std::to_string(cue) + ",0,Default,,0,0,0,," + text;
    return text;
}

// Writes every cue straight to the muxer at header time, not through an encoder's delay.
void ClipWriter::WriteCues(AVStream& stream)
{
    for (int cue = 0; cue < spec_.subtitleCues; ++cue) {
        const std::string bytes = CueBytes(cue);
        Check(av_new_packet(packet_.get(), static_cast<int>(bytes.size())), "allocate cue");
        std::memcpy(packet_->data, bytes.data(), bytes.size());
        packet_->pts = packet_->dts = cue * 1000LL;
        packet_->duration = kCueMilliseconds;
        // Every cue packet is standalone, so each is flagged as a key packet.
        packet_->flags |= AV_PKT_FLAG_KEY;
        packet_->stream_index = stream.index;
        Check(av_interleaved_write_frame(output_.get(), packet_.get()), "write cue of " + spec_.fileName);
    }
}

// The cover is one JPEG picture, kept whole in a stream marked as attached.
AVStream* ClipWriter::AddCover()
{
    // MJPEG pictures are intra-only, so one frame yields one complete packet.
    const AVCodec* codec = FindEncoder("mjpeg", AVMEDIA_TYPE_VIDEO);
    CodecContextPtr encoder(avcodec_alloc_context3(codec));
    if (!encoder)
        throw std::bad_alloc();
    encoder->width = 64;
    encoder->height = 64;
    encoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
    encoder->time_base = AVRational{1, 25};
    Check(avcodec_open2(encoder.get(), codec, nullptr), "open cover encoder");
    FramePtr frame = AllocateFrame();
    frame->format = encoder->pix_fmt;
    frame->width = encoder->width;
    frame->height = encoder->height;
    Check(av_frame_get_buffer(frame.get(), 0), "allocate cover");
    PaintPicture(*frame, 0);
    frame->pts = 0;
    // Sending the frame and then the end of stream makes the encoder emit its packet now, before
    // receive is called once.
    Check(avcodec_send_frame(encoder.get(), frame.get()), "encode cover");
    Check(avcodec_send_frame(encoder.get(), nullptr), "encode cover");
    cover_.reset(av_packet_alloc());
    if (!cover_)
        throw std::bad_alloc();
    Check(avcodec_receive_packet(encoder.get(), cover_.get()), "encode cover");
    // The stream is created after encoding so its parameters can be copied from the opened
    // encoder.
    AVStream* stream = avformat_new_stream(output_.get(), nullptr);
    if (!stream)
        throw std::bad_alloc();
    Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "cover parameters");
    stream->time_base = AVRational{1, 90000};
    // Marks the stream as an attached picture, so its single packet is the whole cover.
    stream->disposition = AV_DISPOSITION_ATTACHED_PIC;
    return stream;
}

// Called once, right after the header, with the packet AddCover encoded.
void ClipWriter::WriteCover(AVStream& stream)
{
    cover_->stream_index = stream.index;
    cover_->pts = cover_->dts = 0;
    cover_->flags |= AV_PKT_FLAG_KEY;
    Check(av_interleaved_write_frame(output_.get(), cover_.get()), "write cover of " + spec_.fileName);
}

// The time base is one tick per frame, so a frame's pts equals its index.
CodecContextPtr ClipWriter::OpenVideoEncoder(int width, int height) const
{
    const AVCodec* codec = FindEncoder(spec_.videoCodec, AVMEDIA_TYPE_VIDEO);
    CodecContextPtr encoder(avcodec_alloc_context3(codec));
    if (!encoder)
        throw std::bad_alloc();
    encoder->width = width;
    encoder->height = height;
    encoder->pix_fmt = av_get_pix_fmt(spec_.pixelFormat.c_str());
    encoder->time_base = AVRational{1, spec_.fps};
    encoder->framerate = AVRational{spec_.fps, 1};
    // gop_size and keyint_min are equal so key frames fall only every gop frames.
    encoder->gop_size = spec_.gop;
    encoder->keyint_min = spec_.gop;
    encoder->max_b_frames = spec_.maxBFrames;
    if (spec_.hdrColours) {
        encoder->color_primaries = AVCOL_PRI_BT2020;
        encoder->color_trc = AVCOL_TRC_SMPTE2084;
        encoder->colorspace = AVCOL_SPC_BT2020_NCL;
    }
    // The global-header flag must be set before avcodec_open2 so headers go to extradata.
    if (globalHeader_)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Private options must be set before open, which follows.
    ApplyEncoderOptions(*encoder);
    Check(avcodec_open2(encoder.get(), codec, nullptr), "open video encoder " + spec_.videoCodec);
    return encoder;
}

CodecContextPtr ClipWriter::OpenAudioEncoder() const
{
    const AVCodec* codec = FindEncoder(spec_.audioCodec, AVMEDIA_TYPE_AUDIO);
    CodecContextPtr encoder(avcodec_alloc_context3(codec));
    if (!encoder)
        throw std::bad_alloc();
    encoder->sample_fmt = ChooseSampleFormat(*codec);
    encoder->sample_rate = spec_.sampleRate;
    ChooseChannelLayout(*codec, spec_.channels, encoder->ch_layout);
    // 64 kbit/s per channel: two channels ask for 128000.
    encoder->bit_rate = 64000LL * spec_.channels;
    // Audio pts counts samples, so the next frame's pts is the running sample total.
    encoder->time_base = AVRational{1, spec_.sampleRate};
    if (globalHeader_)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(encoder.get(), codec, nullptr), "open audio encoder " + spec_.audioCodec);
    return encoder;
}

// The stream starts with the encoder's time base, which the header may later change; next starts
// at 0 and end is the frame or sample limit.
void ClipWriter::AddTrack(CodecContextPtr encoder, int64_t end, double toneHz)
{
    AVStream* stream = avformat_new_stream(output_.get(), nullptr);
    if (!stream)
        throw std::bad_alloc();
    stream->time_base = encoder->time_base;
    Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "stream parameters");
    tracks_.push_back(Track{stream, std::move(encoder), 0, end, toneHz});
}

// An empty track is written with one picture, taken out afterwards.
void ClipWriter::AddExtraVideoTrack(const ExtraVideoTrack& extra)
{
    // A width or height of 0 falls back to the clip's size; zero pictures still encodes one, which
    // WriteClip later removes for MP4.
    AddTrack(OpenVideoEncoder(extra.width ? extra.width : spec_.width, extra.height ? extra.height : spec_.height),
             std::max(extra.pictures, 1), 0);
    Track& track = tracks_.back();
    track.dark = extra.dark;
    // A positive timeScale overrides the stream's time base before the header; packets are
    // rescaled to it in Send.
    if (extra.timeScale > 0)
        track.stream->time_base = AVRational{1, extra.timeScale};
    // The extra track gets the same rotation and mirroring as the main video.
    if (spec_.rotation != 0 || spec_.mirrored)
        Rotate(*track.stream, spec_.rotation, spec_.mirrored);
}

// Audio tracks follow the video ones, so this is the audio stream created first.
const Track* ClipWriter::FirstAudioTrack() const
{
    for (const Track& track : tracks_)
        if (!track.IsVideo())
            return &track;
    return nullptr;
}

// The unfinished track whose next frame starts earliest, so packets reach the muxer
// roughly interleaved however many streams there are.
Track* ClipWriter::NextTrack()
{
    // Tracks that have reached their end are skipped; when none remain the result is null and
    // Write stops.
    Track* earliest = nullptr;
    for (Track& track : tracks_) {
        if (track.next >= track.end)
            continue;
        // Ties keep the earlier track: video frame 10 at 1/25 and audio sample 19200 at 1/48000
        // are both 0.4 s, so the video goes first.
        if (!earliest ||
            av_compare_ts(track.next, track.encoder->time_base, earliest->next, earliest->encoder->time_base) < 0)
            earliest = &track;
    }
    return earliest;
}

void ClipWriter::Write()
{
    // Each pass encodes one frame on the track furthest behind, until every track reaches its end.
    while (Track* track = NextTrack()) {
        if (track->IsVideo())
            EncodeVideoFrame(*track);
        else
            EncodeAudioFrame(*track);
    }
    // Flushing each encoder emits the packets it still holds back, such as delayed B-frames.
    for (Track& track : tracks_)
        Send(track, nullptr);
    // The trailer is written only after all encoders are flushed, since later packets would be
    // rejected.
    Check(av_write_trailer(output_.get()), "write trailer of " + spec_.fileName);
    if (!(output_->oformat->flags & AVFMT_NOFILE))
        Check(avio_closep(&output_->pb), "close " + spec_.fileName);
}

void ClipWriter::EncodeVideoFrame(Track& track)
{
    // At the switch frame the old encoder is drained first, then replaced by one at the new size,
    // whose headers go into the stream.
    if (spec_.sizeChange && track.next == spec_.sizeChange->atFrame) {
        Send(track, nullptr);
        track.encoder = OpenVideoEncoder(spec_.sizeChange->width, spec_.sizeChange->height);
    }
    FramePtr frame = AllocateFrame();
    frame->format = track.encoder->pix_fmt;
    frame->width = track.encoder->width;
    frame->height = track.encoder->height;
    Check(av_frame_get_buffer(frame.get(), 0), "allocate picture");
    if (spec_.flashAndClick)
        PaintFlashPicture(*frame, static_cast<int>(track.next), spec_.fps);
    else
        PaintPicture(*frame, static_cast<int>(track.next), spec_.darkPictures || track.dark);
    // Sets the pts to the frame index, then advances the counter.
    frame->pts = track.next++;
    Send(track, frame.get());
}

void ClipWriter::EncodeAudioFrame(Track& track)
{
    const AVCodecContext& encoder = *track.encoder;
    FramePtr frame = AllocateFrame();
    frame->format = encoder.sample_fmt;
    frame->sample_rate = encoder.sample_rate;
    // The last frame is cut to the samples left: 72000 samples in 1024-sample frames gives 70 full
    // frames and one of 320.
    frame->nb_samples = static_cast<int>(std::min<int64_t>(SamplesPerFrame(encoder), track.end - track.next));
    Check(av_channel_layout_copy(&frame->ch_layout, &encoder.ch_layout), "channel layout");
    Check(av_frame_get_buffer(frame.get(), 0), "allocate samples");
    if (spec_.flashAndClick)
        FillClicks(*frame, track.next);
    else
        FillTone(*frame, track.next, track.toneHz);
    frame->pts = track.next;
    // Advances by the samples actually sent, which keeps next from passing end.
    track.next += frame->nb_samples;
    Send(track, frame.get());
}

// Sends one frame (or the end of stream when null) and writes every packet it yields.
void ClipWriter::Send(Track& track, const AVFrame* frame)
{
    // A null frame tells the encoder the stream has ended, so it releases what it still holds.
    AVCodecContext* encoder = track.encoder.get();
    Check(avcodec_send_frame(encoder, frame), std::string("encode with ") + encoder->codec->name);
    for (;;) {
        const int received = avcodec_receive_packet(encoder, packet_.get());
        // EAGAIN means the encoder wants more input, and EOF means it is fully drained; either way
        // no packet is left for now.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        Check(received, std::string("encode with ") + encoder->codec->name);
        // Not every encoder stamps a duration; without one the muxer's edit list can
        // cut off the last picture.
        if (packet_->duration == 0 && track.IsVideo())
            packet_->duration = 1;
        // The lead is applied in the encoder's time base before rescaling: 0.5 s at 1/25 rounds
        // 12.5 to 13 frames, at 1/48000 gives 24000 samples.
        if (spec_.dataLead > 0) {
            const int64_t lead = llround(spec_.dataLead / av_q2d(encoder->time_base));
            packet_->pts += lead;
            packet_->dts += lead;
        }
        // Converts to the time base the stream has after the header, which may differ from the
        // encoder's.
        av_packet_rescale_ts(packet_.get(), encoder->time_base, track.stream->time_base);
        packet_->stream_index = track.stream->index;
        if (spec_.garbledPictures && track.IsVideo())
            Garble(*packet_);
        // Every second packet of the first audio track takes the previous packet's stamp, so
        // packets 1, 3, 5 repeat those of 0, 2, 4.
        if (spec_.pairedAudioStamps && &track == FirstAudioTrack() && track.packets++ % 2 == 1)
            packet_->pts = packet_->dts = track.lastStamp;
        // Recorded after any pairing override, so a repeated stamp is the one carried forward.
        track.lastStamp = packet_->dts;
        Check(av_interleaved_write_frame(output_.get(), packet_.get()), "write packet of " + spec_.fileName);
    }
}

// Where the file stores the first video stream's packet `index`; -1 when
// it has no such packet.
int64_t VideoPacketPosition(const std::filesystem::path& file, int index)
{
    // Reopens the finished file for reading; the handle is owned by InputFormatPtr right after.
    AVFormatContext* raw = nullptr;
    Check(avformat_open_input(&raw, file.c_str(), nullptr, nullptr), "reopen " + file.string());
    InputFormatPtr input(raw);
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        throw std::bad_alloc();
    // A negative result when the file has no video makes no packet match, so the function returns
    // -1.
    const int video = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // Only video packets are counted, so index 0 is the first video packet; each packet is
    // released before the next read.
    for (int seen = 0; av_read_frame(input.get(), packet.get()) >= 0; av_packet_unref(packet.get()))
        if (packet->stream_index == video && seen++ == index)
            return packet->pos;
    return -1;
}

// The stored packet's first unit length (its first four bytes, in the
// length-prefixed form MP4 and Matroska store) runs past the packet's end.
void BreakFirstUnitLength(const std::filesystem::path& file, int index)
{
    // Finds the byte offset first, then patches the file in place without changing its size.
    const int64_t position = VideoPacketPosition(file, index);
    if (position < 0)
        throw TestMediaError("test media: no picture " + std::to_string(index) + " to damage in " + file.string());
    // Opened for reading and writing so the existing bytes are overwritten, not truncated.
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(position);
    const char length[4] = {0x7F, 0x7F, 0x7F, 0x7F};
    if (!stream.write(length, sizeof(length)))
        throw TestMediaError("test media: cannot damage " + file.string());
}

} // namespace

// The writer lives in its own scope so the file is finished and closed before the later in-place
// edits.
void WriteClip(const ClipSpec& recipe, const std::filesystem::path& file)
{
    {
        ClipWriter writer(recipe, file);
        writer.Write();
    }
    if (recipe.audioRestartAt != 0) {
        // Track numbers assume only the main video stream, if any, precedes the audio.
        const int audioTrack = recipe.videoCodec.empty() ? 1 : 2; // Matroska numbers tracks from 1, in stream order
        // The restart time is passed in milliseconds: 1.5 seconds becomes 1500.
        RestartMatroskaTrackStamps(file, audioTrack, std::llround(recipe.audioRestartAt * 1000));
    }
    // A negative damagedPicture means no picture is damaged.
    if (recipe.damagedPicture >= 0)
        BreakFirstUnitLength(file, recipe.damagedPicture);
    // The extra track's stream index is 0 when it was added first, otherwise 1 after the main
    // video.
    if (recipe.extraVideoTrack && recipe.extraVideoTrack->pictures == 0)
        EmptyMp4Track(file, recipe.extraVideoTrack->first ? 0 : 1);

    // Truncates to a share of the finished file: 10000 bytes with 0.5 kept leaves 5000, cutting
    // off the end.
    if (recipe.keptFraction < 1)
        std::filesystem::resize_file(
            file,
            static_cast<std::uintmax_t>(static_cast<double>(std::filesystem::file_size(file)) * recipe.keptFraction));
}

} // namespace tovrel::test::media
