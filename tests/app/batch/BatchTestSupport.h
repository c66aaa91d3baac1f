#pragma once
// A batch without a window: a view that records what it is told, and rows
// as adding files leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/batch/FileBatch.h"

namespace tovrel::test {

class TRecordingView : public IBatchView {
public:
    void RowInserted(int index) override { Calls.push_back("insert " + std::to_string(index)); }
    void RowRemoved(int index) override { Calls.push_back("remove " + std::to_string(index)); }
    void RowsCleared() override { Calls.push_back("clear"); }
    void RowChanged(int index, TBatchCells cells) override
    {
        Calls.push_back((cells == TBatchCells::All ? "row " : "progress ") + std::to_string(index));
    }
    std::vector<std::string> Calls;
};

inline TBatchRow MakeRow(const std::string& name, TBatchTask task = nullptr)
{
    TBatchRow row;
    row.InputFile = "/in/" + name + ".avi";
    row.OutputName = name + ".mp4";
    row.Task = task;
    return row;
}

// Distinct task handles that are never followed.
inline TBatchTask Handle(int n)
{
    static const char handles[16] = {};
    return &handles[n];
}

} // namespace tovrel::test
