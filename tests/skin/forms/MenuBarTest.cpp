#include "SkinFormTestSupport.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/CustomControls.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/Keys.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace tovrel::test {

class MenuBarTest : public SkinFormTest {
protected:
    // A bar of "&File" (Open, Save), "&Edit" (Copy), "&Tools" (disabled), "&View" (Zoom)
    // on a form skinned by `data`.
    TskSkinMainMenuBar* ShowBar(TskSkinData* data, int width = 500)
    {
        skinForm = ShowSkinned(data, Rect(40, 40, 40 + width, 340));
        AddBar(data);
        Pump();
        return bar;
    }
    // The bar on the form, set up as a form's constructor does (nothing pumped).
    void AddBar(TskSkinData* data)
    {
        menu = new TMainMenu(form.get());
        const auto add = [this](TMenuItem* parent, const std::string& caption) {
            auto* item = new TMenuItem(menu);
            item->SetCaption(caption);
            item->OnClick = [this, caption](TObject*) { commands.push_back(StripHotkey(caption)); };
            parent->Add(item);
            return item;
        };
        TMenuItem* file = add(menu->Items(), "&File");
        add(file, "&Open");
        add(file, "&Save");
        add(add(menu->Items(), "&Edit"), "&Copy");
        TMenuItem* tools = add(menu->Items(), "&Tools");
        add(tools, "&Options");
        tools->SetEnabled(false);
        add(add(menu->Items(), "&View"), "&Zoom");
        bar = new TskSkinMainMenuBar(form.get());
        bar->SetParent(form.get());
        bar->SetSkinForm(skinForm);
        skinForm->SetMainMenuBar(bar);
        bar->SetSkinData(data);
        bar->SetMainMenu(menu);
    }
    TskSkinMenu& Engine() const { return *skinForm->SkinMenu(); }
    // The caption of the first row of the open menu; "" when none is open.
    std::string OpenMenu() const
    {
        if (!Engine().Visible() || Engine().LevelCount() == 0)
            return "";
        return StripHotkey(Engine().Level(0)->ItemList[0]->MenuItem->Caption());
    }
    // The captions of the items that are hot or pressed.
    std::string HotItems() const
    {
        std::string hot;
        for (int i = 0; i < bar->ItemCount(); ++i)
            if (const TskSkinMainMenuBarItem* item = bar->Item(i); item && (item->Active || item->FDown))
                hot += StripHotkey(item->MenuItem->Caption());
        return hot;
    }
    // With room for two items: the captions of the rows the marker's menu lists.
    std::vector<std::string> MarkerRows()
    {
        form->SetClientWidth(bar->Item(1)->ObjectRect.Right + 7);
        Pump();
        std::vector<std::string> rows;
        if (!bar->Scroll)
            return rows;
        const TRect marker = bar->GetMarkerRect();
        Click(bar->ClientToScreen(Point(marker.Left + 2, (marker.Top + marker.Bottom) / 2)));
        if (Engine().Visible())
            for (const auto& row : Engine().Level(0)->ItemList)
                rows.push_back(StripHotkey(row->MenuItem->Caption()));
        return rows;
    }
    TPoint ItemCentre(int index) const
    {
        const TRect r = bar->Item(index)->ObjectRect;
        return bar->ClientToScreen(Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    static void AltLetter(UINT letter)
    {
        InjectKey(VK_MENU, true);
        InjectKey(letter, true);
        InjectKey(letter, false);
        InjectKey(VK_MENU, false);
        Pump();
    }
    // One key of a sequence: 'A' alone is a lone Alt.
    void Press(char key)
    {
        switch (key) {
        case 'A': Key(VK_MENU); break;
        case '>': Key(VK_RIGHT); break;
        case '<': Key(VK_LEFT); break;
        case 'v': Key(VK_DOWN); break;
        case 'e': Key(VK_ESCAPE); break;
        case 'n': Key(VK_RETURN); break;
        case '0': Key(VK_F10); break;
        default: AltLetter(UINT(key)); break;
        }
    }
    static int TextWidth(const std::string& text, const std::string& font = "Arial", int height = 14,
                         TFontStyles style = {})
    {
        TBitmap scratch(1, 1);
        scratch.Canvas()->Font()->SetName(font);
        scratch.Canvas()->Font()->SetHeight(height);
        scratch.Canvas()->Font()->SetStyle(style);
        RECT r = Rect(0, 0, 0, 0);
        DrawText(scratch.Canvas()->Handle(), text, &r, DT_CALCRECT | DT_CENTER);
        return r.Width();
    }

    TskSkinForm* skinForm = nullptr;
    TMainMenu* menu = nullptr;
    TskSkinMainMenuBar* bar = nullptr;
    std::vector<std::string> commands;
};

TEST_F(MenuBarTest, ItemsTakeTheirCaptionsWidthWithoutTheAmpersand)
{
    ShowBar(nullptr);
    ASSERT_EQ(bar->ItemCount(), 4);
    EXPECT_EQ(bar->Height(), 22);
    int left = 2;
    for (int i = 0; i < bar->ItemCount(); ++i) {
        const TRect r = bar->Item(i)->ObjectRect;
        EXPECT_EQ(r.Left, left) << i;
        EXPECT_EQ(r.Width(), TextWidth(StripHotkey(bar->Item(i)->MenuItem->Caption())) + 12) << i;
        EXPECT_EQ(r.Top, 2);
        EXPECT_EQ(r.Bottom, 20);
        left = r.Right;
    }
    EXPECT_FALSE(bar->Scroll);

    // A skinned item keeps its picture's parts beside the text and the picture's height.
    TskSkinData* data = LoadSkin(0);
    ShowBar(data);
    const int index = data->GetIndex(bar->MenuBarItem);
    ASSERT_NE(index, -1);
    const TskDataSkinObject& entry = *data->ObjectList[std::size_t(index)];
    const TskSkinMainMenuBarItem& file = *bar->Item(0);
    ASSERT_TRUE(file.FSkinSupport);
    EXPECT_EQ(bar->Height(), data->CtrlList[std::size_t(data->GetControlIndex("mainmenubar"))]->SkinRect.Height());
    EXPECT_EQ(file.ObjectRect.Height(), entry.SkinRect.Height());
    EXPECT_EQ(file.ObjectRect.Width(), entry.SkinRect.Width() - file.TextRct.Width() + 2 +
                                           TextWidth("File", file.FontName, file.FontHeight, file.FontStyle));
    EXPECT_EQ(bar->Item(1)->ObjectRect.Left, file.ObjectRect.Right);

    // Skin data freed under the bar: the built-in look, at any size.
    skin.reset();
    form->SetClientWidth(300);
    bar->Repaint();
    Pump();
    EXPECT_EQ(bar->Item(0)->ObjectRect.Left, 2);
}

TEST_F(MenuBarTest, AnItemsOwnDrawingHearsOfTheBarItemAndTheCaptionsRectangle)
{
    for (TskSkinData* data : {static_cast<TskSkinData*>(nullptr), LoadSkin(0)}) {
        SCOPED_TRACE(data ? "skin" : "built-in");
        ShowBar(data);
        const TObject* sender = nullptr;
        TRect drawn{};
        bar->Item(0)->MenuItem->OnDrawItem = [&](TObject* s, TCanvas*, TRect r, bool) {
            sender = s;
            drawn = r;
        };
        bar->Repaint();
        Pump();
        EXPECT_EQ(sender, bar->Item(0));
        if (!data)
            continue;
        // The caption's size from the text area's top-left, 2 px wider.
        const TskSkinMainMenuBarItem& file = *bar->Item(0);
        EXPECT_EQ(drawn.Left, file.TextRct.Left);
        EXPECT_EQ(drawn.Top, file.TextRct.Top);
        EXPECT_EQ(drawn.Width(), TextWidth("File", file.FontName, file.FontHeight, file.FontStyle) + 2);
    }
}

TEST_F(MenuBarTest, ItemsThatDoNotFitHideBehindTheMarker)
{
    ShowBar(nullptr);
    std::vector<int> rights;
    for (int i = 0; i < bar->ItemCount(); ++i)
        rights.push_back(bar->Item(i)->ObjectRect.Right);
    // The items area ends 2 px before the bar's edge, the marker takes its last 5.
    struct TCase {
        int width;
        bool scrollMenu;
        int fitted;
    } const cases[] = {
        {rights[3] + 7, true, 4},  {rights[3] + 6, true, 3},  {rights[1] + 7, true, 2}, {rights[0] + 6, true, 0},
        {rights[3] + 2, false, 4}, {rights[3] + 1, false, 3}, {600, true, 4},
    };
    for (const TCase& c : cases) {
        bar->ScrollMenu = c.scrollMenu;
        form->SetClientWidth(c.width); // the bar spans the form
        bar->Repaint();
        Pump();
        ASSERT_EQ(bar->Width(), c.width);
        int fitted = 0;
        for (int i = 0; i < bar->ItemCount(); ++i)
            fitted += bar->Item(i)->Visible ? 1 : 0;
        EXPECT_EQ(fitted, c.fitted) << c.width;
        EXPECT_EQ(bar->Scroll, c.fitted < 4) << c.width;
        // A hidden item is disabled; one that fits again gets its own state back ("Tools" is disabled).
        for (int i = 0; i < bar->ItemCount(); ++i)
            EXPECT_EQ(bar->Item(i)->Enabled, i < c.fitted && i != 2) << c.width << ' ' << i;
        // The marker's arrow: a line of the shadow colour in the middle of its 5 px.
        const TRect marker = bar->GetMarkerRect();
        EXPECT_EQ(marker.Width(), 5);
        bool arrow = false;
        for (int x = marker.Left; x < marker.Right; ++x)
            for (int y = marker.Top; y < marker.Bottom; ++y) {
                const TPoint p = bar->ClientToScreen(Point(x, y));
                arrow = arrow || PixelAt(*form, p.X - form->Left(), p.Y - form->Top()) == ColorToRGB(clBtnShadow);
            }
        EXPECT_EQ(arrow, c.scrollMenu && c.fitted < 4) << c.width;
    }
}

TEST_F(MenuBarTest, TheMarkerListsTheHiddenItems)
{
    ShowBar(nullptr);
    // A menu item that is not shown must not shift the list.
    auto* invisible = new TMenuItem(menu);
    invisible->SetCaption("&Invisible");
    invisible->SetVisible(false);
    menu->Items()->Insert(0, invisible);
    bar->UpDateItems();
    EXPECT_EQ(MarkerRows(), std::vector<std::string>({"Tools", "View"}));
}

TEST_F(MenuBarTest, KeysOpenAndSwitchTheMenus)
{
    // Keys, then the menu open (its first row) and the items hot or pressed afterwards.
    struct TCase {
        const char* keys;
        const char* open;
        const char* hot;
        bool menuMode;
    } const cases[] = {
        {"A", "", "File", true},         // Alt alone highlights the first item
        {"Av", "Open", "File", true},    // Down opens it
        {"An", "Open", "File", true},    // so does Enter
        {"Av>", "Copy", "Edit", true},   // Right switches to the next menu
        {"Av>>", "Zoom", "View", true},  // skipping the disabled item
        {"Av>>>", "Open", "File", true}, // and wraps around
        {"Av<", "Zoom", "View", true},   // Left wraps to the last
        {"A<<", "", "Edit", true},       // the arrows move the highlight without a menu
        {"Ave", "", "File", true},       // Esc closes the menu, the item stays highlighted
        {"Avee", "", "", false},         // a second Esc leaves menu mode
        {"AA", "", "", false},           // as does Alt again
        {"00", "", "", false},           // F10 enters and leaves it too
        {"E", "Copy", "Edit", true},     // Alt+letter opens that menu
        {"EV", "Zoom", "View", true},    // and another letter switches to its menu
        {"T", "", "File", true},         // a disabled item does not open: its letter selects the bar
        {"Q", "", "File", true},         // as does a letter no item has
        {"Ave>", "", "Edit", true},      // with the menu closed Right only moves
        {"A>v", "Copy", "Edit", true},
    };
    ShowBar(nullptr);
    for (const TCase& c : cases) {
        for (const char* k = c.keys; *k; ++k)
            Press(*k);
        EXPECT_EQ(OpenMenu(), c.open) << c.keys;
        EXPECT_EQ(HotItems(), c.hot) << c.keys;
        EXPECT_EQ(skinForm->InMainMenu(), c.menuMode) << c.keys;
        if (skinForm->InMainMenu())
            skinForm->EndMainMenu();
        Pump();
        ASSERT_FALSE(Engine().Visible()) << c.keys;
        ASSERT_EQ(HotItems(), "") << c.keys;
    }
}

TEST_F(MenuBarTest, ARowOpenedByKeysRunsItsCommandAndEndsMenuMode)
{
    ShowBar(nullptr);
    // A menu opens with its first row highlighted.
    for (const char* keys : {"Fn", "Avn", "A>>>vvn", "FS"}) {
        for (const char* k = keys; *k; ++k)
            Press(*k);
        EXPECT_FALSE(Engine().Visible()) << keys;
        EXPECT_FALSE(skinForm->InMainMenu()) << keys;
        EXPECT_EQ(HotItems(), "") << keys;
    }
    EXPECT_EQ(commands, std::vector<std::string>({"Open", "Open", "Save", "Save"}));
}

TEST_F(MenuBarTest, TheMouseOpensAndSwitchesMenus)
{
    for (TskSkinData* data : {static_cast<TskSkinData*>(nullptr), LoadSkin(2)}) {
        ShowBar(data);
        InjectMouseMove(ItemCentre(0));
        Tick(100);
        EXPECT_EQ(HotItems(), "File");
        EXPECT_EQ(OpenMenu(), "");
        Click(ItemCentre(0));
        EXPECT_EQ(OpenMenu(), "Open");
        EXPECT_TRUE(skinForm->InMainMenu());
        // Along the bar with a menu open: the neighbour's menu; the disabled item does not react.
        for (auto [index, open] : {std::pair{1, "Copy"}, std::pair{2, "Copy"}, std::pair{3, "Zoom"}}) {
            InjectMouseMove(ItemCentre(index));
            Tick(100);
            EXPECT_EQ(OpenMenu(), open) << index;
        }
        // A click on another item while a menu is open switches to its menu.
        Click(ItemCentre(0));
        EXPECT_EQ(OpenMenu(), "Open");
        EXPECT_EQ(HotItems(), "File");
        Click(ItemCentre(1));
        EXPECT_EQ(OpenMenu(), "Copy");
        EXPECT_EQ(HotItems(), "Edit");
        // A click on a row runs it, closes the menu and leaves menu mode.
        const TskSkinPopupWindow& level = *Engine().Level(0);
        const TRect row = level.ItemList[0]->ObjectRect;
        Click(Point(level.Left() + (row.Left + row.Right) / 2, level.Top() + (row.Top + row.Bottom) / 2));
        EXPECT_FALSE(Engine().Visible());
        EXPECT_FALSE(skinForm->InMainMenu());
        // A click elsewhere on the form closes an open menu.
        Click(ItemCentre(0));
        EXPECT_EQ(OpenMenu(), "Open");
        Click(Screen({200, 200}));
        EXPECT_FALSE(Engine().Visible());
        EXPECT_FALSE(skinForm->InMainMenu());
    }
    EXPECT_EQ(commands, std::vector<std::string>({"Copy", "Copy"}));
}

// A click that reaches a window just shown, before its first paint, lands
// where the bar says its items are, and the bar takes it there.
TEST_F(MenuBarTest, AClickBeforeTheFirstPaintIsTaken)
{
    for (TskSkinData* data : {static_cast<TskSkinData*>(nullptr), LoadSkin(2)}) {
        skinForm = MakeSkinned(data, Rect(40, 40, 540, 340));
        AddBar(data);
        form->Show();
        const TPoint edit = ItemCentre(1);
        Click(edit);
        EXPECT_EQ(OpenMenu(), "Copy");
        EXPECT_EQ(HotItems(), "Edit");
        // Where the painted bar shows it.
        EXPECT_EQ(ItemCentre(1), edit);
        Key(VK_ESCAPE);
        Key(VK_ESCAPE);
    }
}

TEST_F(MenuBarTest, AMenuItemFreedUnderTheBarLeavesIt)
{
    ShowBar(nullptr);
    InjectMouseMove(ItemCentre(1));
    Tick(100);
    ASSERT_EQ(HotItems(), "Edit");
    delete menu->Items()->Items(1); // Edit, while it is hot
    AltLetter('E');
    Press('>');
    Pump();
    ASSERT_EQ(bar->ItemCount(), 3);
    EXPECT_EQ(StripHotkey(bar->Item(1)->MenuItem->Caption()), "Tools");
    EXPECT_EQ(bar->Item(1)->ObjectRect.Left, bar->Item(0)->ObjectRect.Right);
}

TEST_F(MenuBarTest, AnItemWithoutSubItemsRunsOnThePress)
{
    ShowBar(nullptr);
    auto* help = new TMenuItem(menu);
    help->SetCaption("&Help");
    help->OnClick = [this](TObject*) { commands.push_back("Help"); };
    menu->Items()->Add(help);
    bar->UpDateItems();
    Pump();
    InjectMouseMove(ItemCentre(4));
    InjectMouseButton(0, true, ItemCentre(4));
    Pump();
    EXPECT_EQ(commands, std::vector<std::string>({"Help"}));
    InjectMouseButton(0, false, ItemCentre(4));
    Pump();
    AltLetter('H');
    EXPECT_EQ(commands, std::vector<std::string>({"Help", "Help"}));
    EXPECT_FALSE(skinForm->InMainMenu());
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(MenuBarTest, HoverMorphsAndAnimatesOnlyWithSkinEffects)
{
    // The stored skin's item entry gets a morph, or a three-frame strip, for the case.
    struct TCase {
        bool morph;
        int frames;
        bool inActiveAnimation;
        bool effects;
        std::vector<int> hot, left; // morph factor x 10 or frame after each 25-ms tick
    } const cases[] = {
        // The pointer is found on the bar by the 50-ms tracking, but heard leaving at once.
        {true, 0, false, true, {2, 4, 6, 8, 10, 10}, {4, 2, 0, 0}},
        {true, 0, false, false, {0}, {0}},
        {false, 3, true, true, {1, 2, 3, 4, 4}, {1, 0, 0}},
        {false, 3, false, true, {1, 2, 3, 4, 4}, {0, 0}},
        {false, 3, true, false, {0}, {0}},
        {false, 0, true, true, {0}, {0}}, // a strip without frames does not play
    };
    for (const TCase& c : cases) {
        TskSkinData* data = LoadSkin(0);
        auto& entry =
            dynamic_cast<TskDataSkinMainMenuItem&>(*data->ObjectList[std::size_t(data->GetIndex("menubaritem"))]);
        entry.Morphing = c.morph;
        entry.AnimateSkinRect = Rect(entry.SkinRect.Left, entry.SkinRect.Top,
                                     entry.SkinRect.Left + 3 * entry.SkinRect.Width(), entry.SkinRect.Bottom);
        entry.FrameCount = c.frames;
        entry.AnimateInterval = 25;
        entry.InActiveAnimation = c.inActiveAnimation;
        data->SetEnableSkinEffects(c.effects);
        ShowBar(data);
        const TskSkinMainMenuBarItem& file = *bar->Item(0);
        const auto state = [&] { return c.morph ? int(file.FMorphKf * 10 + 0.5) : file.CurrentFrame; };
        const auto run = [&](TPoint to, const std::vector<int>& expected) {
            InjectMouseMove(to);
            Pump();
            std::vector<int> seen;
            // The 50-ms tracking timer notices the pointer first.
            Tick(50);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                Tick(25);
                seen.push_back(state());
            }
            EXPECT_EQ(seen, expected) << c.morph << c.frames << c.inActiveAnimation << c.effects;
        };
        run(ItemCentre(0), c.hot);
        run(Screen({200, 200}), c.left);
    }
}

} // namespace tovrel::test

namespace tovrel::test {

// In the built-in look an item is lit (framed in navy) while it is hot or
// pressed; after a switch to another menu, an Esc or a click elsewhere only
// the item the user is on may stay lit.
TEST_F(MenuBarTest, OnlyTheItemInUseStaysLit)
{
    const auto clickItem = [this](int index) { return [this, index] { Click(ItemCentre(index)); }; };
    const auto hover = [this](int index) {
        return [this, index] {
            InjectMouseMove(ItemCentre(index));
            Tick(100);
        };
    };
    const auto key = [this](char k) { return [this, k] { Press(k); }; };
    const auto clientClick = [this] { return [this] { Click(Screen({200, 200})); }; };
    const struct {
        const char* Name;
        std::vector<std::function<void()>> Steps;
        const char* Lit;
    } cases[] = {
        {"the mouse moves to the next menu", {clickItem(3), hover(1)}, "Edit"},
        {"a click on another item", {clickItem(3), clickItem(0)}, "File"},
        {"Left moves to the previous menu", {clickItem(3), key('<')}, "Edit"},
        {"Esc keeps the item lit", {clickItem(3), key('<'), key('e')}, "Edit"},
        {"a second Esc leaves menu mode", {clickItem(3), key('<'), key('e'), key('e')}, ""},
        {"a click in the client area", {clickItem(3), key('<'), key('e'), clientClick()}, ""},
        {"another item's accelerator", {clickItem(3), key('F')}, "File"},
        {"keys along the bar, then Esc", {key('A'), key('>'), key('>'), key('e')}, ""},
    };
    ShowBar(nullptr);
    const auto lit = [this] {
        std::string names;
        for (int i = 0; i < bar->ItemCount(); ++i) {
            const TRect r = bar->Item(i)->ObjectRect;
            const TPoint corner = bar->ClientToScreen(Point(r.Left, r.Top + r.Height() / 2));
            if (PixelAt(*form, corner.X - form->Left(), corner.Y - form->Top()) == ColorToRGB(TColor(0x800000)))
                names += StripHotkey(bar->Item(i)->MenuItem->Caption());
        }
        return names;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto& step : c.Steps)
            step();
        Pump();
        EXPECT_EQ(c.Lit, lit());
        if (skinForm->InMainMenu())
            skinForm->EndMainMenu();
        InjectMouseMove(Screen({200, 250}));
        Tick(100);
        ASSERT_EQ("", lit());
    }
}

} // namespace tovrel::test

namespace tovrel::test {

// With a merged menu the marker lists the main menu's top-level items and
// then the child's, from the number of items that fitted on.
TEST_F(MenuBarTest, TheMarkerOfAMergedMenuListsBothMenusFromTheFittedCount)
{
    ShowBar(nullptr);
    auto* childMenu = new TMainMenu(form.get());
    auto* chart = new TMenuItem(childMenu);
    chart->SetCaption("&Chart");
    chart->SetGroupIndex(5);
    chart->Add(new TMenuItem(childMenu));
    childMenu->Items()->Add(chart);
    bar->Merge(childMenu);
    ASSERT_FALSE(bar->ScrollMenu);
    bar->ScrollMenu = true;
    EXPECT_EQ(MarkerRows(), std::vector<std::string>({"Tools", "View", "Chart"}));
}

// The pointer crossing the marker changes the arrow's colour and draws
// nothing else of the bar.
TEST_F(MenuBarTest, ThePointerOnTheMarkerRedrawsOnlyTheMarker)
{
    ShowBar(nullptr);
    form->SetClientWidth(bar->Item(1)->ObjectRect.Right + 7);
    Pump();
    ASSERT_TRUE(bar->Scroll);
    const TRect marker = bar->GetMarkerRect();
    const auto arrowIn = [this, &marker](TColor color) {
        for (int x = marker.Left; x < marker.Right; ++x)
            for (int y = marker.Top; y < marker.Bottom; ++y) {
                const TPoint p = bar->ClientToScreen(Point(x, y));
                if (PixelAt(*form, p.X - form->Left(), p.Y - form->Top()) == ColorToRGB(color))
                    return true;
            }
        return false;
    };
    ASSERT_TRUE(arrowIn(clBtnShadow));
    // A state no drawing has shown yet: a whole repaint would light the item.
    bar->Item(0)->FMouseIn = true;
    InjectMouseMove(bar->ClientToScreen(Point(marker.Left + 2, (marker.Top + marker.Bottom) / 2)));
    Tick(100);
    ASSERT_TRUE(bar->MarkerActive);
    EXPECT_TRUE(arrowIn(clBtnText));
    const TRect r = bar->Item(0)->ObjectRect;
    const TPoint corner = bar->ClientToScreen(Point(r.Left, r.Top + r.Height() / 2));
    EXPECT_NE(ColorToRGB(TColor(0x800000)), PixelAt(*form, corner.X - form->Left(), corner.Y - form->Top()));
    bar->Item(0)->FMouseIn = false;
}

// A see-through skinned bar placed by hand shows what lies under it anew
// once it has moved.
TEST_F(MenuBarTest, AMovedSeeThroughBarShowsItsNewBackground)
{
    TskSkinData* data = LoadSkin(0);
    data->MainMenuBarTransparent = true;
    // A parent whose picture can change without a repaint of what lies on it.
    struct TFillControl : TCustomControl {
        using TCustomControl::TCustomControl;
        void Paint() override
        {
            Canvas()->Brush()->SetColor(fill);
            Canvas()->FillRect(ClientRect());
        }
        TColor fill = clWhite;
    };
    ShowBar(nullptr);
    auto* panel = new TFillControl(form.get());
    panel->SetBounds(0, 30, 480, 200);
    panel->SetParent(form.get());
    bar->SetAlign(alNone);
    bar->SetParent(panel);
    bar->SetBounds(0, 40, 400, bar->Height());
    bar->SetSkinData(data);
    Pump();
    ASSERT_TRUE(bar->FSkinSupport);
    const auto probe = [this] {
        const TPoint p = bar->ClientToScreen(Point(bar->Width() - 20, bar->Height() / 2));
        return PixelAt(*form, p.X - form->Left(), p.Y - form->Top());
    };
    EXPECT_EQ(RGB(255, 255, 255), probe());
    panel->fill = clRed;
    ASSERT_EQ(RGB(255, 255, 255), probe());
    bar->Perform(WM_MOVE, 0, 0);
    Pump();
    EXPECT_EQ(RGB(255, 0, 0), probe());
}

// Alt on a bar that shows a maximized child's buttons lights the first item, not a button.
TEST_F(MenuBarTest, AltLightsTheFirstItemBehindTheChildsButtons)
{
    ShowBar(nullptr);
    bar->MDIChildMaximize();
    ASSERT_EQ(4, bar->ButtonsCount);
    Press('A');
    EXPECT_TRUE(skinForm->InMainMenu());
    EXPECT_EQ("File", HotItems());
    skinForm->EndMainMenu();
}

} // namespace tovrel::test
