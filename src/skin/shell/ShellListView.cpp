// The shell list's folder, its rows and its links.
#include "skin/shell/ShellListView.h"
#include "skin/shell/BusyCursor.h"
#include "skin/shell/UpdateScope.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Paths.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellUnit.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Errors.h"
#include "skin/controls/SkinFlagGuard.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellItemMask.h"
#include "skin/shell/ShellTreeView.h"
#include "skin/shell/SystemIconLists.h"

#include <utility>

namespace tovrel {

TskCustomShellListView::TskCustomShellListView(TComponent* AOwner) : TskSkinCustomListView(AOwner)
{
    // Owner-data mode: the control keeps only a row count, and each row's folder lives in FFolders
    // at the same index.
    SetOwnerData(true);
    HideSelection = false;
    // The system image lists are fetched once here and attached to each window CreateWnd makes.
    FLargeImages = SystemIconList(SHGFI_LARGEICON);
    FSmallImages = SystemIconList(SHGFI_SMALLICON);
}

TskCustomShellListView::~TskCustomShellListView()
{
    // The notifier goes first, so no change can trigger Refresh while the links, rows and folder
    // are torn down.
    FreeAndNil(FNotifier);
    SetShellComboBox(nullptr);
    DropRootFolder();
}

std::string TskCustomShellListView::GetPath() const
{
    return FRootFolder ? FRootFolder->PathName() : std::string();
}

void TskCustomShellListView::SetPath(const std::string& Value)
{
    // The text is parsed against the desktop, so it must name an absolute shell item.
    const TItemIDListPtr id = DesktopIShellFolder()->ParseDisplayName(Value);
    if (!id)
        throw EInvalidPath(Format("Error setting path: \"%s\"", Value));
    OpenFolderID(id.get());
}

void TskCustomShellListView::SetRoot(const TRoot& Value)
{
    if (SameRoot(Value, FRoot))
        return;
    // The previous root is kept because CreateFolderForRoot takes both the old and the new root.
    FOldRoot = FRoot;
    FRoot = Value;
    CreateRootFolder();
    // Makes the next Reload hand the new root to the tree instead of moving the tree and box to
    // the folder; SyncLinkedControls clears the flag.
    FSettingRoot = true;
    Reload();
}

void TskCustomShellListView::SetMask(const std::string& Value)
{
    if (Value == FMask)
        return;
    FMask = Value;
    Reload();
}

void TskCustomShellListView::SetObjectTypes(TShellObjectTypes Value)
{
    FObjectTypes = Value;
    // While loading, no reload happens; Loaded reads the rows once the properties are all set.
    if (!ComponentState().Contains(csLoading))
        Reload();
}

void TskCustomShellListView::SetSorted(bool Value)
{
    if (Value == FSorted)
        return;
    FSorted = Value;
    // Only the rows are read again; the linked controls and the columns stay as they are.
    LoadItems();
}

void TskCustomShellListView::SetAutoRefresh(bool Value)
{
    FAutoRefresh = Value;
    if (ComponentState().Contains(csLoading))
        return;
    // The old notifier is always freed first, so turning watching on twice never leaves two
    // notifiers.
    FreeAndNil(FNotifier);
    if (!Value || !FRootFolder)
        return;
    FNotifier = new TskShellChangeNotifier(this);
    FNotifier->SetSubComponent(true);
    FNotifier->SetWatchSubTree(false);
    FNotifier->SetRoot(FRootFolder->PathName());
    // Each change the notifier reports runs Refresh, which reopens the same folder.
    FNotifier->SetOnChange([this] { Refresh(); });
}

void TskCustomShellListView::SetShellComboBox(IShellComboLink* Value)
{
    if (Value == FComboBox)
        return;
    // The old box forgets this list before the link moves on.
    if (FComboBox)
        FComboBox->SetListView(nullptr);
    SetComboBoxLink(Value);
    if (!Value)
        return;
    // The new box takes the list's root before it links to the list.
    Value->SetRoot(FRoot);
    Value->SetListView(this);
}

void TskCustomShellListView::SetTreeViewLink(TskCustomShellTreeView* tree)
{
    FTreeView = tree;
}

void TskCustomShellListView::SetShellTreeView(TskCustomShellTreeView* Value)
{
    if (Value == FTreeView)
        return;
    // The tree left behind forgets the list too, so it never moves a list
    // that no longer follows it.
    if (FTreeView)
        FTreeView->SetShellListView(nullptr);
    if (Value) {
        Value->SetRoot(FRoot);
        Value->SetListViewLink(this);
    }
}

void TskCustomShellListView::SetComboBoxLink(IShellComboLink* box)
{
    // The old box's free notification is withdrawn, so its later destruction doesn't reach this
    // list.
    if (comboBoxComponent_)
        comboBoxComponent_->RemoveFreeNotification(this);
    FComboBox = box;
    // Kept apart from the link: a box being destroyed can no longer be asked.
    comboBoxComponent_ = box ? box->LinkComponent() : nullptr;
    if (comboBoxComponent_)
        comboBoxComponent_->FreeNotification(this);
}

void TskCustomShellListView::SetComboBoxLink(TskCustomShellComboBox* box)
{
    SetComboBoxLink(static_cast<IShellComboLink*>(box));
}

void TskCustomShellListView::Notification(TComponent* AComponent, TOperation Operation)
{
    TskSkinCustomListView::Notification(AComponent, Operation);
    // A freed box clears both fields, so the list never calls a destroyed box.
    if (Operation == opRemove && AComponent && AComponent == comboBoxComponent_) {
        FComboBox = nullptr;
        comboBoxComponent_ = nullptr;
    }
}

void TskCustomShellListView::Loaded()
{
    TskSkinCustomListView::Loaded();
    // LoadItems was skipped while loading; now it runs for the folder made before.
    if (FRootFolder)
        LoadItems();
    // SetAutoRefresh skipped the notifier during loading, so it runs again with the stored value.
    SetAutoRefresh(FAutoRefresh);
}

void TskCustomShellListView::CreateWnd()
{
    TskSkinCustomListView::CreateWnd();
    // A recreated window has no image lists, so they are attached again each time.
    if (FSmallImages)
        Perform(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FSmallImages));
    if (FLargeImages)
        Perform(LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(FLargeImages));
    CreateRootFolder();
    Reload();
}

void TskCustomShellListView::DestroyWnd()
{
    // Owner-data rows belong to the window, so they are discarded before it goes.
    DiscardItems();
    TskSkinCustomListView::DestroyWnd();
}

void TskCustomShellListView::CreateRootFolder()
{
    // The new folder is built before the old one is dropped because CreateFolderForRoot receives
    // the current folder.
    std::unique_ptr<TskShellFolder> folder = CreateFolderForRoot(FRootFolder, FOldRoot, FRoot);
    DropRootFolder();
    FRootFolder = std::move(folder);
}

void TskCustomShellListView::DropRootFolder()
{
    // The rows point to the folder as their parent: a linked control told of
    // the new folder before the rows are read again must find none left.
    DiscardItems();
    FRootFolder.reset();
}

TskShellFolder* TskCustomShellListView::FolderAt(int Index) const
{
    if (Index < 0 || Index >= int(FFolders.size()))
        return nullptr;
    return FFolders[std::size_t(Index)].get();
}

TskShellFolder* TskCustomShellListView::GetFolder(int Index) const
{
    // With 3 rows, index 5 raises a list index error; with no rows, any index returns nullptr.
    if (!FFolders.empty() && !FolderAt(Index))
        ListIndexError(Index);
    return FolderAt(Index);
}

TskShellFolder* TskCustomShellListView::SelectedFolder()
{
    return FolderAt(ItemIndex());
}

std::string TskCustomShellListView::GetSelectedFile()
{
    const TskShellFolder* folder = SelectedFolder();
    return folder && !folder->IsFolder() ? folder->FullObjectName() : std::string();
}

void TskCustomShellListView::GetSelectedFiles(TStrings* AFiles)
{
    AFiles->Clear();
    for (int i = 0; i < FolderCount(); ++i)
        if ((ItemState(i, LVIS_SELECTED) & LVIS_SELECTED) && !GetFolder(i)->IsFolder())
            AFiles->Add(GetFolder(i)->FullObjectName());
}

void TskCustomShellListView::FollowFolder(PCItemIDList ID)
{
    // Returns during this list's own reload, or when the folder is already shown, which ends the
    // echo between linked controls.
    if (FUpdating || (FRootFolder && ItemIDListsEqual(FRootFolder->AbsoluteID(), ID)))
        return;
    OpenFolderID(ID);
}

void TskCustomShellListView::OpenFolderID(PCItemIDList ID)
{
    if (FUpdating || (FRootFolder && ItemIDListsEqual(FRootFolder->AbsoluteID(), ID)))
        return;
    // ID may be a row's own list, which goes with the rows.
    const TItemIDListPtr target = CopyItemIDList(ID);
    DropRootFolder();
    // The flag stays false, so Reload moves the linked tree and box to the new folder.
    FSettingRoot = false;
    FRootFolder = CreateFolderForID(target.get());
    Reload();
    if (FOnPathChanged)
        FOnPathChanged(this);
}

void TskCustomShellListView::Back()
{
    // An empty absolute list is the desktop, which has no parent.
    if (!FRootFolder || CountItemIDs(FRootFolder->AbsoluteID()) == 0)
        return;
    const TItemIDListPtr parent = CopyItemIDList(FRootFolder->AbsoluteID());
    // Removing the last item ID leaves the parent's list: a folder two levels below the desktop
    // becomes the one level below.
    CutLastItemID(parent.get());
    OpenFolderID(parent.get());
}

void TskCustomShellListView::Refresh()
{
    if (!FRootFolder)
        return;
    const int selected = ItemIndex();
    SetItemIndex(-1);
    const TItemIDListPtr shown = CopyItemIDList(FRootFolder->AbsoluteID());
    // With the folder dropped, OpenFolderID's "already shown" test can't stop the reopening.
    DropRootFolder();
    OpenFolderID(shown.get());
    // The old index returns only if it still exists: row 7 with 5 rows left selects nothing.
    if (selected >= 0 && selected < Items()->Count())
        SetItemIndex(selected);
}

void TskCustomShellListView::Reload()
{
    if (FUpdating)
        return;
    // FUpdating holds for the scope, so calls back from linked controls during the reload return
    // early.
    TskFlagGuard updating(FUpdating);
    const bool watch = FAutoRefresh;
    // Watching pauses during the reload and restarts on the current folder's path afterwards.
    SetAutoRefresh(false);
    SyncLinkedControls();
    LoadItems();
    if (ViewStyle() == vsReport)
        BuildColumns();
    SetAutoRefresh(watch);
}

void TskCustomShellListView::SyncLinkedControls()
{
    // Setting a root passes the root to the tree; following a folder selects it in the tree and
    // box instead.
    if (FSettingRoot && FTreeView)
        FTreeView->SetRoot(FRoot);
    if (!FSettingRoot && FRootFolder && FTreeView)
        FTreeView->SelectFolderID(FRootFolder->AbsoluteID());
    if (!FSettingRoot && FRootFolder && FComboBox)
        FComboBox->FollowFolder(FRootFolder->AbsoluteID());
    FSettingRoot = false;
}

void TskCustomShellListView::DiscardItems()
{
    // While destroying, the control's count is left alone and only FFolders is cleared.
    if (!ComponentState().Contains(csDestroying))
        Items()->SetCount(0);
    FFolders.clear();
}

bool TskCustomShellListView::ItemMatchesMask(const TskShellFolder& Folder) const
{
    // The mask is matched only against the last part of the full name.
    return NameMatchesShellMask(ExtractFileName(Folder.FullObjectName()), FMask);
}

void TskCustomShellListView::LoadItems()
{
    // Without a window or a folder there are no rows yet; CreateWnd loads them later.
    if (!HandleAllocated() || !FRootFolder)
        return;
    TUpdateScope<TListItems> update(*Items());
    DiscardItems();
    TBusyCursor busy;
    const auto& shellFolder = FRootFolder->ShellFolder();
    // A folder that can't be bound leaves the list empty.
    if (!shellFolder)
        return;
    for (const TItemIDListPtr& id : shellFolder->EnumObjects(ObjectTypesToEnumFlags(FObjectTypes))) {
        auto folder =
            std::make_unique<TskShellFolder>(FRootFolder.get(), id.get(), BindItemShellFolder(shellFolder, id.get()));
        // Folders are kept whatever the mask; OnAddFolder may still change keep either way.
        bool keep = folder->IsFolder() || ItemMatchesMask(*folder);
        if (FOnAddFolder)
            FOnAddFolder(this, folder.get(), keep);
        if (keep)
            FFolders.push_back(std::move(folder));
    }
    // The count is set once, after all the rows are built.
    Items()->SetCount(FolderCount());
    if (FSorted)
        SortRows(TShellSortOrder{FRootFolder.get()});
}

void TskCustomShellListView::SortRows(const TShellSortOrder& order)
{
    // The shared SortShellFolder is set for the sort and cleared when the scope ends, also when
    // the sort throws.
    SortShellFolder = order.SortShellFolder;
    struct TClearSortFolder {
        ~TClearSortFolder() { SortShellFolder = nullptr; }
    } clear;
    SortShellItems(FFolders, order);
}

} // namespace tovrel
