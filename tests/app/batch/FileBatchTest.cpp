/*
 * Checks TFileBatch without a window. It covers what each cell of a row reads, how a parameter box
 * change updates a position and one column, which calls the view receives, and how rows are found
 * by task handle across swaps, removals and forgetting. Rows come from MakeRow as adding a file
 * leaves them, tasks are distinct unfollowed addresses from Handle, and a TRecordingView records
 * the view calls.
 */
#include "BatchTestSupport.h"

#include "app/batch/BatchColumns.h"

namespace tovrel::test {
namespace {

// Sub-item -1 reads the input file, and every other sub-item reads its column.
TEST(FileBatchTest, CellsShowTheRowAsTheListHasAlwaysShownIt)
{
    TFileBatch batch;
    TBatchRow row = MakeRow("clip");
    row.Duration = "00:01:05";
    row.FileSize = "1.5MB";
    row.Category = 12;
    row.Format = 7;
    // The expected option code takes these values in array order 0, 1, 3, 5, 2, 4, two digits
    // each: 04 03 10 00 09 04.
    row.BoxPositions = {4, 3, 9, 10, 4, 0}; // in box order; the code has its own
    row.Settings.ColVideoCodec = "mpeg4";
    row.Settings.ColFrameSize = "320*240";
    row.Settings.ColFrameAspectRatio = "4:3";
    row.Settings.ColNormType = "PAL";
    row.Progress = {"42%", "25", "00:00:10", "0.5MB"};
    batch.Add(row);
    struct TCell {
        int SubItem;
        const char* Text;
    };
    // The category code joins Category + 1 and a two-digit Format: 12 and 7 give "13" and "07", so
    // "1307".
    const TCell cells[] = {
        {-1, "/in/clip.avi"},         {colDuration, "00:01:05"},
        {colFileSize, "1.5MB"},       {colOutputFile, "clip.mp4"},
        {colProgress, "42%"},         {colFPS, "25"},
        {colCurrentTime, "00:00:10"}, {colConvertedSize, "0.5MB"},
        {colTaskNumber, ""}, // no task numbered yet
        {colCategoryCode, "1307"},    {colOptionCode, "040310000904"},
        {colVideoCodec, "mpeg4"},     {colAudioCodec, ""},
        {colFrameSize, "320*240"},    {colFrameAspectRatio, "4:3"},
        {colNormType, "PAL"},
    };
    for (const TCell& cell : cells)
        EXPECT_EQ(batch.CellText(0, cell.SubItem), cell.Text) << "sub-item " << cell.SubItem;
    // The task number column stays empty until a task is set, and then it shows the number that
    // was passed in.
    batch.SetTask(0, Handle(1), 3);
    EXPECT_EQ(batch.CellText(0, colTaskNumber), "3");
}

// Each box in turn gets positions 1 to 6 and the text "value" followed by its position.
TEST(FileBatchTest, ABoxChangeWritesItsPositionAndItsOwnColumnOnly)
{
    TFileBatch batch;
    batch.Add(MakeRow("clip"));
    const TParameterBox boxes[] = {TParameterBox::FrameSize,    TParameterBox::VideoBitrate, TParameterBox::FrameRate,
                                   TParameterBox::AudioBitrate, TParameterBox::SampleRate,   TParameterBox::Aspect};
    int position = 1;
    for (TParameterBox box : boxes) {
        SCOPED_TRACE(BoxIndex(box));
        batch.SetBoxValue(0, box, position, "value" + std::to_string(position));
        EXPECT_EQ(batch.Row(0).BoxPositions[BoxIndex(box)], position);
        // BoxColumn names the one column that the box's change is expected to write.
        EXPECT_EQ(batch.CellText(0, BoxColumn(box)), "value" + std::to_string(position));
        ++position;
    }
    // The boxes were given positions in the order frame size, video bitrate, frame rate, audio
    // bitrate, sample rate, aspect. "01 02 04 06 03 05" therefore shows the code's order: frame
    // size, video bitrate, audio bitrate, aspect, frame rate, sample rate.
    EXPECT_EQ(batch.CellText(0, colOptionCode), "010204060305");
    // No box change reaches the codec columns.
    EXPECT_EQ(batch.CellText(0, colVideoCodec), "");
    // A position no Option code can hold shows no code rather than a wrong one.
    batch.SetBoxValue(0, TParameterBox::Aspect, -1, "");
    EXPECT_EQ(batch.CellText(0, colOptionCode), "");
}

// Each change tells the view once it is made. A swap reports both of its rows whole, a progress
// change reports only the progress cells, and a clear sends one call instead of one call per row.
TEST(FileBatchTest, TheViewIsToldOfEveryChangeAfterItIsMade)
{
    TFileBatch batch;
    TRecordingView view;
    batch.SetView(&view);
    batch.Add(MakeRow("a"));
    batch.Add(MakeRow("b"));
    batch.Swap(0, 1);
    batch.SetOutputName(1, "x.mp4");
    batch.SetProgress(0, {"5%", "", "", ""});
    batch.Remove(0);
    batch.Clear();
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"insert 0", "insert 1", "row 0", "row 1", "row 1", "progress 0",
                                                    "remove 0", "clear"}));
    EXPECT_TRUE(batch.Empty());
}

TEST(FileBatchTest, ARowKeepsItsOwnTaskWhereverItMoves)
{
    TFileBatch batch;
    for (int i = 0; i < 4; ++i)
        batch.Add(MakeRow("row" + std::to_string(i), Handle(i)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(batch.RowOfTask(Handle(i)), i); // every row found once, and remembered
    // Handles follow their rows, so after the swap the handle of row 0 is found at 3 and the
    // handle of row 3 at 0.
    batch.Swap(0, 3);
    EXPECT_EQ(batch.RowOfTask(Handle(0)), 3);
    EXPECT_EQ(batch.RowOfTask(Handle(3)), 0);
    // Removing row 1 drops its handle and moves later rows up one place: Handle(2) goes from 2 to
    // 1, and Handle(0) goes from 3 to 2.
    batch.Remove(1);
    EXPECT_EQ(batch.RowOfTask(Handle(1)), -1);
    EXPECT_EQ(batch.RowOfTask(Handle(2)), 1);
    EXPECT_EQ(batch.RowOfTask(Handle(0)), 2);
    // A null task matches no row.
    EXPECT_EQ(batch.RowOfTask(nullptr), -1);
    // Freed tasks' addresses may come back: no row answers for them.
    batch.ForgetTasks();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(batch.RowOfTask(Handle(i)), -1);
}

} // namespace
} // namespace tovrel::test
