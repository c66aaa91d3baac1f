/*
 * Checks the filter combo box, which turns "description|mask" filter text into rows and reports
 * the chosen row's mask. ParseFilterText is tested alone as a plain split into pairs. A subclass
 * counts OnClick, OnChange and the Change hook, so the tests can tell which events a new filter or
 * a choice fires. Rows are built only with the window, so tests call HandleNeeded before looking
 * at them. The last test passes the chosen mask to NamesMatchingFileMask to check which names it
 * picks.
 */
#include "skin/shell/FilterComboBox.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/Forms.h"
#include "skin/shell/FileMaskPatterns.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace tovrel::test {

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct ParseCase {
    const char* Filter;
    std::vector<TFilterEntry> Entries;
};

// Text is read as bar-separated pairs. A final description with no bar after it is dropped, so
// "...|Audio" gives one entry, while "Audio|" keeps it with an empty mask. Blanks stay as written,
// and text without a bar gives no entries.
const ParseCase kParseCases[] = {
    {"All files (*.*)|*.*", {{"All files (*.*)", "*.*"}}},
    {"Videos|*.mp4;*.mkv|Audio", {{"Videos", "*.mp4;*.mkv"}}},
    {"Videos|*.mp4;*.mkv|Audio|", {{"Videos", "*.mp4;*.mkv"}, {"Audio", ""}}},
    {"Videos||Audio|*.mp3", {{"Videos", ""}, {"Audio", "*.mp3"}}},
    {"|*.mp4", {{"", "*.mp4"}}},
    {" Videos | *.mp4 ", {{" Videos ", " *.mp4 "}}},
    {"", {}},
    {"no bars at all", {}},
};

TEST(FilterTextTest, EntriesAreTakenAsWritten)
{
    for (const ParseCase& c : kParseCases)
        EXPECT_EQ(ParseFilterText(c.Filter), c.Entries) << c.Filter;
}

// A filter box that counts its events and the Change hook.
class CountingFilterCombo : public TskSkinFilterComboBox {
public:
    explicit CountingFilterCombo(TComponent* owner) : TskSkinFilterComboBox(owner)
    {
        // The handlers are set in the constructor, so events from creation on are counted.
        OnClick = [this](TObject*) { ++Clicks; };
        OnChange = [this](TObject*) { ++TextChanges; };
    }
    int Clicks = 0, TextChanges = 0, Changes = 0;
    using TskSkinFilterComboBox::Click;

protected:
    void Change() override
    {
        // Counting before the base call shows that Change ran even when OnChange (TextChanges)
        // stayed silent.
        ++Changes;
        TskSkinFilterComboBox::Change();
    }
};

class FilterComboBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 300, 200);
        combo = Placed<CountingFilterCombo>(*form, Bounds(10, 10, 200, 22));
    }
    // Called after setup steps, so a check sees only the events of the step under test.
    void ResetCounts() { combo->Clicks = combo->TextChanges = combo->Changes = 0; }

    std::unique_ptr<TForm> form;
    CountingFilterCombo* combo = nullptr;
};

TEST_F(FilterComboBoxTest, BuildsItsItemsWithTheWindowAndOnEachNewFilter)
{
    // This box has no parent and no window, which shows that rows come only with the handle.
    CountingFilterCombo unplaced(nullptr);
    EXPECT_EQ(unplaced.Items()->Count(), 0) << "no items before the window";
    combo->HandleNeeded();
    ASSERT_EQ(combo->Items()->Count(), 1);
    EXPECT_EQ(combo->Text(), "All files (*.*)");
    EXPECT_EQ(combo->Mask(), "*.*");

    combo->SetFilter("Videos|*.MP4|Audio|*.mp3");
    ResetCounts();
    // This filter differs from the last one only in letter case, so the rows stay "Videos" and
    // Change does not run.
    combo->SetFilter("VIDEOS|*.mp4|audio|*.MP3");
    EXPECT_EQ(combo->Items()->Get(0), "Videos") << "a change of letter case only changes nothing";
    EXPECT_EQ(combo->Changes, 0);

    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Mask(), "*.mp3");
    // A new filter resets the choice from row 1 to row 0, so Mask gives the new first entry's
    // mask.
    combo->SetFilter("Pictures|*.png");
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Mask(), "*.png");
}

TEST_F(FilterComboBoxTest, MaskWithoutAChoice)
{
    combo->HandleNeeded();
    combo->SetFilter("no bars");
    ResetCounts();
    // With no rows, Mask falls back to "*.*" without choosing a row or running Change.
    EXPECT_EQ(combo->Mask(), "*.*") << "an empty list";
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Changes, 0);

    combo->SetFilter("Videos|*.mp4|Audio|*.mp3");
    // With nothing chosen, Mask picks the last row (index 1 here) and fires one click along the
    // way.
    combo->SetItemIndex(-1);
    ResetCounts();
    EXPECT_EQ(combo->Mask(), "*.mp3") << "nothing chosen picks the last item";
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Clicks, 1);

    // A row added straight to Items has no mask behind it, so asking for its mask must raise
    // EListError.
    combo->Items()->Add("Added directly");
    combo->SetItemIndex(2);
    EXPECT_THROW(combo->Mask(), EListError) << "an item without a mask is an error, not a crash";
}

TEST_F(FilterComboBoxTest, SameDescriptionTwiceRunsChangeButNotOnChange)
{
    combo->HandleNeeded();
    // Both rows read "Media", so moving from row 0 to row 1 keeps the shown text. OnChange stays
    // silent, but Change still runs and passes on the new mask.
    combo->SetFilter("Media|*.mp4|Media|*.mkv");
    ResetCounts();
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Clicks, 1);
    EXPECT_EQ(combo->Changes, 1);
    EXPECT_EQ(combo->TextChanges, 0);
    EXPECT_EQ(combo->Mask(), "*.mkv");
}

// A click reports itself and then passes the chosen mask on.
TEST_F(FilterComboBoxTest, AClickRunsChange)
{
    combo->HandleNeeded();
    combo->SetFilter("Videos|*.mp4|Audio|*.mp3");
    combo->SetItemIndex(1);
    ResetCounts();
    combo->Click();
    EXPECT_EQ(combo->Clicks, 1);
    EXPECT_EQ(combo->Changes, 1);
}

struct MatchCase {
    const char* Filter;
    int Entry;
    std::vector<std::string> Matching;
};

// The names mix letter cases, a blank, Chinese text, a name with no extension and extensions one
// letter apart, for the "?" case.
const std::vector<std::string> kNames = {"clip.mp4", "Clip Two.MKV", "中文 视频.mkv", "song.aiff",
                                         "song.AIF", "notes.txt",    "README",        "photo.png"};

const MatchCase kMatchCases[] = {
    {"All files (*.*)|*.*", 0, kNames},
    {"Videos|*.mp4;*.mkv|Audio|*.mp3", 0, {"clip.mp4", "Clip Two.MKV", "中文 视频.mkv"}},
    // The same pattern in two letter cases lists each file once.
    {"Matroska|*.MKV;*.mkv", 0, {"Clip Two.MKV", "中文 视频.mkv"}},
    // Blanks around patterns are not part of them.
    {"Videos|*.mp4|AIFF| *.aif; *.aiff ", 1, {"song.aiff", "song.AIF"}},
    {"Pictures|*.png|Nothing|", 1, {}},
    {"Text|*.TXT", 0, {"notes.txt"}},
    {"Chinese|中文*", 0, {"中文 视频.mkv"}},
    {"One letter|song.ai?", 0, {"song.AIF"}},
};

TEST_F(FilterComboBoxTest, ChosenEntryMatchesTheseNames)
{
    combo->HandleNeeded();
    for (const MatchCase& c : kMatchCases) {
        combo->SetFilter(c.Filter);
        combo->SetItemIndex(c.Entry);
        EXPECT_THAT(NamesMatchingFileMask(kNames, combo->Mask()), ElementsAreArray(c.Matching)) << c.Filter;
    }
    // FileMaskPatterns trims blanks and drops the empty pieces between or after semicolons.
    EXPECT_THAT(FileMaskPatterns(" *.aif ;; *.aiff;"), ElementsAre("*.aif", "*.aiff"));
    EXPECT_THAT(FileMaskPatterns(" ; "), IsEmpty());
}

} // namespace

} // namespace tovrel::test
