#pragma once
// Which files the tasks of the list read and write, by the file itself rather
// than its name: each name's real path (and, for a file that exists, its device
// and inode) is worked out once when the name is added, so asking whether a new
// output is one of them costs the same however long the list is.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovrel {

class TCustomFFmpeg;

class TTaskFiles {
public:
    enum class TUse { Input, Output };
    struct TEntry {
        const TCustomFFmpeg* Task;
        TUse Use;
        std::string Name; // as the task was given it
    };

    // A name's real path as a key: the costly part of its keys, worked out
    // once by a caller that asks about a name and then adds it.
    static std::string PathKeyOf(const std::string& name);

    void Add(const TCustomFFmpeg* task, TUse use, const std::string& name);
    void Add(const TCustomFFmpeg* task, TUse use, const std::string& name, const std::string& pathKey);
    void RemoveTask(const TCustomFFmpeg* task);
    void Clear();
    // Every entry that is the same file as `name` (whose PathKeyOf is
    // `pathKey`), in the order they were added.
    std::vector<TEntry> SameFileAs(const std::string& name, const std::string& pathKey) const;
    // The task's entries in the order they were added.
    std::vector<TEntry> EntriesOf(const TCustomFFmpeg* task) const;

private:
    // A name's keys: its real path, and its device and inode when it exists.
    static std::vector<std::string> KeysOf(const std::string& name, const std::string& pathKey);

    struct TStored {
        TEntry Entry;
        std::vector<std::string> Keys;
    };
    std::vector<std::optional<TStored>> entries_; // by number; removed ones are empty
    std::unordered_multimap<std::string, std::size_t> byKey_;
    std::unordered_map<const TCustomFFmpeg*, std::vector<std::size_t>> byTask_;
};

} // namespace tovrel
