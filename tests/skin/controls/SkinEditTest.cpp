/*
 * Tests the skinned edit, its inner custom edit and the numeric edit. SkinEditTest gives each test
 * a shown 300 x 200 form, a Type helper that feeds characters as WM_CHAR, and a builder for an
 * edit with an image button at each end. EditSkin builds a minimal skin in memory that holds one
 * edit entry. Most tests send messages straight to a control with Perform, run pending work with
 * Pump, and then check geometry, pixels, text, beeps or handler calls. SkinFormStandIn stands in
 * for the skinned form component, so the context-menu path finds a menu engine on the form.
 */
#include "skin/controls/SkinEdit.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/ctrls/Button.h"
#include "platform/gdi/SysColors.h"
#include "platform/rtl/LocaleNumbers.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Monitors.h"
#include "platform/wm/Paint.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinNumEdit.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinDataMessages.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuHost.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace tovrel::test {

namespace {

class SkinEditTest : public ControlTest {
protected:
    void SetUp() override
    {
        // Base setup runs first; then every test gets a fresh form shown at the origin.
        ControlTest::SetUp();
        form = ShownForm(0, 0, 300, 200);
    }
    static void Type(TWinControl& edit, std::u16string_view chars)
    {
        // Each char16_t goes as its own WM_CHAR with no key data. A character outside the basic
        // plane would therefore arrive as two surrogate halves.
        for (char16_t ch : chars)
            edit.Perform(WM_CHAR, ch, 0);
    }
    // A 120 x 20 edit at (10, 10) with a 16-pixel image button at each end.
    TskSkinEdit* EditWithImageButtons()
    {
        // The image list is created with the form as owner.
        auto* images = new TImageList(form.get());
        images->SetSize(16, 16);
        TBitmap square(16, 16);
        // One blank 16 x 16 bitmap becomes index 0, and both ends of the edit use it.
        images->Add(&square, nullptr);
        auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
        edit->SetImages(images);
        edit->SetLeftImageIndex(0);
        edit->SetRightImageIndex(0);
        return edit;
    }
    std::unique_ptr<TForm> form;
};

// A loaded skin with an "edit" entry 40 x 20 whose text area is (3, 4, 37, 16).
struct EditSkin {
    // Picture 0 is a 40 x 40 bitmap. The entry takes its normal look from the top half and its
    // active look from the bottom half.
    explicit EditSkin(TComponent* owner) : skin(new TskSkinData(owner))
    {
        auto picture = std::make_unique<TBitmap>(40, 40);
        skin->FActivePictures.push_back(std::move(picture));
        auto entry = std::make_unique<TskDataSkinEditControl>("edit");
        entry->PictureIndex = 0;
        entry->SkinRect = Rect(0, 0, 40, 20);
        entry->ActiveSkinRect = Rect(0, 20, 40, 40);
        entry->LTPoint = {5, 0};
        entry->RTPoint = {35, 0};
        // ClRect leaves insets of 3 on the left and right and 4 on the top and bottom of the 40 x
        // 20 entry. The frame-size test below derives its client sizes from these insets.
        entry->ClRect = Rect(3, 4, 37, 16);
        entry->FontHeight = 12;
        skin->CtrlList.push_back(std::move(entry));
        // Clearing Empty is what makes the skin count as loaded.
        skin->Empty = false;
    }
    TskSkinData* skin;
};

} // namespace

TEST_F(SkinEditTest, NonClientFrameLeavesTheTextAreaAtEverySize)
{
    struct Case {
        const char* Name;
        bool Skinned, ButtonMode;
        TSize Asked;
        TSize Window, Client;
    } cases[] = {
        {"default look", false, false, {120, 20}, {120, 20}, {116, 16}},
        {"default look, wide and tall", false, false, {300, 40}, {300, 40}, {296, 36}},
        {"default look, too small for a text area", false, false, {3, 3}, {3, 3}, {0, 0}},
        {"default look with a button", false, true, {120, 20}, {120, 20}, {96, 16}},
        {"skinned: the skin's height, the frame's insets", true, false, {120, 50}, {120, 20}, {114, 12}},
        {"skinned, narrow", true, false, {30, 10}, {30, 20}, {24, 12}},
    };
    EditSkin skin(form.get());
    for (const Case& c : cases) {
        // Each case starts from a fresh 50 x 20 edit. Button mode and skin are set before the
        // resize, so the frame is measured with them in place.
        auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 50, 20));
        edit->SetButtonMode(c.ButtonMode);
        if (c.Skinned)
            edit->SetSkinData(skin.skin);
        edit->SetBounds(10, 10, c.Asked.cx, c.Asked.cy);
        Pump();
        // Worked numbers: the default frame takes 2 pixels per side, so 120 x 20 becomes 116 x 16,
        // and 3 x 3 is clamped to 0 x 0. Skinned, the height snaps to the skin's 20 and the insets
        // give 120 - 6 = 114 by 20 - 8 = 12; asking for 30 wide gives 24.
        EXPECT_EQ(c.Window, (TSize{edit->Width(), edit->Height()})) << c.Name;
        EXPECT_EQ(c.Client, (TSize{edit->ClientWidth(), edit->ClientHeight()})) << c.Name;
        if (c.ButtonMode) {
            // The button is a square as tall as the edit at its right end: for 120 x 20 it spans
            // (100, 0, 120, 20). The text area then ends 2 pixels before it, at 98, and 116 - 20
            // leaves 96 of client width.
            EXPECT_EQ(Rect(c.Asked.cx - c.Asked.cy, 0, c.Asked.cx, c.Asked.cy), edit->ButtonBounds()) << c.Name;
            EXPECT_EQ(edit->ButtonBounds().Left - 2, edit->EditRect().Right) << c.Name;
        }
        delete edit;
    }
}

TEST_F(SkinEditTest, CommittedTextReachesEveryEdit)
{
    auto* skinned = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
    auto* inner = Placed<TskCustomEdit>(*form, Bounds(10, 40, 120, 20));
    auto* transparent = Placed<TskCustomEdit>(*form, Bounds(10, 70, 120, 20));
    transparent->SetEditTransparent(true);
    Pump();
    // The three edits are a skinned edit, a plain inner edit and a transparent inner edit. Each
    // starts empty and takes the focus in turn, so the injected text lands in it.
    for (TskCustomEdit* edit : {static_cast<TskCustomEdit*>(skinned), inner, transparent}) {
        edit->SetFocus();
        // What an input method commits, a character outside the basic plane included.
        InjectText("格式转换𠀋");
        Pump();
        EXPECT_EQ("格式转换𠀋", edit->Text());
    }
}

TEST_F(SkinEditTest, ButtonClickNeedsPressAndReleaseOnTheButton)
{
    auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
    edit->SetButtonMode(true);
    int clicks = 0;
    edit->SetOnButtonClick([&](TObject*) { ++clicks; });
    Pump();
    // The offsets are 110 and 20 from the edit's left edge: 110 falls inside the 20-pixel button
    // at the right end, and 20 falls in the text.
    const TPoint button = Point(10 + 110, 10 + 10), text = Point(10 + 20, 10 + 10);
    // The edit reports its button as HTHSCROLL and the rest as client area.
    EXPECT_EQ(HTHSCROLL, edit->Perform(WM_NCHITTEST, 0, LParamFromPoint(button)));
    EXPECT_EQ(HTCLIENT, edit->Perform(WM_NCHITTEST, 0, LParamFromPoint(text)));
    // Moving over the button makes it active before the press.
    edit->Perform(WM_NCMOUSEMOVE, HTHSCROLL, LParamFromPoint(button));
    EXPECT_TRUE(edit->ButtonActive());
    edit->Perform(WM_NCLBUTTONDOWN, HTHSCROLL, LParamFromPoint(button));
    edit->Perform(WM_NCLBUTTONUP, HTHSCROLL, LParamFromPoint(button));
    EXPECT_EQ(1, clicks);
    // Pressed on the button, released in the frame beside the text: no click.
    edit->Perform(WM_NCLBUTTONDOWN, HTHSCROLL, LParamFromPoint(button));
    // The release is reported as HTVSCROLL at the text point. A release that is not reported over
    // the button must neither click nor leave the button pressed.
    edit->Perform(WM_NCLBUTTONUP, HTVSCROLL, LParamFromPoint(text));
    EXPECT_EQ(1, clicks);
    EXPECT_FALSE(edit->ButtonDown());
}

TEST_F(SkinEditTest, ImageButtonClicksNeedPressAndReleaseOnTheSameButton)
{
    TskSkinEdit* edit = EditWithImageButtons();
    std::string clicks;
    edit->SetOnLeftButtonClick([&](TObject*) { clicks += 'L'; });
    edit->SetOnRightButtonClick([&](TObject*) { clicks += 'R'; });
    Pump();
    // The default frame leaves a 116 x 16 text area; the buttons take 16 pixels at each end.
    EXPECT_EQ(Rect(0, 0, 16, 16), edit->LeftButton.R);
    EXPECT_EQ(Rect(100, 0, 116, 16), edit->RightButton.R);
    const auto at = [&](int x) { return LParamFromPoint(edit->ClientToScreen(Point(x, 8))); };
    const auto hit = [&](int x) { return edit->Perform(WM_NCHITTEST, 0, at(x)); };
    // 104 and 105 are the codes the edit answers over the left and right image buttons, as these
    // two checks assert.
    EXPECT_EQ(104, hit(5));
    EXPECT_EQ(105, hit(110));
    EXPECT_EQ(HTCLIENT, hit(50));
    struct Case {
        const char* Name;
        int PressX, ReleaseX;
        const char* Clicks;
    } cases[] = {
        {"left", 5, 5, "L"},
        {"right", 110, 110, "R"},
        {"pressed left, released right", 5, 110, ""},
        {"pressed in the text, released on a button", 50, 5, ""},
    };
    for (const Case& c : cases) {
        clicks.clear();
        const LRESULT down = hit(c.PressX);
        // Client hits are sent as client messages. Other hits are sent as non-client messages with
        // the hit code as wParam, so each press and release is routed by what lies under it.
        edit->Perform(down == HTCLIENT ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN, WPARAM(down), at(c.PressX));
        const LRESULT up = hit(c.ReleaseX);
        edit->Perform(up == HTCLIENT ? WM_LBUTTONUP : WM_NCLBUTTONUP, WPARAM(up), at(c.ReleaseX));
        EXPECT_EQ(c.Clicks, clicks) << c.Name;
        // After every case neither button may stay pressed, even when no click fired.
        EXPECT_FALSE(edit->LeftButton.Down || edit->RightButton.Down) << c.Name;
    }
}

// Each change of look (the pointer, the focus, a new skin) gives the edit a
// new font colour, which resets its margins; the text still keeps between
// the image buttons.
// A double click on an image button draws it pressed before the next message.
TEST_F(SkinEditTest, ADoubleClickOnAnImageButtonRepaintsAtOnce)
{
    TskSkinEdit* edit = EditWithImageButtons();
    Pump();
    const LPARAM at = LParamFromPoint(edit->ClientToScreen(Point(5, 8)));
    // The assertion makes sure the point lies over the left button before the double click is
    // sent.
    ASSERT_EQ(104, edit->Perform(WM_NCHITTEST, 0, at));
    // Pumping here clears pending paints, so any invalid area found afterwards comes from the
    // double click.
    Pump();
    edit->Perform(WM_NCLBUTTONDBLCLK, 104, at);
    EXPECT_TRUE(edit->LeftButton.Down);
    // GetUpdateRect returns false when no invalid area is left, so the pressed look must already
    // have been painted rather than left for WM_PAINT.
    EXPECT_FALSE(GetUpdateRect(edit->Handle(), nullptr, false));
}

TEST_F(SkinEditTest, TheTextKeepsBetweenTheImageButtonsWhateverTheLook)
{
    EditSkin skin(form.get());
    // An active font colour that differs from the normal one ensures the pointer and focus cases
    // below switch the colour.
    static_cast<TskDataSkinEditControl&>(*skin.skin->CtrlList.front()).ActiveFontColor = clRed;
    TskSkinEdit* edit = EditWithImageButtons();
    // This second edit exists only to take the focus away.
    auto* other = Placed<TskSkinEdit>(*form, Bounds(10, 50, 120, 20));
    edit->SetSkinData(skin.skin);
    Pump();
    const TRect client = edit->ClientRect();
    // The expected format rectangle leaves room for each 16-pixel button plus a 2-pixel gap beside
    // it.
    const TRect between = Rect(16 + 2, client.Top, client.Right - 16 - 2, client.Bottom);
    const auto formatRect = [&] {
        TRect r;
        // EM_GETRECT reads the format rectangle held by the edit window itself.
        edit->Perform(EM_GETRECT, 0, ToLParam(&r));
        return r;
    };
    EXPECT_EQ(between, formatRect()) << "skinned";
    const struct {
        const char* Name;
        std::function<void()> Change;
    } cases[] = {
        {"the pointer comes", [&] { edit->Perform(CM_MOUSEENTER, 0, 0); }},
        {"the pointer goes", [&] { edit->Perform(CM_MOUSELEAVE, 0, 0); }},
        {"the focus comes", [&] { edit->SetFocus(); }},
        {"the focus goes", [&] { other->SetFocus(); }},
        {"the skin changes", [&] { edit->ChangeSkinData(); }},
    };
    // The cases run in order on the same edit, so each one starts from the look the previous one
    // left.
    for (const auto& c : cases) {
        c.Change();
        Pump();
        EXPECT_EQ(between, formatRect()) << c.Name;
    }
}

TEST_F(SkinEditTest, ReadOnlyRefusesEditingButCopiesAndPassesDialogKeys)
{
    auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
    edit->SetText("folder");
    edit->SetReadOnly(true);
    std::u16string pressed;
    edit->OnKeyPress = [&](TObject*, char16_t& key) { pressed += key; };
    // The clipboard is filled first, so a paste that got through would show in the text.
    SetClipboardText("pasted");
    edit->SelectAll();
    // Typing x would replace the selection and Backspace would delete; the Delete key and the cut,
    // paste, clear and undo messages follow. None of them may change the text.
    Type(*edit, u"x\b");
    edit->Perform(WM_KEYDOWN, VK_DELETE, 0);
    for (UINT message : {WM_CUT, WM_PASTE, WM_CLEAR, WM_UNDO})
        edit->Perform(message, 0, 0);
    EXPECT_EQ("folder", edit->Text());
    // Ctrl+C (character 3) still copies the selection.
    SetClipboardText("");
    Type(*edit, u"\x03");
    // The clipboard was emptied just before, so only the copy could have put the text there.
    EXPECT_EQ("folder", GetClipboardText());
    // Enter and Escape reach OnKeyPress and then the form's default button, never the text.
    auto* ok = Placed<TButton>(*form, Bounds(10, 40, 80, 25));
    // As the default button, this button is where the form sends Enter.
    ok->SetDefault(true);
    int okClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    pressed.clear();
    Type(*edit, u"\r\x1b");
    EXPECT_EQ(u"\r\x1b", pressed);
    EXPECT_EQ(1, okClicks);
    EXPECT_EQ("folder", edit->Text());
}

// The form's skinned form component, reduced to its menu engine and skin.
class SkinFormStandIn : public TComponent, public TskSkinMenuHost {
public:
    SkinFormStandIn(TForm* form, TskSkinData* skin)
        : TComponent(form), engine_(new TskSkinMenu(this, form)), skin_(skin)
    {}
    TskSkinMenu* SkinMenu() const override { return engine_; }
    TskSkinData* SkinData() const override { return skin_; }
    TskSkinData* MenusSkinData() const override { return nullptr; }

private:
    TskSkinMenu* engine_;
    TskSkinData* skin_;
};

std::vector<std::string> Captions(const TMenu& menu)
{
    std::vector<std::string> captions;
    // Returns the top-level captions in order; separators come back as "-".
    for (int i = 0; i < menu.Items()->Count(); ++i)
        captions.push_back(menu.Items()->Items(i)->Caption());
    return captions;
}

TEST_F(SkinEditTest, ContextMenuIsTheFormsSkinnedMenuWithItsTextsAtTheCentreFromTheKeyboard)
{
    bool plainShown = false;
    // The presenter records whether a plain popup is ever shown. The test expects none, both with
    // and without a skinned form.
    SetPopupPresenter([&](TPopupMenu&, TPoint) -> TMenuItem* {
        plainShown = true;
        return nullptr;
    });
    EditSkin skin(form.get());
    TskResourceStrData strings(nullptr);
    // The string table holds only the cut and copy keys.
    strings.SetResStrings({"EDIT_CUT=剪切", "EDIT_COPY=复制"});
    skin.skin->SetResourceStrData(&strings);
    auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
    edit->SetText("folder");
    Pump();
    // Both coordinates at -1 are the standard mark of a context menu asked for from the keyboard.
    const LPARAM fromKeyboard = MAKELPARAM(WORD(-1), WORD(-1));
    // Without a skinned form on the form, no menu at all.
    edit->Perform(WM_CONTEXTMENU, WPARAM(edit->Handle()), fromKeyboard);
    EXPECT_FALSE(plainShown);

    auto* skinForm = new SkinFormStandIn(form.get(), skin.skin);
    edit->Perform(WM_CONTEXTMENU, WPARAM(edit->Handle()), fromKeyboard);
    SetPopupPresenter(nullptr);
    EXPECT_FALSE(plainShown);
    ASSERT_TRUE(skinForm->SkinMenu()->Visible());
    ASSERT_NE(edit->SysPopupMenu(), nullptr);
    // Asked for from the keyboard, the menu opens at the edit's centre in screen coordinates; for
    // 120 x 20 that is client point (60, 10).
    EXPECT_EQ(edit->ClientToScreen(Point(edit->Width() / 2, edit->Height() / 2)), edit->SysPopupMenu()->PopupPoint());
    // Keys the table lacks give empty texts: the built-in ones serve only without a table.
    EXPECT_EQ((std::vector<std::string>{"", "-", "剪切", "复制", "", "", "-", ""}), Captions(*edit->SysPopupMenu()));

    // A chosen command reaches the edit, and the menu that ran it goes.
    TskSkinPopupWindow& level = *skinForm->SkinMenu()->Level(0);
    // Choosing row 7 must leave a selection of 6, the length of "folder", and must close the menu.
    const TRect row = level.ItemList[7]->ObjectRect;
    // The row's centre in screen terms is the popup window's position plus the middle of the row
    // rectangle.
    const TPoint at{level.Left() + (row.Left + row.Right) / 2, level.Top() + (row.Top + row.Bottom) / 2};
    // The pointer is moved onto the row first, so the menu tracks it there before the click.
    InjectMouseMove(at);
    Pump();
    Click(at);
    EXPECT_EQ(6, edit->SelLength());
    EXPECT_EQ(nullptr, edit->SysPopupMenu());
    // strings is local to this test, while the skin lives on with the form, so the table is
    // detached here.
    skin.skin->SetResourceStrData(nullptr);
}

TEST_F(SkinEditTest, ContextMenuItemsFollowTheSelectionReadOnlyAndTheClipboard)
{
    struct Case {
        const char* Name;
        bool ReadOnly, SelectAll;
        const char* Clipboard;
        // Undo, Cut, Copy, Paste, Delete, Select All.
        std::vector<bool> Enabled;
    } cases[] = {
        {"nothing selected", false, false, "x", {false, false, false, true, false, true}},
        {"all selected, empty clipboard", false, true, "", {false, true, true, false, true, false}},
        {"read-only", true, true, "x", {false, false, true, false, false, false}},
    };
    EditSkin skin(form.get());
    auto* skinForm = new SkinFormStandIn(form.get(), skin.skin);
    // For example, with nothing selected and "x" on the clipboard, only Paste and Select All are
    // enabled.
    for (const Case& c : cases) {
        auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
        edit->SetText("folder");
        edit->SetReadOnly(c.ReadOnly);
        if (c.SelectAll)
            edit->SelectAll();
        SetClipboardText(c.Clipboard);
        // A position of (50, 50) is not the keyboard mark. Only items other than "-" are checked.
        edit->Perform(WM_CONTEXTMENU, 0, MAKELPARAM(50, 50));
        ASSERT_NE(edit->SysPopupMenu(), nullptr) << c.Name;
        std::vector<bool> enabled;
        for (int i = 0; i < edit->SysPopupMenu()->Items()->Count(); ++i)
            if (const TMenuItem* item = edit->SysPopupMenu()->Items()->Items(i); item->Caption() != "-")
                enabled.push_back(item->Enabled());
        EXPECT_EQ(c.Enabled, enabled) << c.Name;
        // The menu is hidden and the edit freed before the next case builds new ones.
        skinForm->SkinMenu()->Hide();
        delete edit;
    }
}

TEST_F(SkinEditTest, TheTextStartsTwoPixelsInWhateverTheFont)
{
    auto* edit = Placed<TskSkinNumEdit>(*form, Bounds(10, 10, 80, 20));
    Pump();
    // The low word is the left margin (2) and the high word the right margin (0). A font 30 pixels
    // high must leave both as they are.
    EXPECT_EQ(MAKELRESULT(2, 0), edit->Perform(EM_GETMARGINS, 0, 0));
    edit->Font()->SetHeight(-30);
    Pump();
    EXPECT_EQ(MAKELRESULT(2, 0), edit->Perform(EM_GETMARGINS, 0, 0));
}

// The painted copy's text keeps clear of the image buttons: it starts past
// the left one and is cut before the right one.
TEST_F(SkinEditTest, ThePaintedCopyKeepsTheTextBetweenTheImageButtons)
{
    TskSkinEdit* edit = EditWithImageButtons();
    edit->DefaultFont()->SetColor(clBlack);
    Pump();
    TBitmap target(edit->Width(), edit->Height());
    // Forty W characters are far more than the text area holds, so the text must be cut before the
    // right button.
    edit->PaintSkinTo(*target.Canvas(), 0, 0, std::string(40, 'W'));
    const TRect text = edit->EditRect();
    int first = -1, last = -1;
    // Every column is scanned within the text area's rows for near-black pixels, noting the first
    // and last column that has one.
    for (int x = 0; x < target.Width(); ++x)
        for (int y = text.Top; y < text.Bottom; ++y)
            if (NearColour(ColorToRGB(target.Canvas()->Pixels(x, y)), 0)) {
                if (first < 0)
                    first = x;
                last = x;
            }
    // The first dark column must lie past the left button, its 2-pixel gap and the 2-pixel text
    // margin. The last must lie before the right button's gap.
    EXPECT_GE(first, text.Left + 16 + 2 + 2);
    EXPECT_LT(last, text.Right - 16 - 2);
}

// The painted copy shows the button as the skin's strip has it, not the hot
// or disabled picture the edit on screen shows.
TEST_F(SkinEditTest, ThePaintedCopyShowsTheButtonInNoState)
{
    EditSkin skin(form.get());
    TBitmap& picture = *skin.skin->FActivePictures[0];
    picture.Canvas()->Brush()->SetColor(clRed);
    // The normal half of the picture is red and the active half is blue.
    picture.Canvas()->FillRect(Rect(0, 0, 40, 20));
    picture.Canvas()->Brush()->SetColor(clBlue);
    picture.Canvas()->FillRect(Rect(0, 20, 40, 40));
    auto& entry = static_cast<TskDataSkinEditControl&>(*skin.skin->CtrlList[0]);
    entry.ButtonRect = Rect(30, 0, 40, 20);
    // The button comes from the red strip's right 10 pixels, while the active and disabled buttons
    // both come from blue. Red in the output therefore means neither of those states was drawn.
    entry.ActiveButtonRect = entry.UnEnabledButtonRect = Rect(0, 20, 10, 40);
    auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 40, 20));
    edit->SetButtonMode(true);
    edit->SetSkinData(skin.skin);
    Pump();
    const TPoint button = Point(10 + 35, 10 + 10);
    // Moving the pointer over the button makes it active before each paint.
    edit->Perform(WM_NCMOUSEMOVE, HTHSCROLL, LParamFromPoint(button));
    ASSERT_TRUE(edit->ButtonActive());
    for (bool enabled : {true, false}) {
        edit->SetEnabled(enabled);
        TBitmap target(edit->Width(), edit->Height());
        edit->PaintSkinTo(*target.Canvas(), 0, 0, "");
        // Pixel (35, 10) lies inside the 10-pixel button at the right end of the 40-wide edit. It
        // must stay red both enabled and disabled.
        EXPECT_EQ(ColorToRGB(clRed), ColorToRGB(target.Canvas()->Pixels(35, 10))) << enabled;
    }
}

// An erase request lays down the whole client, text included, into the DC it
// brings; a later change still reaches the screen.
TEST_F(SkinEditTest, AnEraseDrawsTheTextAndALaterChangeStillPaints)
{
    auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
    edit->DefaultFont()->SetColor(clBlack);
    edit->SetText("WWWW");
    Pump();
    const TRect client = edit->ClientRect();
    const auto darkPixels = [&](const auto& pixel) {
        int dark = 0;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                dark += NearColour(pixel(x, y), 0) ? 1 : 0;
        return dark;
    };
    TBitmap target(client.Width(), client.Height());
    // The target is filled blue first, so anything the erase leaves untouched would show.
    target.Canvas()->Brush()->SetColor(clBlue);
    target.Canvas()->FillRect(client);
    SendMessage(edit->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.Canvas()->Handle()), 0);
    // A pixel near the bottom-right corner, away from the text, must be the window colour.
    EXPECT_EQ(ColorToRGB(clWindow), ColorToRGB(target.Canvas()->Pixels(client.Width() - 2, client.Height() - 2)));
    // Dark pixels prove the text was drawn into the erase DC too.
    EXPECT_GT(darkPixels([&](int x, int y) { return ColorToRGB(target.Canvas()->Pixels(x, y)); }), 0);

    const TPoint origin = edit->ClientOrigin();
    const TPoint formOrigin = form->ClientOrigin();
    // Reads the form's pixels at the edit's client position, offset by the difference between the
    // two client origins.
    const auto onScreen = [&](int x, int y) {
        return PixelAt(*form, origin.X - formOrigin.X + x, origin.Y - formOrigin.Y + y);
    };
    EXPECT_GT(darkPixels(onScreen), 0);
    edit->SetText("");
    Pump();
    // Once the text is cleared, no dark pixel may remain on screen, so the change did reach it.
    EXPECT_EQ(0, darkPixels(onScreen));
}

// An aligned edit on a tool bar that arranges its controls sits in the bar's middle.
TEST_F(SkinEditTest, AnAlignedEditOnAToolBarIsCentred)
{
    auto* bar = Placed<TskSkinToolBar>(*form, Bounds(0, 0, 200, 40));
    auto* edit = Placed<TskSkinEdit>(*bar, Bounds(0, 0, 80, 20));
    edit->SetAlign(alLeft);
    Pump();
    const TRect r = bar->GetSkinClientRect();
    // For example, a client rectangle from 0 to 40 would put the 20-pixel edit at top 10.
    EXPECT_EQ(r.Top + r.Height() / 2 - edit->Height() / 2, edit->Top());
}

// The alignment is a style of the window, so a new one makes the window anew;
// so does a new font of an edit in the default look that sizes to its font.
TEST_F(SkinEditTest, AlignmentAndAFontOfTheDefaultLookMakeTheWindowAnew)
{
    auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
    Pump();
    // The focus is set first, so the last check can see it survive the recreations.
    edit->SetFocus();
    HWND before = edit->Handle();
    // Only the ES_CENTER and ES_RIGHT bits are read. ES_LEFT is zero, so a left-aligned edit has
    // neither of them set.
    EXPECT_EQ(DWORD(ES_LEFT), DWORD(GetWindowLong(before, GWL_STYLE)) & (ES_CENTER | ES_RIGHT));
    edit->SetAlignment(taRightJustify);
    // A different handle shows the window was destroyed and made again.
    EXPECT_NE(before, edit->Handle());
    EXPECT_EQ(DWORD(ES_RIGHT), DWORD(GetWindowLong(edit->Handle(), GWL_STYLE)) & (ES_CENTER | ES_RIGHT));
    edit->SetAlignment(taCenter);
    EXPECT_EQ(DWORD(ES_CENTER), DWORD(GetWindowLong(edit->Handle(), GWL_STYLE)) & (ES_CENTER | ES_RIGHT));

    before = edit->Handle();
    edit->Font()->SetHeight(18);
    EXPECT_EQ(before, edit->Handle()) << "UseSkinFont keeps the window";
    edit->UseSkinFont = false;
    edit->Font()->SetHeight(20);
    EXPECT_NE(before, edit->Handle());
    EXPECT_TRUE(edit->Focused()) << "the window made anew keeps the focus";
}

// A font streamed after the skin data takes the string table's character set again.
TEST_F(SkinEditTest, LoadingGivesTheFontTheStringTablesCharacterSet)
{
    EditSkin skin(form.get());
    auto* table = new TskResourceStrData(form.get());
    table->SetCharSet(134);
    skin.skin->SetResourceStrData(table);
    // Between BeginLoading and EndLoading the form counts as loading, so the font assigned in
    // between stands for a streamed one.
    form->BeginLoading();
    auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
    edit->SetSkinData(skin.skin);
    TFont streamed;
    streamed.SetCharset(1);
    edit->Font()->Assign(&streamed);
    form->EndLoading();
    // After loading ends, the charset is the string table's, not the one that was assigned.
    EXPECT_EQ(134, edit->Font()->Charset());
}

TEST_F(SkinEditTest, NumericEditFiltersTyping)
{
    struct Case {
        const char* Name;
        bool Float, EditorEnabled;
        const char* Start;
        int Caret;
        std::u16string Typed;
        const char* Text;
        int Beeps;
    } cases[] = {
        {"digits", false, true, "", 0, u"123", "123", 0},
        {"letters refused", false, true, "12", 2, u"ab", "12", 2},
        {"a sign in front", false, true, "12", 0, u"-", "-12", 0},
        {"a sign elsewhere refused", false, true, "12", 1, u"-", "12", 1},
        {"a second sign refused", false, true, "-12", 0, u"-", "-12", 1},
        {"no separator without Float", false, true, "1", 1, u".", "1", 1},
        {"one separator with Float", true, true, "1", 1, u".5.", "1.5", 1},
        {"editor off refuses digits and Backspace", false, false, "12", 2, u"3\b", "12", 2},
        {"Enter is not a character of the number", false, true, "12", 2, u"\r", "12", 0},
    };
    // For example, with Float on, "1" with the caret at 1 takes ".5." as "1.5" and beeps once for
    // the second separator. With the editor off, both "3" and Backspace are refused, giving two
    // beeps.
    for (const Case& c : cases) {
        auto* edit = Placed<TskSkinNumEdit>(*form, Bounds(10, 10, 80, 20));
        edit->Float = c.Float;
        edit->SetEditorEnabled(c.EditorEnabled);
        edit->SetText(c.Start);
        edit->SetSelStart(c.Caret);
        edit->SetSelLength(0);
        // Beeps are counted from the total before typing, because the count keeps growing across
        // cases.
        const int beepsBefore = BeepCount();
        Type(*edit, c.Typed);
        EXPECT_EQ(c.Text, edit->Text()) << c.Name;
        EXPECT_EQ(c.Beeps, BeepCount() - beepsBefore) << c.Name;
        delete edit;
    }
}

TEST_F(SkinEditTest, NumericEditTakesTheUsersDecimalSeparator)
{
    // The test fails early when the system lacks the locale it needs.
    ASSERT_EQ(LocaleDecimalSeparator("de_DE.UTF-8"), ",") << "no de_DE.UTF-8 locale: scripts/install-deps makes it";
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved ? saved : "";
    // LC_ALL is set before the edit is made and typed into, and restored afterwards whether or not
    // it was set before. With the comma as separator, "." is refused and only the first "," is
    // taken.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    auto* edit = Placed<TskSkinNumEdit>(*form, Bounds(10, 10, 80, 20));
    edit->Float = true;
    edit->SetText("1");
    edit->SetSelStart(1);
    Type(*edit, u".,5,");
    if (saved)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_EQ("1,5", edit->Text());
}

TEST_F(SkinEditTest, NumericEditStepsByKeysAndWheel)
{
    auto* edit = Placed<TskSkinNumEdit>(*form, Bounds(10, 10, 80, 20));
    std::vector<std::string> steps;
    edit->SetOnUpClick([&](TObject*) { steps.push_back("up"); });
    edit->SetOnDownClick([&](TObject*) { steps.push_back("down"); });
    // The Up and Down keys each fire their handler once, in that order.
    edit->Perform(WM_KEYDOWN, VK_UP, 0);
    edit->Perform(WM_KEYDOWN, VK_DOWN, 0);
    // A notch away from the user steps down, towards the user up.
    edit->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    edit->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_EQ((std::vector<std::string>{"up", "down", "down", "up"}), steps);
}

} // namespace tovrel::test

namespace tovrel::test {

// The frame-only request paints the skin's frame around the text area into a
// DC and leaves the text area as it was; it answers only with the key.
TEST_F(SkinEditTest, TheFrameOnlyPaintRequestLeavesTheTextArea)
{
    EditSkin skin(form.get());
    TBitmap* picture = skin.skin->FActivePictures[0].get();
    picture->Canvas()->Brush()->SetColor(clRed);
    // The whole picture is red, so any skin drawing shows as red against the blue target.
    picture->Canvas()->FillRect(Rect(0, 0, 40, 40));
    auto* edit = Placed<TskSkinEdit>(*form, Bounds(10, 10, 120, 20));
    edit->SetSkinData(skin.skin);
    Pump();
    const struct {
        const char* Name;
        unsigned Msg;
        LPARAM Key;
        LRESULT Result;
        bool Frame, TextArea;
    } cases[] = {
        {"frame only, with the key", SkinPaintFrameToMessage, SkinPaintKey, SkinPaintKey, true, false},
        {"frame only, another key", SkinPaintFrameToMessage, 1, 0, false, false},
        {"the whole control", SkinPaintToMessage, 0, SkinPaintDoneResult, true, true},
    };
    for (const auto& c : cases) {
        // Frame is tested at pixel (1, 1) in the frame; TextArea is tested 5 pixels in and 2 down
        // inside the edit rectangle.
        SCOPED_TRACE(c.Name);
        TBitmap target(edit->Width(), edit->Height());
        target.Canvas()->Brush()->SetColor(clBlue);
        target.Canvas()->FillRect(Rect(0, 0, target.Width(), target.Height()));
        const LRESULT result =
            SendMessage(edit->Handle(), c.Msg, reinterpret_cast<WPARAM>(target.Canvas()->Handle()), c.Key);
        // With the matching key, the frame request answers the key. With another key it answers 0
        // and draws nothing. The full paint answers SkinPaintDoneResult and draws the text area as
        // well.
        EXPECT_EQ(c.Result, result);
        const TRect text = edit->EditRect();
        EXPECT_EQ(c.Frame, ColorToRGB(target.Canvas()->Pixels(1, 1)) == ColorToRGB(clRed));
        EXPECT_EQ(c.TextArea, ColorToRGB(target.Canvas()->Pixels(text.Left + 5, text.Top + 2)) == ColorToRGB(clRed));
    }
    // Without a DC the request still answers with the key.
    EXPECT_EQ(SkinPaintKey, SendMessage(edit->Handle(), SkinPaintFrameToMessage, 0, SkinPaintKey));
}

} // namespace tovrel::test

namespace tovrel::test {

// The inner edit and the numeric edit keep input masks: the numeric filter
// comes first, then the mask's cells.
TEST_F(SkinEditTest, TheInnerAndNumericEditsKeepInputMasks)
{
    auto* inner = Placed<TskCustomEdit>(*form, Bounds(10, 10, 80, 20));
    inner->SetEditMask(">LL-00;0;_");
    // The mask upper-cases letters, takes two letter cells, a literal dash and two digit cells,
    // and does not keep literals in Text. So "a1bc23" gives A, a refused 1, B, a refused c, then 2
    // and 3.
    inner->SetSelStart(0);
    int beeps = BeepCount();
    Type(*inner, u"a1bc23");
    EXPECT_EQ("AB-23", inner->EditText());
    EXPECT_EQ("AB23", inner->Text());
    EXPECT_EQ(2, BeepCount() - beeps) << "the digit in a letter cell and the letter in a digit cell";

    auto* numeric = Placed<TskSkinNumEdit>(*form, Bounds(10, 40, 80, 20));
    // Here the mask keeps literals, so the colon stays in Text. The letter is refused by the
    // numeric filter before the mask sees it, and "1", "2", "3", "0" fill the four digit cells.
    numeric->SetEditMask("00:00;1;_");
    numeric->SetSelStart(0);
    beeps = BeepCount();
    Type(*numeric, u"1a230");
    EXPECT_EQ("12:30", numeric->Text());
    EXPECT_EQ(1, BeepCount() - beeps) << "the letter, refused by the numeric edit";
    // Read-only: nothing typed reaches the cells.
    numeric->SetReadOnly(true);
    // Even with the caret back on the first cell, a read-only edit must keep "12:30".
    numeric->SetSelStart(0);
    Type(*numeric, u"9");
    EXPECT_EQ("12:30", numeric->Text());
}

} // namespace tovrel::test
