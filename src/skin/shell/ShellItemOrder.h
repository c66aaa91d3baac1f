#pragma once
// The order of a shell list's rows: folders first, then the shell's own order,
// or by a column in either direction.
#include "platform/shell/ShellItems.h"

#include <memory>
#include <vector>

namespace tovrel {

// Columns of a file-system folder's report view.
enum TShellListColumn { slcName, slcSize, slcType, slcModified };

// The state of one sort, shared by every comparison of it.
struct TShellSortOrder {
    TskShellFolder* SortShellFolder = nullptr; // the folder shown, whose columns are read
    bool ListSortByColumn = false;             // false: the order after reading a folder
    int ListSortColumn = slcName;
    bool ListSortDescending = false;
    std::uint32_t ListSortViewHandle = 0;
};

// Negative when A comes first. Folders precede files, and follow them in a
// descending column sort; columns compare by name or type text (in the
// user's locale's order, whatever the case), size or last-write time
// (folders' too). Size and time read the entry
// from disk (EInvalidPath when it is gone).
int CompareShellItems(TskShellFolder* A, TskShellFolder* B, const TShellSortOrder& sortOrder);

// Sorts Rows stably. The comparer may raise: the rows then keep the order
// they had, none is lost, and the error goes on to the caller.
void SortShellItems(std::vector<std::unique_ptr<TskShellFolder>>& rows, const TShellSortOrder& sortOrder);

} // namespace tovrel
