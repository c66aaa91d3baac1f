/*
 * Orders shell items: folders before other items, then by the parent folder's own CompareIDs
 * answer, or by name, size, type or write time when a column sort is on. A descending sort negates
 * the whole answer. SortShellItems merge-sorts row numbers bottom-up and moves the rows only once.
 */
#include "skin/shell/ShellItemOrder.h"

#include "platform/rtl/LocaleCollation.h"
#include "platform/shell/FindData.h"

#include <cstdint>

namespace tovrel {

namespace {

template <class T> int Sign(T a, T b)
{
    // Answers -1, 0 or 1 instead of a difference, so two large file sizes can't overflow an int.
    return a == b ? 0 : (a > b ? 1 : -1);
}

// The shell's own order of two items of one folder: folders first.
int KindOrder(const TskShellFolder& A, const TskShellFolder& B)
{
    // A folder A against a file B gives 0 - 1 = -1, so A comes first; two of the same kind give 0
    // and fall through.
    const int kind = int(B.IsFolder()) - int(A.IsFolder());
    if (kind != 0)
        return kind;
    const auto parent = A.ParentShellFolder();
    // Only the low 16 bits of CompareIDs' result carry the order; read as a signed short, a low
    // word of 0xFFFF counts as -1.
    return parent ? int(std::int16_t(parent->CompareIDs(A.RelativeID(), B.RelativeID()))) : 0;
}

// Items without file-system details (virtual places) keep the shell's order.
bool HasFileDetails(TskShellFolder& Item, const TShellSortOrder& sortOrder)
{
    // Loads column 4 for the item and treats a colon in its text as the sign of file details.
    Item.LoadColumnDetails(sortOrder.SortShellFolder, sortOrder.ListSortViewHandle, 4);
    return Item.Details(4).find(':') != std::string::npos;
}

int CompareByColumn(TskShellFolder& A, TskShellFolder& B, int R, const TShellSortOrder& sortOrder)
{
    // Columns past slcModified keep the kind order R.
    if (sortOrder.ListSortColumn > slcModified)
        return R;
    // Folders still lead here; the caller's negation moves them last in a descending sort.
    if (A.IsFolder() != B.IsFolder())
        return A.IsFolder() ? -1 : 1;
    switch (sortOrder.ListSortColumn) {
    case slcName: return AnsiCompareText(A.DisplayName(), B.DisplayName());
    // Two folders keep R for size, so folder sizes never decide the order.
    case slcSize: return A.IsFolder() ? R : Sign(FindDataSize(ReadFindData(A)), FindDataSize(ReadFindData(B)));
    case slcType: return AnsiCompareText(A.Details(2), B.Details(2));
    default: return Sign(double(FindDataWriteTime(ReadFindData(A))), double(FindDataWriteTime(ReadFindData(B))));
    }
}

int CompareInOrder(TskShellFolder* A, TskShellFolder* B, const TShellSortOrder& sortOrder)
{
    const int R = KindOrder(*A, *B);
    if (!sortOrder.ListSortByColumn)
        return R;
    // Sorting by name needs no details; any other column falls back to R unless both items have
    // them.
    if (sortOrder.ListSortColumn != slcName && (!HasFileDetails(*A, sortOrder) || !HasFileDetails(*B, sortOrder)))
        return R;
    return CompareByColumn(*A, *B, R, sortOrder);
}

} // namespace

int CompareShellItems(TskShellFolder* A, TskShellFolder* B, const TShellSortOrder& sortOrder)
{
    if (!A || !B)
        return 0;
    // A descending sort turns the whole order round, folders after files.
    const int answer = CompareInOrder(A, B, sortOrder);
    // The negation applies only when sorting by column, so the plain shell order is never
    // reversed.
    return sortOrder.ListSortByColumn && sortOrder.ListSortDescending ? -answer : answer;
}

void SortShellItems(std::vector<std::unique_ptr<TskShellFolder>>& rows, const TShellSortOrder& sortOrder)
{
    // A merge sort over row numbers: it never reads outside the rows whatever
    // the comparer answers, and the rows move only once the order is known.
    const std::size_t count = rows.size();
    std::vector<std::size_t> order(count), merged(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    // Run widths double each pass: with 5 rows, width 1 merges pairs, width 2 merges [0,2) with
    // [2,4), and width 4 merges [0,4) with [4,5).
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t left = 0; left < count; left += 2 * width) {
            const std::size_t mid = std::min(left + width, count), right = std::min(left + 2 * width, count);
            std::size_t a = left, b = mid, out = left;
            while (a < mid && b < right)
                merged[out++] = CompareShellItems(rows[order[b]].get(), rows[order[a]].get(), sortOrder) < 0
                                    ? order[b++]
                                    : order[a++];
            while (a < mid)
                merged[out++] = order[a++];
            while (b < right)
                merged[out++] = order[b++];
        }
        // Each pass writes every position of merged, which then becomes the input order of the
        // next pass.
        order.swap(merged);
    }
    // Rows move only here, after every comparison, so a comparer that throws earlier leaves the
    // rows unchanged.
    std::vector<std::unique_ptr<TskShellFolder>> sorted(count);
    for (std::size_t i = 0; i < count; ++i)
        sorted[i] = std::move(rows[order[i]]);
    rows.swap(sorted);
}

} // namespace tovrel
