#include "media/transcode/FFmpegStreamRank.h"

#include "media/loader/FFmpegLoaderEntries.h"
#include "media/transcode/FFmpegSourceFit.h"

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace tovrel {

namespace {

// Streams no longer expose how many frames probing saw. The library's choice
// of a kind's best stream weighs them only after the streams' default marks
// and bit rates (a phone's one-picture still would win over its video), so
// those are set aside for the call: the choice is then the stream with the
// most frames seen, the earlier on a tie.
int MostProbedStream(AVFormatContext* file, AVMediaType type)
{
    std::vector<std::pair<int, std::int64_t>> kept;
    for (unsigned i = 0; i < file->nb_streams; ++i) {
        AVStream* stream = file->streams[i];
        kept.emplace_back(stream->disposition, stream->codecpar->bit_rate);
        stream->disposition = 0;
        stream->codecpar->bit_rate = 0;
    }
    const int best = FF.av_find_best_stream(file, type, -1, -1, nullptr, 0);
    for (unsigned i = 0; i < file->nb_streams; ++i)
        std::tie(file->streams[i]->disposition, file->streams[i]->codecpar->bit_rate) = kept[i];
    return best;
}

} // namespace

// Probing stops at the first frame of each stream once the container gives
// the rates (an MP4 does), so its counts tie at one and the earlier stream
// would win: a motion photo's still stored before its video. The count the
// container declares (an MP4's samples) decides first; probing's count among
// streams that declare none or as many.
int BestStreamOfKind(AVFormatContext* file, AVMediaType type)
{
    const int probed = MostProbedStream(file, type);
    int best = -1;
    std::tuple<bool, std::int64_t, bool> bestRank{false, -1, false};
    for (unsigned i = 0; i < file->nb_streams; ++i) {
        const AVStream* stream = file->streams[i];
        if (stream->codecpar->codec_type != type || stream->discard == AVDISCARD_ALL)
            continue;
        // A cover picture is no pictures in time: any other stream first.
        const std::tuple<bool, std::int64_t, bool> rank{!IsCoverPicture(stream), stream->nb_frames,
                                                        static_cast<int>(i) == probed};
        if (best < 0 || rank > bestRank) {
            best = static_cast<int>(i);
            bestRank = rank;
        }
    }
    return best;
}

} // namespace tovrel
