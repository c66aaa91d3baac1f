#include "BatchTestSupport.h"

#include "app/batch/BatchRun.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace tovrel::test {
namespace {

// The task component's side of a start, converting nothing: it records the
// tasks asked for and refuses the inputs it is told to.
class TFakeTasks : public IBatchTasks {
public:
    struct TMade {
        std::string Input;
        std::string OutputFile;
        TOutputOptions Output;
    };
    void Clear() override
    {
        Made.clear();
        ++Clears;
    }
    TBatchTask Add(const std::string& input, const std::string& outputFile, const TOutputOptions& output, int& position,
                   std::string& failure) override
    {
        if (const auto refused = Refuse.find(input); refused != Refuse.end()) {
            failure = refused->second;
            return nullptr;
        }
        Made.push_back({input, outputFile, output});
        position = int(Made.size()) - 1;
        if (const auto refused = RefuseOutput.find(outputFile); refused != RefuseOutput.end())
            failure = refused->second;
        return Handle(position);
    }
    std::vector<TMade> Made;
    std::map<std::string, std::string> Refuse;
    // Outputs refused: the task is made without them.
    std::map<std::string, std::string> RefuseOutput;
    int Clears = 0;
};

constexpr const char* kFolder = "/nonexistent/tovrel-batch-out";

TEST(BatchRunTest, AStartMakesOneTaskPerRowWithItsOwnSettingsAndAFreeName)
{
    TFileBatch batch;
    TBatchRow first = MakeRow("clip", Handle(9)); // an add-time task, freed by the start
    first.Settings.ColVideoCodec = "mpeg4";
    first.Settings.ColVideoBitrate = "816000";
    first.Settings.ColFileExt = ".mp4";
    first.Progress = {"100%", "25", "00:00:05", "1MB"};
    batch.Add(first);
    batch.Add(MakeRow("clip")); // renamed to the same output since it was added
    TFakeTasks tasks;

    EXPECT_EQ(MakeBatchTasks(batch, tasks, kFolder, false), "");

    EXPECT_EQ(tasks.Clears, 1);
    ASSERT_EQ(tasks.Made.size(), 2u);
    EXPECT_EQ(tasks.Made[0].Input, "/in/clip.avi");
    EXPECT_EQ(tasks.Made[0].OutputFile, std::string(kFolder) + "/clip.mp4");
    EXPECT_EQ(tasks.Made[0].Output.VideoCodec, "mpeg4");
    EXPECT_EQ(tasks.Made[0].Output.VideoBitrate, 816000);
    EXPECT_EQ(tasks.Made[1].OutputFile, std::string(kFolder) + "/clip_1.mp4");
    EXPECT_EQ(batch.Row(1).OutputName, "clip_1.mp4");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(batch.Row(i).Task, Handle(i));
        EXPECT_EQ(batch.Row(i).TaskNumber, i + 1);
        EXPECT_EQ(batch.RowOfTask(Handle(i)), i);
    }
    // Results belong to the task that wrote them.
    EXPECT_EQ(batch.CellText(0, colProgress), "");
    EXPECT_EQ(batch.CellText(0, colConvertedSize), "");
}

TEST(BatchRunTest, AStartThatCannotMakeATaskFreesThemAllAndNamesTheRow)
{
    struct TCase {
        const char* Name;
        const char* Channels; // a text that is no number cannot become options
        bool Refused;
        const char* Reason;
    };
    const TCase cases[] = {
        {"refused by the task component", "2", true, "cannot open"},
        {"settings that are no options", "two", false, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFileBatch batch;
        batch.Add(MakeRow("good", Handle(7)));
        TBatchRow bad = MakeRow("bad");
        bad.Settings.ColAudioChannels = c.Channels;
        bad.Progress.Percent = "100%";
        batch.Add(bad);
        TFakeTasks tasks;
        if (c.Refused)
            tasks.Refuse["/in/bad.avi"] = c.Reason;

        const std::string failure = MakeBatchTasks(batch, tasks, kFolder, false);

        EXPECT_TRUE(failure.starts_with("无法转换文件：/in/bad.avi\n")) << failure;
        if (c.Reason) {
            EXPECT_TRUE(failure.ends_with(c.Reason)) << failure;
        }
        EXPECT_TRUE(tasks.Made.empty());
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(batch.Row(i).Task, nullptr);
        EXPECT_EQ(batch.RowOfTask(Handle(0)), -1);
        EXPECT_EQ(batch.CellText(1, colProgress), "100%");
    }
}

// A task whose output cannot be set still runs, to fail on its own: the
// start goes on with every row.
TEST(BatchRunTest, AnOutputThatCannotBeSetLeavesItsTaskAndTheOthers)
{
    TFileBatch batch;
    for (const char* name : {"a", "b", "c"})
        batch.Add(MakeRow(name));
    TFakeTasks tasks;
    tasks.RefuseOutput[std::string(kFolder) + "/b.mp4"] = "Permission denied";

    EXPECT_EQ(MakeBatchTasks(batch, tasks, kFolder, false), "");

    ASSERT_EQ(tasks.Made.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(batch.Row(i).Task, Handle(i));
}

// Each start numbers a row's output from the name it was given, so outputs
// of earlier starts give "_1", "_2", never "_1_1"; a rename is a new given name.
TEST(BatchRunTest, EachStartNumbersFromTheGivenName)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "tovrel-batch-numbering";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TFileBatch batch;
    batch.Add(MakeRow("clip"));
    TFakeTasks tasks;
    const auto start = [&] {
        EXPECT_EQ(MakeBatchTasks(batch, tasks, folder.string(), false), "");
        std::ofstream(folder / batch.Row(0).OutputName) << "converted";
        return batch.Row(0).OutputName;
    };
    EXPECT_EQ(start(), "clip.mp4");
    EXPECT_EQ(start(), "clip_1.mp4");
    EXPECT_EQ(start(), "clip_2.mp4");
    batch.SetOutputName(0, "片段 一.mp4");
    EXPECT_EQ(start(), "片段 一.mp4");
    EXPECT_EQ(start(), "片段 一_1.mp4");
    std::filesystem::remove_all(folder);
}

// A start writes the names the rows show. Only a row whose name was taken
// since (a file on disk, an earlier row, a source) is numbered, from the name
// it was given and past every name the other rows show, so no name moves from
// one row to another.
TEST(BatchRunTest, AStartKeepsTheShownNamesAndNumbersOnlyATakenOne)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "tovrel-batch-shown";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto in = [&folder](const std::string& name) { return (folder / name).string(); };
    // Three rows of one source "a.mp4" in the output folder, as adding gave them.
    std::ofstream(folder / "a.mp4") << "source";
    TFileBatch batch;
    for (const char* shown : {"a_1.mp4", "a_2.mp4", "a_3.mp4"}) {
        TBatchRow row = MakeRow("a");
        row.InputFile = in("a.mp4");
        row.OutputName = shown;
        row.GivenOutputName = "a.mp4";
        batch.Add(row);
    }
    // Rows given "b.mp4" and "c.mp4" that show an earlier row's name and
    // their source's (a changed output folder can do it).
    TBatchRow other = MakeRow("b");
    other.OutputName = "a_2.mp4";
    other.GivenOutputName = "b.mp4";
    batch.Add(other);
    TBatchRow overSource = MakeRow("c");
    overSource.InputFile = in("a.mp4");
    overSource.OutputName = "a.mp4";
    overSource.GivenOutputName = "c.mp4";
    batch.Add(overSource);
    std::ofstream(folder / "a_1.mp4") << "appeared since";
    TFakeTasks tasks;

    EXPECT_EQ(MakeBatchTasks(batch, tasks, folder.string(), false), "");

    const std::vector<std::string> shown = {"a_4.mp4", "a_2.mp4", "a_3.mp4", "b.mp4", "c.mp4"};
    ASSERT_EQ(tasks.Made.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(batch.Row(int(i)).OutputName, shown[i]);
        EXPECT_EQ(tasks.Made[i].OutputFile, in(shown[i]));
    }

    // With overwriting chosen, a file on disk keeps a row's name; a source never does.
    TFileBatch again;
    TBatchRow onDisk = MakeRow("a");
    onDisk.OutputName = "a_1.mp4";
    again.Add(onDisk);
    again.Add(overSource);
    EXPECT_EQ(MakeBatchTasks(again, tasks, folder.string(), true), "");
    EXPECT_EQ(again.Row(0).OutputName, "a_1.mp4");
    EXPECT_EQ(again.Row(1).OutputName, "c.mp4");
    std::filesystem::remove_all(folder);
}

TEST(BatchRunTest, ProgressReachesTheRowOfItsTask)
{
    TFileBatch batch;
    batch.Add(MakeRow("a", Handle(0)));
    batch.Add(MakeRow("b", Handle(1)));
    TRecordingView view;
    batch.SetView(&view);
    struct TCase {
        const char* Name;
        std::int64_t Current, Total;
        int FPS;
        std::int64_t Size;
        TBatchProgress Shown;
    };
    const TCase cases[] = {
        {"half way", 30'000'000, 60'000'000, 25, 3 * 1048576, {"50%", "25", "00:00:30", "3MB"}},
        {"no frame rate keeps the last", 45'000'000, 60'000'000, 0, 1048576 / 2, {"75%", "25", "00:00:45", "0.5MB"}},
        {"no length", 61'000'000, 0, 30, 0, {"N/A", "30", "00:01:01", "0MB"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowTaskProgress(batch, Handle(1), c.Current, c.Total, c.FPS, c.Size);
        const TBatchProgress& shown = batch.Row(1).Progress;
        EXPECT_EQ(shown.Percent, c.Shown.Percent);
        EXPECT_EQ(shown.FPS, c.Shown.FPS);
        EXPECT_EQ(shown.CurrentTime, c.Shown.CurrentTime);
        EXPECT_EQ(shown.ConvertedSize, c.Shown.ConvertedSize);
    }
    ShowTaskFinished(batch, Handle(1));
    EXPECT_EQ(batch.CellText(1, colProgress), "100%");
    EXPECT_EQ(batch.CellText(1, colFPS), "30");
    // A task no row has (its row removed, or from before a clear) shows nowhere.
    ShowTaskProgress(batch, Handle(5), 1, 2, 3, 4);
    ShowTaskFinished(batch, nullptr);
    EXPECT_EQ(batch.Row(0).Progress.Percent, "");
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"progress 1", "progress 1", "progress 1", "progress 1"}));
}

TEST(BatchRunTest, MissingInputsAreNamedInRowOrder)
{
    TFileBatch batch;
    for (const char* name : {"a", "b", "c"})
        batch.Add(MakeRow(name));
    const auto exists = [](const std::string& file) { return file == "/in/b.avi"; };
    EXPECT_EQ(MissingInputs(batch, exists), (std::vector<std::string>{"/in/a.avi", "/in/c.avi"}));
}

} // namespace
} // namespace tovrel::test
