/*
 * Builds a TFindData record for one path from lstat, stat and statx, deriving Windows-style
 * attribute flags from the mode and permissions. It also turns such records into the shell's
 * column texts. ReadEntryFindData is the entry point, and the FindData helpers only read its
 * result. Folders map to a size and modified time of -1, which the column text shows as empty.
 */
#include "platform/shell/FindData.h"

#include "platform/rtl/FileSearch.h"
#include "platform/rtl/Paths.h"
#include "platform/shell/FileNames.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {

namespace {

int SynthesisedAttributes(const std::string& path, std::string_view name, const struct stat& info, bool isLink)
{
    int attributes = 0;
    // The type comes from the followed entry. A dangling link keeps its own lstat mode, so it is
    // neither a directory nor a regular file and gets only faSymLink.
    if (S_ISDIR(info.st_mode))
        attributes |= faDirectory;
    else if (S_ISREG(info.st_mode))
        attributes |= faArchive;
    else if (!isLink)
        attributes |= faSysFile; // pipes, sockets, devices
    if (IsHiddenEntryName(name))
        attributes |= faHidden;
    if (isLink)
        attributes |= faSymLink;
    // Checked against the followed target's mode, not the link's.
    if (IsReadOnlyEntry(path, info))
        attributes |= faReadOnly;
    return attributes;
}

std::int64_t BirthOrChangeTime(const std::string& path, const struct stat& info)
{
    struct statx extended {};
    // The mask is tested because a successful statx may still leave the birth time unfilled. In
    // that case the change time stands in.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &extended) == 0 && (extended.stx_mask & STATX_BTIME))
        return extended.stx_btime.tv_sec;
    return info.st_ctime;
}

} // namespace

bool IsReadOnlyEntry(const std::string& path, const struct stat& info)
{
    // No write bit at all counts too, so it shows the same to the superuser.
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::optional<TFindData> ReadEntryFindData(const std::string& path, int* error)
{
    struct stat linkInfo {};
    if (::lstat(path.c_str(), &linkInfo) != 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    const bool isLink = S_ISLNK(linkInfo.st_mode);
    struct stat info = linkInfo;
    // A dangling link fails stat, so it is described by its own lstat data.
    if (isLink && ::stat(path.c_str(), &info) != 0)
        info = linkInfo;
    TFindData data;
    data.Name = ExtractFileName(path);
    data.Attributes = SynthesisedAttributes(path, data.Name, info, isLink);
    // Folders store 0 here. FindDataSize reports -1 for them from the faDirectory bit.
    data.Size = S_ISDIR(info.st_mode) ? 0 : std::int64_t(info.st_size);
    data.LastWriteTime = info.st_mtime;
    data.CreationTime = BirthOrChangeTime(path, info);
    return data;
}

std::int64_t FindDataSize(const TFindData& data)
{
    return (data.Attributes & faDirectory) ? -1 : data.Size;
}

TDateTime FindDataModified(const TFindData& data)
{
    return data.Attributes & faDirectory ? -1 : FindDataWriteTime(data);
}

TDateTime FindDataWriteTime(const TFindData& data)
{
    const TDateTime local = UnixTimeToLocalDateTime(data.LastWriteTime);
    int year = 0, month = 0, day = 0;
    DecodeDate(local, year, month, day);
    if (year < 1980 || year > 2107)
        return -1;
    // DOS times count seconds in steps of two.
    const double seconds = std::floor(std::round((local - std::floor(local)) * kSecsPerDay) / 2) * 2;
    // The whole-day part is kept and only the time of day is truncated.
    return std::floor(local) + seconds / kSecsPerDay;
}

std::string FindDataColumnText(const TFindData& data, int column)
{
    switch (column) {
    case 1: {
        const std::int64_t size = FindDataSize(data);
        return size < 0 ? std::string() : std::to_string(size);
    }
    case 2: return FileNameDisplayText(ExtractFileExt(data.Name));
    case 3: {
        const TDateTime modified = FindDataModified(data);
        return modified < 0 ? std::string() : FormatDateTime("yyyy-mm-dd hh:nn", modified);
    }
    // The raw flag bits are shown as a decimal number.
    case 4: return std::to_string(data.Attributes);
    // Any other column number, 0 included, gives empty text.
    default: return {};
    }
}

std::string ShellDateTimeText(std::int64_t unixSeconds)
{
    return FormatDateTime("yyyy-mm-dd hh:nn", UnixTimeToLocalDateTime(unixSeconds));
}

} // namespace tovrel
