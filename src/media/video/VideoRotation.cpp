#include "media/video/VideoRotation.h"

#include "media/loader/FFmpegLoaderEntries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>

namespace tovrel {

int UprightRotation(const std::uint8_t* matrix, std::size_t size)
{
    constexpr std::size_t kMatrixSize = 9 * sizeof(std::int32_t);
    if (!matrix || size < kMatrixSize)
        return 0;
    // Side data carries no alignment promise: read the matrix from a copy.
    std::int32_t values[9];
    std::memcpy(values, matrix, kMatrixSize);
    // The library reads the turn counter-clockwise; showing it upright is the opposite turn.
    const double degrees = -FF.av_display_rotation_get(values);
    if (!std::isfinite(degrees))
        return 0;
    const long rounded = std::lround(degrees);
    const int rotation = int((rounded % 360 + 360) % 360);
    return rotation % 90 == 0 ? rotation : 0;
}

int UprightRotation(const AVStream* stream)
{
    if (!stream)
        return 0;
    std::size_t size = 0;
    const std::uint8_t* matrix = FF.av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    return UprightRotation(matrix, size);
}

bool MuxerKeepsRotation(const AVOutputFormat* format)
{
    static constexpr std::string_view kKeeping[] = {"mov", "mp4", "3gp", "3g2", "ipod", "psp", "ismv", "f4v"};
    if (!format || !format->name)
        return false;
    return std::find(std::begin(kKeeping), std::end(kKeeping), std::string_view(format->name)) != std::end(kKeeping);
}

namespace {

struct TRotationStep {
    const char* Filter;
    const char* Instance; // unique in the graph, beside the parsed VideoFilters ("Parsed_...")
    const char* Args;
};

constexpr TRotationStep kClockwise[] = {{"transpose", "upright_transpose", "dir=clock"}};
constexpr TRotationStep kHalfTurn[] = {{"hflip", "upright_hflip", nullptr}, {"vflip", "upright_vflip", nullptr}};
constexpr TRotationStep kCounterClockwise[] = {{"transpose", "upright_transpose", "dir=cclock"}};

std::span<const TRotationStep> RotationSteps(int rotation)
{
    switch (rotation) {
    case 90: return kClockwise;
    case 180: return kHalfTurn;
    case 270: return kCounterClockwise;
    default: return {};
    }
}

} // namespace

AVFilterContext* AppendRotation(AVFilterGraph* graph, AVFilterContext* source, int rotation)
{
    AVFilterContext* last = source;
    for (const TRotationStep& step : RotationSteps(rotation)) {
        AVFilterContext* next = nullptr;
        if (FF.avfilter_graph_create_filter(&next, FF.avfilter_get_by_name(step.Filter), step.Instance, step.Args,
                                            nullptr, graph) < 0 ||
            FF.avfilter_link(last, 0, next, 0) < 0)
            return nullptr;
        last = next;
    }
    return last;
}

} // namespace tovrel
