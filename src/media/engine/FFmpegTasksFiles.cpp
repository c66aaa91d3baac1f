/*
 * Each added name is stored once by number, together with its keys: a real-path key and, when stat
 * succeeds, a device-and-inode key. byKey_ maps every key to entry numbers, and byTask_ maps a
 * task to its numbers. SameFileAs gathers the numbers under the queried name's keys, so a match on
 * either key counts. RemoveTask empties entries rather than erasing them, so every stored number
 * stays a valid index until Clear.
 */
#include "media/engine/FFmpegTasksFiles.h"

#include "media/loader/UnicodeProtocol.h"
#include "platform/rtl/Files.h"

#include <sys/stat.h>

#include <algorithm>

namespace tovrel {

// Two names are the same file when both exist as one device and inode, or when
// their real paths match (the test the job makes when it opens an output).
std::string TTaskFiles::PathKeyOf(const std::string& name)
{
    return "path:" + ResolvedPath(DecodeAVFileName(name)).string();
}

std::vector<std::string> TTaskFiles::KeysOf(const std::string& name, const std::string& pathKey)
{
    std::vector<std::string> keys{pathKey};
    struct stat info {};
    // A name that does not exist yet gets only its path key, so it can match only by path.
    if (::stat(DecodeAVFileName(name).c_str(), &info) == 0)
        keys.push_back("inode:" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino));
    return keys;
}

void TTaskFiles::Add(const TCustomFFmpeg* task, TUse use, const std::string& name)
{
    Add(task, use, name, PathKeyOf(name));
}

void TTaskFiles::Add(const TCustomFFmpeg* task, TUse use, const std::string& name, const std::string& pathKey)
{
    // The new entry's number is its position in entries_, which stays fixed because single entries
    // are emptied, never erased.
    const std::size_t number = entries_.size();
    entries_.push_back(TStored{TEntry{task, use, name}, KeysOf(name, pathKey)});
    for (const std::string& key : entries_.back()->Keys)
        byKey_.emplace(key, number);
    byTask_[task].push_back(number);
}

void TTaskFiles::RemoveTask(const TCustomFFmpeg* task)
{
    const auto found = byTask_.find(task);
    if (found == byTask_.end())
        return;
    for (std::size_t number : found->second) {
        for (const std::string& key : entries_[number]->Keys) {
            auto [first, last] = byKey_.equal_range(key);
            // Only this entry's number is taken off the key, so other entries of the same file
            // stay findable.
            for (auto it = first; it != last;)
                it = it->second == number ? byKey_.erase(it) : std::next(it);
        }
        entries_[number].reset();
    }
    byTask_.erase(found);
}

void TTaskFiles::Clear()
{
    entries_.clear();
    byKey_.clear();
    byTask_.clear();
}

std::vector<TTaskFiles::TEntry> TTaskFiles::EntriesOf(const TCustomFFmpeg* task) const
{
    std::vector<TEntry> found;
    if (const auto entries = byTask_.find(task); entries != byTask_.end())
        for (std::size_t number : entries->second)
            found.push_back(entries_[number]->Entry);
    return found;
}

std::vector<TTaskFiles::TEntry> TTaskFiles::SameFileAs(const std::string& name, const std::string& pathKey) const
{
    std::vector<std::size_t> numbers;
    for (const std::string& key : KeysOf(name, pathKey)) {
        auto [first, last] = byKey_.equal_range(key);
        for (auto it = first; it != last; ++it)
            numbers.push_back(it->second);
    }
    // Sorting by number restores the order of adding, and unique drops an entry found under both
    // of its keys.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<TEntry> found;
    for (std::size_t number : numbers)
        if (entries_[number])
            found.push_back(entries_[number]->Entry);
    return found;
}

} // namespace tovrel
