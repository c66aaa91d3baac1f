// The shell list's columns, its owner-data rows and its header sort.
#include "platform/rtl/Text.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinData.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/UpdateScope.h"

#include <algorithm>

namespace tovrel {

namespace {

// One built-in column, used when the folder cannot describe its own columns; WidthInX is the width
// in widths of the letter X in the view's font.
struct TDefaultColumn {
    const char* Key;
    const char* Caption;
    TAlignment Alignment;
    int WidthInX;
};

// AddDefaultColumns takes the first Count entries in this order, so a count of 1 gives Name alone.
constexpr TDefaultColumn kDefaultColumns[] = {
    {"FLV_NAME", "Name", taLeftJustify, 25},
    {"FLV_SIZE", "Size", taRightJustify, 10},
    {"FLV_TYPE", "Type", taLeftJustify, 10},
    {"FLV_MODIFIED", "Modified", taLeftJustify, 14},
};

} // namespace

// With a skin that has resource strings, the caption is looked up there by Key, whatever it holds;
// otherwise the built-in caption is used.
std::string TskCustomShellListView::ColumnCaption(const char* Key, const char* builtIn) const
{
    if (SkinData() && SkinData()->ResourceStrData())
        return SkinData()->ResourceStrData()->GetResStr(Key);
    return builtIn;
}

// Example: with X 7 pixels wide, Name gets 25*7 = 175 pixels; a Count above four still adds only
// the four entries.
void TskCustomShellListView::AddDefaultColumns(int Count)
{
    const int xWidth = Canvas()->TextWidth("X");
    for (int i = 0; i < Count && i < int(std::size(kDefaultColumns)); ++i) {
        const TDefaultColumn& column = kDefaultColumns[i];
        TListColumn* added = Columns()->Add();
        added->SetCaption(ColumnCaption(column.Key, column.Caption));
        added->SetAlignment(column.Alignment);
        added->SetWidth(column.WidthInX * xWidth);
    }
}

// Needs a root with a shell folder and a window handle, or the columns stay as they are. Columns
// come from one source: the second folder interface if there is one, otherwise the details
// interface asked with no item until it ends or repeats a caption, otherwise the built-in ones
// (all four for a file-system folder, Name only for any other).
void TskCustomShellListView::BuildColumns()
{
    if (!FRootFolder || !FRootFolder->ShellFolder() || !HandleAllocated())
        return;
    TUpdateScope<TListColumns> update(*Columns());
    Columns()->Clear();
    // The shell items get the window before any column is asked for.
    FRootFolder->SetViewHandle(ShellViewHandle());
    const std::shared_ptr<IShellFolder> folder2 = FRootFolder->ShellFolder2();
    std::vector<std::string> captions;
    if (!folder2) {
        if (const std::shared_ptr<IShellDetails> details = FRootFolder->ShellDetails()) {
            for (int i = 0;; ++i) {
                const std::optional<TShellDetails> column = details->GetDetailsOf(nullptr, i);
                if (!column || !AddShellColumn(*column, captions))
                    break;
            }
            // Returns here even when not one column was added.
            return;
        }
        AddDefaultColumns(FRootFolder->Properties().Contains(TskShellFolderProperty::fpFileSystem) ? 4 : 1);
        return;
    }
    // The columns up to the end of the first run of those shown by default.
    bool seen = false;
    // Columns before the first default one are kept too. Example: states off,on,on,off give
    // columns 0 to 2; states on,off,on give column 0 alone.
    for (int i = 0;; ++i) {
        const std::optional<TShellDetails> details = folder2->GetDetailsOf(i);
        if (!details)
            break;
        SHCOLSTATEF state = 0;
        folder2->GetDefaultColumnState(i, state);
        const bool onByDefault = (state & SHCOLSTATE_ONBYDEFAULT) != 0;
        seen = seen || onByDefault;
        if (seen && !onByDefault)
            break;
        AddShellColumn(*details, captions);
    }
}

// The result matters only to the details loop: true (also for an empty caption) keeps it going,
// false on a caption already added (compared without case) stops it; the default-state loop
// ignores the result, so there a repeated caption is just skipped.
bool TskCustomShellListView::AddShellColumn(const TShellDetails& Details, std::vector<std::string>& captions)
{
    const std::string caption = StrRetToText(nullptr, Details.str);
    if (caption.empty())
        return true;
    if (std::any_of(captions.begin(), captions.end(), [&](const std::string& c) { return SameText(c, caption); }))
        return false;
    TListColumn* added = Columns()->Add();
    added->SetCaption(caption);
    // fmt values 0 to 2 map straight onto TAlignment; any other value keeps the column's default
    // alignment.
    if (Details.fmt >= 0 && Details.fmt <= 2)
        added->SetAlignment(TAlignment(Details.fmt));
    added->SetWidth(Details.cxChar * Canvas()->TextWidth("X"));
    captions.push_back(caption);
    return true;
}

void TskCustomShellListView::SetViewStyle(TViewStyle Value)
{
    TskSkinCustomListView::SetViewStyle(Value);
    if (Value == vsReport)
        BuildColumns();
}

// A row with no folder is still reported as filled. In report view the folder loads details for
// every column, and sub-items 1 to count-1 are filled, column 0 being the caption.
bool TskCustomShellListView::OwnerDataFetch(TListItem* Item, TItemRequests Request)
{
    TskShellFolder* folder = FolderAt(Item->Index());
    if (!folder)
        return true;
    if (Request.Contains(irText))
        Item->SetCaption(folder->DisplayName());
    if (Request.Contains(irImage))
        Item->SetImageIndex(folder->ImageIndex(ViewStyle() == vsIcon));
    if (ViewStyle() == vsReport) {
        const int columns = Columns()->Count();
        folder->LoadColumnDetails(FRootFolder.get(), ShellViewHandle(), columns);
        Item->SubItems()->Clear();
        for (int i = 1; i < columns; ++i)
            Item->SubItems()->Add(folder->Details(i));
    }
    return true;
}

// Only partial and exact string searches answer; both match a case-insensitive prefix, so an exact
// search also finds longer names. Position, data and direction are ignored: the search always runs
// forward.
int TskCustomShellListView::OwnerDataFind(TItemFind Find, const std::string& FindString, TPoint, void*, int StartIndex,
                                          TSearchDirection, bool Wrap)
{
    if ((Find != ifPartialString && Find != ifExactString) || StartIndex < 0)
        return -1;
    const std::string prefix = UpperCase(FindString);
    const auto matches = [&](int row) {
        return UpperCase(FFolders[std::size_t(row)]->DisplayName()).starts_with(prefix);
    };
    // From StartIndex to the end, then with Wrap from the first row up to it.
    const int count = FolderCount();
    for (int row = StartIndex; row < count; ++row)
        if (matches(row))
            return row;
    // Example: 5 rows, StartIndex 3, Wrap set: rows 3, 4, then 0, 1, 2.
    for (int row = 0; Wrap && row < std::min(StartIndex, count); ++row)
        if (matches(row))
            return row;
    return -1;
}

void TskCustomShellListView::ColClick(TListColumn* Column)
{
    TskSkinCustomListView::ColClick(Column);
    // With fewer than four columns only a click on the first column sorts.
    if (Columns()->Count() < 4 && Column->Index() != 0)
        return;
    FOldSortColumn = FSortColumn;
    FSortColumn = Column->Index();
    // A second click on the same column flips the direction; a different column starts ascending.
    FSortDirection = FOldSortColumn == FSortColumn && FSortColumn != -1 ? !FSortDirection : false;
    TUpdateScope<TListItems> update(*Items());
    try {
        SortRows(TShellSortOrder{FRootFolder.get(), true, FSortColumn, FSortDirection, ShellViewHandle()});
    } catch (...) {
        // The rows keep their order; the next click starts a fresh sort.
        FSortColumn = FOldSortColumn = -1;
        FSortDirection = false;
        throw;
    }
}

} // namespace tovrel
