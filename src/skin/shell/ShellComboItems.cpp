/*
 * Holds the combo box's entries as owned pointers in a vector, so the reference that Insert, Add
 * or AddItem returns keeps pointing at its entry while later inserts shift the others. Assign
 * rebuilds the whole list from another list.
 */
#include "skin/shell/ShellComboItems.h"

#include <algorithm>

namespace tovrel {

TskItemEx& TskItemsEx::Insert(int Index)
{
    // Out-of-range indexes are pulled into range: with 3 entries, Insert(-2) puts the entry first
    // and Insert(7) appends it.
    Index = std::clamp(Index, 0, Count());
    return **FItems.insert(FItems.begin() + Index, std::make_unique<TskItemEx>());
}

TskItemEx& TskItemsEx::AddItem(const std::string& ACaption, int AImageIndex, int selectedIndex, int indent,
                               std::unique_ptr<TskShellFolder> folder)
{
    TskItemEx& item = Add();
    item.Caption = ACaption;
    item.ImageIndex = AImageIndex;
    item.SelectedImageIndex = selectedIndex;
    item.Indent = indent;
    item.Data = std::move(folder);
    return item;
}

void TskItemsEx::Assign(const TskItemsEx& Source)
{
    if (&Source == this)
        return;
    // The copies are built apart and replace the entries only at the end, so an exception while
    // copying leaves the old entries as they were.
    std::vector<std::unique_ptr<TskItemEx>> copies;
    copies.reserve(Source.FItems.size());
    for (const auto& from : Source.FItems) {
        auto item = std::make_unique<TskItemEx>();
        item->Caption = from->Caption;
        item->Indent = from->Indent;
        item->ImageIndex = from->ImageIndex;
        item->SelectedImageIndex = from->SelectedImageIndex;
        if (from->Data)
            item->Data = std::make_unique<TskShellFolder>(nullptr, from->Data->AbsoluteID(), from->Data->ShellFolder());
        copies.push_back(std::move(item));
    }
    FItems = std::move(copies);
}

} // namespace tovrel
