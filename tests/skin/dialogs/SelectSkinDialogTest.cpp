/*
 * Runs the skin-selection dialog modally and checks what it returns and what it leaves alone. The
 * fixture fills a compressed skin list from the stored user skins and binds a main skin data to
 * it. It builds an owner form holding a skinned frame and a sample button, then points the dialog
 * at the list and at that data. Each test calls Execute through AnswerModal, whose callback works
 * on the live dialog form with keys, clicks or the mouse, and then inspects the results once
 * Execute has returned. WatchPreview hooks the preview frame so the skins the list previews are
 * logged in order.
 */
#include "MessageBoxDriver.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Errors.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinListBox.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinCompressedSkin.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/SelectSkinDialog.h"
#include "skin/dialogs/SelectSkinDlgForm.h"
#include "skin/forms/SkinForm.h"
#include "skin/stored/StoredSkins.h"

#include <memory>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

class SelectSkinDialog : public MessageBoxTest {
protected:
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        // The list is filled before the main data is bound to it, so the ASSERT_FALSE on
        // main->Empty below can hold; the tests reach index 5, which the count check of at least 7
        // covers.
        skins = std::make_unique<TskCompressedSkinList>(nullptr);
        AddStoredSkins(*skins, TStoredSkinRole::User);
        ASSERT_GE(skins->Skins()->Count(), 7);
        main = std::make_unique<TskSkinData>(nullptr);
        main->SetSkinList(skins.get());
        ASSERT_FALSE(main->Empty);
        owner = ShownForm(200, 150, 640, 480);
        frame = new TskSkinForm(owner.get());
        frame->SetSkinData(main.get());
        // Counts skin changes on the caller's frame, so a test can prove the dialog never applies
        // a skin to the caller's forms itself.
        frame->OnChangeSkinData = [this](TObject*) { ++ownerSkinChanges; };
        sample = new TskSkinButton(owner.get());
        sample->SetParent(owner.get());
        sample->SetSkinData(main.get());
        // The frame, sample button and dialog are owned by the owner form, so their raw pointers
        // die with it in TearDown.
        dialog = new TskSelectSkinDialog(owner.get());
        dialog->SetSkinList(skins.get());
        dialog->SetSkinData(main.get());
        dialog->SetCtrlSkinData(main.get());
    }
    void TearDown() override
    {
        // The owner goes first: its components hold pointers to main, which must still exist while
        // they are freed.
        owner.reset();
        main.reset();
        MessageBoxTest::TearDown();
    }
    std::string SkinName(int index) const { return skins->Skins()->Items(index)->Name(); }
    // Runs Execute(start) and answers with `act`.
    bool Run(int start, std::function<void(TskSelectSkinDlgForm&)> act)
    {
        // The callback gets the dialog's form while Execute is blocked modally; the value returned
        // is Execute's result.
        return AnswerModal<TskSelectSkinDlgForm>(std::move(act), [&] { return dialog->Execute(start); });
    }
    // Records the name of every skin the preview frame redraws in.
    void WatchPreview(TskSelectSkinDlgForm& form)
    {
        // Fires each time the preview skin data changes; it captures the form by reference, so it
        // is only valid while that form lives.
        form.PreviewBSF->OnChangeSkinData = [this, &form](TObject*) {
            previewed.push_back(form.PreviewSkinData->SkinName);
        };
    }

    std::unique_ptr<TskCompressedSkinList> skins;
    std::unique_ptr<TskSkinData> main;
    std::unique_ptr<TForm> owner;
    TskSkinForm* frame = nullptr;
    TskSkinButton* sample = nullptr;
    TskSelectSkinDialog* dialog = nullptr;
    int ownerSkinChanges = 0;
    std::vector<std::string> previewed;
};

// Starting at row 1, the keys go 1→2→3→2→3→4 and Enter accepts row 4, which gives the five logged
// previews and SelectedSkinIndex 4.
TEST_F(SelectSkinDialog, OkReturnsTheChosenSkinAndTheCallerSwitchesEveryForm)
{
    std::string shownFirst;
    TskSkinData* previewButtonSkin = nullptr;
    const bool accepted = Run(1, [&](TskSelectSkinDlgForm& form) {
        shownFirst = form.PreviewSkinData->SkinName;
        previewButtonSkin = form.PreviewButton->SkinData();
        EXPECT_EQ(form.SkinsListBox->ItemIndex(), 1);
        EXPECT_EQ(form.PreviewBSF->SkinData(), form.PreviewSkinData);
        EXPECT_TRUE(form.PreviewBSF->PreviewMode);
        EXPECT_FALSE(form.PreviewForm->Enabled());
        EXPECT_EQ(form.ActiveControl(), form.SkinsListBox->ListBox);
        WatchPreview(form);
        Keys({VK_DOWN, VK_DOWN, VK_UP, VK_DOWN, VK_DOWN, VK_RETURN});
    });
    ASSERT_TRUE(accepted);
    EXPECT_EQ(shownFirst, SkinName(1));
    // The preview button is skinned by the preview's own data, not by the caller's main data.
    EXPECT_NE(previewButtonSkin, main.get());
    // The arrows preview every line they reach.
    EXPECT_EQ(previewed, (std::vector<std::string>{SkinName(2), SkinName(3), SkinName(2), SkinName(3), SkinName(4)}));
    EXPECT_EQ(dialog->SelectedSkinIndex(), 4);
    // Once Execute returns, its form has been freed and the dialog no longer names it.
    EXPECT_EQ(dialog->DialogForm(), nullptr);
    // Nothing reached the caller's forms while the dialog ran.
    EXPECT_EQ(main->SkinIndex(), 0);
    EXPECT_EQ(ownerSkinChanges, 0);

    // The caller applies the choice itself; that single change reaches the frame exactly once.
    main->SetSkinIndex(dialog->SelectedSkinIndex());
    EXPECT_EQ(main->SkinName, SkinName(4));
    EXPECT_EQ(ownerSkinChanges, 1);
    EXPECT_EQ(sample->SkinData(), main.get());
}

TEST_F(SelectSkinDialog, CancelAndEscChangeNothing)
{
    const std::string before = main->SkinName;
    // The same fixture serves both runs, so previewed is cleared at the end of each pass.
    for (const char* how : {"Esc", "Cancel"}) {
        SCOPED_TRACE(how);
        // The dialog names its form until the form is freed.
        bool namedWhileFreed = false;
        const bool accepted = Run(0, [&](TskSelectSkinDlgForm& form) {
            // Checked while the form is being destroyed: the dialog must still hold its form at
            // that point.
            form.OnDestroy = [&](TObject*) { namedWhileFreed = dialog->DialogForm() != nullptr; };
            WatchPreview(form);
            Keys({VK_DOWN, VK_DOWN});
            if (std::string_view(how) == "Esc")
                Keys({VK_ESCAPE});
            else
                ClickOn(form, "CancelButton");
        });
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(namedWhileFreed);
        EXPECT_EQ(dialog->DialogForm(), nullptr);
        // A cancelled run resets the selection to -1 and null rather than keeping the previewed
        // row.
        EXPECT_EQ(dialog->SelectedSkinIndex(), -1);
        EXPECT_EQ(dialog->SelectedSkin(), nullptr);
        // The two arrow presses were still previewed, even though the run was cancelled.
        EXPECT_EQ(previewed.size(), 2u);
        previewed.clear();
    }
    EXPECT_EQ(main->SkinIndex(), 0);
    EXPECT_EQ(main->SkinName, before);
    EXPECT_EQ(ownerSkinChanges, 0);
}

TEST_F(SelectSkinDialog, ClickingPreviewsAndDoubleClickingAccepts)
{
    const bool accepted = Run(0, [&](TskSelectSkinDlgForm& form) {
        WatchPreview(form);
        TskListBox& list = *form.SkinsListBox->ListBox;
        // Aims 10 pixels into row 5 at its vertical middle; two press/release pairs at one point
        // make a double click, and the first click already previews row 5.
        const TRect row = list.ItemRect(5);
        const TPoint at = list.ClientToScreen(Point(row.Left + 10, (row.Top + row.Bottom) / 2));
        InjectMouseMove(at);
        for (int click = 0; click < 2; ++click) {
            InjectMouseButton(0, true, at);
            InjectMouseButton(0, false, at);
        }
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog->SelectedSkinIndex(), 5);
    ASSERT_FALSE(previewed.empty());
    EXPECT_EQ(previewed.front(), SkinName(5));
}

TEST_F(SelectSkinDialog, ListsDescriptionsElseNamesAndOkAcceptsTheStart)
{
    // Row 0 has no description and must show its name; row 1 must show its description. OpenButton
    // then accepts the starting row unchanged.
    skins->Skins()->Items(0)->SetDescription("");
    skins->Skins()->Items(1)->SetDescription("Second skin, described");
    std::vector<std::string> rows;
    const bool accepted = Run(1, [&](TskSelectSkinDlgForm& form) {
        for (int i = 0; i < form.SkinsListBox->Items()->Count(); ++i)
            rows.push_back(form.SkinsListBox->Items()->Strings(i));
        ClickOn(form, "OpenButton");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog->SelectedSkinIndex(), 1);
    ASSERT_EQ(rows.size(), std::size_t(skins->Skins()->Count()));
    EXPECT_EQ(rows[0], SkinName(0));
    EXPECT_EQ(rows[1], "Second skin, described");
}

TEST_F(SelectSkinDialog, EveryStoredSkinsLineFitsTheList)
{
    // A row's text is clipped at the list's edge, not cut with an ellipsis:
    // the stored skins' lines must fit as they stand.
    std::vector<std::string> clipped;
    Run(0, [&](TskSelectSkinDlgForm& form) {
        TskListBox& rows = *form.SkinsListBox->ListBox;
        TBitmap measure(1, 1);
        // Measures with the list's item font on a 1×1 bitmap's canvas; the 4 added to each text
        // width is the row's margin.
        rows.SetupItemFont(*measure.Canvas());
        for (int i = 0; i < rows.Count(); ++i)
            if (const std::string text = rows.Items()->Get(i);
                measure.Canvas()->TextWidth(text) + 4 > rows.ClientWidth())
                clipped.push_back(text);
        ClickOn(form, "CancelButton");
    });
    // The streamed front() is evaluated only when the check fails, that is when clipped holds at
    // least one entry.
    EXPECT_TRUE(clipped.empty()) << clipped.front();
}

TEST_F(SelectSkinDialog, AnIndexOutsideTheListSelectsAndPreviewsNothing)
{
    bool previewEmpty = false;
    int row = 0;
    // Start 99 lies past the list: no row is selected, the preview stays empty, yet Enter still
    // accepts and 99 comes back as given.
    const bool accepted = Run(99, [&](TskSelectSkinDlgForm& form) {
        previewEmpty = form.PreviewSkinData->Empty;
        row = form.SkinsListBox->ItemIndex();
        Keys({VK_RETURN});
    });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(previewEmpty);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(dialog->SelectedSkinIndex(), 99);
    // The main data ignores the out-of-range index and stays at 0.
    main->SetSkinIndex(dialog->SelectedSkinIndex());
    EXPECT_EQ(main->SkinIndex(), 0);
}

TEST_F(SelectSkinDialog, WithoutASkinListNothingShows)
{
    dialog->SetSkinList(nullptr);
    const int forms = Screen->FormCount();
    EXPECT_FALSE(dialog->Execute(0));
    // Without a list, Execute returns false before any form is created, so the screen's form count
    // is unchanged.
    EXPECT_EQ(Screen->FormCount(), forms);
    EXPECT_EQ(dialog->SelectedSkinIndex(), -1);
}

TEST_F(SelectSkinDialog, SizeTextsAndPlace)
{
    // Table rows are key=value strings; the second case's table lacks the Cancel and sample-button
    // keys, so those captions come out empty.
    struct TCase {
        const char* Name;
        bool Skinned;
        std::vector<std::string> Table; // empty: no string table
        std::vector<std::string> Texts; // OK, Cancel, preview caption, sample button
    };
    const std::vector<TCase> cases = {
        {"no skin, no table", false, {}, {"OK", "Cancel", "Preview", "Button"}},
        {"skin with a table lacking keys", true, {"MSG_BTN_OK=确定", "MSG_PREVIEWSKIN=预览"}, {"确定", "", "预览", ""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TskResourceStrData table(nullptr);
        table.SetResStrings(c.Table);
        TskSkinData controls(nullptr);
        // The table is attached only when the case has entries, so the first case's control data
        // has no string table and the English defaults show.
        if (!c.Table.empty())
            controls.SetResourceStrData(&table);
        dialog->SetSkinData(c.Skinned ? main.get() : nullptr);
        dialog->SetCtrlSkinData(&controls);
        std::vector<std::string> texts;
        TRect client, place;
        int minWidth = 0;
        Run(0, [&](TskSelectSkinDlgForm& form) {
            texts = {form.OpenButton->Caption(), form.CancelButton->Caption(), form.PreviewForm->Caption(),
                     form.PreviewButton->Caption()};
            client = form.ClientRect();
            minWidth = form.BSF->GetMinWidth();
            place = form.BoundsRect();
            EXPECT_EQ(form.Caption(), "Select skin");
            // These bounds are fixed in both cases: a 170×170 list at 10,10, a 220×170 preview
            // beside it, and two 70×25 buttons at y 200.
            EXPECT_EQ(form.SkinsListBox->BoundsRect(), Rect(10, 10, 180, 180));
            EXPECT_EQ(form.PreviewForm->BoundsRect(), Rect(190, 10, 410, 180));
            EXPECT_EQ(form.OpenButton->BoundsRect(), Rect(260, 200, 330, 225));
            EXPECT_EQ(form.CancelButton->BoundsRect(), Rect(340, 200, 410, 225));
            Keys({VK_ESCAPE});
        });
        EXPECT_EQ(texts, c.Texts);
        if (c.Skinned) {
            // A skinned form may grow to its frame's minimum width; an unskinned one is exactly
            // 420×240 in client size.
            EXPECT_GE(client.Width(), std::max(420, minWidth));
            EXPECT_GE(client.Height(), 240);
        } else {
            EXPECT_EQ(client, Rect(0, 0, 420, 240));
        }
        // In the centre of the screen.
        EXPECT_NEAR(place.Left + place.Width() / 2, WorkAreaCentre().X, 1);
        EXPECT_NEAR(place.Top + place.Height() / 2, WorkAreaCentre().Y, 1);
    }
}

TEST_F(SelectSkinDialog, OwnerFormModeOffersTheStoredSkinsOfTheOwner)
{
    std::vector<TskCompressedStoredSkin*> stored;
    for (int i = 0; i < 3; ++i) {
        // The stored skins are owned by the dialog's owner, which is where owner-form mode looks
        // for them.
        auto* skin = new TskCompressedStoredSkin(owner.get());
        skin->SetName("stored" + std::to_string(i));
        // Each one receives the compressed data of list items 0–2, so it holds a real skin.
        skin->CompressedData().LoadFromStream(skins->Skins()->Items(i)->Skin()->CompressedData());
        stored.push_back(skin);
    }
    stored[1]->SetDescription("The second");
    // Not owned by the owner, so as a default it matches no row and row 0 is preselected.
    TskCompressedStoredSkin elsewhere(nullptr);

    std::vector<std::string> rows;
    dialog->SetSkinList(nullptr);
    const bool accepted = AnswerModal<TskSelectSkinDlgForm>(
        [&](TskSelectSkinDlgForm& form) {
            for (int i = 0; i < form.SkinsListBox->Items()->Count(); ++i)
                rows.push_back(form.SkinsListBox->Items()->Strings(i));
            EXPECT_EQ(form.SkinsListBox->ItemIndex(), 0);
            EXPECT_EQ(form.GetSelectedSkin(), stored[0]);
            Keys({VK_DOWN, VK_RETURN});
        },
        [&] { return dialog->Execute(&elsewhere); });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(rows, (std::vector<std::string>{"stored0", "The second", "stored2"}));
    EXPECT_EQ(dialog->SelectedSkin(), stored[1]);

    // A default that is there is preselected.
    const bool again = AnswerModal<TskSelectSkinDlgForm>([&](TskSelectSkinDlgForm&) { Keys({VK_RETURN}); },
                                                         [&] { return dialog->Execute(stored[2]); });
    EXPECT_TRUE(again);
    EXPECT_EQ(dialog->SelectedSkin(), stored[2]);

    // A run that fails while its form is built leaves the last choice.
    std::vector<std::unique_ptr<TskCompressedStoredSkin>> removed;
    // Detaching the skins empties the owner's list; removed takes ownership, so stored[2] stays
    // valid for the comparison below.
    for (TskCompressedStoredSkin* skin : stored) {
        owner->RemoveComponent(skin);
        removed.emplace_back(skin);
    }
    // The failed run throws EListError and leaves SelectedSkin at the previous choice.
    EXPECT_THROW(dialog->Execute(&elsewhere), EListError);
    EXPECT_EQ(dialog->SelectedSkin(), stored[2]);
}

TEST_F(SelectSkinDialog, OwnerFormModeWithoutStoredSkinsRaisesAndShowsNothing)
{
    const int forms = Screen->FormCount();
    // The fixture adds no stored skins to the owner, so even a null default makes Execute throw
    // before any form appears.
    EXPECT_THROW(dialog->Execute(static_cast<TskCompressedStoredSkin*>(nullptr)), EListError);
    EXPECT_EQ(dialog->DialogForm(), nullptr);
    EXPECT_EQ(Screen->FormCount(), forms);
}

} // namespace
} // namespace tovrel::test
