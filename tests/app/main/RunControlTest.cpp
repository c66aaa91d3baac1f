// Starting, pausing, resuming and stopping a batch on the real main window
// with the real engine, and what the rows show while it runs.
#include "MainWindowMediaSupport.h"

#include "app/main/ProgramDataFiles.h"
#include "app/main/SystemActions.h"
#include "media/probe/AVProbe.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Clock.h"
#include "player/Player.h"
#include "skin/controls/SkinComboBox.h"

#include <functional>
#include <regex>

namespace tovrel::test {

namespace {

constexpr int kProgressInterval = 20;

// The layer's clock as Stop's wait meets it, holding the batch's end record
// back: each time a wait asks how long to sleep for a time still to come, a
// posted call moves the clock on by a second. The record, once held, reaches
// the window when the clock has moved `recordAfterS` seconds, unless Stop
// has returned by then.
class TEndRecordClock : public TClock, public std::enable_shared_from_this<TEndRecordClock> {
public:
    TEndRecordClock(int recordAfterS, std::function<bool()> windowBusy)
        : recordAtMs_(kStartMs + std::uint64_t(recordAfterS) * 1000), windowBusy_(std::move(windowBusy))
    {}
    std::uint64_t NowMs() override { return nowMs_; }
    int SleepMsUntil(std::uint64_t dueMs) override
    {
        if (dueMs <= nowMs_)
            return 0;
        if (!tickQueued_) {
            tickQueued_ = true;
            TMainThread::Post([clock = shared_from_this()] { clock->Tick(); });
        }
        return -1;
    }
    void Hold(TTerminateEvent handler, TCustomFFmpegTasks* tasks, const TTerminateInfo& info)
    {
        held_ = [handler, tasks, info] { handler(tasks, info); };
    }
    void StopReturned() { stopReturned_ = true; }

    bool Came = false;
    // The window still ran the batch when the record came: its end had not
    // been run without it.
    bool BusyWhenItCame = false;

private:
    static constexpr std::uint64_t kStartMs = 1000;
    void Tick()
    {
        tickQueued_ = false;
        nowMs_ += 1000;
        if (nowMs_ < recordAtMs_ || !held_ || Came || stopReturned_)
            return;
        BusyWhenItCame = windowBusy_();
        Came = true;
        held_();
    }

    std::uint64_t nowMs_ = kStartMs;
    const std::uint64_t recordAtMs_;
    const std::function<bool()> windowBusy_;
    std::function<void()> held_;
    bool tickQueued_ = false;
    bool stopReturned_ = false;
};

class RunControlTest : public MainWindowMediaTest {
protected:
    TMainForm& StartForRun(int threads, int afterDone)
    {
        TMainForm& form = StartWithMedia();
        TConversionOptions options = form.OptionsDialog()->Options();
        options.ThreadCount = threads;
        options.AfterDone = afterDone;
        form.OptionsDialog()->SetOptions(options);
        form.Tasks().SetProgressInterval(kProgressInterval);
        return form;
    }
    void AddWithFormat(int category, int format, const std::string& file)
    {
        main->FileList()->SetSelected(nullptr);
        ChooseFormat(category, format);
        chosenFiles = {file};
        main->btnAddClick();
    }
    // A row whose task fails when it starts: H.263 takes five frame sizes,
    // and 320*240 is not one of them.
    void AddRefused(const std::string& name)
    {
        main->FileList()->SetSelected(nullptr);
        ChooseFormat(5, 9);
        main->ParameterBox(TParameterBox::FrameSize)->SetItemIndex(10);
        ASSERT_EQ(main->ParameterBox(TParameterBox::FrameSize)->Text(), "320*240");
        chosenFiles = {Clip(name)};
        main->btnAddClick();
    }
    // Output sizes now (0 for an output not made yet).
    std::vector<std::uintmax_t> OutputSizes() const
    {
        std::vector<std::uintmax_t> sizes;
        for (int i = 0; i < RowCount(); ++i) {
            std::error_code none;
            const std::uintmax_t size = std::filesystem::file_size(Output(i), none);
            sizes.push_back(none ? 0 : size);
        }
        return sizes;
    }
    // Stops a paused one-row batch whose end record comes only after
    // `seconds` of the layer's clock have passed in a wait on it.
    std::shared_ptr<TEndRecordClock> StopWithTheEndRecordAfter(int seconds)
    {
        TMainForm& form = StartForRun(1, 0);
        AddWithFormat(1, 12, Clip("held.avi", 2.0, 640, 480));
        form.btnStartClick();
        form.btnPauseClick();
        EXPECT_TRUE(TMainThread::WaitPumping([&] { return EveryTaskHeld(); }, 30000));
        auto clock = std::make_shared<TEndRecordClock>(seconds, [&form] { return Busy(form.WorkflowState()); });
        const TTerminateEvent handler = form.Tasks().OnTerminate();
        form.Tasks().SetOnTerminate([clock, handler](TCustomFFmpegTasks* tasks, const TTerminateInfo& info) {
            if (info.TaskIndex < 0)
                clock->Hold(handler, tasks, info);
            else
                handler(tasks, info);
        });
        struct TClockInstalled {
            std::shared_ptr<TClock> Before;
            ~TClockInstalled() { SetClock(Before); }
        } installed{SetClock(clock)};
        form.btnStopClick();
        clock->StopReturned();
        return clock;
    }
    bool EveryTaskHeld() const
    {
        for (int i = 0; i < main->Tasks().TasksCount(); ++i)
            if (!main->Tasks().Task(i)->WaitingAtGate() && !main->Tasks().Task(i)->Finished())
                return false;
        return true;
    }
};

struct TCodecs {
    std::string Video, Audio;
};

TCodecs ProbeCodecs(const std::filesystem::path& file)
{
    TAVProbe probe;
    if (!probe.LoadFile(file.string()))
        return {"unreadable: " + probe.LastErrMsg(), ""};
    // The probe names a codec as "h264(H.264 / AVC ...)".
    const auto shortName = [](const std::string& name) { return name.substr(0, name.find('(')); };
    return {shortName(probe.FirstVideoStreamInfo().CodecName), shortName(probe.FirstAudioStreamInfo().CodecName)};
}

} // namespace

TEST_F(RunControlTest, ThreeFilesTwoAtOnceConvertToTheirPresets)
{
    TMainForm& form = StartForRun(2, 2);
    AddWithFormat(1, 12, Clip("avi one.avi"));     // AVI: MPEG-4 Part 2 (DX50) + MP3 (probed by its decoder)
    AddWithFormat(0, 3, Clip("mp4 one.avi", 2.0)); // MP4 AVC: H.264 + AAC
    AddWithFormat(0, 3, Clip("mp4 two.avi"));
    ASSERT_EQ(RowCount(), 3);

    form.btnStartClick();
    EXPECT_EQ(form.WorkflowState(), TWorkflowState::Converting);
    EXPECT_FALSE(form.MenuItem("N7")->Enabled());
    EXPECT_TRUE(form.MenuItem("N8")->Enabled());
    ASSERT_TRUE(WaitForState(TWorkflowState::AfterBatch));

    const TCodecs expected[] = {{"mpeg4", "mp3float"}, {"h264", "aac"}, {"h264", "aac"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(Row(i).Caption());
        EXPECT_EQ(Cell(i, colProgress), "100%");
        EXPECT_FALSE(Cell(i, colCurrentTime).empty());
        EXPECT_TRUE(Cell(i, colConvertedSize).ends_with("MB"));
        const TCodecs codecs = ProbeCodecs(Output(i));
        EXPECT_EQ(codecs.Video, expected[i].Video);
        EXPECT_EQ(codecs.Audio, expected[i].Audio);
    }
    EXPECT_EQ(actions->Calls, std::vector<std::string>{"sound " + AfterBatchSoundFile()});
    EXPECT_EQ(form.Tasks().TasksCount(), 0);
    EXPECT_TRUE(form.MenuItem("N7")->Enabled());
    EXPECT_TRUE(form.MenuItem("N14")->Enabled());
    EXPECT_FALSE(form.MenuItem("N13")->Enabled());
}

TEST_F(RunControlTest, PauseHoldsEveryOutputAndResumeFinishesThem)
{
    TMainForm& form = StartForRun(2, 0);
    AddWithFormat(1, 12, Clip("p1.avi", 2.0));
    AddWithFormat(1, 12, Clip("p2.avi", 2.0));

    form.btnStartClick();
    form.btnPauseClick();
    EXPECT_EQ(form.WorkflowState(), TWorkflowState::Paused);
    EXPECT_TRUE(form.MenuItem("N11")->Enabled());
    EXPECT_FALSE(form.MenuItem("N10")->Enabled());
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return EveryTaskHeld(); }, 30000));
    const std::vector<std::uintmax_t> held = OutputSizes();
    const std::string progress = Cell(0, colProgress);
    // Several progress intervals pass with nothing written.
    TMainThread::WaitPumping([] { return false; }, 8 * kProgressInterval);
    EXPECT_EQ(OutputSizes(), held);
    EXPECT_EQ(Cell(0, colProgress), progress);

    form.btnResumeClick();
    ASSERT_TRUE(WaitForState(TWorkflowState::AfterBatch));
    EXPECT_EQ(Cell(0, colProgress), "100%");
    EXPECT_EQ(Cell(1, colProgress), "100%");
    EXPECT_TRUE(form.MenuItem("N111")->Enabled());
    EXPECT_EQ(actions->Calls, std::vector<std::string>{"open " + DefaultOutput().string()});
}

TEST_F(RunControlTest, StopKeepsAPlayablePartialOutputAndRunsNoAfterBatchAction)
{
    TMainForm& form = StartForRun(1, 1);
    AddWithFormat(1, 12, Clip("s1.avi", 2.0, 640, 480));
    AddWithFormat(1, 12, Clip("s2.avi", 2.0, 640, 480));

    form.btnStartClick();
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return !Cell(0, colProgress).empty(); }, 30000));
    form.btnPauseClick();
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return form.Tasks().Task(0)->WaitingAtGate(); }, 30000));
    // The last row added is in the preview.
    ASSERT_NE(form.Player().PlayState(), psStop);
    form.btnStopClick();
    // Stop ends the preview's playback with the batch.
    EXPECT_EQ(form.Player().PlayState(), psStop);

    EXPECT_EQ(form.WorkflowState(), TWorkflowState::AfterBatch);
    EXPECT_EQ(RowCount(), 2);
    EXPECT_NE(Cell(0, colProgress), "100%");
    EXPECT_EQ(ProbeCodecs(Output(0)).Video, "mpeg4");
    EXPECT_FALSE(std::filesystem::exists(Output(1)));
    // Shutdown was chosen; a stopped batch never runs it.
    EXPECT_TRUE(actions->Calls.empty());
    EXPECT_EQ(form.Tasks().TasksCount(), 0);
}

// Closing the window ("退出") in the middle of a batch stops every task and
// returns only once each has ended, its output closed whole; nothing the
// tasks report reaches the window after that, and no after-batch action runs.
// (The batch is held by a pause, so that it is surely midway.)
TEST_F(RunControlTest, ClosingTheWindowWhileFilesConvertStopsEveryTaskFirst)
{
    TMainForm& form = StartForRun(2, 2);
    AddWithFormat(1, 12, Clip("c1.avi", 2.0, 640, 480));
    AddWithFormat(1, 12, Clip("c2.avi", 2.0, 640, 480));
    AddWithFormat(1, 12, Clip("c3.avi", 2.0, 640, 480));
    form.Show();
    form.btnStartClick();
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return !Cell(0, colProgress).empty(); }, 30000));
    form.btnPauseClick();
    // The two running tasks are held; the third waits for its turn.
    ASSERT_TRUE(TMainThread::WaitPumping(
        [&] { return form.Tasks().Task(0)->WaitingAtGate() && form.Tasks().Task(1)->WaitingAtGate(); }, 30000));

    form.MenuItem("N4")->Click();
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.Tasks().Terminated());
    for (int i = 0; i < form.Tasks().TasksCount(); ++i)
        EXPECT_FALSE(form.Tasks().Task(i)->Finished()) << "task " << i << " ran to its end";
    // The output under way was ended as a stop ends it: it plays.
    EXPECT_EQ(ProbeCodecs(Output(0)).Video, "mpeg4");
    EXPECT_FALSE(std::filesystem::exists(Output(2)));

    const std::vector<std::uintmax_t> sizes = OutputSizes();
    std::vector<std::string> shown;
    for (int i = 0; i < RowCount(); ++i)
        shown.push_back(Cell(i, colProgress));
    // Several progress intervals with the loop running: nothing more comes.
    TMainThread::WaitPumping([] { return false; }, 8 * kProgressInterval);
    EXPECT_EQ(OutputSizes(), sizes);
    for (int i = 0; i < RowCount(); ++i)
        EXPECT_EQ(Cell(i, colProgress), shown[i]) << "row " << i;
    EXPECT_EQ(form.WorkflowState(), TWorkflowState::Paused);
    EXPECT_TRUE(actions->Calls.empty());
}

TEST_F(RunControlTest, StopWaitsForAnEndRecordThatComesLate)
{
    // Three seconds: later than a fixed second's wait, within the bound.
    const std::shared_ptr<TEndRecordClock> held = StopWithTheEndRecordAfter(3);
    EXPECT_TRUE(held->Came) << "Stop returned before the batch's end record";
    EXPECT_TRUE(held->BusyWhenItCame) << "the batch was ended before its end record came";
    EXPECT_EQ(main->WorkflowState(), TWorkflowState::AfterBatch);
    EXPECT_EQ(main->Tasks().TasksCount(), 0);
}

TEST_F(RunControlTest, StopEndsTheBatchItselfWhenNoEndRecordComes)
{
    // A minute of the clock stands for never: a wait without a bound gets
    // the record then, rather than hang the test.
    const std::shared_ptr<TEndRecordClock> held = StopWithTheEndRecordAfter(60);
    EXPECT_FALSE(held->Came) << "Stop waited a minute for the end record";
    EXPECT_EQ(main->WorkflowState(), TWorkflowState::AfterBatch);
    EXPECT_TRUE(main->MenuItem("N7")->Enabled());
    EXPECT_EQ(main->Tasks().TasksCount(), 0);
}

TEST_F(RunControlTest, AStartClearsWhatTheLastBatchShowedInEveryRow)
{
    TMainForm& form = StartForRun(1, 3);
    AddWithFormat(1, 12, Clip("r1.avi", 2.0, 640, 480));
    AddWithFormat(1, 12, Clip("r2.avi", 2.0, 640, 480));
    form.btnStartClick();
    ASSERT_TRUE(WaitForState(TWorkflowState::AfterBatch));
    ASSERT_EQ(Cell(1, colProgress), "100%");

    // Stopped while the first row runs: the second never starts again.
    form.btnStartClick();
    for (int i = 0; i < 2; ++i)
        for (int cell : {colProgress, colFPS, colCurrentTime, colConvertedSize})
            EXPECT_EQ(Cell(i, cell), "") << "row " << i << " cell " << cell;
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return !Cell(0, colProgress).empty(); }, 30000));
    form.btnPauseClick();
    ASSERT_TRUE(TMainThread::WaitPumping([&] { return form.Tasks().Task(0)->WaitingAtGate(); }, 30000));
    form.btnStopClick();
    EXPECT_EQ(Cell(1, colProgress), "");
    EXPECT_EQ(Cell(1, colConvertedSize), "");
    EXPECT_FALSE(std::filesystem::exists(Output(1)));
}

TEST_F(RunControlTest, AVanishedInputIsNamedAndNothingStarts)
{
    TMainForm& form = StartForRun(2, 0);
    const std::string kept = Clip("kept.avi"), gone = Clip("gone.avi");
    chosenFiles = {kept, gone};
    form.Button8Click();
    std::filesystem::remove(gone);

    form.btnStartClick();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(gone), std::string::npos) << notices[0];
    EXPECT_EQ(notices[0].find(kept), std::string::npos) << notices[0];
    EXPECT_EQ(form.WorkflowState(), TWorkflowState::IdleWithRows);
    EXPECT_FALSE(form.Tasks().Working());
    EXPECT_TRUE(form.MenuItem("N7")->Enabled());
    EXPECT_TRUE(actions->Calls.empty());
}

TEST_F(RunControlTest, OutputsAreMadeUniqueAgainAtStart)
{
    TMainForm& form = StartForRun(2, 3);
    AddWithFormat(0, 3, Clip("u.avi"));
    // A file of that name appeared since the row was added.
    std::filesystem::create_directories(DefaultOutput());
    std::ofstream(DefaultOutput() / "u.mp4") << "keep me";

    form.btnStartClick();
    ASSERT_TRUE(WaitForState(TWorkflowState::AfterBatch));
    EXPECT_EQ(Cell(0, colOutputFile), "u_1.mp4");
    std::ifstream kept(DefaultOutput() / "u.mp4");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    EXPECT_EQ(ProbeCodecs(Output(0)).Video, "h264");
}

// The tasks learn whether a file that takes an output's name after the
// start may be overwritten: only when overwriting is chosen.
TEST_F(RunControlTest, TheOverwriteChoiceReachesTheTasks)
{
    TMainForm& form = StartForRun(1, 3);
    AddWithFormat(1, 12, Clip("o.avi"));
    for (const bool overwrite : {false, true, false}) {
        TConversionOptions options = form.OptionsDialog()->Options();
        options.OverwriteFile = overwrite;
        form.OptionsDialog()->SetOptions(options);
        form.btnStartClick();
        EXPECT_EQ(form.Tasks().OverwriteOutput(), overwrite);
        ASSERT_TRUE(WaitForState(TWorkflowState::AfterBatch));
    }
}

// A row whose output cannot be set (no format writes its name) does not
// hold back the start: its task ends at its turn for want of an output,
// and the other rows convert.
TEST_F(RunControlTest, AnOutputThatCannotBeSetFailsAloneAndTheOthersConvert)
{
    TMainForm& form = StartForRun(2, 3);
    for (const char* name : {"f1.avi", "f2.avi", "f3.avi"})
        AddWithFormat(1, 12, Clip(name));
    ASSERT_EQ(RowCount(), 3);
    form.Batch().SetOutputName(1, "f2.nosuchformat");

    form.btnStartClick();
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(WaitForState(TWorkflowState::AfterBatch));

    EXPECT_EQ(actions->Calls, std::vector<std::string>{"warning At least one output file must be specified"});
    for (int i : {0, 2}) {
        EXPECT_EQ(Cell(i, colProgress), "100%");
        EXPECT_EQ(ProbeCodecs(Output(i)).Video, "mpeg4");
    }
    EXPECT_NE(Cell(1, colProgress), "100%");
}

// What the engine and the libraries log during a batch reaches the log view
// from the conversion threads as "#thread.level: text" lines, and a task
// that fails leaves its reason there as well as in its warning.
TEST_F(RunControlTest, TheEnginesLinesAndAFailedTasksReasonReachTheLogView)
{
    TMainForm& form = StartForRun(2, 3);
    AddWithFormat(1, 12, Clip("good.avi"));
    AddRefused("refused.avi");
    ASSERT_EQ(RowCount(), 2);
    const std::size_t before = form.LogLines().size();

    form.btnStartClick();
    ASSERT_TRUE(WaitForState(TWorkflowState::AfterBatch));

    ASSERT_EQ(actions->Calls.size(), 1u);
    ASSERT_TRUE(actions->Calls[0].starts_with("warning ")) << actions->Calls[0];
    const std::string reason = actions->Calls[0].substr(8);
    const std::regex shape("#([0-9]+)\\.([0-7]): (.*)");
    const std::string mainThread = std::to_string(std::uint32_t(TThread::CurrentThreadID()));
    bool fromAConversionThread = false, reasonAtQuiet = false;
    for (std::size_t i = before; i < form.LogLines().size(); ++i) {
        const std::string& line = form.LogLines()[i];
        std::smatch parts;
        if (!std::regex_match(line, parts, shape))
            continue;
        fromAConversionThread |= parts[1] != mainThread;
        reasonAtQuiet |= parts[2] == "0" && parts[3] == reason;
    }
    EXPECT_TRUE(fromAConversionThread);
    EXPECT_TRUE(reasonAtQuiet) << reason;
    EXPECT_EQ(Cell(0, colProgress), "100%");
}

// Rows moved while a batch runs take their progress along: the refused
// file's row never reads "100%", wherever it has gone.
TEST_F(RunControlTest, RowsMovedDuringABatchKeepTheirOwnProgress)
{
    TMainForm& form = StartForRun(1, 3);
    const std::string first = Clip("first.avi", 2.0);
    AddWithFormat(1, 12, first);
    AddRefused("refused.avi");
    form.btnStartClick();
    form.btnPauseClick();
    EXPECT_TRUE(form.MenuItem("N111")->Enabled());
    EXPECT_TRUE(form.MenuItem("N2221")->Enabled());

    main->FileList()->SetItemIndex(1);
    form.MenuItem("N111")->Click();
    ASSERT_EQ(Row(1).Caption(), first);
    form.btnResumeClick();
    ASSERT_TRUE(WaitForState(TWorkflowState::AfterBatch));
    EXPECT_EQ(Cell(1, colProgress), "100%");
    EXPECT_NE(Cell(0, colProgress), "100%");
}

} // namespace tovrel::test
