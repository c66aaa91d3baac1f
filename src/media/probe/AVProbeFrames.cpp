/*
 * Decodes video pictures from the file a TCustomAVProbe has opened, and seeks in it by microsecond
 * position or by byte. Seek, Decode and the key-frame stepping methods all pass through
 * CheckSeekable, so they work only on a file the probe opened itself. One decoder context, one
 * packet and one frame are kept and reused for the current decode stream. Seek flushes that
 * decoder and clears the draining and end-of-file flags. Each decoded picture is copied into
 * FPicture's own buffer, and the PTS and byte position of the picture before it are kept for
 * stepping backwards; CloseFile clears all of this before the base class closes the file.
 */
#include "media/probe/AVProbeFrames.h"

#include "media/loader/FFmpegLogger.h"
#include "media/loader/FFmpegUtilsText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

#include <cstring>
#include <mutex>

namespace tovrel {

namespace {

// Public positions and picture PTS values are in microseconds; this rational converts them to and
// from a stream's time base with av_rescale_q.
constexpr AVRational kMicroseconds{1, AV_TIME_BASE};
constexpr const char* kStreamEOF = "stream eof reached.";

} // namespace

TAVProbe::~TAVProbe()
{
    // Called here as well, since virtual dispatch in a base destructor no longer reaches this
    // class's CloseFile, and the decoder and conversion state must be released before the file is.
    CloseFile();
}

void TAVProbe::LogMessage(int avLevel, const std::string& message)
{
    GetFFLogger()->Log(this, LogLevelFromAV(avLevel), std::string_view(message));
}

void TAVProbe::UpdateFileInfo()
{
    TCustomAVProbe::UpdateFileInfo();
    // Seeks are made against the first video stream, or the first audio stream when there is no
    // video; -1 leaves the choice to the demuxer.
    FSeekIndex = FirstVideoStreamIndex() >= 0 ? FirstVideoStreamIndex() : FirstAudioStreamIndex();
    FStartTime = 0;
    if (!FileHandle())
        return;
    // With a seek stream the start time is in that stream's time base; with none it is the file's
    // start time in microseconds, matching the units Seek uses in each case.
    std::int64_t start = FSeekIndex >= 0 ? FileHandle()->streams[FSeekIndex]->start_time : FileHandle()->start_time;
    FStartTime = start == AV_NOPTS_VALUE ? 0 : start;
}

void TAVProbe::CloseFile()
{
    FSeekIndex = -1;
    FStartTime = -1;
    FDecodeIndex = -1;
    FEOF = false;
    // Runs before FLastPTS and FLastPos are cleared, since it copies the closing picture's values
    // into them.
    ResetFrameRecord();
    FLastPTS = AV_NOPTS_VALUE;
    FLastPos = -1;
    FCodec.reset();
    codecStream_ = -1;
    draining_ = false;
    packet_.reset();
    frame_.reset();
    // The conversion context is freed only when the scaling library's functions are loaded.
    if (FF.sws_freeContext)
        ResetRGBConvertContext(FRGBContext);
    TCustomAVProbe::CloseFile();
}

void TAVProbe::ResetFrameRecord()
{
    // The picture being cleared becomes the "last" one, which ReferencePTS and
    // DecodePreviousKeyFrame fall back on after a seek has cleared FPicture. Buffer and Size are
    // kept so the next picture can reuse the allocation.
    if (FPicture.PTS != AV_NOPTS_VALUE)
        FLastPTS = FPicture.PTS;
    if (FPicture.Position != -1)
        FLastPos = FPicture.Position;
    FPicture.PixFmt = FPicture.Width = FPicture.Height = FPicture.StreamIndex = -1;
    FPicture.Position = -1;
    FPicture.IsKeyFrame = false;
    FPicture.PictureType = TPictureType::ptUnknown;
    FPicture.PTS = FPicture.OriginalDTS = FPicture.OriginalPTS = AV_NOPTS_VALUE;
    FPicture.Ready = false;
}

std::int64_t TAVProbe::IOPosition()
{
    AVIOContext* pb = FileHandle() ? FileHandle()->pb : nullptr;
    // Seeking by zero from the current position reports the position without moving it.
    return pb ? FF.avio_seek(pb, 0, SEEK_CUR) : -1;
}

std::int64_t TAVProbe::GetPosition()
{
    if (!CheckFileLoaded())
        return -1;
    if (!FileHandle()->pb) {
        LogError(AV_LOG_WARNING, "cannot get position");
        return -1;
    }
    return IOPosition();
}

bool TAVProbe::CheckSeekable()
{
    if (!CheckFileLoaded())
        return false;
    // A context adopted through SetFileHandle belongs to its caller, so seeking and decoding are
    // refused with an exception rather than a False result.
    if (!OwnsHandle()) {
        const std::string message = "file cannot be seeked, handle is readonly.";
        LogError(AV_LOG_WARNING, message);
        throw Exception(message);
    }
    return true;
}

// A single picture: "image2", or one of the picture demuxers ("png_pipe",
// "bmp_pipe"...) that now take a picture file by its content, where "image2"
// took it by its name. "image2pipe" reads a run of pictures.
bool TAVProbe::IsImage2()
{
    const AVInputFormat* format = FileHandle()->iformat;
    if (!format || !format->name)
        return false;
    const std::string_view name = format->name;
    // For example "png_pipe" counts as a single picture and "image2pipe" does not.
    return SameText(name, "image2") || (name.ends_with("_pipe") && name != "image2pipe");
}

bool TAVProbe::CanSeek()
{
    if (!CheckSeekable())
        return false;
    if (IsImage2()) {
        LogError(AV_LOG_INFO, "\"image2\" format cannot to be seeked.");
        return false;
    }
    return true;
}

bool TAVProbe::Seek(std::int64_t pts, TSeekFlags seekFlags)
{
    if (!CanSeek())
        return false;
    AVFormatContext* context = FileHandle();
    // With sfByte the value is a byte offset and goes to the demuxer unchanged; otherwise it is
    // microseconds.
    const bool byBytes = (seekFlags & SeekFlag(TSeekFlag::sfByte)) != 0;
    if (context->pb)
        LogMessage(AV_LOG_DEBUG, Format("currunt position %d bytes", IOPosition()));
    std::int64_t target = pts < 0 ? 0 : pts;
    if (!byBytes) {
        // Example: 2,000,000 µs in a 1/90000 stream gives 180,000 ticks, and a stream start time
        // of 3,600 makes the target 183,600.
        if (FSeekIndex >= 0)
            target = FF.av_rescale_q(target, kMicroseconds, context->streams[FSeekIndex]->time_base);
        if (FStartTime > 0)
            target += FStartTime;
    }
    // Flushing before the seek stops pictures buffered from the old position from coming out after
    // it; draining must end too, because a drained decoder takes no more packets until it is
    // flushed.
    if (FCodec)
        FF.avcodec_flush_buffers(FCodec.get());
    draining_ = false;
    FEOF = false;
    ResetFrameRecord();
    const int flags = SeekFlagsToAVFlags(seekFlags);
    int result;
    // A target at or before the start is sought backwards from 0 so the earliest key frame is
    // found; if that fails, the requested value is retried without the backward flag.
    if (pts > 0) {
        result = FF.av_seek_frame(context, FSeekIndex, target, flags);
    } else {
        result = FF.av_seek_frame(context, FSeekIndex, 0, flags | AVSEEK_FLAG_BACKWARD);
        if (result < 0)
            result = FF.av_seek_frame(context, FSeekIndex, pts, flags & ~AVSEEK_FLAG_BACKWARD);
    }
    bool succeeded = result >= 0;
    if (!succeeded)
        LogError(AV_LOG_ERROR, byBytes ? Format("could not seek to position %d bytes", pts)
                                       : Format("could not seek to position %0.3f seconds", double(pts) / 1000000));
    if (context->pb) {
        LogMessage(AV_LOG_DEBUG, Format("seek to position %d bytes", IOPosition()));
        // Reaching the end of the I/O sets FEOF and makes the seek count as failed even when
        // av_seek_frame succeeded, so Decode refuses until the next seek.
        if (FF.avio_feof(context->pb)) {
            if (succeeded)
                LogError(AV_LOG_INFO, kStreamEOF);
            FEOF = true;
            return false;
        }
    }
    return succeeded;
}

int TAVProbe::SelectDecodeStream(int streamIndex)
{
    if (!CheckSeekable())
        return -1;
    int index = streamIndex;
    if (streamIndex < 0) {
        // A negative index keeps the stream already being decoded, or takes the first video stream
        // on the first call.
        index = FDecodeIndex >= 0 ? FDecodeIndex : FirstVideoStreamIndex();
        if (index < 0) {
            LogError(AV_LOG_ERROR, "no video stream.");
            return -1;
        }
    } else if (streamIndex >= StreamCount()) {
        LogError(AV_LOG_ERROR, Format("stream index #%d is invalid.", streamIndex));
        return -1;
    }
    if (FileHandle()->streams[index]->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) {
        LogError(AV_LOG_ERROR, Format("stream #%d is not video stream.", index));
        return -1;
    }
    // Switching streams clears the current picture, so a picture of the old stream is not taken as
    // this stream's reference.
    if (index != FDecodeIndex)
        ResetFrameRecord();
    FDecodeIndex = index;
    return index;
}

// The probe keeps its own decoder context for the stream it decodes; the
// stream's parameters stay as the demuxer found them.
AVCodecContext* TAVProbe::OpenDecoder(int streamIndex)
{
    AVStream* stream = FileHandle()->streams[streamIndex];
    const AVCodecParameters* parameters = stream->codecpar;
    // Checked before the cached context is reused, so a stream without a frame size is refused
    // every time.
    if (parameters->width == 0 || parameters->height == 0) {
        LogError(AV_LOG_ERROR, "frame size of codec is invalid.");
        return nullptr;
    }
    // The context is reopened only when the decode stream changes; keeping it keeps the pictures
    // it has buffered.
    if (FCodec && codecStream_ == streamIndex)
        return FCodec.get();
    FCodec.reset();
    codecStream_ = -1;
    const AVCodec* decoder = FF.avcodec_find_decoder(parameters->codec_id);
    if (!decoder) {
        LogError(AV_LOG_ERROR,
                 Format("Unsupported codec (id=%d) for input file stream #%d", int(parameters->codec_id), streamIndex));
        return nullptr;
    }
    TCodecContext context(FF.avcodec_alloc_context3(decoder));
    int result = context ? FF.avcodec_parameters_to_context(context.get(), parameters) : AVERROR(ENOMEM);
    if (result >= 0) {
        // Tells the decoder the time base of the packets it will get, so frame time stamps come
        // out in the stream's time base.
        context->pkt_timebase = stream->time_base;
        // Only the avcodec_open2 call runs under CodecOpenLock.
        std::lock_guard lock(CodecOpenLock());
        result = FF.avcodec_open2(context.get(), decoder, nullptr);
    }
    // On failure FCodec stays empty and codecStream_ stays -1, so the next call tries to open the
    // decoder again.
    if (result < 0) {
        LogError(AV_LOG_ERROR, Format("Error while opening codec for input file stream #%d", streamIndex));
        return nullptr;
    }
    FCodec = std::move(context);
    codecStream_ = streamIndex;
    draining_ = false;
    return FCodec.get();
}

bool TAVProbe::Decode(int streamIndex)
{
    const int index = SelectDecodeStream(streamIndex);
    if (index < 0)
        return false;
    // A single picture decodes once; later calls return the picture already held.
    if (FPicture.Ready && IsImage2())
        return true;
    if (FEOF) {
        LogError(AV_LOG_INFO, kStreamEOF);
        return false;
    }
    AVCodecContext* codec = OpenDecoder(index);
    if (!codec)
        return false;
    if (!packet_)
        packet_.reset(FF.av_packet_alloc());
    if (!frame_)
        frame_.reset(FF.av_frame_alloc());
    if (!packet_ || !frame_) {
        LogError(AV_LOG_ERROR, FormatAVError(FileName(), AVERROR(ENOMEM)));
        return false;
    }
    // Taken before any packet is read; it stands in for the picture's byte position when the frame
    // carries none.
    const std::int64_t readPosition = IOPosition();
    for (;;) {
        int result = FF.avcodec_receive_frame(codec, frame_.get());
        if (result >= 0) {
            // A frame StorePicture cannot hold, with no size or no buffer, is dropped and the loop
            // asks for the next.
            bool stored = StorePicture(*frame_, index, readPosition);
            FF.av_frame_unref(frame_.get());
            if (stored)
                return true;
            continue;
        }
        // Once drained, the decoder has nothing more until a seek flushes it.
        if (result == AVERROR_EOF || draining_)
            break;
        // Anything but "needs input" is a damaged picture: read on.
        if (FF.av_read_frame(FileHandle(), packet_.get()) < 0) {
            // The decoder still holds the last pictures: drain them.
            FF.avcodec_send_packet(codec, nullptr);
            // After the flush packet the next receive calls give the held pictures and then
            // AVERROR_EOF, which ends the loop.
            draining_ = true;
            continue;
        }
        // A packet the decoder refuses is damaged; the next one may decode.
        if (packet_->stream_index == index)
            FF.avcodec_send_packet(codec, packet_.get());
        // Every packet is released here whether it was sent or not; packets of other streams never
        // reach the decoder.
        FF.av_packet_unref(packet_.get());
    }
    LogError(AV_LOG_INFO, kStreamEOF);
    // FEOF stays set until Seek clears it, so later Decode calls return False at once.
    FEOF = true;
    return false;
}

bool TAVProbe::StorePicture(const AVFrame& frame, int streamIndex, std::int64_t readPosition)
{
    const auto pixFmt = AVPixelFormat(frame.format);
    // Alignment 1 packs the planes without padding: a 1920×1080 yuv420p picture needs
    // 1920·1080·1.5 = 3,110,400 bytes.
    const int size = FF.av_image_get_buffer_size(pixFmt, frame.width, frame.height, 1);
    if (size <= 0)
        return false;
    // The buffer only grows, so pictures of the same or smaller size reuse it.
    if (FPicture.Size < size) {
        FPicture.Buffer.reset(static_cast<std::uint8_t*>(FF.av_malloc(std::size_t(size))));
        FPicture.Size = FPicture.Buffer ? size : 0;
        if (!FPicture.Buffer)
            return false;
    }
    const AVStream* stream = FileHandle()->streams[streamIndex];
    LogMessage(AV_LOG_DEBUG, Format("pkt.st_idx=%d, dts=%d, pts=%d, flags=%d, pict_type=%d", streamIndex,
                                    static_cast<long long>(frame.pkt_dts), static_cast<long long>(frame.pts),
                                    frame.key_frame ? AV_PKT_FLAG_KEY : 0, int(frame.pict_type)));
    FPicture.PixFmt = frame.format;
    FPicture.Width = frame.width;
    FPicture.Height = frame.height;
    FPicture.IsKeyFrame = frame.key_frame == 1;
    // Values 0 to 7 are FFmpeg's picture types and map one to one onto TPictureType; anything else
    // is unknown.
    FPicture.PictureType =
        frame.pict_type >= 0 && frame.pict_type <= 7 ? TPictureType(frame.pict_type) : TPictureType::ptUnknown;
    // The picture's own time stamp: with send/receive decoding a picture no
    // longer belongs to the packet read last.
    std::int64_t raw = frame.best_effort_timestamp;
    if (raw == AV_NOPTS_VALUE)
        raw = frame.pts;
    if (raw == AV_NOPTS_VALUE)
        raw = frame.pkt_dts;
    // The PTS being replaced is kept as FLastPTS for stepping backwards.
    if (FPicture.PTS != AV_NOPTS_VALUE)
        FLastPTS = FPicture.PTS;
    if (raw == AV_NOPTS_VALUE) {
        FPicture.PTS = AV_NOPTS_VALUE;
    } else {
        // PTS values are relative to the stream start and in microseconds: raw 183,600 with start
        // 3,600 in a 1/90000 stream gives 180,000 ticks, that is 2,000,000 µs.
        if (stream->start_time != AV_NOPTS_VALUE)
            raw -= stream->start_time;
        FPicture.PTS = FF.av_rescale_q(raw, stream->time_base, kMicroseconds);
        FF.av_log(nullptr, AV_LOG_DEBUG, "decode PTS: %0.3f\n", double(FPicture.PTS) / 1000000);
    }
    FPicture.OriginalDTS = frame.pkt_dts;
    FPicture.OriginalPTS = frame.pts;
    FPicture.StreamIndex = streamIndex;
    if (FPicture.Position != -1)
        FLastPos = FPicture.Position;
    // pkt_pos is negative when the demuxer did not know the packet's position.
    FPicture.Position = frame.pkt_pos >= 0 ? frame.pkt_pos : readPosition;
    // Points FPicture.Picture's plane pointers into its own buffer and then copies the frame's
    // planes there, so the picture outlives av_frame_unref of the decoder's frame.
    FF.av_image_fill_arrays(FPicture.Picture.data, FPicture.Picture.linesize, FPicture.Buffer.get(), pixFmt,
                            frame.width, frame.height, 1);
    FF.av_image_copy(FPicture.Picture.data, FPicture.Picture.linesize, const_cast<const std::uint8_t**>(frame.data),
                     frame.linesize, pixFmt, frame.width, frame.height);
    FPicture.Ready = true;
    return true;
}

std::int64_t TAVProbe::FrameDuration(int streamIndex)
{
    // Used as one picture's duration in the same microsecond units as FPicture.PTS.
    return FrameDurationOf(FileHandle()->streams[streamIndex]->r_frame_rate);
}

std::int64_t TAVProbe::ReferencePTS(std::int64_t fallback) const
{
    // The current picture first, then the one before the last reset, then the caller's fallback.
    if (FPicture.PTS != AV_NOPTS_VALUE)
        return FPicture.PTS;
    return FLastPTS != AV_NOPTS_VALUE ? FLastPTS : fallback;
}

bool TAVProbe::DecodeNextKeyFrame(int streamIndex)
{
    const int index = SelectDecodeStream(streamIndex);
    if (index < 0)
        return false;
    // The target is one picture past the current PTS, or one picture from the start when there is
    // no positive PTS; unlike the backward search, Seek gets no backward flag.
    std::int64_t target = FrameDuration(index);
    if (FPicture.PTS != AV_NOPTS_VALUE && FPicture.PTS > 0)
        target += FPicture.PTS;
    return Seek(target, 0) && Decode(index);
}

bool TAVProbe::DecodePreviousFrame(int streamIndex)
{
    const int index = SelectDecodeStream(streamIndex);
    if (index < 0)
        return false;
    // The target lies two pictures before the reference, so decoding forward stops at the first
    // picture past it. Example: reference 1,000,000 µs and 40,000 µs pictures give 920,000, and
    // decoding stops at 960,000, the picture before the reference.
    const std::int64_t target = ReferencePTS(0) - 2 * FrameDuration(index);
    if (!DecodePreviousKeyFrame(index))
        return false;
    while (FPicture.PTS <= target)
        if (!Decode(index))
            return false;
    return true;
}

bool TAVProbe::DecodePreviousKeyFrame(int streamIndex)
{
    const int index = SelectDecodeStream(streamIndex);
    if (index < 0)
        return false;
    const std::int64_t duration = FileHandle()->duration;
    // With no picture decoded yet, the search steps back from the file's duration in microseconds,
    // or from 0 when the duration is unknown.
    const std::int64_t ref = ReferencePTS(duration != AV_NOPTS_VALUE && duration >= 0 ? duration : 0);
    const std::int64_t refPos = FPicture.Position >= 0 ? FPicture.Position : FLastPos;
    const std::int64_t frameDuration = FrameDuration(index);
    // Once the target lies before the start, the seek lands on the earliest
    // picture; stepping further back would find the same picture for ever.
    for (std::int64_t stepsBack = 1;; ++stepsBack) {
        // Example: reference 1,000,000 µs and 40,000 µs pictures try 960,000, 920,000 and so on;
        // from the 26th step the target is below zero and beforeStart is set.
        const bool beforeStart = ref < stepsBack * frameDuration;
        const std::int64_t before = IOPosition();
        Seek(ref - stepsBack * frameDuration, SeekFlag(TSeekFlag::sfBackward));
        // A seek that moved the I/O to or past the reference position did not
        // land before it. Demuxers that seek lazily do not move it: decode.
        const std::int64_t now = IOPosition();
        if (!beforeStart && refPos > 0 && now >= refPos && now != before)
            continue;
        // A decoded picture is accepted when it lies before the reference or at the start;
        // otherwise the loop steps one picture further back.
        if (Decode(index)) {
            if (FPicture.PTS < ref || FPicture.PTS <= 0 || beforeStart)
                return true;
        } else if (beforeStart) {
            break;
        }
    }
    // Prepends to the message the failing Seek or Decode left.
    SetLastErrMsg("Could not seek to the previous key-frame. " + LastErrMsg());
    return false;
}

bool TAVProbe::CopyToBitmap(TSurface& bitmap)
{
    if (!FPicture.Ready) {
        LogError(AV_LOG_ERROR, "picture not ready, please decode first");
        return false;
    }
    // FRGBContext keeps the conversion context and its target bitmap between calls; CloseFile
    // frees it.
    if (ConvertPictureToBitmap(FRGBContext, FPicture.Picture, AVPixelFormat(FPicture.PixFmt), FPicture.Height,
                               FPicture.Width)) {
        bitmap = *FRGBContext.Bitmap;
        return true;
    }
    // On failure the caller still gets a black 24-bit bitmap of the picture's size, and the result
    // is False.
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(FPicture.Width, FPicture.Height);
    if (bitmap.SizeInBytes() > 0)
        std::memset(bitmap.Bits(), 0, bitmap.SizeInBytes());
    FF.av_log(nullptr, AV_LOG_ERROR, "convert picture to bitmap failed\n");
    return false;
}

} // namespace tovrel
