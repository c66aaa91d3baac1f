/*
 * Presents one directory as a shell folder whose children are named by payloads made of the kind
 * byte 'F' followed by the entry's raw name. ChildPayloads lists the directory. ChildPath and
 * RenameChild turn a payload back into a full path under path_, but only after checking its kind
 * and name, and a successful rename hands back the payload for the new name.
 */
#include "platform/shell/FileSystemFolder.h"

#include "platform/rtl/Paths.h"
#include "platform/shell/FileNames.h"
#include "platform/shell/FileOperations.h"

#include <dirent.h>

namespace tovrel {

namespace {

constexpr char kEntryKind = 'F';

std::string_view EntryName(std::string_view payload)
{
    // Drops the kind byte. An empty payload stays empty, so no index is taken on it.
    return payload.empty() ? payload : payload.substr(1);
}

} // namespace

TFileSystemFolder::TFileSystemFolder(std::string path) : path_(std::move(path)) {}

std::string TFileSystemFolder::EntryPayload(std::string_view rawName)
{
    return kEntryKind + std::string(rawName);
}

std::vector<std::string> TFileSystemFolder::ChildPayloads()
{
    std::vector<std::string> payloads;
    DIR* dir = ::opendir(path_.c_str());
    // A folder that cannot be opened lists as empty instead of reporting an error.
    if (!dir)
        return payloads;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            payloads.push_back(EntryPayload(name));
    }
    ::closedir(dir);
    return payloads;
}

std::string TFileSystemFolder::ChildPath(std::string_view payload)
{
    const std::string_view name = EntryName(payload);
    // An empty result tells callers that the payload names no child of this folder, for example
    // one with another kind byte.
    if (payload.empty() || payload[0] != kEntryKind || !IsValidEntryName(name))
        return {};
    return PathJoin(path_, name);
}

std::string TFileSystemFolder::ChildName(std::string_view payload)
{
    return FileNameDisplayText(EntryName(payload));
}

int TFileSystemFolder::RenameChild(std::string_view payload, std::string_view newName, std::string& newPayload)
{
    const std::string from = ChildPath(payload);
    if (from.empty() || !IsValidEntryName(newName))
        return EINVAL;
    // The error code from the rename goes back as it is. newPayload is written only on success, so
    // after a failure the caller's string is unchanged.
    const int error = RenameNoReplace(from, PathJoin(path_, newName));
    if (error == 0)
        newPayload = EntryPayload(newName);
    return error;
}

std::string TFileSystemFolder::SelfName()
{
    // The root has no file name part, so it is shown as itself.
    return path_ == "/" ? path_ : FileNameDisplayText(ExtractFileName(path_));
}

} // namespace tovrel
