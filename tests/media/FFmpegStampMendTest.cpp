// The time stamp mend before the muxer: repeats and small steps back are
// raised, a clock that starts again is followed on, the rest passes untouched.
#include "media/output/FFmpegStampMend.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tovrel::test {
namespace {

constexpr std::int64_t kNone = AV_NOPTS_VALUE;

struct TStamp {
    std::int64_t dts;
    std::int64_t pts;
};

struct TMendCase {
    const char* name;
    AVRational timeBase;
    bool strict;
    std::int64_t duration;
    std::vector<TStamp> in;
    std::vector<TStamp> out;
    std::vector<TStampMend::TChange> changes;
};

void PrintTo(const TMendCase& c, std::ostream* out)
{
    *out << c.name;
}

using enum TStampMend::TChange;

class StampMendTableTest : public ::testing::TestWithParam<TMendCase> {};

TEST_P(StampMendTableTest, MendsAsTheMuxerNeeds)
{
    const TMendCase& c = GetParam();
    TStampMend mend;
    for (std::size_t i = 0; i < c.in.size(); ++i) {
        std::int64_t dts = c.in[i].dts;
        std::int64_t pts = c.in[i].pts;
        EXPECT_EQ(mend.Mend(dts, pts, c.duration, c.timeBase, c.strict), c.changes[i]) << "packet " << i;
        EXPECT_EQ(dts, c.out[i].dts) << "packet " << i;
        EXPECT_EQ(pts, c.out[i].pts) << "packet " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StampMendTableTest,
    ::testing::Values(
        // Reordered pictures: decoding times increase, presentation times do not.
        TMendCase{"Increasing",
                  {1, 25},
                  true,
                  1,
                  {{-1, 0}, {0, 3}, {1, 1}, {2, 2}},
                  {{-1, 0}, {0, 3}, {1, 1}, {2, 2}},
                  {None, None, None, None}},
        // Rounded audio clocks in a coarse time base: the repeat is raised one tick.
        TMendCase{"RepeatIntoStrictMuxer",
                  {1152, 44100},
                  true,
                  1,
                  {{33, 33}, {34, 34}, {34, 34}, {36, 36}},
                  {{33, 33}, {34, 34}, {35, 35}, {36, 36}},
                  {None, None, Raised, None}},
        TMendCase{"RepeatIntoLenientMuxer",
                  {1, 1000},
                  false,
                  21,
                  {{0, 0}, {21, 21}, {21, 21}, {42, 42}},
                  {{0, 0}, {21, 21}, {21, 21}, {42, 42}},
                  {None, None, None, None}},
        TMendCase{"SmallStepBack",
                  {1, 1000},
                  false,
                  21,
                  {{100, 100}, {90, 90}, {121, 121}},
                  {{100, 100}, {100, 100}, {121, 121}},
                  {None, Raised, None}},
        // Started again from 0 after 2 s: later packets follow on from the last one's end.
        TMendCase{"ClockStartsAgain",
                  {1, 1000},
                  true,
                  20,
                  {{1980, 1980}, {2000, 2000}, {0, 0}, {20, 20}},
                  {{1980, 1980}, {2000, 2000}, {2020, 2020}, {2040, 2040}},
                  {None, None, Shifted, None}},
        // Without a decoding time the presentation time stands in for it.
        TMendCase{"PresentationTimeOnly",
                  {1, 1000},
                  true,
                  20,
                  {{kNone, 1000}, {kNone, 0}},
                  {{kNone, 1000}, {kNone, 1020}},
                  {None, Shifted}},
        TMendCase{"NoTimes",
                  {1, 1000},
                  true,
                  20,
                  {{kNone, kNone}, {kNone, kNone}},
                  {{kNone, kNone}, {kNone, kNone}},
                  {None, None}},
        // A raised decoding time takes the presentation time with it.
        TMendCase{
            "PresentationNotBelowDecoding", {1, 25}, true, 1, {{5, 5}, {5, 5}}, {{5, 5}, {6, 6}}, {None, Raised}}),
    [](const ::testing::TestParamInfo<TMendCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tovrel::test
