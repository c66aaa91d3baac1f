// Items and columns of the list view.
#include "platform/ctrls/ListView.h"

#include "platform/vcl/Errors.h"

#include <algorithm>

namespace tovrel {

// The item owns its sub-item list. Each change to that list is reported to the owning view, except
// while the item is being filled for an owner-data row.
TListItem::TListItem(TCustomListView& owner) : owner_(owner), subItems_(std::make_unique<TStringList>())
{
    // filling_ is true only while TListItems::Item runs OnData for a row. The handler's writes
    // then do not come back to the view as changes.
    subItems_->OnChange = [this](TObject*) {
        if (!filling_)
            owner_.SubItemsChanged(*this);
    };
}

TListItem::~TListItem() = default;

// The row is redrawn through RowsChanged, except while OnData is filling the item.
void TListItem::SetCaption(const std::string& text)
{
    caption_ = text;
    if (!filling_)
        owner_.RowsChanged(Index());
}

void TListItem::SetImageIndex(int index)
{
    imageIndex_ = index;
    if (!filling_)
        owner_.RowsChanged(Index());
}

// An owner-data item carries the row it was filled for in dataIndex_. Otherwise the position is
// found by a linear search through IndexOf, which gives -1 once the item is no longer in the list.
int TListItem::Index() const
{
    return dataIndex_ >= 0 ? dataIndex_ : owner_.Items()->IndexOf(this);
}

// Selection and focus are kept by the view per row, not by the item, so they are read and written
// by row index.
bool TListItem::Selected() const
{
    return (owner_.ItemState(Index(), LVIS_SELECTED)) != 0;
}

void TListItem::SetSelected(bool value)
{
    owner_.SetItemState(Index(), LVIS_SELECTED, value ? LVIS_SELECTED : 0);
}

bool TListItem::Focused() const
{
    return (owner_.ItemState(Index(), LVIS_FOCUSED)) != 0;
}

void TListItem::SetFocused(bool value)
{
    owner_.SetItemState(Index(), LVIS_FOCUSED, value ? LVIS_FOCUSED : 0);
}

// The kind of rectangle travels in RECT.Left, where the LVM_GETITEMRECT handler reads it before
// overwriting the whole RECT with the result.
TRect TListItem::DisplayRect(TDisplayCode code) const
{
    RECT r{};
    r.Left = code == drIcon ? LVIR_ICON : code == drLabel ? LVIR_LABEL : LVIR_BOUNDS;
    owner_.Perform(LVM_GETITEMRECT, WPARAM(Index()), ToLParam(&r));
    return r;
}

void TListItem::MakeVisible(bool partialOK)
{
    // partialOK goes as the LParam; a nonzero value lets a partly shown row count as visible.
    owner_.Perform(LVM_ENSUREVISIBLE, WPARAM(Index()), partialOK);
}

// The request kinds are not passed on; the fetch always reports success, with or without an OnData
// handler.
bool TCustomListView::OwnerDataFetch(TListItem* item, TItemRequests /*request*/)
{
    if (OnData)
        OnData(this, item);
    return true;
}

int TCustomListView::OwnerDataFind(TItemFind find, const std::string& findString, TPoint findPosition, void* findData,
                                   int startIndex, TSearchDirection direction, bool wrap)
{
    // -1 means not found; OnDataFind sets the result through its last argument.
    int index = -1;
    if (OnDataFind)
        OnDataFind(this, find, findString, findPosition, findData, startIndex, direction, wrap, index);
    return index;
}

// dataItem_ is the single item handed out for every owner-data row.
TListItems::TListItems(TCustomListView& owner) : owner_(owner), dataItem_(std::make_unique<TListItem>(owner)) {}

TListItems::~TListItems() = default;

void TListItems::CheckOwnItems() const
{
    if (ownerData_)
        throw EInvalidOperation("The items of an owner-data list view come from OnData");
}

// Switching mode drops every owned item and every row state and leaves a count of 0, then sends
// one ItemsChanged.
void TListItems::SetOwnerData(bool value)
{
    if (ownerData_ == value)
        return;
    items_.clear();
    ownerData_ = value;
    count_ = 0;
    states_.clear();
    owner_.ItemsChanged();
}

void TListItems::SetCount(int count)
{
    if (!ownerData_)
        throw EInvalidOperation("Only an owner-data list view takes an item count");
    // A negative count becomes 0. Every row state is reset to 0, so this also clears selection and
    // focus when the count does not change.
    count_ = std::max(0, count);
    states_.assign(std::size_t(count_), 0);
    owner_.ItemsChanged();
}

UINT TListItems::State(int index) const
{
    // An index outside the rows reads as state 0, and SetState ignores it.
    if (index < 0 || index >= Count())
        return 0;
    return ownerData_ ? states_[std::size_t(index)] : items_[std::size_t(index)]->state_;
}

void TListItems::SetState(int index, UINT state)
{
    if (index < 0 || index >= Count())
        return;
    if (ownerData_)
        states_[std::size_t(index)] = state;
    else
        items_[std::size_t(index)]->state_ = state;
}

TListItem* TListItems::Item(int index) const
{
    // ListIndexError is raised here for a bad index.
    if (index < 0 || index >= Count())
        ListIndexError(index);
    if (!ownerData_)
        return items_[std::size_t(index)].get();
    // One item, filled afresh for the row asked for.
    TListItem& item = *dataItem_;
    item.filling_ = true;
    item.dataIndex_ = index;
    item.caption_.clear();
    item.subItems_->Clear();
    item.imageIndex_ = -1;
    item.Data = nullptr;
    // Text and image are requested. Data is reset first, so a row keeps no value from the previous
    // fetch.
    owner_.OwnerDataFetch(&item, TItemRequests{irText, irImage});
    item.filling_ = false;
    return &item;
}

TListItem* TListItems::Insert(int index)
{
    CheckOwnItems();
    // index == Count() is allowed and appends.
    if (index < 0 || index > Count())
        ListIndexError(index);
    items_.insert(items_.begin() + index, std::make_unique<TListItem>(owner_));
    owner_.RowsChanged(index);
    // RowsChanged comes before the notification, so the row is already in the list when
    // LVN_INSERTITEM is handled.
    owner_.SendNotify(LVN_INSERTITEM, index);
    return items_[std::size_t(index)].get();
}

void TListItems::Delete(int index)
{
    // CheckOwnItems runs first, so the Item call below never fetches an owner-data row.
    CheckOwnItems();
    // Item is called only for its range check, which raises ListIndexError before the erase.
    Item(index);
    items_.erase(items_.begin() + index);
    owner_.ItemsChanged();
}

void TListItems::Clear()
{
    if (ownerData_) {
        // In owner-data mode clearing means a count of zero, which also resets the row states.
        SetCount(0);
        return;
    }
    items_.clear();
    owner_.ItemsChanged();
}

void TListItems::BeginUpdate()
{
    owner_.BeginUpdate();
}

void TListItems::EndUpdate()
{
    owner_.EndUpdate();
}

// This is a linear search over the owned items, so Index() of an owned item costs time
// proportional to the list length.
int TListItems::IndexOf(const TListItem* item) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[std::size_t(i)].get() == item)
            return i;
    return -1;
}

void TListColumn::SetCaption(const std::string& text)
{
    caption_ = text;
    owner_.ColumnChanged(*this);
}

// The floor is the largest of 0, width and minWidth_. A positive maxWidth_ then caps it, and 0
// means no cap. For example, min 50, max 40 and width 10 give max(0,10,50)=50, then min(50,40)=40,
// so the maximum wins over the minimum.
int TListColumn::ClampWidth(int width) const
{
    width = std::max({0, width, minWidth_});
    return maxWidth_ > 0 ? std::min(width, maxWidth_) : width;
}

void TListColumn::SetWidth(int width)
{
    width_ = ClampWidth(width);
    owner_.ColumnChanged(*this);
}

void TListColumn::SetMinWidth(int value)
{
    // The current width is clamped again under the new bound, and the column is reported through
    // SetWidth.
    minWidth_ = std::max(0, value);
    SetWidth(width_);
}

void TListColumn::SetMaxWidth(int value)
{
    maxWidth_ = std::max(0, value);
    SetWidth(width_);
}

void TListColumn::SetAlignment(TAlignment value)
{
    alignment_ = value;
    owner_.ColumnChanged(*this);
}

void TListColumn::SetImageIndex(int value)
{
    imageIndex_ = value;
    owner_.ColumnChanged(*this);
}

TListColumn* TListColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return columns_[std::size_t(index)].get();
}

TListColumn* TListColumns::Add()
{
    // A new column's index_ is its position at the end of the list.
    columns_.push_back(std::make_unique<TListColumn>(owner_, Count()));
    owner_.ColumnAdded(*columns_.back());
    return columns_.back().get();
}

void TListColumns::Delete(int index)
{
    // Items is called only for its range check before the erase.
    Items(index);
    columns_.erase(columns_.begin() + index);
    // The columns after the erased one are renumbered, so each index_ still equals its position.
    for (int i = index; i < Count(); ++i)
        columns_[std::size_t(i)]->index_ = i;
    owner_.ColumnDeleted(index);
}

void TListColumns::Clear()
{
    // The view gets no ColumnDeleted per column, only ColumnsUpdated from the outermost EndUpdate.
    BeginUpdate();
    columns_.clear();
    EndUpdate();
}

void TListColumns::BeginUpdate()
{
    ++updateCount_;
}

void TListColumns::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored. Only the call that brings the count
    // to zero notifies the view.
    if (updateCount_ == 0 || --updateCount_ > 0)
        return;
    owner_.ColumnsUpdated();
}

} // namespace tovrel
