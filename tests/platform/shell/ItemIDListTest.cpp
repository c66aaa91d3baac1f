/*
 * Tests of item ID lists. A list is a run of items, each a two-byte size followed by its payload,
 * ended by a two-byte terminator, so the empty list is 2 bytes while nullptr counts as size 0.
 * Lists are copied, joined, cut and split into ancestors, and compared byte for byte.
 */
#include "platform/shell/ItemIDList.h"

#include <gtest/gtest.h>

namespace tovrel::test {
namespace {

// ListOf starts from the empty list and joins one single-item list per payload, so ListOf({"C",
// "V/"}) has two items.
TItemIDListPtr ListOf(std::initializer_list<std::string_view> payloads)
{
    TItemIDListPtr list = CopyItemIDList(nullptr);
    for (std::string_view p : payloads)
        list = JoinItemIDLists(list.get(), MakeItemIDList(p).get());
    return list;
}

TEST(ItemIDListTest, EmptyListAndNil)
{
    const TItemIDListPtr empty = CopyItemIDList(nullptr);
    EXPECT_EQ(ItemIDListSize(empty.get()), 2u);
    EXPECT_EQ(CountItemIDs(empty.get()), 0);
    EXPECT_TRUE(ItemIDListAncestors(empty.get()).empty());
    // The last-item copy of an empty list is itself the empty list.
    EXPECT_TRUE(ItemIDListsEqual(LastItemIDCopy(empty.get()).get(), empty.get()));
    EXPECT_EQ(ItemIDListSize(nullptr), 0u);
    // Cutting the last item of an empty list must leave its terminator in place.
    CutLastItemID(empty.get()); // left alone
    EXPECT_EQ(ItemIDListSize(empty.get()), 2u);
}

TEST(ItemIDListTest, JoinCopiesBothParts)
{
    const TItemIDListPtr a = MakeItemIDList("Fa");
    const TItemIDListPtr b = MakeItemIDList("Fbcd");
    EXPECT_TRUE(ItemIDListsEqual(JoinItemIDLists(nullptr, a.get()).get(), a.get()));
    const TItemIDListPtr joined = JoinItemIDLists(a.get(), b.get());
    EXPECT_EQ(CountItemIDs(joined.get()), 2);
    // The size is 2 for the terminator, plus 2 + 2 for "Fa" and 2 + 4 for "Fbcd": 12 bytes in all.
    EXPECT_EQ(ItemIDListSize(joined.get()), 2 + (2 + 2u) + (2 + 4u));
    EXPECT_EQ(ItemPayload(NextItemID(joined.get())), "Fbcd");
    EXPECT_EQ(ItemPayload(LastItemIDCopy(joined.get()).get()), "Fbcd");
}

TEST(ItemIDListTest, AncestorsRunFromDesktopToParent)
{
    const TItemIDListPtr list = ListOf({"C", "V/", "Fhome"});
    // The ancestors of a three-item list are its prefixes of 0, 1 and 2 items, starting with the
    // empty one.
    const std::vector<TItemIDListPtr> ancestors = ItemIDListAncestors(list.get());
    ASSERT_EQ(ancestors.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CountItemIDs(ancestors[std::size_t(i)].get()), i);
    EXPECT_TRUE(ItemIDListsEqual(ancestors[2].get(), ListOf({"C", "V/"}).get()));
    EXPECT_EQ(CountItemIDs(list.get()), 3) << "the list itself is left whole";
}

TEST(ItemIDListTest, EqualityIsByteForByte)
{
    EXPECT_FALSE(ItemIDListsEqual(MakeItemIDList("Fa").get(), MakeItemIDList("FA").get()));
    // A payload may hold at most kMaxItemPayload bytes; one byte more throws length_error.
    EXPECT_THROW(MakeItemIDList(std::string(kMaxItemPayload + 1, 'x')), std::length_error);
    EXPECT_EQ(ItemPayload(MakeItemIDList(std::string(kMaxItemPayload, 'x')).get()).size(), kMaxItemPayload);
}

} // namespace
} // namespace tovrel::test
