/*
 * Works out where each row writes its output and keeps outputs from clashing. TTakenOutputs
 * records sources and outputs as normalized path keys, and also records sources by device and
 * inode. NameBatchOutputs walks the rows in order. Each row whose output is already taken, or
 * exists on disk when not overwriting, gets a new number counted from the row's given name.
 */
#include "app/batch/OutputNames.h"

#include "app/presets/OutputFileName.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace tovrel {

namespace {

std::string PathKey(const std::string& path)
{
    // Lexical only: "a/./b.avi" and "a/b.avi" share a key, but symbolic links do not.
    return "path:" + std::filesystem::path(path).lexically_normal().string();
}

std::optional<std::string> FileKey(const std::string& path)
{
    struct stat info {};
    // A path that does not exist yet has no file key and is matched by its path alone.
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return "file:" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

bool NameOnly(const TBatchRow& row)
{
    // "clip.mp4" is its own name part, while "out/clip.mp4" is longer than its name.
    return FileNamePart(row.OutputName).size() == row.OutputName.size();
}

bool NameFree(const TTakenOutputs& taken, const std::string& path, bool overwrite)
{
    return !taken.Has(path) && (overwrite || !OutputFileExists(path));
}

// The first free number of the name the row was given.
std::string NumberedFromGiven(const TBatchRow& row, const std::string& folder, bool overwrite,
                              const TTakenOutputs& taken)
{
    // Candidates already in `taken` are passed over, so a new number never lands on a name another
    // row shows.
    return MakeOutputFileName(FileNamePart(row.GivenOutputName), RowOutputFolder(row, folder), overwrite,
                              [&taken](const std::string& candidate) { return taken.Has(candidate); });
}

} // namespace

std::string RowOutputPath(const TBatchRow& row, const std::string& folder)
{
    return NameOnly(row) ? JoinFolder(folder, row.OutputName) : row.OutputName;
}

std::string RowOutputFolder(const TBatchRow& row, const std::string& folder)
{
    // The folder part keeps its trailing separator: "out/clip.mp4" gives "out/".
    return NameOnly(row) ? folder
                         : row.OutputName.substr(0, row.OutputName.size() - FileNamePart(row.OutputName).size());
}

std::string RowOutputCell(const TBatchRow& row, const std::string& path)
{
    // A row that showed a name alone keeps showing only the name.
    return NameOnly(row) ? std::string(FileNamePart(path)) : path;
}

void TTakenOutputs::AddSource(const std::string& path)
{
    sources_.insert(PathKey(path));
    if (const std::optional<std::string> file = FileKey(path))
        sources_.insert(*file);
}

void TTakenOutputs::AddOutput(const std::string& path)
{
    outputs_.insert(PathKey(path));
}

void TTakenOutputs::RemoveOutput(const std::string& path)
{
    if (const auto found = outputs_.find(PathKey(path)); found != outputs_.end())
        outputs_.erase(found);
}

bool TTakenOutputs::IsSource(const std::string& path) const
{
    if (sources_.contains(PathKey(path)))
        return true;
    const std::optional<std::string> file = FileKey(path);
    // A source reached through another path, such as a hard link, still matches by device and
    // inode.
    return file && sources_.contains(*file);
}

bool TTakenOutputs::IsOutput(const std::string& path) const
{
    return outputs_.contains(PathKey(path));
}

TTakenOutputs TakenOutputs(const TFileBatch& batch, const std::string& folder, int except)
{
    TTakenOutputs taken;
    for (int i = 0; i < batch.Count(); ++i) {
        const TBatchRow& row = batch.Row(i);
        taken.AddSource(row.InputFile);
        // The excepted row's output is left free so the row can keep its own name, but its source
        // still counts.
        if (i != except)
            taken.AddOutput(RowOutputPath(row, folder));
    }
    return taken;
}

int RowWithOutput(const TFileBatch& batch, const std::string& path, const std::string& folder, int except)
{
    const std::string key = PathKey(path);
    for (int i = 0; i < batch.Count(); ++i)
        if (i != except && PathKey(RowOutputPath(batch.Row(i), folder)) == key)
            return i;
    return -1;
}

bool NameBatchOutputs(TFileBatch& batch, const std::string& folder, bool overwrite)
{
    // `given`: the sources and the names of the rows done; `shown`: those and
    // the names the rows after them show, which a new number passes too.
    TTakenOutputs given, shown = TakenOutputs(batch, folder);
    for (const TBatchRow& row : batch.Rows())
        given.AddSource(row.InputFile);
    bool renamed = false;
    for (int i = 0; i < batch.Count(); ++i) {
        const TBatchRow& row = batch.Row(i);
        std::string path = RowOutputPath(row, folder);
        // The row's own name leaves `shown` so that it cannot block itself.
        shown.RemoveOutput(path);
        // With two rows both showing "out/a.avi", the first keeps the name and the second finds it
        // in `given` and is numbered.
        if (!NameFree(given, path, overwrite)) {
            path = NumberedFromGiven(row, folder, overwrite, shown);
            batch.SetNumberedOutputName(i, RowOutputCell(row, path));
            renamed = true;
        }
        // The kept or numbered name now blocks every later row.
        given.AddOutput(path);
        shown.AddOutput(path);
    }
    return renamed;
}

} // namespace tovrel
