#pragma once
// option.ini: where it lives, the default folders beside the user's files,
// and its keys read and written one at a time, as the program's readers
// expect. The file is read once; each write puts the whole file anew in its
// place (FileContents.h), so a write that fails leaves it as it was.
#include "platform/vcl/IniDocument.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrel {

// What a read gives for a missing file or key, so that a missing key and a
// stored "Error" are treated alike.
inline constexpr std::string_view kMissingOptionValue = "Error";

// option.ini beside the program when one is there (a portable install), else
// $XDG_CONFIG_HOME/tovrel/option.ini ($HOME/.config when the variable is unset).
std::string OptionIniPath();
// $HOME/Tovrel视频软件/输出 and $HOME/Tovrel视频软件/快照.
std::string DefaultOutputFolder();
std::string DefaultSnapshotFolder();

class TOptionIni {
public:
    // Reads the file (UTF-8, or UTF-16 or UTF-8 with a byte-order mark).
    explicit TOptionIni(std::string path);

    const std::string& Path() const { return path_; }
    // The file is there, or a write of this run has made (or will make) it.
    bool Exists() const;
    // The stored text, or "Error" when the file or the key is missing or the
    // file could not be read.
    std::string Read(std::string_view section, std::string_view key) const;
    // Sets the key and writes the file, in UTF-8 whatever it was read in,
    // creating it and its folder when missing; the keys other programs (or
    // another copy of this one) wrote meanwhile stay. False when it cannot be
    // written (FailureReason says why): the value still holds for this run and
    // goes with the next write that succeeds. While writes are held, the key
    // is only set.
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    // Writes made until the matching Release go to the file together, once.
    void HoldWrites() { ++held_; }
    // False when the writes held could not be written.
    bool ReleaseWrites();
    // The system's reason for the last write that failed.
    const std::string& FailureReason() const { return failureReason_; }

    // Stored values a reader could not use and replaced by its default, as
    // "[Section] Key", for the user to be told; kept until taken. A key is
    // noted once a run, however often it is read.
    void NoteUnusable(std::string_view section, std::string_view key);
    std::vector<std::string> TakeUnusable() { return std::exchange(unusable_, {}); }

private:
    struct TWrite {
        std::string Section, Key, Value;
    };
    bool Save();

    std::string path_;
    // What was read, with this run's writes.
    TIniDocument document_;
    // This run's writes not yet in the file.
    std::vector<TWrite> unsaved_;
    int held_ = 0;
    std::string failureReason_;
    std::vector<std::string> unusable_;
    std::set<std::string> noted_;
};

// True for a value a reader must replace by its default.
inline bool IsUnsetOption(std::string_view value)
{
    return value.empty() || value == kMissingOptionValue;
}

// A stored folder the system can take: no longer than a path can be, and
// without a zero byte, which would cut it short.
bool IsUsablePath(std::string_view value);

} // namespace tovrel
