/*
 * Implements the trash layout. MoveToTrash claims a free name by creating info/<name>.trashinfo
 * exclusively, writes the record into it, then renames the entry into files/. RestoreFromTrash
 * reads the record back through ReadSmallFile, ParseTrashInfo and PercentDecode, then moves the
 * entry to the recorded path. DeleteFromTrash removes both entry and record. MoveToTrash writes
 * the record before the entry moves and unlinks it when the move fails. Every operation returns an
 * errno value, with 0 for success.
 */
#include "platform/shell/Trash.h"

#include "platform/rtl/Paths.h"
#include "platform/shell/FileNames.h"
#include "platform/shell/FileOperations.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {

namespace {

constexpr std::string_view kInfoHeader = "[Trash Info]";

// '/' stays unencoded so separators remain readable; "/a b" encodes to "/a%20b".
bool IsUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~' || c == '/';
}

int MakeFolder(const std::string& path)
{
    // An existing folder counts as success. New folders are created for the owner only.
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return 0;
    return errno;
}

std::string FilesFolder(const std::string& trash)
{
    return PathJoin(trash, "files");
}

std::string InfoPath(const std::string& trash, const std::string& name)
{
    return PathJoin(PathJoin(trash, "info"), name + ".trashinfo");
}

// Claims info/<name>.trashinfo for a free name by creating it exclusively.
int ReserveInfoFile(const std::string& trash, const std::string& baseName, std::string& name, int& fd)
{
    for (int attempt = 1;; ++attempt) {
        // Candidate names are "x", then "x.2", "x.3" and so on. O_EXCL makes the claim atomic if
        // another process wants the same name at the same time.
        name = attempt == 1 ? baseName : baseName + "." + std::to_string(attempt);
        const std::string infoPath = InfoPath(trash, name);
        fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            struct stat taken {};
            // An entry already in files/ under this name makes the name taken even when it has no
            // record.
            if (::lstat(PathJoin(FilesFolder(trash), name).c_str(), &taken) != 0)
                return 0;
            ::close(fd); // an orphan in files/ holds the name; leave both alone
            ::unlink(infoPath.c_str());
            continue;
        }
        // The loop ends only on a successful claim or an error other than EEXIST.
        if (errno != EEXIST)
            return errno;
    }
}

// A record is a few lines; anything much larger is not one.
constexpr std::size_t kMaxInfoSize = 64 * 1024;

std::optional<std::string> ReadSmallFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Interrupted reads are retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || text.size() + std::size_t(got) > kMaxInfoSize) {
            ::close(fd);
            // Only end of file returns the text; a read error or growing past kMaxInfoSize gives
            // nothing.
            return got == 0 ? std::optional(std::move(text)) : std::nullopt;
        }
        text.append(buffer, std::size_t(got));
    }
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Makes the folders of path's parent that are missing.
int MakeParentFolders(const std::string& path)
{
    const std::string parent = ExtractFileDir(path);
    // Recursion stops at an empty parent, at the root (where the parent is the path itself) or at
    // an existing ancestor. Folders are then made top-down, so for /a/b/c with only /a existing,
    // /a/b is created.
    if (parent.empty() || parent == path || Exists(parent))
        return 0;
    if (const int error = MakeParentFolders(parent); error != 0)
        return error;
    return ::mkdir(parent.c_str(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

int WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes becomes EIO rather than looping forever.
        if (put <= 0)
            return put < 0 ? errno : EIO;
        text.remove_prefix(std::size_t(put));
    }
    return 0;
}

} // namespace

std::string PercentEncodePath(std::string_view path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if (IsUnreserved(b)) {
            encoded += c;
        } else {
            encoded += '%';
            // The high nibble goes first, so a space (0x20) becomes "%20".
            encoded += kHex[b >> 4];
            encoded += kHex[b & 0xF];
        }
    }
    return encoded;
}

std::optional<std::string> PercentDecode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        unsigned value = 0;
        const char* digits = text.data() + i + 1;
        // Two characters must follow '%' and from_chars must consume both as hex. "%4" at the end
        // of the text and "%G1" both fail.
        if (i + 2 >= text.size() || std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2)
            return std::nullopt;
        // "%00" decodes to a NUL byte, which ReadTrashInfo later rejects.
        decoded += char(value);
        i += 2;
    }
    return decoded;
}

std::string TrashInfoText(const TTrashInfo& info)
{
    // For example, a Path of "/tmp/a b" gives the line "Path=/tmp/a%20b".
    return std::string(kInfoHeader) + "\nPath=" + PercentEncodePath(info.Path) + "\nDeletionDate=" + info.DeletionDate +
           "\n";
}

std::optional<TTrashInfo> ParseTrashInfo(std::string_view text)
{
    std::istringstream lines{std::string(text)};
    std::string line;
    // Other programs may end lines with CR LF.
    const auto next = [&] {
        if (!std::getline(lines, line))
            return false;
        if (line.ends_with('\r'))
            line.pop_back();
        return true;
    };
    // After its CR is stripped, the first line must be exactly the header.
    if (!next() || line != kInfoHeader)
        return std::nullopt;
    std::optional<std::string> path;
    TTrashInfo info;
    while (next()) {
        // A later Path= line replaces an earlier one; one with a broken escape leaves path empty,
        // so the whole record is rejected. A missing DeletionDate leaves that field empty.
        if (line.starts_with("Path="))
            path = PercentDecode(std::string_view(line).substr(5));
        else if (line.starts_with("DeletionDate="))
            info.DeletionDate = line.substr(13);
        else if (line.starts_with("["))
            break; // another group
    }
    if (!path || path->empty())
        return std::nullopt;
    info.Path = std::move(*path);
    return info;
}

int MoveToTrash(const std::string& path, const std::string& trashFolder, std::string* trashedName)
{
    const std::string source = ExcludeTrailingPathDelimiter(path);
    const std::string baseName = ExtractFileName(source);
    // Dropping the trailing delimiter makes "/x/dir/" name "dir". Relative paths, the root, "."
    // and ".." are rejected with EINVAL.
    if (source.empty() || source[0] != '/' || baseName.empty() || baseName == "." || baseName == "..")
        return EINVAL;
    struct stat info {};
    // lstat trashes a symlink itself rather than its target, and fails early with errno when
    // nothing is there.
    if (::lstat(source.c_str(), &info) != 0)
        return errno;
    // The trash, files/ and info/ are made in that order; folders that already exist are fine.
    for (const std::string& folder : {trashFolder, FilesFolder(trashFolder), PathJoin(trashFolder, "info")})
        if (const int error = MakeFolder(folder); error != 0)
            return error;
    std::string name;
    int fd = -1;
    if (const int error = ReserveInfoFile(trashFolder, baseName, name, fd); error != 0)
        return error;
    const std::string infoPath = InfoPath(trashFolder, name);
    int error = WriteAll(fd, TrashInfoText({source, FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", Now())}));
    // A close error is reported only when the write had succeeded.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        error = RenameNoReplace(source, PathJoin(FilesFolder(trashFolder), name));
    if (error != 0) {
        ::unlink(infoPath.c_str());
        return error;
    }
    if (trashedName)
        *trashedName = name;
    return 0;
}

std::optional<TTrashInfo> ReadTrashInfo(const std::string& trashFolder, const std::string& name)
{
    const std::optional<std::string> text = ReadSmallFile(InfoPath(trashFolder, name));
    // Text that cannot be read or parsed leaves no record.
    std::optional<TTrashInfo> info = text ? ParseTrashInfo(*text) : std::nullopt;
    // Only an absolute path says where the entry goes back to (a trash on
    // another volume may record paths relative to that volume).
    if (!info || !info->Path.starts_with('/') || info->Path.find('\0') != std::string::npos)
        return std::nullopt;
    return info;
}

std::vector<std::string> TrashedNames(const std::string& trashFolder)
{
    // The error from EntryNames is ignored; a trash that is not there yields an empty list.
    int error = 0;
    return EntryNames(FilesFolder(trashFolder), error);
}

int RestoreFromTrash(const std::string& trashFolder, const std::string& name, std::string* restoredTo)
{
    // The name is checked before it is joined under files/. The checks run in order: invalid name,
    // missing entry (ENOENT), missing record (ENODATA), then the target (EEXIST).
    if (!IsValidEntryName(name))
        return EINVAL;
    const std::string trashed = PathJoin(FilesFolder(trashFolder), name);
    if (!Exists(trashed))
        return ENOENT;
    const std::optional<TTrashInfo> info = ReadTrashInfo(trashFolder, name);
    if (!info)
        return ENODATA;
    const std::string target = ExcludeTrailingPathDelimiter(info->Path);
    // Set before the EEXIST check so the caller can say what is in the way.
    if (restoredTo)
        *restoredTo = target;
    if (target.empty() || target == "/" || Exists(target))
        return EEXIST;
    if (const int error = MakeParentFolders(target); error != 0)
        return error;
    if (const int error = MoveEntryTo(trashed, target); error != 0)
        return error;
    ::unlink(InfoPath(trashFolder, name).c_str());
    return 0;
}

int DeleteFromTrash(const std::string& trashFolder, const std::string& name)
{
    if (!IsValidEntryName(name))
        return EINVAL;
    const int entry = RemoveEntryTree(PathJoin(FilesFolder(trashFolder), name));
    // If removing the entry fails for a reason other than absence, that error is returned and the
    // record is kept.
    if (entry != 0 && entry != ENOENT)
        return entry; // the record stays with what is left
    const int record = ::unlink(InfoPath(trashFolder, name).c_str()) == 0 ? 0 : errno;
    if (entry == ENOENT)
        return record;
    // Entry and record both removed, or only one of them present, gives 0. Both absent gives
    // ENOENT from the unlink.
    return record == ENOENT ? 0 : record;
}

} // namespace tovrel
