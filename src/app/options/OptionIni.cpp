/*
 * Locates option.ini and the default user folders, and wraps an INI document with queued writes.
 * Each Write updates the in-memory document and records the change. Save re-reads the file from
 * disk, replays every recorded change onto it and replaces the file. HoldWrites and ReleaseWrites
 * nest as a counter, so only the outermost release saves.
 */
#include "app/options/OptionIni.h"

#include "platform/rtl/FileContents.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace tovrel {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (home.empty())
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
            home = user->pw_dir;
    // "/tmp" is the last resort when neither HOME nor the password entry gives a home folder.
    return home.empty() ? "/tmp" : home;
}

std::string UserFilesFolder()
{
    return HomeFolder() + "/Tovrel视频软件";
}

} // namespace

std::string OptionIniPath()
{
    // A file beside the program wins over the per-user one, even when both exist.
    const std::string portable = ProgramFolder() + "option.ini";
    if (FileExists(portable))
        return portable;
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty())
        config = HomeFolder() + "/.config";
    return config + "/tovrel/option.ini";
}

std::string DefaultOutputFolder()
{
    return UserFilesFolder() + "/输出";
}

std::string DefaultSnapshotFolder()
{
    return UserFilesFolder() + "/快照";
}

bool IsUsablePath(std::string_view value)
{
    // PATH_MAX counts the terminating zero, hence the strict comparison.
    return value.size() < PATH_MAX && value.find('\0') == std::string_view::npos;
}

TOptionIni::TOptionIni(std::string path) : path_(std::move(path))
{
    document_.LoadFromFile(path_);
}

bool TOptionIni::Exists() const
{
    // Queued writes count as existing even before any save has succeeded.
    return !unsaved_.empty() || FileExists(path_);
}

std::string TOptionIni::Read(std::string_view section, std::string_view key) const
{
    return document_.Find(section, key).value_or(std::string(kMissingOptionValue));
}

bool TOptionIni::Write(std::string_view section, std::string_view key, std::string_view value)
{
    try {
        document_.Write(section, key, value);
    } catch (const std::exception&) {
        // A line break in the value: no line of the file could hold it.
        failureReason_ = std::strerror(EINVAL);
        return false;
    }
    // A change is recorded only after the document has accepted it, so a refused value is in
    // neither place.
    unsaved_.push_back({std::string(section), std::string(key), std::string(value)});
    // While writes are held this returns true without touching the disk.
    return held_ > 0 || Save();
}

bool TOptionIni::ReleaseWrites()
{
    if (held_ > 0)
        --held_;
    // A release that leaves the count above zero returns true. The outermost release saves only
    // when something is queued. An extra release never takes the count below zero.
    return held_ > 0 || unsaved_.empty() || Save();
}

void TOptionIni::NoteUnusable(std::string_view section, std::string_view key)
{
    std::string name;
    name.append("[").append(section).append("] ").append(key);
    // noted_ keeps every name even after TakeUnusable, so a key already reported is not reported
    // again this run.
    if (noted_.insert(name).second)
        unusable_.push_back(std::move(name));
}

bool TOptionIni::Save()
{
    // Read again, so that what another program wrote since stays; a file
    // that is there but cannot be read is left alone rather than replaced
    // by this run's keys alone.
    std::string bytes;
    int error = ReadFileBytes(path_, bytes);
    // A missing file is treated as empty, so the first save creates it. Any other read error skips
    // straight to the failure.
    if (error == 0 || error == ENOENT) {
        TIniDocument file;
        file.SetText(bytes);
        for (const TWrite& write : unsaved_)
            file.Write(write.Section, write.Key, write.Value);
        // One encoding, UTF-8, whatever the file was read in.
        if (file.Encoding() != TTextEncoding::Utf8)
            file.SetEncoding(TTextEncoding::Plain);
        // A folder that cannot be made shows up as the error returned by ReplaceFileContents.
        ForceDirectories(ExtractFileDir(path_));
        error = ReplaceFileContents(path_, file.GetText());
        if (error == 0) {
            // Only a save that succeeds swaps in the re-read document and clears the queue. After
            // a failure the queue stays, and the next successful save carries it.
            document_ = std::move(file);
            unsaved_.clear();
            return true;
        }
    }
    // The reason comes from the read error (other than ENOENT) or from the write error.
    failureReason_ = std::strerror(error);
    return false;
}

} // namespace tovrel
