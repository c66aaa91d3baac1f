#pragma once
// The output names of the rows. A row shows the file it writes: a name is
// made unique when the row is added, a rename to a taken name is refused, and
// a start keeps each row's name unless it was taken since (by a file, another
// row or a source), numbering only that row and showing the new name.
#include <string>
#include <unordered_set>

#include "app/batch/FileBatch.h"

namespace tovrel {

// The file a row writes: its name in `folder` (rows added by the program hold
// the name alone), or the whole path its cell holds.
std::string RowOutputPath(const TBatchRow& row, const std::string& folder);
// The folder a row writes into.
std::string RowOutputFolder(const TBatchRow& row, const std::string& folder);
// What the row's cell shows for `path`: the name alone for a row that holds
// its name alone.
std::string RowOutputCell(const TBatchRow& row, const std::string& path);

// Files an output must not be: a source, or the output of another row. A
// source counts by its name and, while it exists, by the file itself, so a
// name reached through a link is a source too.
class TTakenOutputs {
public:
    void AddSource(const std::string& path);
    void AddOutput(const std::string& path);
    void RemoveOutput(const std::string& path);
    bool IsSource(const std::string& path) const;
    bool IsOutput(const std::string& path) const;
    bool Has(const std::string& path) const { return IsSource(path) || IsOutput(path); }

private:
    std::unordered_set<std::string> sources_;
    std::unordered_multiset<std::string> outputs_;
};

// Every row's source and the outputs of the rows other than `except`.
TTakenOutputs TakenOutputs(const TFileBatch& batch, const std::string& folder, int except = -1);

// The first row other than `except` whose output is `path`, or -1.
int RowWithOutput(const TFileBatch& batch, const std::string& path, const std::string& folder, int except = -1);

// Gives every row, in row order, the name a start writes, shown in its row:
// the name it shows while that is free (no earlier row has it, it is no
// source, and no file of that name exists unless `overwrite`), else the first
// free number of the name it was given, past the names the other rows show,
// so only the rows whose names were taken change. True when a name changed.
bool NameBatchOutputs(TFileBatch& batch, const std::string& folder, bool overwrite);

} // namespace tovrel
