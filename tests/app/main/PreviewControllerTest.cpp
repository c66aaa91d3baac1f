// The preview panel's logic with a fake player and a fake panel: no window,
// no media.
#include <gtest/gtest.h>

#include "app/main/PreviewController.h"
#include "player/PlayerTypes.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

// Records every call as a line in Calls, so the tests can compare the exact order in which the
// controller drives the player. Open fails with Error when Error is non-empty, and throws instead
// when Throws is set.
class TFakePlayer : public IPreviewPlayer {
public:
    bool Open(const std::string& fileName, std::string& error) override
    {
        Calls.push_back("open " + fileName);
        // The throw comes after the call is recorded, so a failed open still appears as "open
        // <name>" in Calls, as the Stop test expects.
        if (Throws)
            throw std::runtime_error("player gone");
        error = Error;
        return Error.empty();
    }
    void Pause() override { Calls.push_back("pause"); }
    void Resume() override { Calls.push_back("resume"); }
    void Stop() override { Calls.push_back("stop"); }
    void Seek(std::int64_t time, bool anyFrame) override
    {
        Calls.push_back("seek " + std::to_string(time) + (anyFrame ? " any" : ""));
    }
    void SetMuted(bool muted) override { Calls.push_back(muted ? "mute" : "unmute"); }
    std::vector<std::string> Calls;
    std::string Error; // what the next open fails with; empty: it opens
    bool Throws = false;
};

// Keeps whatever the controller shows. ResetSeekBar fixes Max at 241, which gives the bar
// arithmetic in the tests concrete numbers.
class TFakePanel : public IPreviewPanel {
public:
    void ShowDuration(const std::string& text) override { Duration = text; }
    void ShowPosition(const std::string& text) override { Position = text; }
    int SeekBarMax() const override { return Max; }
    int SeekBarValue() const override { return Value; }
    void SetSeekBarValue(int value) override { Value = value; }
    void ResetSeekBar() override
    {
        Max = 241;
        Value = 0;
    }
    void ShowMuted(bool muted) override { Muted = muted; }
    void ShowNoPicture() override { ++Blanked; }
    void Log(const std::string& line) override { Lines.push_back(line); }
    void Notice(const std::string& text) override { Notices.push_back(text); }
    // The labels start as "N/A", so a test can tell whether the controller has written them.
    std::string Duration = "N/A", Position = "N/A";
    int Max = 0, Value = 0, Blanked = 0;
    bool Muted = false;
    std::vector<std::string> Lines, Notices;
};

class PreviewControllerTest : public ::testing::Test {
protected:
    // A file of `duration` µs open, its controls reset as the player reports it.
    void OpenFile(std::int64_t duration)
    {
        // ASSERT_TRUE inside a void helper only leaves the helper, not the test that called it.
        ASSERT_TRUE(preview.Open("/clips/a.avi"));
        preview.FileOpened(duration);
        // Clearing the calls here means each test sees only what happens after its file is open.
        player.Calls.clear();
    }
    TFakePlayer player;
    TFakePanel panel;
    TPreviewController preview{player, panel};
};

TEST_F(PreviewControllerTest, AnOpenedFileShowsItsLengthAndFollowsThePosition)
{
    OpenFile(2'500'000);
    EXPECT_EQ(preview.FileName(), "/clips/a.avi");
    EXPECT_EQ(panel.Duration, "2.50");
    EXPECT_EQ(panel.Position, "0.0");
    EXPECT_EQ(panel.Max, 241);
    struct TCase {
        const char* Name;
        std::int64_t Pts;
        const char* Position;
        int Value;
    };
    // With Max 241, 1,250,000 of 2,500,000 µs is expected as bar value 120. The end is expected as
    // 241. A pts of -1 rewrites the label but leaves the bar where the previous case put it.
    const TCase cases[] = {
        {"half way", 1'250'000, "1.25", 120},
        {"the end", 2'500'000, "2.50", 241},
        {"no time yet keeps the bar", -1, "-0.00", 241},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        preview.PositionChanged(c.Pts);
        EXPECT_EQ(panel.Position, c.Position);
        EXPECT_EQ(panel.Value, c.Value);
    }
    // While the bar is held, the user's place stands.
    preview.SeekBarPressed();
    panel.Value = 30;
    // While the bar is held, neither the bar nor the label moves: the label keeps the "-0.00" of
    // the last case.
    preview.PositionChanged(500'000);
    EXPECT_EQ(panel.Value, 30);
    EXPECT_EQ(panel.Position, "-0.00");
}

TEST_F(PreviewControllerTest, TheLengthLabelShowsNoTimeOnlyForAnUnknownLength)
{
    struct TCase {
        const char* Name;
        std::int64_t Duration;
        const char* Shown;
    };
    // Only a negative length shows "N/A". A length of zero is still shown as a time.
    const TCase cases[] = {
        {"a clip", 2'500'000, "2.50"},
        {"a still picture", 0, "0.00"},
        {"unknown", -1, "N/A"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Blanking the label first proves that this open wrote it, not an earlier one.
        panel.Duration = "";
        OpenFile(c.Duration);
        EXPECT_EQ(panel.Duration, c.Shown);
    }
}

TEST_F(PreviewControllerTest, ReleasingTheSeekBarSeeksOnlyWhenTheLengthGivesItATimeScale)
{
    struct TCase {
        const char* Name;
        std::int64_t Duration;
        std::vector<std::string> Calls;
    };
    // With length 2,410,000 µs and Max 241, bar value 100 is expected to seek to 100 × 2,410,000 /
    // 241 = 1,000,000 µs. With length 0 the same calls happen, minus the seek.
    const TCase cases[] = {
        {"known length", 2'410'000, {"pause", "pause", "seek 1000000", "resume"}},
        {"unknown length", 0, {"pause", "pause", "resume"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenFile(c.Duration);
        preview.SeekBarPressed();
        EXPECT_TRUE(preview.SeekBarHeld());
        panel.Value = 100;
        preview.SeekBarReleased();
        EXPECT_FALSE(preview.SeekBarHeld());
        EXPECT_EQ(player.Calls, c.Calls);
    }
}

TEST_F(PreviewControllerTest, AFileThatCannotBePlayedLeavesThePanelWithoutAFile)
{
    OpenFile(2'000'000);
    // The error is set only after the first file has opened, so it is the second open that fails.
    player.Error = "Invalid data found";
    EXPECT_FALSE(preview.Open("/clips/broken.avi"));
    EXPECT_EQ(panel.Duration, "N/A");
    EXPECT_EQ(panel.Position, "N/A");
    EXPECT_EQ(panel.Blanked, 1);
    EXPECT_EQ(panel.Lines, std::vector<std::string>{"Invalid data found"});
    EXPECT_EQ(panel.Notices, std::vector<std::string>{"无法预览文件：/clips/broken.avi\nInvalid data found"});
    // The old file's length is gone: the bar is no time scale now.
    player.Calls.clear();
    panel.Value = 100;
    preview.SeekBarReleased();
    // The failed open dropped the old length, so the release pauses and resumes without a seek.
    EXPECT_EQ(player.Calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(PreviewControllerTest, TheEndGoesBackToTheStartPausedAndOtherStatesAreOnlyLogged)
{
    OpenFile(2'000'000);
    // The position is set near the end so that psEnd's return to 0 on the bar and the label can be
    // seen.
    preview.PositionChanged(1'900'000);
    preview.StateChanged(psPlay);
    EXPECT_TRUE(player.Calls.empty());
    preview.StateChanged(psEnd);
    EXPECT_EQ(player.Calls, (std::vector<std::string>{"pause", "seek 0 any"}));
    EXPECT_EQ(panel.Value, 0);
    EXPECT_EQ(panel.Position, "0.0");
    // 17 is neither psPlay nor psEnd, and the expected log shows that it adds no line.
    preview.StateChanged(17);
    EXPECT_EQ(panel.Lines, (std::vector<std::string>{"Play", "End"}));
}

TEST_F(PreviewControllerTest, StopReopensTheFileAndWithoutOneDoesNothing)
{
    // With no file opened yet, Stop makes no player call at all.
    preview.Stop();
    EXPECT_TRUE(player.Calls.empty());
    OpenFile(1'000'000);
    preview.Stop();
    EXPECT_EQ(player.Calls, (std::vector<std::string>{"stop", "open /clips/a.avi"}));
    // An open that throws ends the playback with a notice; nothing escapes.
    player.Calls.clear();
    player.Throws = true;
    // The reopen throws after it is recorded. The controller then calls stop once more and shows
    // the exception's text as a notice.
    preview.Stop();
    EXPECT_EQ(player.Calls, (std::vector<std::string>{"stop", "open /clips/a.avi", "stop"}));
    EXPECT_EQ(panel.Notices, std::vector<std::string>{"player gone"});
}

TEST_F(PreviewControllerTest, MuteAndTheEndOfAFilesRowReachPlayerAndPanel)
{
    OpenFile(1'000'000);
    // A non-zero value, so that EndPlayback's reset of the bar to 0 is visible.
    panel.Value = 50;
    preview.SetMuted(true);
    EXPECT_TRUE(panel.Muted);
    preview.SetMuted(false);
    EXPECT_FALSE(panel.Muted);
    preview.EndPlayback();
    EXPECT_EQ(panel.Value, 0);
    EXPECT_EQ(player.Calls, (std::vector<std::string>{"mute", "unmute", "stop"}));
}

} // namespace
} // namespace tovrel::test
