/*
 * Presents the entries of the trash's files/ folder as namespace children. Each child payload is
 * 'R' followed by the entry name. NameOf strips the marker, and TrashedName and ChildPath refuse
 * names that fail IsValidEntryName. Display names come from the record's original path and icons
 * from stat. Children cannot be browsed, and only deletion is granted as an extra attribute.
 */
#include "platform/shell/TrashFolder.h"

#include "platform/rtl/Paths.h"
#include "platform/shell/FileNames.h"
#include "platform/shell/Trash.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {

namespace {

constexpr char kTrashedKind = 'R';

std::string_view NameOf(std::string_view payload)
{
    // A payload of just "R", or one with another marker, gives an empty view.
    return payload.size() > 1 && payload[0] == kTrashedKind ? payload.substr(1) : std::string_view();
}

} // namespace

TTrashFolder::TTrashFolder(std::string trash) : trash_(std::move(trash)) {}

std::string TTrashFolder::TrashedName(PCItemIDList id)
{
    // Only a single-level list, meaning a direct child, can name a trashed entry.
    if (CountItemIDs(id) != 1)
        return {};
    const std::string_view name = NameOf(ItemPayload(id));
    return IsValidEntryName(name) ? std::string(name) : std::string();
}

std::vector<std::string> TTrashFolder::ChildPayloads()
{
    std::vector<std::string> payloads;
    for (const std::string& name : TrashedNames(trash_))
        payloads.push_back(kTrashedKind + name);
    return payloads;
}

std::string TTrashFolder::ChildPath(std::string_view payload)
{
    const std::string_view name = NameOf(payload);
    return IsValidEntryName(name) ? PathJoin(PathJoin(trash_, "files"), name) : std::string();
}

std::string TTrashFolder::ChildName(std::string_view payload)
{
    const std::string name(NameOf(payload));
    const std::optional<TTrashInfo> info = ReadTrashInfo(trash_, name);
    const std::string original = info ? ExtractFileName(ExcludeTrailingPathDelimiter(info->Path)) : std::string();
    // A record path of "/home/u/notes/" shows as "notes". Without a readable record the name in
    // files/ is shown, such as "notes.2".
    return FileNameDisplayText(original.empty() ? name : original);
}

std::shared_ptr<IShellFolder> TTrashFolder::BindChild(std::string_view)
{
    return nullptr; // a deleted folder is restored or deleted whole, not browsed
}

std::optional<TShellIcon> TTrashFolder::ChildIcon(std::string_view payload)
{
    struct stat info {};
    const std::string path = ChildPath(payload);
    // stat follows symlinks, so a trashed link to a folder gets the folder icon; everything else
    // gets the default icon.
    if (!path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return siFolder;
    return std::nullopt;
}

SFGAOF TTrashFolder::ExtraChildAttributes(std::string_view)
{
    // Deletion is offered only while this process can write to files/.
    return ::access(PathJoin(trash_, "files").c_str(), W_OK) == 0 ? SFGAO_CANDELETE : 0;
}

SFGAOF TTrashFolder::WithheldChildAttributes(std::string_view)
{
    // Renamed, moved or pasted into, an entry would lose its record; a deleted
    // folder is no place to browse.
    return SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET | SFGAO_CANRENAME |
           SFGAO_CANMOVE | SFGAO_CANCOPY | SFGAO_CANLINK;
}

} // namespace tovrel
