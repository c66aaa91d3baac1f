/*
 * Checks how a change of a skin data reaches the skinned form and the controls bound to it. It
 * checks which controls get the before and change calls, and in what order. It checks the form's
 * three events, that a form in ribbon mode keeps the native frame, and that border and style
 * changes re-run the walk. It also checks that list views, edits, page controls, tree views and
 * link labels take the new skin's colours and sizes. Recording logs each call into one shared
 * vector, and Add parents, sizes and binds a control. Each test loads stored user skin 0, shows
 * the form, binds its controls, then switches the skin index.
 */
#include "SkinFormTestSupport.h"
#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/data/SkinViewEntries.h"

namespace tovrel::test {

namespace {

using TLog = std::vector<std::string>;

// Skinned controls that write each skin-change call into a shared log.
template <class Base> class Recording : public Base {
public:
    Recording(TComponent* owner, std::string name, TLog& log) : Base(owner), name_(std::move(name)), log_(log) {}
    // The entry is pushed before the base call, so the log shows the order in which the walk
    // reaches each control rather than when the base work ends.
    void BeforeChangeSkinData() override
    {
        log_.push_back("before " + name_);
        Base::BeforeChangeSkinData();
    }
    void ChangeSkinData() override
    {
        log_.push_back("change " + name_);
        Base::ChangeSkinData();
    }

private:
    std::string name_;
    TLog& log_;
};

// Gives back the same pointer typed as T, so a test can parent further controls under it, as the
// first test does with "panel"; each control gets a non-empty 40 x 20 size.
template <class T> T* Add(TWinControl& parent, T* control, TskSkinData* data)
{
    control->SetParent(&parent);
    control->SetBounds(0, 0, 40, 20);
    control->SetSkinData(data);
    return control;
}

} // namespace

TEST_F(SkinFormTest, ASkinChangeWalksTheControlsOfItsSkinInOrder)
{
    TskSkinData* data = LoadSkin(0);
    // A second skin data with no skin list; the control "other" is bound to it and must see no
    // call when `data` changes.
    TskSkinData other(nullptr);
    TLog log;
    TskSkinForm* f = ShowSkinned(data, Bounds(10, 10, 400, 300));
    TLog events;
    f->OnBeforeChangeSkinData = [&](TObject*) { events.push_back("before"); };
    f->OnChangeSkinData = [&](TObject*) { events.push_back("change"); };
    f->OnAfterChangeSkinData = [&](TObject*) { events.push_back("after"); };
    using TWindowed = Recording<TskSkinControl>;
    using TGraphic = Recording<TskGraphicSkinControl>;
    auto* panel = Add(*form, new TWindowed(form.get(), "panel", log), data);
    Add(*panel, new TWindowed(form.get(), "panel.child", log), data);
    Add(*panel, new TGraphic(form.get(), "panel.graphic", log), data);
    Add(*form, new TGraphic(form.get(), "graphic", log), data);
    Add(*form, new TWindowed(form.get(), "other", log), &other);
    // Pumping flushes what creating and binding the controls queued, and clearing the log drops
    // calls made while binding, so only the walk started by SetSkinIndex is checked.
    Pump();
    log.clear();

    data->SetSkinIndex(1);

    // Graphic controls come before windowed ones among a parent's children;
    // only windowed controls forget their entries first; "other" is left alone.
    EXPECT_EQ((TLog{"before panel", "before panel.child", "change graphic", "change panel", "change panel.graphic",
                    "change panel.child"}),
              log);
    // Each form event fires once, in before, change, after order.
    EXPECT_EQ((TLog{"before", "change", "after"}), events);
    EXPECT_TRUE(f->SkinSupport());
    // The skinned frame's left border is as wide as the new skin's ClRect.Left: the client
    // origin's screen X minus the window's left edge is that border width.
    EXPECT_EQ(data->ClRect.Left, form->ClientToScreen({0, 0}).X - form->Left());
}

TEST_F(SkinFormTest, AFormThatDrawsItsOwnBandKeepsTheNativeFrameWhateverTheSkinSays)
{
    TskSkinData* data = LoadSkin(0);
    TskSkinForm* f = ShowSkinned(data, Bounds(10, 10, 400, 300));
    ASSERT_TRUE(f->GetSkinnableForm());
    // Ribbon mode switches the skinned frame off at once, and later requests through
    // SetSkinnableForm are refused while it stays on.
    f->SetUseRibbon(true);
    EXPECT_FALSE(f->GetSkinnableForm()) << "switched off at once";
    f->SetSkinnableForm(true);
    EXPECT_FALSE(f->GetSkinnableForm());
    data->SetSkinnableForm(false); // the skin's own switch is not followed either
    data->SetSkinnableForm(true);
    Pump();
    EXPECT_FALSE(f->GetSkinnableForm());
    // The frame's query message answers with the native-form value, so the window itself reports
    // the unskinned frame.
    EXPECT_EQ(SendMessage(form->Handle(), SkinnableFormQueryMessage, 0, 0), kNativeFormAnswer);
}

TEST_F(SkinFormTest, TheFormsBorderAndStyleChangeWalkTheControls)
{
    TskSkinData* data = LoadSkin(0);
    TskSkinForm* f = ShowSkinned(data, Bounds(10, 10, 400, 300));
    TLog log;
    Add(*form, new Recording<TskSkinControl>(form.get(), "panel", log), data);
    Pump();
    log.clear();
    // A border style change is applied to the form and re-runs only the change step on the bound
    // control; there is no before call.
    f->SetFormBorderStyle(bsSingle);
    EXPECT_EQ(bsSingle, form->BorderStyle());
    EXPECT_EQ((TLog{"change panel"}), log);
    log.clear();
    f->SetFormStyle(fsStayOnTop);
    EXPECT_EQ(fsStayOnTop, form->FormStyle());
    EXPECT_EQ((TLog{"change panel"}), log);
    log.clear();
    // MDI form style is refused: the style stays stay-on-top and no walk runs.
    f->SetFormStyle(fsMDIForm);
    EXPECT_EQ(fsStayOnTop, form->FormStyle()) << "only normal and stay-on-top";
    EXPECT_TRUE(log.empty());
}

TEST_F(SkinFormTest, ASkinChangeRecoloursTheListView)
{
    TskSkinData* data = LoadSkin(0);
    ShowSkinned(data, Bounds(10, 10, 400, 300));
    auto* list = Add(*form, new TskSkinListView(form.get()), data);
    data->SetSkinIndex(1);
    // The entry for "listview" in the loaded skin's control list; the cast gives null if that
    // entry is not a list view entry, which the ASSERT catches.
    const auto* entry =
        dynamic_cast<const TskDataSkinListView*>(data->CtrlList[std::size_t(FindSkinEntry(data, "listview"))].get());
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(entry->BGColor, list->Color());
    EXPECT_EQ(entry->FontColor, list->Font()->Color());
}

TEST_F(SkinFormTest, ASkinChangeRecoloursEditsAndPageControls)
{
    TskSkinData* data = LoadSkin(0);
    ShowSkinned(data, Bounds(10, 10, 400, 300));
    auto* edit = Add(*form, new TskSkinEdit(form.get()), data);
    // Text set before the change; the last check shows the re-skin does not reset it.
    edit->SetText("shown");
    auto* pages = Add(*form, new TskSkinPageControl(form.get()), data);
    Pump();
    data->SetSkinIndex(1);
    const auto* editEntry =
        dynamic_cast<const TskDataSkinEditControl*>(data->CtrlList[std::size_t(FindSkinEntry(data, "edit"))].get());
    const auto* tabEntry =
        dynamic_cast<const TskDataSkinTabControl*>(data->CtrlList[std::size_t(FindSkinEntry(data, "tab"))].get());
    ASSERT_NE(nullptr, editEntry);
    ASSERT_NE(nullptr, tabEntry);
    EXPECT_EQ(editEntry->FontColor, edit->Font()->Color());
    EXPECT_EQ(tabEntry->FontColor, pages->Font()->Color());
    EXPECT_EQ("shown", edit->Text());
}

TEST_F(SkinFormTest, ASkinChangeReachesTreeViewsAndLinkLabels)
{
    TskSkinData* data = LoadSkin(0);
    ShowSkinned(data, Bounds(10, 10, 400, 300));
    auto* tree = Add(*form, new TskSkinTreeView(form.get()), data);
    // Built by hand rather than with Add so no fixed 40 x 20 bounds are set; with AutoSize on, its
    // size comes from caption and font alone.
    auto* link = new TskSkinLinkLabel(form.get());
    link->SetParent(form.get());
    link->SetAutoSize(true);
    link->SetCaption("A link to follow");
    link->SetSkinData(data);
    Pump();
    data->SetSkinIndex(1);
    const auto* treeEntry =
        dynamic_cast<const TskDataSkinTreeView*>(data->CtrlList[std::size_t(FindSkinEntry(data, "treeview"))].get());
    ASSERT_NE(nullptr, treeEntry);
    EXPECT_EQ(treeEntry->BGColor, tree->Color());
    // Sized again for the new skin's label font, as a label made under it is.
    TskSkinLinkLabel fresh(nullptr);
    fresh.SetParent(form.get());
    fresh.SetAutoSize(true);
    fresh.SetCaption("A link to follow");
    fresh.SetSkinData(data);
    EXPECT_EQ(fresh.Width(), link->Width());
    EXPECT_EQ(fresh.Height(), link->Height());
}

TEST_F(SkinFormTest, AChangeOfAnotherSkinDataLeavesTheFrameAlone)
{
    TskSkinData* data = LoadSkin(0);
    TskSkinForm* f = ShowSkinned(data, Bounds(10, 10, 400, 300));
    // The number of frame objects before the unrelated change, to compare against afterwards.
    const std::size_t objects = f->Objects().size();
    TskSkinData other(nullptr);
    // This skin data shares the fixture's skin list but is not the form's, so switching its index
    // must not rebuild the form's frame.
    other.SetSkinList(skins.get());
    other.SetSkinIndex(2);
    EXPECT_EQ(objects, f->Objects().size());
    EXPECT_TRUE(f->SkinSupport());
}

TEST_F(SkinFormTest, AFreedSkinDataLeavesTheDefaultFrame)
{
    TskSkinForm* f = ShowSkinned(LoadSkin(0), Bounds(10, 10, 400, 300));
    // Freeing the fixture's skin data must clear the form's pointer to it and drop skin support.
    skin.reset();
    EXPECT_EQ(nullptr, f->SkinData());
    EXPECT_FALSE(f->SkinSupport());
    form->Repaint();
    Pump();
    // The default frame rebuilt after the repaint holds six objects.
    EXPECT_EQ(6u, f->Objects().size());
}

} // namespace tovrel::test
