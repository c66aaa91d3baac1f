/*
 * Implements the desktop and computer virtual folders of the namespace on top of IShellFolder,
 * naming children by one kind byte plus data. The desktop parses absolute paths into Computer,
 * then volume, then entry items, composing them with TComputerFolder::VolumePayload and
 * TFileSystemFolder::EntryPayload. Every path therefore passes through the volume that holds it.
 * The computer folder reads MountedVolumes afresh on each listing, and again for each icon and
 * attribute lookup, so a volume that went away since the listing simply stops matching.
 * DesktopIShellFolder keeps a single desktop instance for the whole process.
 */
#include "platform/shell/NamespaceFolders.h"

#include "platform/rtl/Paths.h"
#include "platform/shell/FileNames.h"
#include "platform/shell/FileSystemFolder.h"
#include "platform/shell/MountTable.h"
#include "platform/shell/ShellEnvironment.h"
#include "platform/shell/TrashFolder.h"

#include <sys/stat.h>

namespace tovrel {

namespace {

constexpr char kUserFolderKind = 'X';
constexpr char kVolumeKind = 'V';

const char* const kDesktopName = "桌面";
const char* const kHomeName = "主文件夹";
const char* const kComputerName = "计算机";
const char* const kRootVolumeName = "文件系统";

std::string PathAfterKind(std::string_view payload, char kind)
{
    // The payload must be the kind byte followed by '/'. The returned path keeps its leading
    // slash, so "X/home/u/Music" gives "/home/u/Music", and "X" or "Xrel" gives empty text.
    if (payload.size() < 2 || payload[0] != kind || payload[1] != '/')
        return {};
    return std::string(payload.substr(1));
}

bool InFolder(std::string_view path, std::string_view folder)
{
    // The root holds every absolute path. Any other folder uses the same exact-or-slash boundary
    // test as in MountTable.
    return folder == "/" ? path.starts_with('/')
                         : path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

// The mounted volume holding path: the longest mount path that contains it.
std::string VolumeOf(std::string_view path)
{
    // Starting at "/" means every path has a volume. For "/media/u/usb/a" with mounts "/" and
    // "/media/u/usb", the longer mount wins.
    std::string best = "/";
    for (const TVolume& volume : MountedVolumes())
        if (InFolder(path, volume.MountPath) && volume.MountPath.size() > best.size())
            best = volume.MountPath;
    return best;
}

std::optional<TVolume> FindVolume(std::string_view mountPath)
{
    for (TVolume& volume : MountedVolumes())
        if (volume.MountPath == mountPath)
            return std::move(volume);
    return std::nullopt;
}

void AppendItem(TItemIDListPtr& list, std::string_view payload)
{
    // Builds a new joined block. The temporary one-item list is freed at the end of the statement,
    // and the old list when list is reassigned.
    list = JoinItemIDLists(list.get(), MakeItemIDList(payload).get());
}

} // namespace

std::string TDesktopFolder::UserFolderPayload(std::string_view path)
{
    return kUserFolderKind + std::string(path);
}

TItemIDListPtr TDesktopFolder::ParseDisplayName(std::string_view name)
{
    // The parsing names are checked before the path test, since they do not start with '/'.
    if (name == kComputerParsingName)
        return MakeItemIDList(kComputerPayload);
    if (name == kTrashParsingName)
        return MakeItemIDList(kTrashPayload);
    if (name.empty() || name[0] != '/')
        return nullptr;
    const std::string path = ExpandFileName(name);
    struct stat info {};
    // The path must exist. lstat lets a dangling link still parse.
    if (::lstat(path.c_str(), &info) != 0)
        return nullptr;
    const std::string volume = VolumeOf(path);
    TItemIDListPtr list = MakeItemIDList(kComputerPayload);
    AppendItem(list, TComputerFolder::VolumePayload(volume));
    // With volume "/media/u/usb" and path "/media/u/usb/docs/a.txt", rest is "/docs/a.txt", which
    // gives the items "Fdocs" and "Fa.txt". On the root volume, "/home/u" skips one byte and gives
    // "Fhome" and "Fu".
    std::string_view rest = std::string_view(path).substr(volume == "/" ? 1 : volume.size());
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        // Empty components, from a leading or doubled slash, add no item.
        if (!component.empty())
            AppendItem(list, TFileSystemFolder::EntryPayload(component));
        // With no slash left, the last component was taken and the loop ends.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return list;
}

std::vector<std::string> TDesktopFolder::ChildPayloads()
{
    // The fixed children come first in a set order, then the user folders.
    std::vector<std::string> payloads{std::string(kHomePayload), std::string(kComputerPayload),
                                      std::string(kTrashPayload)};
    for (const TUserFolder& folder : UserFolders())
        payloads.push_back(UserFolderPayload(folder.Path));
    return payloads;
}

std::string TDesktopFolder::ChildPath(std::string_view payload)
{
    if (payload == kHomePayload)
        return HomeFolder();
    // Computer and trash are virtual, so their payloads give no path.
    return PathAfterKind(payload, kUserFolderKind);
}

std::string TDesktopFolder::ChildName(std::string_view payload)
{
    if (payload == kHomePayload)
        return kHomeName;
    if (payload == kComputerPayload)
        return kComputerName;
    if (payload == kTrashPayload)
        return std::string(TTrashFolder::DisplayName);
    // A user folder is shown by the last component of its path.
    return FileNameDisplayText(ExtractFileName(PathAfterKind(payload, kUserFolderKind)));
}

std::string TDesktopFolder::VirtualChildParsingName(std::string_view payload)
{
    if (payload == kComputerPayload)
        return std::string(kComputerParsingName);
    return payload == kTrashPayload ? std::string(kTrashParsingName) : std::string();
}

SFGAOF TDesktopFolder::VirtualChildAttributes(std::string_view payload)
{
    if (payload == kComputerPayload)
        return SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
    return payload == kTrashPayload ? SFGAO_FOLDER : 0;
}

int TDesktopFolder::ChildRank(std::string_view payload)
{
    if (payload == kHomePayload)
        return 0;
    if (payload == kComputerPayload)
        return 1;
    // Home, computer and trash rank 0 to 2, and all user folders share rank 3.
    return payload == kTrashPayload ? 2 : 3;
}

std::shared_ptr<IShellFolder> TDesktopFolder::BindChild(std::string_view payload)
{
    if (payload == kComputerPayload)
        return std::make_shared<TComputerFolder>();
    if (payload == kTrashPayload)
        return std::make_shared<TTrashFolder>(TrashFolder());
    // Every other payload falls back to the base class's binding.
    return IShellFolder::BindChild(payload);
}

std::optional<TShellIcon> TDesktopFolder::ChildIcon(std::string_view payload)
{
    if (payload == kHomePayload)
        return siHome;
    if (payload == kComputerPayload)
        return siComputer;
    if (payload == kTrashPayload)
        return siRecycleBin;
    return std::nullopt;
}

std::string TDesktopFolder::SelfPath()
{
    const std::string desktop = UserFolder("DESKTOP");
    // Without a configured desktop folder, the home folder stands in.
    return desktop.empty() ? HomeFolder() : desktop;
}

std::string TDesktopFolder::SelfName()
{
    return kDesktopName;
}

std::string TComputerFolder::VolumePayload(std::string_view mountPath)
{
    return kVolumeKind + std::string(mountPath);
}

std::vector<std::string> TComputerFolder::ChildPayloads()
{
    std::vector<std::string> payloads;
    for (const TVolume& volume : MountedVolumes())
        payloads.push_back(VolumePayload(volume.MountPath));
    return payloads;
}

std::string TComputerFolder::ChildPath(std::string_view payload)
{
    return PathAfterKind(payload, kVolumeKind);
}

std::string TComputerFolder::ChildName(std::string_view payload)
{
    const std::string path = ChildPath(payload);
    // "/" has no file name, so the root gets a fixed name. Other volumes show their last
    // component, for example "usb" for "/media/u/usb".
    return path == "/" ? kRootVolumeName : FileNameDisplayText(ExtractFileName(path));
}

int TComputerFolder::ChildRank(std::string_view payload)
{
    // Rank 0 puts the root volume first.
    return ChildPath(payload) == "/" ? 0 : 1;
}

std::optional<TShellIcon> TComputerFolder::ChildIcon(std::string_view payload)
{
    const std::optional<TVolume> volume = FindVolume(ChildPath(payload));
    // A volume that is no longer mounted falls back to the fixed-disk icon.
    switch (volume ? volume->Kind : TVolumeKind::vkFixed) {
    case TVolumeKind::vkRemovable: return siRemovableDisk;
    case TVolumeKind::vkOptical: return siOpticalDisc;
    case TVolumeKind::vkNetwork: return siNetworkDrive;
    case TVolumeKind::vkRam: return siRamDisk;
    case TVolumeKind::vkFixed: break;
    }
    return siFixedDisk;
}

SFGAOF TComputerFolder::ExtraChildAttributes(std::string_view payload)
{
    const std::optional<TVolume> volume = FindVolume(ChildPath(payload));
    return volume && volume->Kind == TVolumeKind::vkRemovable ? SFGAO_REMOVABLE : 0;
}

std::string TComputerFolder::SelfName()
{
    return kComputerName;
}

std::shared_ptr<IShellFolder> DesktopIShellFolder()
{
    // A function-local static, created on the first call and shared by every later caller.
    static const std::shared_ptr<IShellFolder> kDesktop = std::make_shared<TDesktopFolder>();
    return kDesktop;
}

} // namespace tovrel
