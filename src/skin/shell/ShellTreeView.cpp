// The shell tree's root, its nodes read on demand, its path and its links.
#include "skin/shell/ShellTreeView.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellIcons.h"
#include "platform/shell/SystemImageLists.h"
#include "platform/vcl/ImageListCalls.h"
#include "skin/controls/SkinFlagGuard.h"
#include "skin/shell/BusyCursor.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/SystemIconLists.h"
#include "skin/shell/UpdateScope.h"

#include <cstdint>
#include <optional>

namespace tovrel {

// The root is hidden, a right click selects, and the small system icons are drawn with no
// background colour of their own.
TskCustomShellTreeView::TskCustomShellTreeView(TComponent* AOwner) : TskSkinCustomTreeView(AOwner)
{
    ShowRoot = false;
    RightClickSelect = true;
    FImages = SystemIconList(SHGFI_SMALLICON);
    ImageList_SetBkColor(FImages, CLR_NONE);
    // Idle until AutoRefresh replaces it: without OnChange it watches nothing.
    FNotifier = new TskShellChangeNotifier(this);
    FNotifier->SetSubComponent(true);
}

// The watcher goes first so no change event arrives during teardown; unlinking tells both linked
// controls to drop the tree; each node's Data is cleared before its folder is freed, so no node
// points at a freed folder.
TskCustomShellTreeView::~TskCustomShellTreeView()
{
    FreeAndNil(FNotifier);
    SetShellListView(nullptr);
    SetShellComboBox(nullptr);
    // The nodes go with the base tree; their folder objects go now.
    for (auto& [node, folder] : FFolders)
        const_cast<TTreeNode*>(node)->Data = nullptr;
    FFolders.clear();
    FRootFolder.reset();
}

// Data is a borrowed pointer into FFolders; a null node gives none.
TskShellFolder* TskCustomShellTreeView::NodeFolder(const TTreeNode* Node)
{
    return Node ? static_cast<TskShellFolder*>(Node->Data) : nullptr;
}

// Only an empty tree gives none; any other Index goes straight to Item.
TskShellFolder* TskCustomShellTreeView::GetNodeFolder(int Index)
{
    return Items()->Count() > 0 ? NodeFolder(Items()->Item(Index)) : nullptr;
}

void TskCustomShellTreeView::ClearNodes()
{
    DiscardNodes();
}

// Sort callback: the first folder's parent compares the two relative IDs, and the low 16 bits of
// its result, read as signed, give the order; for example 0xFFFF reads as -1. A node without a
// folder compares equal.
int TskCustomShellTreeView::CompareNodeFolders(TTreeNode* Node1, TTreeNode* Node2)
{
    const TskShellFolder* first = NodeFolder(Node1);
    const TskShellFolder* second = NodeFolder(Node2);
    const auto parent = first && second ? first->ParentShellFolder() : nullptr;
    return parent ? int(std::int16_t(parent->CompareIDs(first->RelativeID(), second->RelativeID()))) : 0;
}

TskShellFolder* TskCustomShellTreeView::SelectedFolder() const
{
    return NodeFolder(Selected());
}

std::string TskCustomShellTreeView::GetPath()
{
    const TskShellFolder* folder = SelectedFolder();
    return folder ? folder->PathName() : std::string();
}

// FPath takes the new value even when parsing fails and the exception is thrown, so a later window
// can try it again.
void TskCustomShellTreeView::SetPath(const std::string& Value)
{
    FPath = Value;
    const TItemIDListPtr id = DesktopIShellFolder()->ParseDisplayName(Value);
    if (!id)
        throw EInvalidPath(Format("Error setting path: \"%s\"", Value));
    SelectFolderID(id.get());
    if (TTreeNode* node = Selected()) {
        // Expanding loads the node's children; CanChange is called directly so that, as on a
        // click, the linked controls follow and the watcher moves to this node.
        node->Expand(false);
        CanChange(node);
    }
    FPath = Value;
}

// An equal root does nothing; the old root is kept for CreateFolderForRoot.
void TskCustomShellTreeView::SetRoot(const TRoot& Value)
{
    if (SameRoot(Value, FRoot))
        return;
    FOldRoot = FRoot;
    FRoot = Value;
    ReloadRoot();
}

// Reloads even when the types are unchanged.
void TskCustomShellTreeView::SetObjectTypes(TShellObjectTypes Value)
{
    FObjectTypes = Value;
    ReloadRoot();
}

// Images wins over the shell icons; with neither, the window gets no image list.
HIMAGELIST TskCustomShellTreeView::WindowImages() const
{
    if (Images())
        return ImageListHandle(Images());
    return FUseShellImages ? FImages : nullptr;
}

void TskCustomShellTreeView::SetUseShellImages(bool Value)
{
    FUseShellImages = Value;
    Perform(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(WindowImages()));
}

// While loading, only the flag is stored. Otherwise the watcher is replaced on every call; it
// watches FNodeToMonitor's folder when CanChange has set one, the root otherwise, never the
// sub-tree, and on a change it refreshes the selected node.
void TskCustomShellTreeView::SetAutoRefresh(bool Value)
{
    FAutoRefresh = Value;
    if (ComponentState().Contains(csLoading))
        return;
    FreeAndNil(FNotifier);
    if (!Value)
        return;
    const TskShellFolder* watched = FNodeToMonitor ? NodeFolder(FNodeToMonitor) : FRootFolder.get();
    if (!watched)
        return;
    FNotifier = new TskShellChangeNotifier(this);
    FNotifier->SetSubComponent(true);
    FNotifier->SetWatchSubTree(false);
    FNotifier->SetRoot(watched->PathName());
    FNotifier->SetOnChange([this] { RefreshSelected(); });
}

void TskCustomShellTreeView::RefreshSelected()
{
    if (Selected())
        Refresh(Selected());
}

// The two public setters hand the control this tree's root; the Link setters are the other side's
// calls back and hand no root.
void TskCustomShellTreeView::SetShellListView(TskCustomShellListView* Value)
{
    Relink(FListView, Value, true);
}

void TskCustomShellTreeView::SetShellComboBox(TskCustomShellComboBox* Value)
{
    Relink(FComboBox, Value, true);
}

void TskCustomShellTreeView::SetListViewLink(TskCustomShellListView* Value)
{
    Relink(FListView, Value, false);
}

void TskCustomShellTreeView::SetComboBoxLink(TskCustomShellComboBox* Value)
{
    Relink(FComboBox, Value, false);
}

template <class TView> void TskCustomShellTreeView::Relink(TComponentRef<TView>& link, TView* Value, bool giveRoot)
{
    // An equal value returns here, which also ends the calls back and forth between the two sides.
    if (Value == link)
        return;
    // The old control forgets the tree first, so it never calls a tree that
    // no longer follows it.
    if (TView* old = link) {
        // Cleared before the old control is told, so its call back finds the link already gone.
        link = nullptr;
        old->SetTreeViewLink(nullptr);
    }
    if (Value) {
        if (giveRoot)
            Value->SetRoot(FRoot);
        Value->SetTreeViewLink(this);
    }
    link = Value;
}

// FUpdating stays set while the controls are told, so their calls back into SelectFolderID or
// ReloadRoot are ignored. SelectFolderID tells the list first, CanChange the combo box first.
void TskCustomShellTreeView::TellLinkedControls(PCItemIDList ID, bool listFirst)
{
    // The list may replace what ID points into; the box reads a copy too.
    const TItemIDListPtr copy = CopyItemIDList(ID);
    TskFlagGuard updating(FUpdating);
    if (listFirst && FListView)
        FListView->FollowFolder(copy.get());
    if (FComboBox)
        FComboBox->FollowFolder(copy.get());
    if (!listFirst && FListView)
        FListView->FollowFolder(copy.get());
}

// Nodes left from an earlier window are dropped so LoadRoot builds them afresh. While LoadRoot
// itself runs, a new window loads nothing.
void TskCustomShellTreeView::CreateWnd()
{
    TskSkinCustomTreeView::CreateWnd();
    if (Items()->Count() > 0)
        DiscardNodes();
    if (!Images())
        SetUseShellImages(FUseShellImages);
    if (FLoadingRoot)
        return;
    LoadRoot();
    // A path that no longer names a folder was reported when it was set; the
    // new window keeps the root selected instead of failing to appear.
    if (!FPath.empty() && DesktopIShellFolder()->ParseDisplayName(FPath))
        SetPath(FPath);
}

// The folders go with the nodes when the window goes.
void TskCustomShellTreeView::DestroyWnd()
{
    DiscardNodes();
    TskSkinCustomTreeView::DestroyWnd();
}

// Only a parented control not being destroyed gets a window, and with it its root in CreateWnd.
void TskCustomShellTreeView::EnsureNodes()
{
    if (!HandleAllocated() && Parent() && !ComponentState().Contains(csDestroying))
        HandleNeeded();
}

// Nothing while loading. A failure to make the root folder is held: the tree is rebuilt on the
// folder already held, if any, and the error is thrown afterwards. Example: setting a bad root
// after a good one keeps the good one shown and raises EInvalidPath.
void TskCustomShellTreeView::LoadRoot()
{
    if (ComponentState().Contains(csLoading))
        return;
    std::optional<std::string> failure;
    try {
        std::unique_ptr<TskShellFolder> root = CreateFolderForRoot(FRootFolder, FOldRoot, FRoot);
        FRootFolder = std::move(root);
    } catch (const Exception& error) {
        failure = error.Message();
    }
    if (FRootFolder) {
        TskFlagGuard loading(FLoadingRoot);
        if (Items()->Count() > 0)
            DiscardNodes();
        TTreeNode* node = Items()->Add(nullptr, "");
        // The root node gets its own folder object, with no parent, sharing the root's ID and
        // shell folder; its text is the desktop's name for that ID.
        auto folder = std::make_unique<TskShellFolder>(nullptr, FRootFolder->AbsoluteID(), FRootFolder->ShellFolder());
        node->SetText(ItemDisplayName(DesktopIShellFolder(), folder->AbsoluteID(), SHGDN_NORMAL));
        if (FUseShellImages && !Images())
            SetNodeImages(node, folder->AbsoluteID());
        node->SetHasChildren(ShowsChildren(*folder));
        AttachFolder(node, std::move(folder));
        node->Expand(false);
        SetSelected(node);
    }
    if (failure)
        throw EInvalidPath(*failure);
}

// FUpdating stops a call back from the list's SetRoot from reloading again.
void TskCustomShellTreeView::ReloadRoot()
{
    if (FUpdating)
        return;
    TskFlagGuard updating(FUpdating);
    LoadRoot();
    if (FListView)
        FListView->SetRoot(FRoot);
}

// The map owns the folder, Data borrows it; attaching a node twice frees its earlier folder.
void TskCustomShellTreeView::AttachFolder(TTreeNode* Node, std::unique_ptr<TskShellFolder> Folder)
{
    Node->Data = Folder.get();
    FFolders[Node] = std::move(Folder);
}

void TskCustomShellTreeView::SetNodeImages(TTreeNode* Node, PCItemIDList AbsoluteID)
{
    Node->SetImageIndex(ShellIconIndex(AbsoluteID, false, false));
    Node->SelectedIndex = ShellIconIndex(AbsoluteID, false, true);
}

// With files shown, the folder is asked whether it holds items of the shown types; otherwise its
// subfolder attribute decides.
bool TskCustomShellTreeView::ShowsChildren(const TskShellFolder& Folder) const
{
    // With files shown, a folder of files alone (the trash) opens too.
    if (FObjectTypes.Contains(TShellObjectType::otNonFolders) && Folder.IsFolder())
        return FolderHasItems(Folder.ShellFolder(), ObjectTypesToEnumFlags(FObjectTypes));
    return Folder.SubFolders();
}

// A node without a shell folder gets no children; the new children are sorted with
// CompareNodeFolders.
void TskCustomShellTreeView::LoadChildren(TTreeNode* Node)
{
    TBusyCursor busy;
    TUpdateScope<TTreeNodes> update(*Items());
    const TskShellFolder* folder = NodeFolder(Node);
    if (!folder || !folder->ShellFolder())
        return;
    for (const TItemIDListPtr& id : folder->ShellFolder()->EnumObjects(ObjectTypesToEnumFlags(FObjectTypes)))
        SetupFolderNode(Items()->AddChild(Node, ""), id.get(), Node);
    Node->CustomSort(CompareNodeFolders, false);
}

// The parent node must hold a folder, since its shell folder binds the child. A selected index of
// 0 takes the normal image. OnAddFolder sees the folder already attached; a veto deletes the node.
void TskCustomShellTreeView::SetupFolderNode(TTreeNode* Node, PCItemIDList ID, TTreeNode* parentNode)
{
    TskShellFolder* parent = NodeFolder(parentNode);
    auto folder = std::make_unique<TskShellFolder>(parent, ID, BindItemShellFolder(parent->ShellFolder(), ID));
    Node->SetText(folder->DisplayName());
    if (FUseShellImages && !Images())
        SetNodeImages(Node, folder->AbsoluteID());
    if (Node->SelectedIndex == 0)
        Node->SelectedIndex = Node->ImageIndex();
    Node->SetHasChildren(ShowsChildren(*folder));
    TskShellFolder* added = folder.get();
    AttachFolder(Node, std::move(folder));
    bool canAdd = true;
    if (FOnAddFolder)
        FOnAddFolder(this, added, canAdd);
    if (!canAdd)
        Node->Delete();
}

// Data is cleared before the folders are freed and the nodes removed.
void TskCustomShellTreeView::DiscardNodes()
{
    TUpdateScope<TTreeNodes> update(*Items());
    for (auto& [node, folder] : FFolders)
        const_cast<TTreeNode*>(node)->Data = nullptr;
    FFolders.clear();
    Items()->Clear();
}

// Each deleted node drops its folder before the base removes the node.
void TskCustomShellTreeView::Delete(TTreeNode* Node)
{
    Node->Data = nullptr;
    FFolders.erase(Node);
    TskSkinCustomTreeView::Delete(Node);
}

// Expanding a non-folder runs its default action instead. Children load only once, when a node
// claims children but has none; HasChildren then follows the real count, so an empty folder loses
// its button.
bool TskCustomShellTreeView::CanExpand(TTreeNode* Node)
{
    const bool allow = TskSkinCustomTreeView::CanExpand(Node);
    if (const TskShellFolder* folder = allow ? NodeFolder(Node) : nullptr) {
        if (!folder->IsFolder())
            folder->ExecuteDefault();
        else if (Node->HasChildren() && Node->Count() == 0)
            LoadChildren(Node);
    }
    Node->SetHasChildren(Node->Count() > 0);
    return allow;
}

// The watcher is stopped while the controls are told, then restarted on the new node through
// FNodeToMonitor, which is cleared afterwards so later calls watch the root again. A file node's
// parent folder is what the controls are told.
bool TskCustomShellTreeView::CanChange(TTreeNode* Node)
{
    const bool answer = TskSkinCustomTreeView::CanChange(Node);
    if (!answer || FUpdating || !Node)
        return answer;
    const bool watch = FAutoRefresh;
    SetAutoRefresh(false);
    if (const TskShellFolder* folder = NodeFolder(Node)) {
        if (!folder->IsFolder() && folder->Parent())
            folder = folder->Parent();
        TellLinkedControls(folder->AbsoluteID(), false);
    }
    FNodeToMonitor = Node;
    SetAutoRefresh(watch);
    FNodeToMonitor = nullptr;
    return answer;
}

// Depth-first search of the loaded nodes under startNode, startNode first, by absolute ID.
TTreeNode* TskCustomShellTreeView::FindNodeByID(PCItemIDList ID, TTreeNode* startNode) const
{
    if (!startNode)
        return nullptr;
    if (const TskShellFolder* folder = NodeFolder(startNode); folder && ItemIDListsEqual(folder->AbsoluteID(), ID))
        return startNode;
    for (int i = 0; i < startNode->Count(); ++i)
        if (TTreeNode* found = FindNodeByID(ID, startNode->Item(i)))
            return found;
    return nullptr;
}

// Ignored while updating or loading, and when that folder is already selected. Each ancestor found
// is expanded, loading its children, and the next search starts from it; a target not found clears
// the selection. The linked controls are told only after FUpdating is released.
void TskCustomShellTreeView::SelectFolderID(PCItemIDList id)
{
    if (FUpdating || ComponentState().Contains(csLoading))
        return;
    EnsureNodes();
    if (const TskShellFolder* shown = SelectedFolder(); shown && ItemIDListsEqual(shown->AbsoluteID(), id))
        return;
    const TItemIDListPtr copy = CopyItemIDList(id);
    TTreeNode* target = nullptr;
    {
        TskFlagGuard updating(FUpdating);
        TUpdateScope<TTreeNodes> update(*Items());
        TTreeNode* start = Items()->GetFirstNode();
        for (const TItemIDListPtr& ancestor : ItemIDListAncestors(copy.get()))
            if (TTreeNode* node = FindNodeByID(ancestor.get(), start)) {
                node->Expand(false);
                start = node;
            }
        target = FindNodeByID(copy.get(), start);
        SetSelected(target);
    }
    if (target)
        TellLinkedControls(NodeFolder(target)->AbsoluteID(), true);
}

void TskCustomShellTreeView::ExpandMyComputer()
{
    const TItemIDListPtr computer = SpecialFolderLocation(TRootFolder::rfMyComputer);
    if (!computer)
        return;
    // Outside the root, Computer is not found and the selection is cleared.
    SelectFolderID(computer.get());
    if (Selected())
        Selected()->Expand(false);
}

// With shell icons the indices are set when the node is built, so the base is asked only with
// Images.
void TskCustomShellTreeView::GetImageIndex(TTreeNode* Node)
{
    if (Images())
        TskSkinCustomTreeView::GetImageIndex(Node);
}

void TskCustomShellTreeView::GetSelectedIndex(TTreeNode* Node)
{
    if (Images())
        TskSkinCustomTreeView::GetSelectedIndex(Node);
}

void TskCustomShellTreeView::WndProc(TMessage& message)
{
    // The normal list always follows Images and UseShellImages, and a state
    // list never reaches the window.
    if (message.Msg == TVM_SETIMAGELIST && !FImageListChanging) {
        // The guard lets this Perform reach the base window procedure.
        TskFlagGuard changing(FImageListChanging);
        Perform(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(WindowImages()));
        message.Result = 0;
        return;
    }
    TskSkinCustomTreeView::WndProc(message);
}

} // namespace tovrel
