/*
 * Reads the mounted volumes from mount-table text and answers which volume holds a path, which
 * label udev links to a volume's device, and how a file system treats letter case. Two
 * function-local statics, the mount-table source and the label folder, are shared by every call
 * and change only through their setters. The table is read anew on each FileControlVolumes call,
 * so a new source counts from the next call.
 */
#include "skin/shell/FileControlVolumes.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <dirent.h>

namespace tovrel {

namespace {

TMountTableSource& MountTableSource()
{
    static TMountTableSource source;
    return source;
}

std::string& LabelFolder()
{
    static std::string folder;
    return folder;
}

// True when path is folder or lies below it: "/media/usb/a" is below "/media/usb", "/media/usbx"
// is not, since the next character must be "/"; the root folder holds every absolute path.
bool IsFolderOf(std::string_view path, std::string_view folder)
{
    if (folder == "/")
        return path.starts_with('/');
    return path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

// A path that cannot be resolved gives "", which VolumeLabel takes as no label.
std::string RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// udev writes unsafe characters of a label as "\xNN".
std::string DecodeLabel(std::string_view name)
{
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && std::isxdigit(name[i + 2]) &&
            std::isxdigit(name[i + 3])) {
            label += char(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            label += name[i];
        }
    }
    return label;
}

} // namespace

void SetMountTableSource(TMountTableSource Source)
{
    MountTableSource() = std::move(Source);
}

void SetVolumeLabelFolder(std::string Folder)
{
    LabelFolder() = std::move(Folder);
}

std::vector<TVolume> FileControlVolumes()
{
    const TMountTableSource& source = MountTableSource();
    std::vector<TVolume> volumes = VolumesFromMountTable(source ? source() : ProcessMountTable());
    // The first volume keeps its place; only those after it are ordered by mount path, and the
    // stable sort keeps table order for equal paths.
    std::stable_sort(volumes.begin() + 1, volumes.end(),
                     [](const TVolume& a, const TVolume& b) { return a.MountPath < b.MountPath; });
    return volumes;
}

std::string VolumeRootOf(std::string_view Path, const std::vector<TVolume>& volumes)
{
    std::string root = "/";
    // The longest matching mount path wins: with "/" and "/media/usb" mounted, "/media/usb/a"
    // gives "/media/usb".
    for (const TVolume& v : volumes)
        if (IsFolderOf(Path, v.MountPath) && v.MountPath.size() > root.size())
            root = v.MountPath;
    return root;
}

std::string VolumeLabel(const TVolume& volume)
{
    // A source such as "tmpfs" is no device path, so it has no label.
    if (!volume.Source.starts_with('/'))
        return {};
    const std::string folder = LabelFolder().empty() ? "/dev/disk/by-label" : LabelFolder();
    const std::string device = RealPath(volume.Source);
    if (device.empty())
        return {};
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return {};
    std::string label;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && RealPath(folder + "/" + name) == device) {
            label = DecodeLabel(name);
            break;
        }
    }
    ::closedir(dir);
    return label;
}

TVolumeCase VolumeCaseOf(std::string_view fileSystem)
{
    static constexpr std::string_view kFolding[] = {"vfat", "msdos", "exfat", "ntfs", "ntfs3"};
    if (std::find(std::begin(kFolding), std::end(kFolding), fileSystem) != std::end(kFolding))
        return {true, false};
    return {};
}

} // namespace tovrel
