/*
 * Watches a folder, or its whole subtree on the same device, through one nonblocking inotify
 * descriptor, mapping FILE_NOTIFY_CHANGE flags onto inotify events. Open drops the old watches and
 * registers the new folders. Drain is polled: it reads every queued event, reports whether any
 * matched flags_, and in subtree mode extends the watch to folders that appear. watches_ maps each
 * watch descriptor to its folder path so event names can be joined onto it. fd_ lives as long as
 * the object, while Close removes only the watches.
 */
#include "platform/shell/InotifyWatch.h"

#include "platform/rtl/Paths.h"

#include <cerrno>
#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tovrel {

namespace {

constexpr std::uint32_t kNameFlags = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t kSelfEvents = IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kWriteEvents = IN_MODIFY | IN_CLOSE_WRITE;

std::uint32_t WatchMask(std::uint32_t flags, bool subTree)
{
    std::uint32_t mask = 0;
    // Name flags also take the self events, so deleting or moving a watched folder counts as a
    // change.
    if (flags & kNameFlags)
        mask |= kNameEvents | kSelfEvents;
    if (flags & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY))
        mask |= IN_ATTRIB;
    if (flags & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))
        mask |= kWriteEvents;
    // Added in subtree mode even when flags_ does not ask for names. InotifyEventMatches still
    // filters these events, so they only trigger tree growth.
    if (subTree)
        mask |= IN_CREATE | IN_MOVED_TO; // to follow new folders
    // IN_ONLYDIR makes the watch fail on anything that is not a directory.
    return mask | IN_ONLYDIR;
}

} // namespace

bool InotifyEventMatches(std::uint32_t eventMask, std::uint32_t flags)
{
    const bool isFolder = eventMask & IN_ISDIR;
    // IN_ISDIR chooses which name flag applies. A created file does not match when only
    // FILE_NOTIFY_CHANGE_DIR_NAME is set.
    if ((eventMask & kNameEvents) && (flags & (isFolder ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME)))
        return true;
    if ((eventMask & kSelfEvents) && (flags & kNameFlags))
        return true;
    if ((eventMask & IN_ATTRIB) && (flags & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)))
        return true;
    return (eventMask & kWriteEvents) && (flags & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE));
}

// If init fails, fd_ stays negative, and Open and Drain both check for that.
TInotifyWatch::TInotifyWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

TInotifyWatch::~TInotifyWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TInotifyWatch::Close()
{
    // The kernel then queues IN_IGNORED for these descriptors. Since watches_ is emptied, Drain's
    // lookup skips those events.
    for (const auto& [wd, folder] : watches_)
        ::inotify_rm_watch(fd_, wd);
    watches_.clear();
}

void TInotifyWatch::Open(const std::string& folder, bool subTree, std::uint32_t flags)
{
    Close();
    subTree_ = subTree;
    flags_ = flags;
    struct stat info {};
    if (fd_ < 0 || folder.empty() || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    // Recorded so AddTree does not cross into other mounted file systems.
    device_ = info.st_dev;
    if (subTree)
        AddTree(folder, 0);
    else
        AddFolder(folder);
}

bool TInotifyWatch::AddFolder(const std::string& folder)
{
    const int wd = ::inotify_add_watch(fd_, folder.c_str(), WatchMask(flags_, subTree_));
    if (wd < 0)
        return false;
    // Watching a folder that is already watched returns the same descriptor, so its map entry is
    // overwritten, not doubled.
    watches_[wd] = folder;
    return true;
}

void TInotifyWatch::AddTree(const std::string& folder, int depth)
{
    // Folders reached through links are not entered, so no loop can form;
    // the depth check only guards against a tree deeper than any path.
    constexpr int kMaxDepth = 4096 / 2;
    // When a watch cannot be added, that branch is not entered at all.
    if (depth > kMaxDepth || !AddFolder(folder))
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    // Children are gathered and the stream is closed before recursing, so only one directory
    // stream is open at a time.
    std::vector<std::string> children;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string child = PathJoin(folder, name);
        struct stat info {};
        // lstat does not follow links, and the device check keeps other mounts out.
        if (::lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev == device_)
            children.push_back(child);
    }
    ::closedir(dir);
    for (const std::string& child : children)
        AddTree(child, depth + 1);
}

bool TInotifyWatch::Drain()
{
    if (fd_ < 0)
        return false;
    bool changed = false;
    // Aligned so each record can be read in place as an inotify_event.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // On the nonblocking descriptor, an empty queue ends the read with an error, which ends
        // the loop with whatever was found.
        if (got <= 0)
            return changed;
        for (ssize_t offset = 0; offset < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Each record is the header plus len bytes of name. The offset advances first so the
            // continue statements below stay correct.
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                changed = true; // events were lost: something changed
                continue;
            }
            const auto watched = watches_.find(event->wd);
            if (watched == watches_.end())
                continue; // a watch dropped by an earlier Open
            // The kernel dropped this watch, either because the folder went away or because Close
            // removed it, so the map entry goes too.
            if (event->mask & IN_IGNORED) {
                watches_.erase(watched);
                continue;
            }
            if (InotifyEventMatches(event->mask, flags_))
                changed = true;
            const bool newFolder = (event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO));
            // The new folder's subtree is added with depth counted from 0 again.
            if (subTree_ && newFolder && event->len > 0)
                AddTree(PathJoin(watched->second, event->name), 0);
        }
    }
}

} // namespace tovrel
