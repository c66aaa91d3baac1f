#include "platform/vcl/Streams.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrel {
namespace {

// A write at any position: over the contents, across the end, and past the
// end (the gap reads as zeros).
TEST(MemoryStreamTest, WritesOverAcrossAndPastTheEnd)
{
    struct TCase {
        std::int64_t position;
        std::string written;
        std::string expected;
        std::int64_t positionAfter;
    };
    const TCase cases[] = {
        {0, "AB", "ABcdef", 2},
        {2, "XY", "abXYef", 4},
        {4, "WXYZ", "abcdWXYZ", 8},
        {6, "Q", "abcdefQ", 7},
        {8, "Z", std::string("abcdef\0\0Z", 9), 9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.position);
        TStringStream stream("abcdef");
        stream.SetPosition(c.position);
        EXPECT_EQ(stream.Write(c.written.data(), std::int64_t(c.written.size())), std::int64_t(c.written.size()));
        EXPECT_EQ(stream.DataString(), c.expected);
        EXPECT_EQ(stream.Position(), c.positionAfter);
    }
}

} // namespace
} // namespace tovrel
