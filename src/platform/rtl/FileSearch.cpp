/*
 * Lists the entries of one folder that match a wildcard, one at a time, in the manner of the
 * run-time library's FindFirst, FindNext and FindClose. FindFirst splits the folder from the mask,
 * opens the folder and fills the record with the first match. FindNext carries on from the shared
 * State that the record holds. FindClose drops that State, and the folder is closed once no copy
 * of the record still holds it.
 */
#include "platform/rtl/FileSearch.h"

#include "platform/rtl/Masks.h"
#include "platform/rtl/Paths.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {

struct TSearchRec::State {
    DIR* Dir = nullptr;
    std::string Folder;
    std::string Mask;
    int Excluded = 0;
    ~State()
    {
        if (Dir)
            ::closedir(Dir);
    }
};

namespace {

int AttributesOf(const std::string& name, const struct stat& info, bool isLink)
{
    int attr = 0;
    if (S_ISDIR(info.st_mode))
        attr |= faDirectory;
    else if (!S_ISREG(info.st_mode))
        attr |= faSysFile;
    if (!name.empty() && name[0] == '.')
        attr |= faHidden;
    if (isLink)
        attr |= faSymLink;
    return attr;
}

// Fills rec with the next entry that matches; 0, or ENOENT at the end.
int ReadNext(TSearchRec& rec)
{
    auto& state = *rec.FindHandle;
    while (const dirent* entry = ::readdir(state.Dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !MatchesWildcard(name, state.Mask))
            continue;
        const std::string full = PathJoin(state.Folder, name);
        struct stat info {};
        struct stat linkInfo {};
        if (::lstat(full.c_str(), &linkInfo) != 0)
            continue; // gone meanwhile
        const bool isLink = S_ISLNK(linkInfo.st_mode);
        if (!isLink || ::stat(full.c_str(), &info) != 0)
            info = linkInfo; // a dangling link is listed as itself
        const int attr = AttributesOf(name, info, isLink);
        if (attr & state.Excluded)
            continue;
        // faReadOnly reflects whether this process may write the entry, not its mode bits.
        if (::access(full.c_str(), W_OK) != 0)
            rec.Attr = attr | faReadOnly;
        else
            rec.Attr = attr;
        rec.Name = name;
        rec.Size = S_ISDIR(info.st_mode) ? 0 : std::int64_t(info.st_size);
        rec.Time = UnixTimeToLocalDateTime(info.st_mtime);
        return 0;
    }
    return ENOENT;
}

} // namespace

int FindFirst(std::string_view pathAndMask, int attr, TSearchRec& rec)
{
    // A record reused for a new search lets go of the old folder first.
    FindClose(rec);
    auto state = std::make_shared<TSearchRec::State>();
    state->Folder = ExtractFilePath(pathAndMask);
    state->Mask = ExtractFileName(pathAndMask);
    // Attribute kinds not asked for are skipped: with attr = faDirectory, hidden, system and
    // volume entries are left out and folders are kept.
    state->Excluded = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    state->Dir = ::opendir(state->Folder.empty() ? "." : state->Folder.c_str());
    if (!state->Dir)
        return errno;
    rec.FindHandle = state;
    const int result = ReadNext(rec);
    // No match (ENOENT) leaves the record without a handle, so a later FindNext gives EBADF.
    if (result != 0)
        FindClose(rec);
    return result;
}

int FindNext(TSearchRec& rec)
{
    if (!rec.FindHandle)
        return EBADF;
    return ReadNext(rec);
}

void FindClose(TSearchRec& rec)
{
    rec.FindHandle.reset();
}

} // namespace tovrel
