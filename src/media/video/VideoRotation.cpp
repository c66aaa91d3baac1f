/*
 * Turns a stream's display matrix into a quarter turn and a mirror flag, and turns those into
 * filters appended to a filter graph. The matrix is first copied out of the side data. A mirrored
 * matrix has its first column negated before the angle is read. The angle is then rounded, wrapped
 * into 0 to 359 and kept only when it is a multiple of 90. AppendRotation chains the turn's
 * filters and then the mirror flip after a given source.
 */
#include "media/video/VideoRotation.h"

#include "media/loader/FFmpegLoaderEntries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>

namespace tovrel {

namespace {

constexpr std::size_t kMatrixSize = 9 * sizeof(std::int32_t);

// Side data carries no alignment promise: the matrix is read into a copy.
bool ReadMatrix(const std::uint8_t* matrix, std::size_t size, std::int32_t (&values)[9])
{
    if (!matrix || size < kMatrixSize)
        return false;
    std::memcpy(values, matrix, kMatrixSize);
    return true;
}

bool Mirrors(const std::int32_t (&values)[9])
{
    // A negative determinant of the upper-left 2x2 means mirroring. For example, -1 0 / 0 1 gives
    // -1. The products are taken in double so two int32 entries cannot overflow.
    return double(values[0]) * values[4] - double(values[1]) * values[3] < 0;
}

const std::uint8_t* MatrixOf(const AVStream* stream, std::size_t& size)
{
    // With a null stream the size stays 0, so ReadMatrix rejects the missing matrix.
    size = 0;
    return stream ? FF.av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size) : nullptr;
}

} // namespace

int UprightRotation(const std::uint8_t* matrix, std::size_t size)
{
    std::int32_t values[9];
    if (!ReadMatrix(matrix, size, values))
        return 0;
    // A mirroring matrix is a turn followed by a flip of the first axis; the
    // turn is the matrix with that flip undone.
    if (Mirrors(values))
        for (const int i : {0, 3, 6})
            values[i] = -values[i];
    // The library reads the turn counter-clockwise; showing it upright is the opposite turn.
    const double degrees = -FF.av_display_rotation_get(values);
    // A singular matrix gives a non-finite angle, which is treated as no turn.
    if (!std::isfinite(degrees))
        return 0;
    const long rounded = std::lround(degrees);
    // Wraps negative and large angles into 0 to 359. For example, -90 gives (-90 + 360) % 360 =
    // 270, and 450 gives 90.
    const int rotation = int((rounded % 360 + 360) % 360);
    // Angles that are not quarter turns, such as 45, fall back to 0.
    return rotation % 90 == 0 ? rotation : 0;
}

int UprightRotation(const AVStream* stream)
{
    std::size_t size = 0;
    const std::uint8_t* matrix = MatrixOf(stream, size);
    return UprightRotation(matrix, size);
}

bool MirroredMatrix(const std::uint8_t* matrix, std::size_t size)
{
    std::int32_t values[9];
    return ReadMatrix(matrix, size, values) && Mirrors(values);
}

bool MirroredMatrix(const AVStream* stream)
{
    std::size_t size = 0;
    const std::uint8_t* matrix = MatrixOf(stream, size);
    return MirroredMatrix(matrix, size);
}

bool MuxerKeepsRotation(const AVOutputFormat* format)
{
    static constexpr std::string_view kKeeping[] = {"mov", "mp4", "3gp", "3g2", "ipod", "psp", "ismv", "f4v"};
    // The format name must equal one entry exactly. A null format or name counts as not keeping
    // the matrix.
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
// Flipping both axes gives the same picture as a half turn.
constexpr TRotationStep kHalfTurn[] = {{"hflip", "upright_hflip", nullptr}, {"vflip", "upright_vflip", nullptr}};
constexpr TRotationStep kCounterClockwise[] = {{"transpose", "upright_transpose", "dir=cclock"}};
constexpr TRotationStep kMirror = {"hflip", "upright_mirror", nullptr};

std::span<const TRotationStep> RotationSteps(int rotation)
{
    switch (rotation) {
    case 90: return kClockwise;
    case 180: return kHalfTurn;
    case 270: return kCounterClockwise;
    // For 0 or any other value the list is empty, so only the mirror flip, if any, is added.
    default: return {};
    }
}

} // namespace

namespace {

AVFilterContext* AppendStep(AVFilterGraph* graph, AVFilterContext* last, const TRotationStep& step)
{
    AVFilterContext* next = nullptr;
    // Creates the filter under its fixed instance name and links its first input to the previous
    // filter's first output. If either step fails, the result is null.
    if (FF.avfilter_graph_create_filter(&next, FF.avfilter_get_by_name(step.Filter), step.Instance, step.Args, nullptr,
                                        graph) < 0 ||
        FF.avfilter_link(last, 0, next, 0) < 0)
        return nullptr;
    return next;
}

} // namespace

AVFilterContext* AppendRotation(AVFilterGraph* graph, AVFilterContext* source, int rotation, bool mirrored)
{
    AVFilterContext* last = source;
    for (const TRotationStep& step : RotationSteps(rotation))
        if (!(last = AppendStep(graph, last, step)))
            return nullptr;
    // The flip comes after the turn, which matches the order MirroredMatrix describes.
    return mirrored ? AppendStep(graph, last, kMirror) : last;
}

} // namespace tovrel
