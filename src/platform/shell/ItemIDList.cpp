/*
 * Implements the item ID list layout described in the header: walking items by their byte counts,
 * measuring, copying, joining, trimming and building lists. Every block comes from calloc through
 * AllocShellMemory, and a failed allocation throws std::bad_alloc. Because blocks are zero-filled,
 * allocating two bytes more than the items leaves a terminator in place without writing it.
 */
#include "platform/shell/ItemIDList.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tovrel {

namespace {

std::size_t ItemSize(PCItemIDList position)
{
    // Little-endian count. For example, the bytes 0x05 0x01 give 5 + 256 = 261.
    return std::size_t(position[0]) | (std::size_t(position[1]) << 8);
}

// A count below 2 cannot hold an item: it ends the list like the terminator, so
// a damaged list is never read past its end.
bool AtEnd(PCItemIDList position)
{
    return ItemSize(position) < 2;
}

TItemIDListPtr AllocList(std::size_t size)
{
    auto* block = static_cast<std::uint8_t*>(AllocShellMemory(size));
    if (!block)
        throw std::bad_alloc();
    return TItemIDListPtr(block);
}

// The bytes of the items, without the terminator.
std::size_t ItemsSize(PCItemIDList list)
{
    // For one item with a 3-byte payload, the list size is 5 + 2 = 7 and the items take 5 bytes.
    return list ? ItemIDListSize(list) - 2 : 0;
}

PCItemIDList LastItem(PCItemIDList list)
{
    PCItemIDList last = list;
    // For the empty list, last stays at the terminator. Callers test AtEnd before relying on it.
    for (PCItemIDList p = list; !AtEnd(p); p = NextItemID(p))
        last = p;
    return last;
}

} // namespace

void* AllocShellMemory(std::size_t size)
{
    // A zero size still asks for one byte, so a success never returns nullptr.
    return std::calloc(size == 0 ? 1 : size, 1);
}

void FreeShellMemory(void* block)
{
    std::free(block);
}

PCItemIDList NextItemID(PCItemIDList position)
{
    return position + ItemSize(position);
}

int CountItemIDs(PCItemIDList list)
{
    int count = 0;
    for (PCItemIDList p = list; p && !AtEnd(p); p = NextItemID(p))
        ++count;
    return count;
}

std::size_t ItemIDListSize(PCItemIDList list)
{
    if (!list)
        return 0;
    PCItemIDList p = list;
    while (!AtEnd(p))
        p = NextItemID(p);
    // p now points at the terminator. The distance plus its two bytes is the full size.
    return std::size_t(p - list) + 2;
}

TItemIDListPtr CopyItemIDList(PCItemIDList list)
{
    // nullptr copies as the empty list: two zero bytes.
    const std::size_t size = list ? ItemIDListSize(list) : 2;
    TItemIDListPtr copy = AllocList(size);
    if (list)
        std::memcpy(copy.get(), list, size);
    return copy;
}

TItemIDListPtr JoinItemIDLists(PCItemIDList first, PCItemIDList second)
{
    const std::size_t head = ItemsSize(first);
    // tail includes second's terminator. For a null second, the zeroed last two bytes of the block
    // serve instead.
    const std::size_t tail = second ? ItemIDListSize(second) : 2;
    TItemIDListPtr joined = AllocList(head + tail);
    if (head)
        std::memcpy(joined.get(), first, head);
    if (second)
        std::memcpy(joined.get() + head, second, tail);
    return joined;
}

void CutLastItemID(PItemIDList list)
{
    if (!list || AtEnd(list))
        return;
    auto* last = const_cast<PItemIDList>(LastItem(list));
    // Zeroing the last item's count turns it into the terminator. Its old payload bytes stay
    // allocated but are never read.
    last[0] = 0;
    last[1] = 0;
}

TItemIDListPtr LastItemIDCopy(PCItemIDList list)
{
    if (!list || AtEnd(list))
        return CopyItemIDList(nullptr);
    PCItemIDList last = LastItem(list);
    const std::size_t size = ItemSize(last);
    // The two extra zero bytes form the copy's terminator.
    TItemIDListPtr copy = AllocList(size + 2);
    std::memcpy(copy.get(), last, size);
    return copy;
}

std::vector<TItemIDListPtr> ItemIDListAncestors(PCItemIDList list)
{
    std::vector<TItemIDListPtr> ancestors;
    if (!list)
        return ancestors;
    TItemIDListPtr current = CopyItemIDList(list);
    // Each pass cuts one item and puts a copy in front. For A/B/C this gives A/B, then A, then the
    // empty list, ordered as empty, A, A/B.
    while (!AtEnd(current.get())) {
        CutLastItemID(current.get());
        ancestors.insert(ancestors.begin(), CopyItemIDList(current.get()));
    }
    return ancestors;
}

bool ItemIDListsEqual(PCItemIDList a, PCItemIDList b)
{
    const std::size_t size = ItemIDListSize(a);
    // Two nullptr lists compare equal at size 0, while nullptr and the empty list (size 2) do not.
    return size == ItemIDListSize(b) && (size == 0 || std::memcmp(a, b, size) == 0);
}

TItemIDListPtr MakeItemIDList(std::string_view payload)
{
    // The limit keeps the item's count, payload plus 2, within the 16-bit field.
    if (payload.size() > kMaxItemPayload)
        throw std::length_error("Item name too long");
    const std::size_t itemSize = payload.size() + 2;
    TItemIDListPtr list = AllocList(itemSize + 2);
    // A 300-byte payload gives a count of 302 = 0x12E, stored as 0x2E then 0x01.
    list.get()[0] = std::uint8_t(itemSize & 0xFF);
    list.get()[1] = std::uint8_t(itemSize >> 8);
    std::memcpy(list.get() + 2, payload.data(), payload.size());
    return list;
}

std::string_view ItemPayload(PCItemIDList position)
{
    const std::size_t size = ItemSize(position);
    if (size < 2)
        return {};
    return {reinterpret_cast<const char*>(position) + 2, size - 2};
}

} // namespace tovrel
