#include "skin/controls/SkinOfficeListBox.h"
#include "ButtonStateSkin.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/data/SkinEditEntries.h"

#include <string>
#include <vector>

namespace tovrel::test {

namespace {

// "H" a header, "x" a disabled entry, "." a normal one.
class OfficeListTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        form = ShownForm(0, 0, 300, 400);
        list = Placed<TskSkinOfficeListBox>(*form, Bounds(10, 10, 150, 124)); // four 30-px rows
        list->SetOnItemClick([this](TObject*) { picks.push_back(list->ItemIndex()); });
        Pump();
    }
    void Fill(const std::string& shape)
    {
        list->Items()->Clear();
        for (char c : shape) {
            TskSkinOfficeItem* item = list->Items()->Add();
            item->SetHeader(c == 'H');
            item->SetEnabled(c != 'x');
        }
    }
    std::unique_ptr<TForm> form;
    TskSkinOfficeListBox* list = nullptr;
    std::vector<int> picks;
};

struct FindCase {
    const char* Name;
    const char* Shape;
    int Start;
    UINT Key;
    int Expected; // -1: nothing chosen
};

TEST_F(OfficeListTest, KeysSkipHeadersAndDisabledEntriesAndStopAtGroups)
{
    const FindCase cases[] = {
        {"down from none starts at the first", "H...", -1, VK_DOWN, 1},
        {"up from none does nothing", "....", -1, VK_UP, -1},
        {"up on the first does nothing", "....", 0, VK_UP, -1},
        {"down skips a disabled entry and a header", ".xH.", 0, VK_DOWN, 3},
        {"down at the last does nothing", "...", 2, VK_DOWN, -1},
        {"page down within a group goes a page", "........", 0, VK_NEXT, 5},
        {"page down stops after a header", "..H.....", 0, VK_NEXT, 3},
        {"page up stops after a header", "....H...", 7, VK_PRIOR, 3},
        {"page up without a header goes to the topmost", "........", 6, VK_PRIOR, 1},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill(c.Shape);
        if (c.Start >= 0)
            list->SetItemIndex(c.Start);
        else
            list->SetItemIndex(-1);
        picks.clear();
        WORD key = WORD(c.Key);
        list->Perform(WM_KEYDOWN, key, 0);
        if (c.Expected == -1)
            EXPECT_TRUE(picks.empty());
        else
            EXPECT_EQ(std::vector<int>{c.Expected}, picks);
    }
}

TEST_F(OfficeListTest, TheMouseChoosesOnReleaseAndIgnoresHeaders)
{
    Fill("H.x.");
    const TPoint origin = list->ClientOrigin();
    const auto row = [&](int top) { return TPoint{origin.X + 20, origin.Y + 2 + top + 5}; };
    Click(row(0));       // the header
    Click(row(20 + 30)); // the disabled entry
    EXPECT_TRUE(picks.empty());
    clock->Advance(1000);
    InjectMouseButton(0, true, row(20));
    Pump();
    EXPECT_TRUE(list->Items()->Items(1)->Active); // marked on the press, chosen on the release
    EXPECT_TRUE(picks.empty());
    InjectMouseButton(0, false, row(20));
    Pump();
    EXPECT_EQ(std::vector<int>{1}, picks);
}

// The entry the pointer lights becomes the list's index without a click: the
// keys go on from it, and a drop-down closing with acceptance takes it.
TEST_F(OfficeListTest, TheEntryThePointerLightsIsTheIndexTheKeysGoOnFrom)
{
    Fill(".....");
    list->SetItemIndex(0);
    list->SetMouseMoveChangeIndex(true);
    picks.clear();
    list->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(20, 2 + 2 * 30 + 5)); // over entry 2
    EXPECT_EQ(2, list->ItemIndex());
    EXPECT_TRUE(list->Items()->Items(2)->Active);
    EXPECT_TRUE(picks.empty());
    WORD key = VK_DOWN;
    list->Perform(WM_KEYDOWN, key, 0);
    EXPECT_EQ(std::vector<int>{3}, picks);
}

TEST_F(OfficeListTest, ABarAppearsOnlyWhileTheEntriesOverflowAndTheWheelScrollsByARow)
{
    Fill("....");
    EXPECT_EQ(nullptr, list->ScrollBar);
    EXPECT_EQ(4 * 30 + 5, list->CalcHeight(7));
    // A height of 0 would divide the page size by zero: refused.
    list->SetItemHeight(0);
    list->SetHeaderHeight(-1);
    EXPECT_EQ(30, list->ItemHeight());
    EXPECT_EQ(20, list->HeaderHeight());
    Fill("H.......");
    ASSERT_NE(nullptr, list->ScrollBar);
    EXPECT_EQ(19, list->ScrollBar->Width());
    EXPECT_EQ(list->ItemsRect().Right, 148 - 19);
    list->SetFocus();
    InjectMouseWheel(-120, TPoint{list->ClientOrigin().X + 20, list->ClientOrigin().Y + 20});
    Pump();
    EXPECT_EQ(30, list->ScrollOffset());
    list->SetItemIndex(7);
    EXPECT_GT(list->ScrollOffset(), 30);
    // Scrolling to the first entry keeps its group's header in sight.
    list->ScrollToItem(1);
    EXPECT_EQ(0, list->ScrollOffset());
    Fill("..");
    EXPECT_EQ(nullptr, list->ScrollBar);
}

// An entry is shown while its top or bottom lies inside the items area, the
// area's bottom edge itself outside: the fifth 30-pixel row of a list with
// room for four starts on that edge and is hidden.
TEST_F(OfficeListTest, AnEntryStartingOnTheAreasBottomEdgeIsHidden)
{
    Fill(".....");
    list->CalcItemRects();
    ASSERT_EQ(list->ItemsRect().Bottom, list->Items()->Items(4)->ItemRect.Top);
    EXPECT_TRUE(list->Items()->Items(3)->IsVisible);
    EXPECT_FALSE(list->Items()->Items(4)->IsVisible);
}

// The current entry of a focused list has a focus frame, a header too.
TEST_F(OfficeListTest, TheDefaultLookFramesTheCurrentHeaderOfAFocusedList)
{
    Fill("H..");
    list->SetItemIndex(0);
    list->SetFocus();
    form->Repaint();
    Pump();
    const TRect r = list->Items()->Items(0)->ItemRect;
    int framed = 0;
    for (int x = r.Left; x < r.Right; ++x)
        framed += PixelAt(*form, list->Left() + x, list->Top() + r.Top) != ColorToRGB(clBtnShadow);
    EXPECT_GT(framed, r.Width() / 4);
}

// Without a skin entry each kind of entry has its own background and text
// colour, and normal entries are parted by a line.
TEST_F(OfficeListTest, TheDefaultLookColoursEachKindOfEntry)
{
    Fill("H.x.");
    for (int i = 0; i < 4; ++i)
        list->Items()->Items(i)->SetCaption("WWWW");
    list->SetShowLines(true);
    list->SetItemIndex(1);
    form->SetFocus();
    form->Repaint();
    Pump();
    struct Case {
        int Index;
        TColor Back, Text, Line;
    } cases[] = {
        {0, clBtnShadow, clBtnHighlight, clBtnShadow},
        {1, clHighlight, clHighlightText, clBtnFace},
        {2, clWindow, TColor(0x808080), clBtnFace},
        {3, clWindow, clWindowText, clBtnFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        const TRect r = list->Items()->Items(c.Index)->ItemRect;
        const int x = list->Left() + r.Left, y = list->Top() + r.Top;
        EXPECT_EQ(ColorToRGB(c.Back), PixelAt(*form, x + 1, y + 1));
        EXPECT_EQ(ColorToRGB(c.Line), PixelAt(*form, x + r.Width() / 2, y + r.Height() - 1));
        bool text = false;
        for (int px = x + 2; px < x + r.Width() - 2 && !text; ++px)
            for (int py = y + 2; py < y + r.Height() - 2 && !text; ++py)
                text = NearColour(PixelAt(*form, px, py), ColorToRGB(c.Text));
        EXPECT_TRUE(text);
    }
}

// A skin whose "listbox" entry frames the whole 150 x 124 list in cyan and
// keeps its current-entry images (green unfocused, blue focused) beside it;
// a header entry of the given name is yellow.
constexpr COLORREF kFrameColour = kFrame1, kActiveItem = kHot, kFocusItem = kDown, kHeader = kFocused;
constexpr COLORREF kLineColour = RGB(255, 0, 255), kButtonText = RGB(10, 20, 30);
constexpr TColor kItemFont = TColor(0x0000AA), kActiveFont = TColor(0x00AA00), kFocusFont = TColor(0xAA0000);

TskSkinData* OfficeListSkin(TComponent* owner, const char* headerEntry)
{
    auto* skin = new TskSkinData(owner);
    auto picture = std::make_unique<TBitmap>(210, 124);
    const std::pair<TRect, COLORREF> blocks[] = {{Rect(0, 0, 150, 124), kFrameColour},
                                                 {Rect(150, 0, 170, 10), kActiveItem},
                                                 {Rect(170, 0, 190, 10), kFocusItem},
                                                 {Rect(190, 0, 210, 10), kHeader}};
    for (const auto& [r, c] : blocks) {
        picture->Canvas()->Brush()->SetColor(AsColor(c));
        picture->Canvas()->FillRect(r);
    }
    skin->FActivePictures.push_back(std::move(picture));
    for (const char* name : {"listbox", "resizetoolpanel"}) {
        auto e = std::make_unique<TskDataSkinListBox>(name);
        e->PictureIndex = 0;
        e->SkinRect = Rect(0, 0, 150, 124);
        e->ClRect = Rect(2, 2, 148, 122);
        e->ActiveItemRect = Rect(150, 0, 170, 10);
        e->FocusItemRect = Rect(170, 0, 190, 10);
        e->ItemTextRect = Rect(2, 2, 18, 8);
        e->FontColor = kItemFont;
        e->ActiveFontColor = kActiveFont;
        e->FocusFontColor = kFocusFont;
        skin->CtrlList.push_back(std::move(e));
    }
    if (headerEntry) {
        auto h = std::make_unique<TskDataSkinLabelControl>(headerEntry);
        h->PictureIndex = 0;
        h->SkinRect = Rect(190, 0, 210, 10);
        h->ClRect = Rect(2, 2, 18, 8);
        skin->CtrlList.push_back(std::move(h));
    }
    skin->SkinColors().FcBtnShadow = AsColor(kLineColour);
    skin->SkinColors().FcBtnText = AsColor(kButtonText);
    skin->Empty = false;
    return skin;
}

// In the skin look the current entry takes the entry's active or focused
// image, a disabled current entry none; headers come from "menuheader" or
// else "label", and without either are not drawn; normal entries are parted
// by a line in the skin's shadow colour.
TEST_F(OfficeListTest, TheSkinLookDrawsCurrentEntriesHeadersAndLines)
{
    struct Case {
        const char* Name;
        const char* HeaderEntry;
        int Current;
        bool Focused;
        COLORREF Header, Row1, Row2;
    } cases[] = {
        {"unfocused", "menuheader", 1, false, kHeader, kActiveItem, kFrameColour},
        {"focused", "menuheader", 1, true, kHeader, kFocusItem, kFrameColour},
        {"a disabled current entry", "label", 2, false, kHeader, kFrameColour, kFrameColour},
        {"no header entry", nullptr, 1, false, kFrameColour, kActiveItem, kFrameColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        list->SetSkinData(OfficeListSkin(form.get(), c.HeaderEntry));
        Fill("H.x.");
        list->SetShowLines(true);
        list->SetItemIndex(c.Current);
        if (c.Focused)
            list->SetFocus();
        else
            form->SetFocus();
        form->Repaint();
        Pump();
        const auto at = [&](int index, int dx, int dy) {
            const TRect& r = list->Items()->Items(index)->ItemRect;
            return PixelAt(*form, list->Left() + r.Left + dx, list->Top() + r.Top + dy);
        };
        EXPECT_EQ(c.Header, at(0, 1, 1));
        EXPECT_EQ(c.Row1, at(1, 1, 1));
        EXPECT_EQ(c.Row2, at(2, 1, 1));
        // The current entry gets no line; the others do.
        const int bottom = list->ItemHeight() - 1;
        EXPECT_EQ(c.Current == 1 && c.Row1 != kFrameColour ? c.Row1 : kLineColour, at(1, 20, bottom));
        EXPECT_EQ(kLineColour, at(3, 20, bottom));
    }
}

// The entry's text colours reach a custom drawing: the entry's own colour in
// a list named "listbox", the skin's button text in any other, the disabled
// colour for a disabled entry, the active or focused colour for the current one.
TEST_F(OfficeListTest, TheSkinLooksTextColoursFollowTheListAndTheEntry)
{
    std::vector<TColor> colours;
    list->SetOnDrawItem([&](TCanvas& C, int, TRect) { colours.push_back(C.Font()->Color()); });
    struct Case {
        const char* Name;
        const char* SkinName;
        bool Focused;
        std::vector<TColor> Expected; // entries ".x.", the first current
    } cases[] = {
        {"listbox", "listbox", false, {kActiveFont, AsColor(kLineColour), kItemFont}},
        {"focused", "listbox", true, {kFocusFont, AsColor(kLineColour), kItemFont}},
        {"another entry name", "resizetoolpanel", false, {kActiveFont, AsColor(kLineColour), AsColor(kButtonText)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        list->SetSkinDataName(c.SkinName);
        list->SetSkinData(OfficeListSkin(form.get(), "menuheader"));
        Fill(".x.");
        list->SetItemIndex(0);
        if (c.Focused)
            list->SetFocus();
        else
            form->SetFocus();
        Pump();
        colours.clear();
        list->Repaint();
        Pump();
        EXPECT_EQ(c.Expected, colours);
    }
}

} // namespace

} // namespace tovrel::test
