// What the user does to the shell list's rows: keys, double clicks, the
// context menu's verbs, renaming in place and deleting.
#include "platform/rtl/Text.h"
#include "platform/wm/Keys.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/ShellMenuPopup.h"
#include "skin/shell/ShellTreeView.h"

namespace tovrel {

void TskCustomShellListView::OpenSelectedFolder()
{
    const TskShellFolder* folder = SelectedFolder();
    if (folder && folder->IsFolder())
        OpenFolderID(folder->AbsoluteID());
}

void TskCustomShellListView::DblClick()
{
    if (FAutoNavigate)
        OpenSelectedFolder();
    TskSkinCustomListView::DblClick();
}

void TskCustomShellListView::KeyDown(WORD& Key, TShiftState Shift)
{
    TskSkinCustomListView::KeyDown(Key, Shift);
    if (!FAutoNavigate || Key == 0)
        return;
    if (Key == VK_BACK && !EditControl())
        Back();
    else if (Key == VK_RETURN && Shift.Contains(ssAlt)) {
        InvokeItemVerb(SelectedFolder(), "properties");
        Key = 0;
    } else if (Key == VK_RETURN)
        OpenSelectedFolder();
    else if (Key == VK_F5)
        Refresh();
}

void TskCustomShellListView::DoContextPopup(TPoint MousePos, bool& Handled)
{
    const TskShellFolder* folder = FAutoContext ? SelectedFolder() : nullptr;
    if (!folder) {
        TskSkinCustomListView::DoContextPopup(MousePos, Handled);
        return;
    }
    ShowItemContextMenu(this, folder, ClientToScreen(MousePos), SkinnedShellMenuPopup(*this));
    Handled = true;
    Refresh();
}

void TskCustomShellListView::ExecuteCommand(const std::string& Verb, bool& Handled)
{
    // "open" needs nothing here: the launcher gives the new program the
    // item's folder as its working folder, so this process's stays put.
    if (SameText(Verb, "rename")) {
        BeginRename();
        Handled = true;
    }
    // A deletion for good that the user declines is the view's to drop.
    if (SameText(Verb, "delete") && !ConfirmDeleteForGood(OnConfirmDelete, this, {SelectedFolder()}))
        Handled = true;
}

void TskCustomShellListView::CommandCompleted(const std::string& Verb, bool Succeeded)
{
    if (Succeeded && (SameText(Verb, "delete") || SameText(Verb, "paste") || SameText(Verb, "restore")))
        Refresh();
}

void TskCustomShellListView::BeginRename()
{
    if (ItemIndex() >= 0)
        Perform(LVM_EDITLABELW, WPARAM(ItemIndex()), 0);
}

void TskCustomShellListView::Edit(TListItem* Item, const char* Text)
{
    TskShellFolder* folder = Item && Text ? FolderAt(Item->Index()) : nullptr;
    // An edit that ends with the name unchanged (a new folder's name
    // accepted as offered) renames nothing.
    if (!folder || folder->DisplayName() == Text)
        return;
    // Never replaces an entry of that name: the shell refuses, and the error
    // ("Rename to %s failed") reaches the user with the row unchanged.
    folder->Rename(Text);
    Perform(LVM_REDRAWITEMS, WPARAM(Item->Index()), LPARAM(Item->Index()));
    // The tree shows the renamed entry under its selected node.
    if (FTreeView && FTreeView->Selected())
        FTreeView->Refresh(FTreeView->Selected());
}

bool TskCustomShellListView::DeleteSelected()
{
    std::vector<const TskShellFolder*> selected;
    for (int i = 0; i < FolderCount(); ++i)
        if (ItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            selected.push_back(GetFolder(i));
    if (!ConfirmDeleteForGood(OnConfirmDelete, this, selected))
        return false;
    bool deleted = true;
    for (const TskShellFolder* item : selected)
        deleted = RunShellVerb(*item, "delete") && deleted;
    Refresh();
    return deleted;
}

} // namespace tovrel
