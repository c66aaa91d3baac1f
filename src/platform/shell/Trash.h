#pragma once
// Deleting to the desktop's trash (the freedesktop.org layout): the entry goes
// to <trash>/files/<name> and <trash>/info/<name>.trashinfo records where it
// came from and when, so the file manager can put it back.
#include "platform/rtl/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

struct TTrashInfo {
    std::string Path;         // absolute, raw bytes
    std::string DeletionDate; // "yyyy-mm-ddThh:nn:ss", local time
};

// The .trashinfo text; the path is percent-encoded.
std::string TrashInfoText(const TTrashInfo& info);
// The record of a .trashinfo text; nothing when it is not one.
std::optional<TTrashInfo> ParseTrashInfo(std::string_view text);

std::string PercentEncodePath(std::string_view path);
// nothing for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text);

// Moves the entry at path (absolute) to the trash at trashFolder (see
// TrashFolder()), under its own name or, when that is taken, "name.2",
// "name.3" and so on. Returns 0, or an errno value with the entry left where
// it was (EXDEV when it lies on another file system than the trash).
// trashedName receives the name used in files/.
int MoveToTrash(const std::string& path, const std::string& trashFolder, std::string* trashedName = nullptr);

// What the trash at trashFolder holds under name (its name in files/): the
// record of where it came from, nothing when the record is missing, unreadable
// or names no absolute path.
std::optional<TTrashInfo> ReadTrashInfo(const std::string& trashFolder, const std::string& name);
// The names in files/, in no particular order; none when the trash is not there.
std::vector<std::string> TrashedNames(const std::string& trashFolder);

// Puts the entry back at the path its record names, making the folders on the
// way that are gone. Never replaces: EEXIST when something is at that path.
// ENODATA when no record says where it came from, ENOENT when the entry has
// left the trash. restoredTo receives the path (also for EEXIST).
int RestoreFromTrash(const std::string& trashFolder, const std::string& name, std::string* restoredTo = nullptr);
// Deletes the entry and its record for good. ENOENT when neither is there.
int DeleteFromTrash(const std::string& trashFolder, const std::string& name);

} // namespace tovrel
