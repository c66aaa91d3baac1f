/*
 * Shows a shell folder outline in a skinned combo box: the root, its children, and the chain of
 * folders down to a selected one, each row indented by its folder's level. FItemsEx owns one
 * TskShellFolder per row, and SyncItems copies its captions into Items so both keep the same row
 * order. Choosing a row makes the linked tree and list views follow, and FollowFolder moves the
 * box to a given folder. The FUpdating flag stops one side's move from echoing back to the other.
 * Changing the root or object types rebuilds the outline through InitItems.
 */
#include "skin/shell/ShellComboBox.h"

#include "skin/shell/ShellListView.h"
#include "skin/shell/ShellTreeView.h"
#include "skin/shell/SystemIconLists.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellUnit.h"
#include "platform/shell/SystemImageLists.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ImageListCalls.h"
#include "skin/controls/SkinFlagGuard.h"

#include <algorithm>
#include <cstdint>

namespace tovrel {

namespace {

std::unique_ptr<TskShellFolder> CreateChildFolder(TskShellFolder& Parent, PCItemIDList ID)
{
    return std::make_unique<TskShellFolder>(&Parent, ID, BindItemShellFolder(Parent.ShellFolder(), ID));
}

} // namespace

// The callback handed to listViewComponent_ clears FListView, so the raw link goes away together
// with the component reference.
TskCustomShellComboBox::TskCustomShellComboBox(TComponent* AOwner)
    : TskSkinCustomComboBox(AOwner), listViewComponent_(*this, [this] { FListView = nullptr; })
{
    FImages = SystemIconList(SHGFI_SMALLICON);
    ImageList_GetIconSize(FImages, &FImageWidth, &FImageHeight);
    // Rows of the open list are drawn indented by level; the edit part draws the chosen row with
    // no indent.
    SetOnListBoxDrawItem(
        [this](TCanvas& C, int Index, int, int, TRect R, TOwnerDrawState) { DrawListItem(C, Index, R); });
    SetOnComboBoxDrawItem(
        [this](TCanvas& C, int Index, int, int, TRect R, TOwnerDrawState) { DrawComboItem(C, Index, R); });
}

TskCustomShellComboBox::~TskCustomShellComboBox()
{
    FItemsEx.Clear();
    FreeAndNil(FImageList);
}

void TskCustomShellComboBox::SetRoot(const TRoot& Value)
{
    if (SameRoot(Value, FRoot))
        return;
    // The previous root is kept because InitItems hands both roots to CreateFolderForRoot.
    FOldRoot = FRoot;
    FRoot = Value;
    RootChanged();
}

void TskCustomShellComboBox::SetObjectTypes(TShellObjectTypes Value)
{
    FObjectTypes = Value;
    RootChanged();
}

void TskCustomShellComboBox::SetUseShellImages(bool Value)
{
    // Only the flag and icon sizes change; rows keep the ImageIndex they got when inserted until
    // the outline is rebuilt.
    ApplyShellImages(Value);
    Invalidate();
}

void TskCustomShellComboBox::SetShellListView(IShellListViewLink* Value)
{
    if (Value == FListView)
        return;
    // The view left behind forgets the box too, so it never calls a box that
    // no longer follows it.
    if (FListView)
        FListView->SetComboBoxLink(nullptr);
    // The new view gets the box's root before the back-link, and listViewComponent_ follows the
    // view's component.
    if (Value) {
        Value->SetRoot(FRoot);
        Value->SetComboBoxLink(this);
    }
    FListView = Value;
    listViewComponent_ = Value ? &Value->LinkComponent() : nullptr;
}

void TskCustomShellComboBox::SetTreeViewLink(TskCustomShellTreeView* tree)
{
    // Stores the pointer only; no root is handed over and no old tree is unlinked.
    FTreeView = tree;
}

void TskCustomShellComboBox::SetShellTreeView(TskCustomShellTreeView* Value)
{
    if (Value == FTreeView)
        return;
    // The tree left behind forgets the box too, so it never moves a box that
    // no longer follows it.
    if (FTreeView)
        FTreeView->SetShellComboBox(nullptr);
    if (Value) {
        Value->SetRoot(FRoot);
        Value->SetComboBoxLink(this);
    }
}

void TskCustomShellComboBox::SetListView(TskCustomShellListView* Value)
{
    // Sets the link and the component reference without handing the view the root or a back-link.
    FListView = Value;
    listViewComponent_ = Value;
}

std::string TskCustomShellComboBox::Path()
{
    const TskShellFolder* folder = ItemIndex() >= 0 ? FolderAt(ItemIndex()) : nullptr;
    return folder ? folder->PathName() : std::string();
}

void TskCustomShellComboBox::SetPath(const std::string& Value)
{
    // The desktop folder parses the text; a name it cannot parse raises EInvalidPath and leaves
    // the outline as it was.
    const TItemIDListPtr list = DesktopIShellFolder()->ParseDisplayName(Value);
    if (!list)
        throw EInvalidPath(Format("Error setting path: \"%s\"", Value));
    SelectItemIDList(list.get());
}

void TskCustomShellComboBox::FollowFolder(PCItemIDList ID)
{
    if (FUpdating)
        return;
    // Nothing happens while the box is already updating, or when the shown row already holds ID;
    // FUpdating is set around the rebuild so the Change it causes moves no linked view.
    if (const TskShellFolder* shown = ItemIndex() >= 0 ? FolderAt(ItemIndex()) : nullptr;
        shown && ItemIDListsEqual(shown->AbsoluteID(), ID))
        return;
    TskFlagGuard updating(FUpdating);
    SelectItemIDList(ID);
}

TskShellFolder* TskCustomShellComboBox::FolderAt(int Index) const
{
    if (Index < 0 || FItemsEx.Count() == 0)
        return nullptr;
    // An index past the last row gives the last row's folder: with 5 rows, index 9 gives row 4.
    return FItemsEx.Item(std::min(Index, FItemsEx.Count() - 1)).Data.get();
}

int TskCustomShellComboBox::IndexOfID(PCItemIDList ID) const
{
    // The search runs from the last row, so of two rows with the same ID the one with the higher
    // index is found.
    for (int i = FItemsEx.Count() - 1; i >= 0; --i)
        if (const TskShellFolder* folder = FItemsEx.Item(i).Data.get();
            folder && ItemIDListsEqual(folder->AbsoluteID(), ID))
            return i;
    return -1;
}

void TskCustomShellComboBox::Loaded()
{
    TskSkinCustomComboBox::Loaded();
    // InitItems does nothing while csLoading is set, so the outline is built here once loading
    // ends.
    InitItems();
}

void TskCustomShellComboBox::CreateWnd()
{
    TskSkinCustomComboBox::CreateWnd();
    ApplyShellImages(FUseShellImages);
    if (FItemsEx.Count() == 0)
        InitItems();
    SyncItems();
}

void TskCustomShellComboBox::DestroyWnd()
{
    // The rows go with the window; CreateWnd builds the outline anew when none are left.
    ClearFolderItems();
    TskSkinCustomComboBox::DestroyWnd();
}

void TskCustomShellComboBox::Change()
{
    // Rebuilds hold an update on FItemsEx, so row changes made during them fire no Change.
    if (FItemsEx.UpdateCount() > 0)
        return;
    TskSkinCustomComboBox::Change();
    // Browsing the open list, or a change caused while following a view, moves no linked view.
    if (ItemIndex() < 0 || FUpdating || IsPopupVisible())
        return;
    TskFlagGuard updating(FUpdating);
    const TskShellFolder* folder = FolderAt(ItemIndex());
    if (folder && FTreeView)
        FTreeView->SelectFolderID(folder->AbsoluteID());
    if (folder && FListView)
        FListView->FollowFolder(folder->AbsoluteID());
}

void TskCustomShellComboBox::Click()
{
    // A click that opens the list leaves the outline alone while it shows.
    if (!IsPopupVisible()) {
        // Selecting the row's own ID rebuilds the outline around it, with its ancestor chain
        // shown; FUpdating keeps the resulting Change from moving the linked views.
        if (const TskShellFolder* folder = ItemIndex() >= 0 ? FolderAt(ItemIndex()) : nullptr) {
            TskFlagGuard updating(FUpdating);
            SelectItemIDList(folder->AbsoluteID());
        }
    }
    TskSkinCustomComboBox::Click();
}

void TskCustomShellComboBox::FillDefaultItems()
{
    TItemsExUpdate update(FItemsEx);
    AddChildItems(0, *FRootFolder);
    // Only the desktop root also lists the children of the computer folder, right below that
    // folder's row.
    if (FRoot != "rfDesktop")
        return;
    const TItemIDListPtr computer = SpecialFolderLocation(TRootFolder::rfMyComputer);
    if (const int index = computer ? IndexOfID(computer.get()) : -1; index >= 0)
        AddChildItems(index, *FolderAt(index));
}

void TskCustomShellComboBox::InitItems()
{
    if (ComponentState().Contains(csLoading))
        return;
    TItemsExUpdate update(FItemsEx);
    // The root is resolved before the outline goes, so a root that names
    // nothing leaves the old outline standing.
    std::unique_ptr<TskShellFolder> root = CreateFolderForRoot(FRootFolder, FOldRoot, FRoot);
    ClearFolderItems();
    FRootFolder = std::move(root);
    // Row 0 is a second folder object for the root, with no parent, sharing the root's ID and
    // shell folder.
    auto top = std::make_unique<TskShellFolder>(nullptr, FRootFolder->AbsoluteID(), FRootFolder->ShellFolder());
    const int image = ItemImageIndex(*top);
    const std::string caption = top->DisplayName();
    FItemsEx.AddItem(caption, image, image, 0, std::move(top));
    FillDefaultItems();
    SyncItems();
    SetItemIndex(0);
    if (FUseShellImages) {
        ApplyShellImages(false);
        ApplyShellImages(true);
    }
}

int TskCustomShellComboBox::CompareChildIDs(PCItemIDList A, PCItemIDList B)
{
    // With no folder set, every pair compares equal and the stable sort keeps the enumeration
    // order.
    if (!SortShellFolder || !SortShellFolder->ShellFolder())
        return 0;
    // Only the low 16 bits of CompareIDs carry the order: a result ending in 0xFFFF gives -1, so A
    // sorts before B.
    return int(std::int16_t(SortShellFolder->ShellFolder()->CompareIDs(A, B)));
}

void TskCustomShellComboBox::AddChildItems(int Index, TskShellFolder& Folder)
{
    if (!Folder.ShellFolder())
        return;
    // The comparator is static and reads the folder from SortShellFolder; the local struct's
    // destructor resets it on every exit, exceptions included.
    SortShellFolder = &Folder;
    struct TClearSortFolder {
        ~TClearSortFolder() { SortShellFolder = nullptr; }
    } clear;
    TItemsExUpdate update(FItemsEx);
    std::vector<TItemIDListPtr> children = Folder.ShellFolder()->EnumObjects(ObjectTypesToEnumFlags(FObjectTypes));
    std::stable_sort(children.begin(), children.end(), [](const TItemIDListPtr& A, const TItemIDListPtr& B) {
        return CompareChildIDs(A.get(), B.get()) < 0;
    });
    for (std::size_t k = 0; k < children.size(); ++k) {
        std::unique_ptr<TskShellFolder> child = CreateChildFolder(Folder, children[k].get());
        const std::string caption = child->DisplayName();
        TskItemEx& item = InsertFolderItem(Index + int(k) + 1, caption, std::move(child));
        item.SelectedImageIndex = item.ImageIndex;
    }
}

void TskCustomShellComboBox::SelectItemIDList(PCItemIDList id)
{
    // The outline is rebuilt below, so a list owned by one of its entries is
    // copied first.
    const TItemIDListPtr copy = CopyItemIDList(id);
    const PCItemIDList ID = copy.get();
    TItemsExUpdate update(FItemsEx);
    InitItems();
    const std::vector<TItemIDListPtr> ancestors = ItemIDListAncestors(ID);
    int found = -1, index = -1;
    // The search runs back from the list's last ancestor to the first one the outline holds, and
    // the ancestors after it are inserted below it in list order.
    for (int a = int(ancestors.size()) - 1; a >= 0 && index < 0; --a)
        if ((index = IndexOfID(ancestors[std::size_t(a)].get())) >= 0)
            found = a;
    if (index < 0)
        return; // outside the root: the default outline, the root selected
    // Builds a row for the last part of absolute as a child of the folder at index, inserts it
    // right below, and moves index to the new row.
    auto insertChild = [this, &index](PCItemIDList absolute) {
        const TItemIDListPtr last = LastItemIDCopy(absolute);
        std::unique_ptr<TskShellFolder> child = CreateChildFolder(*FolderAt(index), last.get());
        const std::string caption = child->DisplayName();
        InsertFolderItem(++index, caption, std::move(child));
    };
    // With ancestors A, A/B, A/B/C and A/B found at row 3, A/B/C goes in at row 4; an ID A/B/C/D
    // still missing then goes in at row 5 and is selected.
    for (std::size_t a = std::size_t(found) + 1; a < ancestors.size(); ++a)
        insertChild(ancestors[a].get());
    int shown = IndexOfID(ID);
    if (shown < 0) {
        insertChild(ID);
        shown = index;
    }
    SyncItems();
    SetItemIndex(shown);
}

TskItemEx& TskCustomShellComboBox::InsertFolderItem(int Index, const std::string& Caption,
                                                    std::unique_ptr<TskShellFolder> Folder)
{
    TskItemEx& item = FItemsEx.Insert(Index);
    item.Caption = Caption;
    // Indent and image are fixed when the row is inserted: the folder's level, and the icon
    // allowed by the current FUseShellImages.
    item.Indent = Folder->Level();
    item.ImageIndex = ItemImageIndex(*Folder);
    item.Data = std::move(Folder);
    return item;
}

void TskCustomShellComboBox::SetItemsEx(const TskItemsEx& Value)
{
    {
        TItemsExUpdate update(FItemsEx);
        FItemsEx.Assign(Value);
    }
    SyncItems();
}

void TskCustomShellComboBox::ClearFolderItems()
{
    {
        TItemsExUpdate update(FItemsEx);
        FItemsEx.Clear();
    }
    SyncItems();
}

void TskCustomShellComboBox::SyncItems()
{
    // Items mirror FItemsEx caption by caption, so an index names the same row in both, as
    // FolderAt and DrawItem assume.
    TStrings& items = *Items();
    items.BeginUpdate();
    items.Clear();
    for (int i = 0; i < FItemsEx.Count(); ++i)
        items.Add(FItemsEx.Item(i).Caption);
    items.EndUpdate();
}

int TskCustomShellComboBox::ItemImageIndex(const TskShellFolder& Folder) const
{
    return FUseShellImages ? ShellIconIndex(Folder.AbsoluteID(), false, false) : -1;
}

void TskCustomShellComboBox::ApplyShellImages(bool Value)
{
    FUseShellImages = Value;
    // The icon size is 16 by 16 unless a custom image list gives its size or, with shell images
    // on, the system small-icon list does.
    FImageWidth = FImageHeight = 16;
    if (FImageList) {
        FImageWidth = FImageList->Width();
        FImageHeight = FImageList->Height();
    } else if (Value) {
        ImageList_GetIconSize(FImages, &FImageWidth, &FImageHeight);
    }
}

void TskCustomShellComboBox::RootChanged()
{
    // The outline is rebuilt under FUpdating, so the rebuild's Change moves no view; each linked
    // view then gets the new root.
    TskFlagGuard updating(FUpdating);
    InitItems();
    if (FTreeView)
        FTreeView->SetRoot(FRoot);
    if (FListView)
        FListView->SetRoot(FRoot);
}

void TskCustomShellComboBox::DrawComboItem(TCanvas& C, int Index, TRect txtRect)
{
    DrawItem(C, Index, txtRect, 0);
}

void TskCustomShellComboBox::DrawListItem(TCanvas& C, int Index, TRect txtRect)
{
    // The indent is half an icon width per level: level 2 with 16-pixel icons starts the icon 16
    // pixels in.
    if (Index >= 0 && Index < FItemsEx.Count())
        DrawItem(C, Index, txtRect, FItemsEx.Item(Index).Indent * FImageWidth / 2);
}

void TskCustomShellComboBox::DrawItem(TCanvas& C, int Index, TRect txtRect, int Indent)
{
    if (Index < 0 || Index >= Items()->Count())
        return;
    const std::string text = Items()->Get(Index);
    const int height = txtRect.Bottom - txtRect.Top;
    // The text is centred on the height of "Wg": a 20-pixel row with 14-pixel text puts it 3
    // pixels below the top.
    const int textY = txtRect.Top + height / 2 - C.TextHeight("Wg") / 2;
    if (!FImages) {
        C.TextOut(txtRect.Left, textY, text);
        return;
    }
    const int imageIndex = Index < FItemsEx.Count() ? FItemsEx.Item(Index).ImageIndex : -1;
    ImageList_DrawEx(FImages, imageIndex, C.Handle(), txtRect.Left + Indent, txtRect.Top + (height - FImageHeight) / 2,
                     FImageWidth, FImageHeight, CLR_NONE, CLR_NONE, ILD_NORMAL);
    C.TextOut(txtRect.Left + Indent + FImageWidth + 4, textY, text);
}

} // namespace tovrel
