/*
 * Checks that TServerTime::ToLocal maps 32-bit server stamps to local times that keep the stamps'
 * spacing from earlier reads, are never later than the moment of reading, and carry on across the
 * stamp wrapping past 2^32.
 */
#include "platform/backend/ServerTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tovrel::test {

namespace {

struct TRead {
    std::uint32_t Server; // the stamp
    std::uint64_t Now;    // when it was read
};

// Uses a fresh TServerTime for each case, so every case starts from its own first read.
std::vector<std::uint64_t> Locals(const std::vector<TRead>& reads)
{
    TServerTime times;
    std::vector<std::uint64_t> locals;
    for (const TRead& r : reads)
        locals.push_back(times.ToLocal(r.Server, r.Now));
    return locals;
}

} // namespace

TEST(ServerTime, EventsKeepTheirSpacingHoweverLateTheyAreRead)
{
    // In the wrap case, 0xFFFFFF00 to 0x64 is 256 + 100 = 356 ticks, so the second read maps to
    // 9000 + 356 = 9356.
    struct TCase {
        const char* Name;
        std::vector<TRead> Reads;
        std::vector<std::uint64_t> Expected;
    } cases[] = {
        {"read at once", {{5000, 9000}, {5100, 9100}}, {9000, 9100}},
        {"two clicks read together after a stall", {{5000, 9000}, {5100, 10200}, {5200, 10200}}, {9000, 9100, 9200}},
        {"far apart, read together", {{5000, 9000}, {6000, 10500}, {6100, 10500}}, {9000, 10000, 10100}},
        {"a prompt read after a late one", {{5000, 9300}, {5500, 9500}, {5600, 9600}}, {9300, 9500, 9600}},
        {"a stamp ahead of the local clock is read as now", {{5000, 9000}, {5300, 9100}}, {9000, 9100}},
        {"stamps wrap at 2^32", {{0xFFFFFF00u, 9000}, {0x00000064u, 9356}}, {9000, 9356}},
        {"an older stamp read later steps back", {{5000, 9000}, {4990, 9050}}, {9000, 8990}},
    };
    // In the stall case, 5100 is 100 after the first stamp, so it maps to 9000 + 100 = 9100 and
    // not to its read time of 10200.
    for (const auto& c : cases)
        EXPECT_EQ(Locals(c.Reads), c.Expected) << c.Name;
}

} // namespace tovrel::test
