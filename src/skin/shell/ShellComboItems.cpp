#include "skin/shell/ShellComboItems.h"

#include <algorithm>

namespace tovrel {

TskItemEx& TskItemsEx::Insert(int Index)
{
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

} // namespace tovrel
