/*
 * Maps context-menu verbs to actions on shell items. ItemVerbs picks the entries of kVerbs that an
 * item's capabilities allow. RunShellVerb sends a verb name to helpers that do the work: putting a
 * path aside on a process-wide clipboard, copying or moving each clipboard path into a folder,
 * moving to the trash or removing for good, restoring from the trash, or handing off to a
 * registered properties presenter. Trash handling depends on HoldingTrash, which recognises an
 * item by its parent being a TTrashFolder. The clipboard and the presenter are function-local
 * statics shared by every caller.
 */
#include "platform/shell/ShellVerbs.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/shell/FileNames.h"
#include "platform/shell/FileOperations.h"
#include "platform/shell/ShellEnvironment.h"
#include "platform/shell/Trash.h"
#include "platform/shell/TrashFolder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace tovrel {

namespace {

using TCap = TskShellFolderCapability;

// The order must match the offered array in ItemVerbs index by index. Restore sits second although
// its Id is 8, so menu position and command id differ.
constexpr std::array<TShellVerb, 8> kVerbs{{
    {1, "open", "打开"},
    {8, "restore", "还原"},
    {2, "cut", "剪切"},
    {3, "copy", "复制"},
    {4, "paste", "粘贴"},
    {5, "delete", "删除"},
    {6, "rename", "重命名"},
    {7, "properties", "属性"},
}};

// Built on first use and shared by SetShellPropertiesPresenter and ShowProperties.
TShellPropertiesPresenter& PropertiesPresenter()
{
    static TShellPropertiesPresenter presenter;
    return presenter;
}

// Replaces whatever was put aside before with this single path. An item without a path, such as
// the trash itself, returns false and leaves the clipboard unchanged.
bool PutAside(const TskShellFolder& item, bool cut)
{
    const std::string path = item.FullObjectName();
    if (path.empty())
        return false;
    ShellClipboard() = {{path}, cut};
    return true;
}

bool Paste(const TskShellFolder& item)
{
    TShellClipboard& clipboard = ShellClipboard();
    const std::string target = item.FullObjectName();
    if (target.empty() || !item.IsFolder() || clipboard.Paths.empty())
        return false;
    bool all = true;
    // The move or copy runs before `&& all`, so every source is tried even after one fails; all
    // stays true only if each call returned 0.
    for (const std::string& source : clipboard.Paths)
        all = (clipboard.Cut ? MoveEntryInto(source, target) : CopyEntryInto(source, target)) == 0 && all;
    // A cut that failed for any path keeps the clipboard, so paste can be tried again.
    if (clipboard.Cut && all)
        clipboard = {}; // what was cut is no longer where it was
    return all;
}

// The trash holding the item, when it is one of the trash's items.
const TTrashFolder* HoldingTrash(const TskShellFolder& item)
{
    const std::shared_ptr<IShellFolder> parent = item.ParentShellFolder();
    const auto* trash = dynamic_cast<const TTrashFolder*>(parent.get());
    // Non-null only when the parent is a TTrashFolder and the item's ID names a valid entry in it.
    return trash && !TTrashFolder::TrashedName(item.RelativeID()).empty() ? trash : nullptr;
}

bool Delete(const TskShellFolder& item)
{
    // An item already in the trash is removed for good; any other item is moved to TrashFolder().
    if (const TTrashFolder* trash = HoldingTrash(item))
        return DeleteFromTrash(trash->Trash(), TTrashFolder::TrashedName(item.RelativeID())) == 0;
    const std::string path = item.FullObjectName();
    return !path.empty() && MoveToTrash(path, TrashFolder()) == 0;
}

bool Restore(const TskShellFolder& item)
{
    const TTrashFolder* trash = HoldingTrash(item);
    if (!trash)
        return false;
    std::string target;
    // Once a trash is found, Restore either returns true or throws, so a failed restore never
    // comes back as false.
    const int error = RestoreFromTrash(trash->Trash(), TTrashFolder::TrashedName(item.RelativeID()), &target);
    // Never replaces what is at the original path: the user hears why.
    const std::string name = item.DisplayName(), where = FileNameDisplayText(target);
    switch (error) {
    case 0: return true;
    case EEXIST: throw Exception(Format("无法还原“%s”：%s 已经存在", name, where));
    case ENODATA: throw Exception(Format("无法还原“%s”：回收站里没有它原来位置的记录", name));
    case ENOENT: throw Exception(Format("无法还原“%s”：它已不在回收站里", name));
    default: throw Exception(Format("无法还原“%s”到 %s：%s", name, where, std::strerror(error)));
    }
}

bool ShowProperties(const TskShellFolder& item)
{
    const TShellPropertiesPresenter& presenter = PropertiesPresenter();
    // An empty presenter gives false, so "properties" fails until SetShellPropertiesPresenter
    // installs one.
    return presenter && presenter(item);
}

} // namespace

std::span<const TShellVerb> ShellVerbs()
{
    return kVerbs;
}

std::vector<TShellVerb> ItemVerbs(const TskShellFolder& item)
{
    const TskShellFolderCapabilities caps = item.Capabilities();
    // Only drop targets are offered paste, and only while the clipboard holds paths; Paste also
    // checks that the item is a folder. For example, an item outside the trash with only fcCanCopy
    // and fcCanDelete is offered open, copy and delete.
    const bool canPaste = caps.Contains(TCap::fcDropTarget) && !ShellClipboard().Paths.empty();
    const bool offered[] = {true,
                            HoldingTrash(item) != nullptr,
                            caps.Contains(TCap::fcCanMove),
                            caps.Contains(TCap::fcCanCopy),
                            canPaste,
                            caps.Contains(TCap::fcCanDelete),
                            caps.Contains(TCap::fcCanRename),
                            caps.Contains(TCap::fcHasPropSheet)};
    std::vector<TShellVerb> verbs;
    for (std::size_t i = 0; i < kVerbs.size(); ++i)
        if (offered[i])
            verbs.push_back(kVerbs[i]);
    return verbs;
}

bool DeletesForGood(const TskShellFolder& item)
{
    // Uses the same test that offers restore.
    return HoldingTrash(item) != nullptr;
}

TShellClipboard& ShellClipboard()
{
    static TShellClipboard clipboard;
    return clipboard;
}

void SetShellPropertiesPresenter(TShellPropertiesPresenter presenter)
{
    PropertiesPresenter() = std::move(presenter);
}

bool RunShellVerb(const TskShellFolder& item, std::string_view verb)
{
    // The match ignores case, so "Delete" runs delete.
    const std::string name = LowerCase(verb);
    if (name == "open")
        return item.ExecuteDefault() != 0;
    if (name == "cut" || name == "copy")
        return PutAside(item, name == "cut");
    if (name == "paste")
        return Paste(item);
    if (name == "delete")
        return Delete(item);
    if (name == "restore")
        return Restore(item);
    if (name == "rename")
        return true; // the view edits the name; the menu itself renames nothing
    if (name == "properties")
        return ShowProperties(item);
    return false;
}

void InvokeItemVerb(const TskShellFolder* folder, std::string_view Verb)
{
    // The verb's result is discarded.
    if (folder)
        RunShellVerb(*folder, Verb);
}

} // namespace tovrel
