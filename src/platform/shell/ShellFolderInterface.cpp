/*
 * Builds the generic folder behaviour (listing, ordering, comparing, naming, attributes, details,
 * icons) on a concrete folder's few hooks. A relative list of several items is resolved
 * recursively: the first item's payload is bound through BindChild and the rest of the list goes
 * to that child. A child's attributes come from lstat/stat of its ChildPath; a child with an empty
 * path is virtual and answers through VirtualChildAttributes and VirtualChildParsingName. Report
 * columns come from one fixed table, cut to the name column for folders without a path of their
 * own.
 */
#include "platform/shell/ShellFolderInterface.h"

#include "platform/rtl/Paths.h"
#include "platform/shell/FileNames.h"
#include "platform/shell/FileSystemFolder.h"
#include "platform/shell/FindData.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {

namespace {

// A null list counts as empty, so it means the folder itself.
bool IsEmptyList(PCItemIDList id)
{
    return !id || CountItemIDs(id) == 0;
}

bool IsSingleItem(PCItemIDList id)
{
    return CountItemIDs(id) == 1;
}

// Stops at the first directory. An entry of unknown type, or a link, is stat'd, so a link to a
// directory counts. A folder that cannot be opened has no subfolder.
bool HasSubFolder(const std::string& path)
{
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            isDirectory = ::stat(PathJoin(path, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        if (isDirectory) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// An empty path (a place) is never writable.
bool IsWritable(const std::string& path)
{
    return !path.empty() && ::access(path.c_str(), W_OK) == 0;
}

} // namespace

TItemIDListPtr IShellFolder::ParseDisplayName(std::string_view)
{
    return nullptr;
}

namespace {

// Whether a child of these attributes is listed under the SHCONTF flags.
bool ChildIsListed(SFGAOF attributes, std::uint32_t flags)
{
    if (attributes == 0)
        return false; // gone since it was listed
    const bool isFolder = attributes & SFGAO_FOLDER;
    // Items PathAttributes marks SYSTEM (devices, pipes, sockets) are treated like hidden names,
    // so both need SHCONTF_INCLUDEHIDDEN.
    const bool hidden = attributes & (SFGAO_HIDDEN | SFGAO_SYSTEM);
    if (!(flags & (isFolder ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS)))
        return false;
    return !hidden || (flags & SHCONTF_INCLUDEHIDDEN);
}

} // namespace

bool IShellFolder::HasObjects(std::uint32_t flags)
{
    // Request 0 skips the HASSUBFOLDER directory scan, since only FOLDER and the hidden bits
    // matter here.
    for (const std::string& payload : ChildPayloads())
        if (ChildIsListed(ChildAttributes(payload, 0), flags))
            return true;
    return false;
}

std::vector<TItemIDListPtr> IShellFolder::EnumObjects(std::uint32_t flags)
{
    // Rank, folder flag and name are cached once per child, so the comparator does not call the
    // virtual hooks on every comparison.
    struct TEntry {
        std::string Payload;
        int Rank;
        bool IsFolder;
        std::string Name;
    };
    std::vector<TEntry> entries;
    for (std::string& payload : ChildPayloads()) {
        const SFGAOF attributes = ChildAttributes(payload, 0);
        if (!ChildIsListed(attributes, flags))
            continue;
        const bool isFolder = attributes & SFGAO_FOLDER;
        const int rank = ChildRank(payload);
        std::string name = ChildName(payload);
        entries.push_back({std::move(payload), rank, isFolder, std::move(name)});
    }
    // Orders by rank, then folders before files, then CompareEntryNames. Two names it calls equal
    // fall back to raw payload order, so the order stays the same from one listing to the next.
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        if (a.Rank != b.Rank)
            return a.Rank < b.Rank;
        if (a.IsFolder != b.IsFolder)
            return a.IsFolder;
        const int byName = CompareEntryNames(a.Name, b.Name);
        return byName != 0 ? byName < 0 : a.Payload < b.Payload;
    });
    std::vector<TItemIDListPtr> lists;
    lists.reserve(entries.size());
    for (const TEntry& entry : entries)
        lists.push_back(MakeItemIDList(entry.Payload));
    return lists;
}

std::shared_ptr<IShellFolder> IShellFolder::BindToObject(PCItemIDList id)
{
    // An empty list names the folder itself, not a child to bind.
    if (IsEmptyList(id))
        return nullptr;
    const std::string_view payload = ItemPayload(id);
    // Several items: bind the first and let that child bind the rest. Any level that cannot bind
    // gives nullptr.
    if (!IsSingleItem(id)) {
        const std::shared_ptr<IShellFolder> child = BindChild(payload);
        return child ? child->BindToObject(NextItemID(id)) : nullptr;
    }
    // A file has no folder to bind. A folder gone since it was listed still
    // binds, lists nothing and names the children its lists hold.
    if (const SFGAOF attributes = ChildAttributes(payload, 0); attributes && !(attributes & SFGAO_FOLDER))
        return nullptr;
    return BindChild(payload);
}

int IShellFolder::CompareIDs(PCItemIDList a, PCItemIDList b)
{
    const bool aEmpty = IsEmptyList(a);
    const bool bEmpty = IsEmptyList(b);
    // An empty list sorts before any other. For example, (empty, one item) gives -1, and two empty
    // lists give 0.
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty ? 0 : (aEmpty ? -1 : 1);
    const std::string_view first = ItemPayload(a);
    if (const int result = CompareChildren(first, ItemPayload(b)); result != 0)
        return result;
    // The first items are equal, so the rest decides. If the first item cannot be bound (a file or
    // a virtual item), equal lists give 0 and otherwise the shorter list comes first.
    const std::shared_ptr<IShellFolder> child = BindChild(first);
    if (!child)
        return ItemIDListsEqual(a, b) ? 0 : (ItemIDListSize(a) < ItemIDListSize(b) ? -1 : 1);
    return child->CompareIDs(NextItemID(a), NextItemID(b));
}

// Uses the same keys as EnumObjects' sort. The final payload comparison means distinct payloads
// never compare as 0.
int IShellFolder::CompareChildren(std::string_view a, std::string_view b)
{
    if (a == b)
        return 0;
    if (const int ranks = ChildRank(a) - ChildRank(b); ranks != 0)
        return ranks < 0 ? -1 : 1;
    const bool aFolder = ChildAttributes(a, 0) & SFGAO_FOLDER;
    const bool bFolder = ChildAttributes(b, 0) & SFGAO_FOLDER;
    if (aFolder != bFolder)
        return aFolder ? -1 : 1;
    if (const int byName = CompareEntryNames(ChildName(a), ChildName(b)); byName != 0)
        return byName;
    return a < b ? -1 : 1;
}

SFGAOF IShellFolder::GetAttributesOf(PCItemIDList id, SFGAOF request)
{
    // The folder itself always claims FOLDER, HASSUBFOLDER and FILESYSANCESTOR, and adds its disk
    // attributes only when it has a path.
    if (IsEmptyList(id)) {
        const std::string self = SelfPath();
        return SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR |
               (self.empty() ? 0 : PathAttributes(self, ExtractFileName(self), request));
    }
    if (!IsSingleItem(id)) {
        const std::shared_ptr<IShellFolder> child = BindChild(ItemPayload(id));
        return child ? child->GetAttributesOf(NextItemID(id), request) : 0;
    }
    return ChildAttributes(ItemPayload(id), request);
}

SFGAOF IShellFolder::ChildAttributes(std::string_view payload, SFGAOF request)
{
    const std::string path = ChildPath(payload);
    if (path.empty())
        return VirtualChildAttributes(payload);
    // For entries the name is the payload past its first byte; otherwise it is the path's last
    // part.
    const std::string name = ChildrenAreEntries() ? std::string(payload.substr(1)) : ExtractFileName(path);
    SFGAOF attributes = PathAttributes(path, name, request);
    // A vanished child stays 0 and gets no extra bits, because ChildIsListed and BindToObject read
    // 0 as gone.
    if (attributes == 0)
        return 0;
    // Rename, delete and move depend on the parent folder being writable, not on the entry itself.
    if (ChildrenAreEntries() && IsWritable(SelfPath()))
        attributes |= SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_CANMOVE;
    // Withheld bits are removed last, so they override the extra bits as well.
    return (attributes | ExtraChildAttributes(payload)) & ~WithheldChildAttributes(payload);
}

SFGAOF IShellFolder::PathAttributes(const std::string& path, std::string_view name, SFGAOF request)
{
    struct stat linkInfo {};
    // lstat sees the link itself. A missing entry gives 0 here, before stat follows any link.
    if (::lstat(path.c_str(), &linkInfo) != 0)
        return 0;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        info = linkInfo; // a dangling link is a file
    SFGAOF attributes = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANLINK | SFGAO_HASPROPSHEET | SFGAO_VALIDATE;
    const bool writable = !IsReadOnlyEntry(path, info);
    if (S_ISDIR(info.st_mode)) {
        attributes |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | (writable ? SFGAO_DROPTARGET : 0);
        // Checked only on request, because it reads the directory.
        if ((request & SFGAO_HASSUBFOLDER) && HasSubFolder(path))
            attributes |= SFGAO_HASSUBFOLDER;
    } else if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        attributes |= SFGAO_SYSTEM;
    }
    if (S_ISLNK(linkInfo.st_mode))
        attributes |= SFGAO_LINK;
    if (!writable)
        attributes |= SFGAO_READONLY;
    // Hidden names are also ghosted.
    if (IsHiddenEntryName(name))
        attributes |= SFGAO_HIDDEN | SFGAO_GHOSTED;
    return attributes;
}

std::string IShellFolder::GetDisplayNameOf(PCItemIDList id, std::uint32_t flags)
{
    const bool forParsing = flags & SHGDN_FORPARSING;
    if (IsEmptyList(id)) {
        const std::string self = SelfPath();
        // A place without a path answers its display name even when asked for parsing.
        return forParsing && !self.empty() ? self : SelfName();
    }
    if (!IsSingleItem(id)) {
        const std::shared_ptr<IShellFolder> child = BindChild(ItemPayload(id));
        return child ? child->GetDisplayNameOf(NextItemID(id), flags) : std::string();
    }
    const std::string_view payload = ItemPayload(id);
    if (!forParsing)
        return ChildName(payload);
    // INFOLDER with FORPARSING gives an entry's raw name past its first byte. Otherwise the answer
    // is the full path, or the virtual parsing name when there is no path.
    if ((flags & SHGDN_INFOLDER) && ChildrenAreEntries())
        return std::string(payload.substr(1));
    const std::string path = ChildPath(payload);
    return path.empty() ? VirtualChildParsingName(payload) : path;
}

int IShellFolder::SetNameOf(PCItemIDList id, std::string_view newName, TItemIDListPtr& newId)
{
    // An empty list (the folder itself) cannot be renamed here.
    if (IsEmptyList(id))
        return EINVAL;
    const std::string_view payload = ItemPayload(id);
    if (!IsSingleItem(id)) {
        const std::shared_ptr<IShellFolder> child = BindChild(payload);
        TItemIDListPtr rest;
        const int error = child ? child->SetNameOf(NextItemID(id), newName, rest) : ENOENT;
        // The new list keeps the original first item and appends the child's renamed rest. On any
        // error newId is left untouched.
        if (error == 0)
            newId = JoinItemIDLists(MakeItemIDList(payload).get(), rest.get());
        return error;
    }
    std::string newPayload;
    const int error = RenameChild(payload, newName, newPayload);
    if (error == 0)
        newId = MakeItemIDList(newPayload);
    return error;
}

std::optional<std::string> IShellFolder::GetDetailsOf(PCItemIDList id, int column)
{
    // The name column needs no path, so it also answers for virtual items. Every other column
    // needs a path and readable find data.
    if (column == 0)
        return GetDisplayNameOf(id, SHGDN_INFOLDER);
    const std::string path = PathOf(id);
    if (path.empty())
        return std::nullopt;
    const std::optional<TFindData> data = ReadEntryFindData(path);
    if (!data)
        return std::nullopt;
    switch (column) {
    case 1:
    case 2: return FindDataColumnText(*data, column);
    case 3: return ShellDateTimeText(data->LastWriteTime);
    case 4: return ShellDateTimeText(data->CreationTime);
    default: return std::nullopt;
    }
}

struct IShellFolder::TReportColumn {
    TShellDetails Details;
    SHCOLSTATEF State;
};

const IShellFolder::TReportColumn* IShellFolder::ReportColumn(int column)
{
    // Columns in order: name, size (fmt 1, right-aligned), type, modified, created. Created is the
    // only one not shown by default.
    static const TReportColumn kReportColumns[] = {
        {{0, 25, WideStrRet("名称")}, SHCOLSTATE_TYPE_STR | SHCOLSTATE_ONBYDEFAULT},
        {{1, 10, WideStrRet("大小")}, SHCOLSTATE_TYPE_INT | SHCOLSTATE_ONBYDEFAULT},
        {{0, 10, WideStrRet("类型")}, SHCOLSTATE_TYPE_STR | SHCOLSTATE_ONBYDEFAULT},
        {{0, 14, WideStrRet("修改日期")}, SHCOLSTATE_TYPE_DATE | SHCOLSTATE_ONBYDEFAULT},
        {{0, 14, WideStrRet("创建日期")}, SHCOLSTATE_TYPE_DATE},
    };
    // Computer and the trash are places, not folders on the disk: their
    // report shows names only.
    const int count = SelfPath().empty() ? 1 : int(std::size(kReportColumns));
    return column >= 0 && column < count ? &kReportColumns[column] : nullptr;
}

std::optional<TShellDetails> IShellFolder::GetDetailsOf(int column)
{
    if (const TReportColumn* found = ReportColumn(column))
        return found->Details;
    return std::nullopt;
}

bool IShellFolder::GetDefaultColumnState(int column, SHCOLSTATEF& flags)
{
    const TReportColumn* found = ReportColumn(column);
    if (!found)
        return false;
    flags = found->State;
    return true;
}

namespace {

// A place's columns as its view object gives them: the descriptions and the
// texts its folder has.
class TPlaceDetails : public IShellDetails {
public:
    explicit TPlaceDetails(std::shared_ptr<IShellFolder> folder) : folder_(std::move(folder)) {}

    std::optional<TShellDetails> GetDetailsOf(PCItemIDList id, int column) override
    {
        // A null id asks for the column description. Otherwise the description's alignment and
        // width are paired with the item's text, and nothing is returned when either part is
        // missing.
        if (!id)
            return folder_->GetDetailsOf(column);
        const std::optional<TShellDetails> described = folder_->GetDetailsOf(column);
        const std::optional<std::string> text = folder_->GetDetailsOf(id, column);
        if (!described || !text)
            return std::nullopt;
        return TShellDetails{described->fmt, described->cxChar, WideStrRet(*text)};
    }

private:
    std::shared_ptr<IShellFolder> folder_;
};

} // namespace

std::shared_ptr<IShellDetails> IShellFolder::CreateViewObject()
{
    // Only places (no path of their own) get a view object.
    if (!SelfPath().empty())
        return nullptr;
    return std::make_shared<TPlaceDetails>(shared_from_this());
}

TShellIcon IShellFolder::IconOf(PCItemIDList id, bool open)
{
    if (IsEmptyList(id))
        return SelfIcon();
    if (!IsSingleItem(id)) {
        const std::shared_ptr<IShellFolder> child = BindChild(ItemPayload(id));
        // A level that cannot be bound falls back to the plain file icon.
        return child ? child->IconOf(NextItemID(id), open) : siFile;
    }
    const std::string_view payload = ItemPayload(id);
    // The concrete folder's own icon comes first, then open or closed folder, then the icon chosen
    // by the name.
    if (const std::optional<TShellIcon> own = ChildIcon(payload))
        return *own;
    if (ChildAttributes(payload, 0) & SFGAO_FOLDER)
        return open ? siOpenFolder : siFolder;
    return FileIconForName(ChildName(payload));
}

std::string IShellFolder::PathOf(PCItemIDList id)
{
    if (IsEmptyList(id))
        return SelfPath();
    if (!IsSingleItem(id)) {
        const std::shared_ptr<IShellFolder> child = BindChild(ItemPayload(id));
        // A level that cannot be bound gives "", the same answer as a virtual item.
        return child ? child->PathOf(NextItemID(id)) : std::string();
    }
    return ChildPath(ItemPayload(id));
}

std::string IShellFolder::VirtualChildParsingName(std::string_view)
{
    return {};
}

SFGAOF IShellFolder::VirtualChildAttributes(std::string_view)
{
    return 0;
}

int IShellFolder::ChildRank(std::string_view)
{
    return 0;
}

std::shared_ptr<IShellFolder> IShellFolder::BindChild(std::string_view payload)
{
    const std::string path = ChildPath(payload);
    // The path is not checked for being a directory; BindToObject turns away files before calling
    // this.
    return path.empty() ? nullptr : std::make_shared<TFileSystemFolder>(path);
}

std::optional<TShellIcon> IShellFolder::ChildIcon(std::string_view)
{
    return std::nullopt;
}

SFGAOF IShellFolder::ExtraChildAttributes(std::string_view)
{
    return 0;
}

SFGAOF IShellFolder::WithheldChildAttributes(std::string_view)
{
    return 0;
}

int IShellFolder::RenameChild(std::string_view, std::string_view, std::string&)
{
    // By default children cannot be renamed.
    return EPERM;
}

} // namespace tovrel
