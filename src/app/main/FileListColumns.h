#pragma once
// The file list's 25 columns: a row's caption is the input file, its 24
// sub-items the progress display and the row's own output settings. Seven
// columns show; the others are width 0 and cannot be widened.
#include <array>
#include <string>
#include <string_view>

#include "app/batch/BatchColumns.h"

namespace tovrel {

class TCustomListView;
class TListItem;

struct TFileListColumn {
    std::string_view Caption;
    int Width;
};

// Column 0 (the caption) first.
extern const std::array<TFileListColumn, kFileListSubItemCount + 1> kFileListColumns;

// Adds the 25 columns; hidden ones get a maximum width of 1.
void AddFileListColumns(TCustomListView& list);

// A sub-item's text; empty when the row has fewer sub-items.
std::string SubItemText(const TListItem& row, int subItem);
// Sets a sub-item, adding empty ones before it when the row has fewer.
void SetSubItemText(TListItem& row, int subItem, const std::string& text);

} // namespace tovrel
