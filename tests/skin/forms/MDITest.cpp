#include "SkinFormTestSupport.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/MDIClient.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Paint.h"
#include "skin/controls/SkinButtonImage.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinViewEntries.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/forms/MDIArrange.h"
#include "skin/forms/MenuBarMDIButton.h"
#include "skin/forms/SkinMDITabsBar.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"

#include <string>
#include <vector>

namespace tovrel::test {

TEST(MDIArrangeTest, TileFillsColumnsFromTheRight)
{
    // Five children: two columns, the right one holds the last three.
    const std::vector<TRect> five = TileRects(5, 600, 600);
    const std::vector<TRect> expected = {Bounds(0, 0, 300, 300), Bounds(0, 300, 300, 300), Bounds(300, 0, 300, 200),
                                         Bounds(300, 200, 300, 200), Bounds(300, 400, 300, 200)};
    EXPECT_EQ(five, expected);
    EXPECT_EQ(TileRects(1, 400, 300), std::vector<TRect>{Bounds(0, 0, 400, 300)});
    EXPECT_TRUE(TileRects(0, 400, 300).empty());
}

TEST(MDIArrangeTest, CascadeStepsFromTheLastChild)
{
    const std::vector<TskCascadeChild> three(3);
    const std::vector<TRect> r = CascadeRects(three, 1000, 700, 30, 100, 50);
    EXPECT_EQ(r[2], Bounds(0, 0, 940, 640));
    EXPECT_EQ(r[1], Bounds(30, 30, 940, 640));
    EXPECT_EQ(r[0], Bounds(60, 60, 940, 640));
    // A fixed-size child keeps its size; a zero step (no caption band) still steps.
    const std::vector<TRect> fixed = CascadeRects({{200, 100, true}, {}}, 1000, 700, 0, 0, 0);
    EXPECT_EQ(fixed[0], Bounds(1, 1, 200, 100));
}

class MDITest : public SkinFormTest {
protected:
    // A frame with a menu bar, a tab bar and three skinned children, skinned by
    // `data`; made as the application's main form when `mainForm` is set.
    void ShowFrame(TskSkinData* data, bool mainForm = false)
    {
        skinForm = MakeSkinned(data, Rect(20, 20, 820, 620), mainForm);
        menu = new TMainMenu(form.get());
        windowMenu = new TMenuItem(menu);
        windowMenu->SetCaption("&Window");
        menu->Items()->Add(windowMenu);
        bar = new TskSkinMainMenuBar(form.get());
        bar->SetAlign(alTop);
        bar->SetParent(form.get());
        bar->SetSkinForm(skinForm);
        skinForm->SetMainMenuBar(bar);
        bar->SetSkinData(data);
        bar->SetMainMenu(menu);
        tabs = new TskSkinMDITabsBar(form.get());
        tabs->SetAlign(alTop);
        tabs->SetTop(100);
        tabs->SetParent(form.get());
        tabs->SetSkinData(data);
        client = new TMDIClient(form.get());
        client->SetParent(form.get());
        client->SetWindowMenu(windowMenu);
        skinForm->SetMDITabsBar(tabs);
        // Shown with its client, the frame takes the client over.
        form->Show();
        Pump();
        for (const char* name : {"One", "Two", "Three"}) {
            auto* child = new TForm(form.get());
            child->SetName(name);
            child->SetCaption(name);
            child->SetBounds(10, 10, 300, 200);
            child->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
            new TskSkinForm(child);
            GetSkinForm(child)->SetSkinData(data);
            client->AddChild(child);
            child->Show();
            children.push_back(child);
        }
        Pump();
    }
    TskSkinMainMenuBarButton* Button(int index) const
    {
        return dynamic_cast<TskSkinMainMenuBarButton*>(bar->Objects()[std::size_t(index)].get());
    }
    TPoint OnBar(TControl* control, TRect r) const
    {
        return control->ClientToScreen(Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    std::string TabOrder() const
    {
        std::string order;
        for (int i = 0; i < tabs->TabCount(); ++i)
            order += tabs->Tabs(i)->Child->Name() + " ";
        return order;
    }

    TskSkinForm* skinForm = nullptr;
    TMainMenu* menu = nullptr;
    TMenuItem* windowMenu = nullptr;
    TskSkinMainMenuBar* bar = nullptr;
    TskSkinMDITabsBar* tabs = nullptr;
    TMDIClient* client = nullptr;
    std::vector<TForm*> children;
};

TEST_F(MDITest, TileAndCascadeLayTheChildrenOutInTheClient)
{
    for (int skinIndex : {-1, 0}) {
        SCOPED_TRACE(skinIndex);
        children.clear();
        ShowFrame(skinIndex < 0 ? nullptr : LoadSkin(skinIndex));
        const TRect area = client->MDIWorkArea();
        skinForm->Tile();
        const std::vector<TRect> tiled = TileRects(3, area.Width(), area.Height());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(children[std::size_t(i)]->BoundsRect(), tiled[std::size_t(i)]);
        skinForm->Cascade();
        const int step = children[1]->Left() - children[2]->Left();
        EXPECT_EQ(children[2]->Left(), 0);
        EXPECT_EQ(children[2]->Top(), 0);
        EXPECT_GT(step, 0);
        EXPECT_EQ(children[0]->Top(), 2 * step);
        form.reset();
    }
}

TEST_F(MDITest, MenuBarButtonsFollowAMaximizedChild)
{
    for (int skinIndex : {-1, 0}) {
        SCOPED_TRACE(skinIndex);
        children.clear();
        ShowFrame(skinIndex < 0 ? nullptr : LoadSkin(skinIndex));
        TskSkinForm* second = GetSkinForm(children[1]);
        second->ApplyWindowState(wsMaximized);
        second->ApplyWindowState(wsMaximized);
        Pump();
        ASSERT_EQ(bar->ButtonsCount, 4);
        EXPECT_EQ(skinForm->GetMaximizedMDIChild(), children[1]);
        // The child's client area covers the MDI client, its frame outside.
        EXPECT_EQ(children[1]->ClientOrigin(), client->ClientOrigin());
        EXPECT_EQ(children[1]->ClientWidth(), client->ClientWidth());
        const std::vector<TskStdCommand> order = {TskStdCommand::cmSysMenu, TskStdCommand::cmClose,
                                                  TskStdCommand::cmMaximize, TskStdCommand::cmMinimize};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Button(i)->Command, order[std::size_t(i)]);
        // Close rightmost, restore left of it, minimize left of restore; the system menu at the left.
        EXPECT_GT(Button(1)->ObjectRect.Left, Button(2)->ObjectRect.Left);
        EXPECT_GT(Button(2)->ObjectRect.Left, Button(3)->ObjectRect.Left);
        EXPECT_LT(Button(0)->ObjectRect.Right, bar->Item(4)->ObjectRect.Left);
        if (skinIndex < 0) {
            // The built-in look at rest: plain, no frame.
            const TPoint corner = bar->ClientToScreen(Point(Button(2)->ObjectRect.Left, Button(2)->ObjectRect.Top));
            EXPECT_EQ(ColorToRGB(clBtnFace), PixelAt(*form, corner.X - form->Left(), corner.Y - form->Top()));
        }
        // A press on restore released elsewhere does nothing.
        const TPoint restore = OnBar(bar, Button(2)->ObjectRect);
        InjectMouseMove(restore);
        InjectMouseButton(0, true, restore);
        InjectMouseMove(Point(restore.X - 200, restore.Y));
        Tick(100); // the bar polls the pointer
        InjectMouseButton(0, false, Point(restore.X - 200, restore.Y));
        Pump();
        EXPECT_EQ(second->WindowState(), wsMaximized);
        Click(restore);
        EXPECT_EQ(second->WindowState(), wsNormal);
        EXPECT_EQ(bar->ButtonsCount, 0);
        EXPECT_EQ(children[1]->BoundsRect(), Bounds(10, 10, 300, 200));
        form.reset();
    }
}

// The system-menu button opens the maximized child's system menu on the
// press and stays down until the menu closes; a double click on it closes
// the child; the minimize button minimizes it.
TEST_F(MDITest, TheSystemMenuButtonOfAMaximizedChild)
{
    ShowFrame(LoadSkin(0));
    GetSkinForm(children[1])->ApplyWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(bar->ButtonsCount, 4);
    ASSERT_EQ(Button(0)->Command, TskStdCommand::cmSysMenu);
    const TPoint sysMenu = OnBar(bar, Button(0)->ObjectRect);
    InjectMouseMove(sysMenu);
    Click(sysMenu);
    Pump();
    ASSERT_EQ(skinForm->SkinMenu()->LevelCount(), 1);
    EXPECT_TRUE(Button(0)->FDown);
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    Pump();
    EXPECT_EQ(skinForm->SkinMenu()->LevelCount(), 0);
    EXPECT_FALSE(Button(0)->FDown);

    Click(OnBar(bar, Button(3)->ObjectRect));
    Pump();
    EXPECT_EQ(GetSkinForm(children[1])->WindowState(), wsMinimized);
    EXPECT_EQ(bar->ButtonsCount, 0);

    GetSkinForm(children[2])->ApplyWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(bar->ButtonsCount, 4);
    const TPoint again = OnBar(bar, Button(0)->ObjectRect);
    InjectMouseMove(again);
    Click(again);
    Click(again);
    Pump();
    EXPECT_EQ(client->MDIChildCount(), 2);
    EXPECT_EQ(skinForm->SkinMenu()->LevelCount(), 0);
    EXPECT_EQ(bar->ButtonsCount, 0);
}

// The application-wide lookups read the main form's children: the first
// maximized one in the children's order (not the active one), and the active one.
TEST_F(MDITest, TheLookupsFindTheMainFormsFirstMaximizedAndActiveChild)
{
    EXPECT_EQ(nullptr, FindActiveChildForm()) << "no main form";
    ShowFrame(LoadSkin(0), true);
    ASSERT_EQ(form.get(), Application->MainForm());
    client->Activate(children[0]);
    EXPECT_EQ(nullptr, FindMaximizedChildForm());
    EXPECT_EQ(GetSkinForm(children[0]), FindActiveChildForm());

    GetSkinForm(children[2])->ApplyWindowState(wsMaximized);
    client->Activate(children[2]);
    EXPECT_EQ(GetSkinForm(children[2]), FindMaximizedChildForm());
    GetSkinForm(children[1])->ApplyWindowState(wsMaximized);
    client->Activate(children[2]);
    Pump();
    EXPECT_EQ(GetSkinForm(children[1]), FindMaximizedChildForm());
    EXPECT_EQ(GetSkinForm(children[2]), FindActiveChildForm());

    // A frame that is not the main form is not looked at.
    children.clear();
    ShowFrame(LoadSkin(0));
    GetSkinForm(children[1])->ApplyWindowState(wsMaximized);
    Pump();
    EXPECT_EQ(nullptr, Application->MainForm());
    EXPECT_EQ(nullptr, FindMaximizedChildForm());
    EXPECT_EQ(nullptr, FindActiveChildForm());
}

TEST_F(MDITest, ASkinnedBarButtonBlendsItsTwoImagesWhileItMorphs)
{
    // A skin whose bar close button is a red picture turning blue when hot.
    TskSkinData* data = LoadSkin(0);
    data->SetEnableSkinEffects(true);
    auto strip = std::make_unique<TBitmap>(24, 12);
    strip->Canvas()->Brush()->SetColor(TColor(RGB(200, 40, 40)));
    strip->Canvas()->FillRect(Rect(0, 0, 12, 12));
    strip->Canvas()->Brush()->SetColor(TColor(RGB(40, 40, 200)));
    strip->Canvas()->FillRect(Rect(12, 0, 24, 12));
    data->FActivePictures.push_back(std::move(strip));
    auto entry = std::make_unique<TskDataSkinMainMenuBarButton>("barclose");
    entry->ActivePictureIndex = int(data->FActivePictures.size()) - 1;
    entry->SkinRect = Rect(0, 0, 12, 12);
    entry->ActiveSkinRect = Rect(12, 0, 24, 12);
    entry->Morphing = true;
    entry->Command = TskStdCommand::cmClose;
    data->ObjectList.push_back(std::move(entry));
    auto& barEntry =
        dynamic_cast<TskDataSkinMainMenuBar&>(*data->CtrlList[std::size_t(data->GetControlIndex("mainmenubar"))]);
    barEntry.CloseButton = "barclose";
    ShowFrame(data);
    GetSkinForm(children[1])->ApplyWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(bar->ButtonsCount, 4);
    ASSERT_TRUE(Button(1)->FSkinSupport && Button(1)->Picture);
    TskSkinMainMenuBarButton& close = *Button(1);
    ASSERT_EQ(close.ObjectRect.Width(), close.SkinRect.Width());
    ASSERT_EQ(close.ObjectRect.Height(), close.SkinRect.Height());
    const COLORREF normal = RGB(200, 40, 40), hot = RGB(40, 40, 200);
    const TPoint at{5, 5};
    const auto shown = [&] {
        const TPoint p = bar->ClientToScreen(Point(close.ObjectRect.Left + at.X, close.ObjectRect.Top + at.Y));
        return PixelAt(*form, p.X - form->Left(), p.Y - form->Top());
    };
    EXPECT_EQ(shown(), normal);
    InjectMouseMove(OnBar(bar, close.ObjectRect));
    // The bar finds the pointer on its 50-ms poll; the morph steps every 25 ms.
    for (int i = 0; i < 6 && close.FMorphKf == 0; ++i)
        Tick(25);
    ASSERT_GT(close.FMorphKf, 0);
    ASSERT_LT(close.FMorphKf, 1);
    EXPECT_NE(shown(), normal);
    EXPECT_NE(shown(), hot);
    Tick(200);
    EXPECT_EQ(shown(), hot);
}

TEST_F(MDITest, ButtonsFollowTheChildsBorderIconsAndClose)
{
    ShowFrame(nullptr);
    TskSkinForm* first = GetSkinForm(children[0]);
    first->SetBorderIcons(TskBorderIcons{TskBorderIcon::biMaximize});
    first->ApplyWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(bar->ButtonsCount, 4);
    EXPECT_FALSE(Button(0)->Enabled);
    EXPECT_FALSE(Button(3)->Enabled);
    EXPECT_TRUE(Button(1)->Enabled && Button(2)->Enabled);
    Click(OnBar(bar, Button(1)->ObjectRect));
    Pump();
    EXPECT_EQ(client->MDIChildCount(), 2);
    EXPECT_EQ(bar->ButtonsCount, 0);
}

// A right click on a tab opens its child's system menu; a row of the list
// menu shows that row's child.
TEST_F(MDITest, ATabsRightClickAndTheListMenuReachTheirChild)
{
    ShowFrame(LoadSkin(0));
    const TPoint second = OnBar(tabs, tabs->Tabs(1)->ObjectRect);
    InjectMouseMove(second);
    InjectMouseButton(1, true, second);
    InjectMouseButton(1, false, second);
    Pump();
    ASSERT_EQ(skinForm->SkinMenu()->LevelCount(), 1);
    const TskSkinPopupWindow& level = *skinForm->SkinMenu()->Level(0);
    ASSERT_FALSE(level.ItemList.empty());
    // Asking for the menu again makes its rows anew, so the shown row's menu is read first.
    const TMenuItem* shown = level.ItemList.front()->MenuItem->Parent();
    skinForm->SkinMenu()->Hide();
    Pump();
    EXPECT_EQ(shown, GetSkinForm(children[1])->GetSystemMenuItems());

    tabs->FillListMenu(false);
    TMenuItem* rows = tabs->ListMenu()->Items();
    ASSERT_EQ(rows->Count(), 3);
    EXPECT_EQ(rows->Items(0)->Caption(), "One");
    rows->Items(0)->Click();
    Pump();
    EXPECT_EQ(client->ActiveMDIChild(), children[0]);
    EXPECT_TRUE(tabs->Tabs(0)->Active);

    // A row shows every child of its child's name, one without a tab too.
    TComponent otherOwner(nullptr);
    auto* twin = new TForm(&otherOwner);
    twin->SetName("One");
    twin->SetBounds(30, 30, 300, 200);
    client->AddChild(twin);
    Pump();
    ASSERT_FALSE(twin->Visible());
    tabs->FillListMenu(false);
    ASSERT_EQ(tabs->ListMenu()->Items()->Count(), 3);
    tabs->ListMenu()->Items()->Items(0)->Click();
    Pump();
    EXPECT_TRUE(children[0]->Visible());
    EXPECT_TRUE(twin->Visible());

    // The list opens in the frame's menus' skin, as its other menus do.
    TskSkinData menus(nullptr);
    skinForm->SetMenusSkinData(&menus);
    tabs->FillListMenu(false);
    ASSERT_TRUE(tabs->ListMenu()->PopupFromRect(Rect(100, 100, 110, 110), false));
    EXPECT_EQ(&menus, skinForm->SkinMenu()->SkinData);
    skinForm->SkinMenu()->Hide();
    skinForm->SetMenusSkinData(nullptr);
}

TEST_F(MDITest, TabsSwitchReorderAndClose)
{
    ShowFrame(nullptr);
    ASSERT_EQ(tabs->TabCount(), 3);
    EXPECT_EQ(TabOrder(), "One Two Three ");
    Click(OnBar(tabs, tabs->Tabs(0)->ObjectRect));
    EXPECT_EQ(client->ActiveMDIChild(), children[0]);
    EXPECT_TRUE(tabs->Tabs(0)->Active);
    EXPECT_FALSE(tabs->Tabs(2)->Active);
    // Dragging One right past the centre of Two puts it behind Two.
    const TRect one = tabs->Tabs(0)->ObjectRect;
    Drag(OnBar(tabs, one), Point(one.Width() * 3 / 4, 0));
    EXPECT_EQ(TabOrder(), "Two One Three ");
    // Released before any centre: the order stays.
    Drag(OnBar(tabs, tabs->Tabs(0)->ObjectRect), Point(10, 0));
    EXPECT_EQ(TabOrder(), "Two One Three ");
    // A drag never takes a tab off the bar.
    Drag(OnBar(tabs, tabs->Tabs(2)->ObjectRect), Point(2000, 0));
    EXPECT_EQ(TabOrder(), "Two One Three ");

    tabs->SetShowCloseButtons(true);
    Pump();
    const TPoint close = OnBar(tabs, tabs->Tabs(1)->CloseButtonOnBar());
    // A drag that ends on a close button closes nothing.
    Drag(OnBar(tabs, tabs->Tabs(0)->ObjectRect), Point(close.X - OnBar(tabs, tabs->Tabs(0)->ObjectRect).X, 0));
    EXPECT_EQ(client->MDIChildCount(), 3);
    Click(OnBar(tabs, tabs->Tabs(1)->CloseButtonOnBar()));
    Pump();
    EXPECT_EQ(client->MDIChildCount(), 2);
    EXPECT_EQ(tabs->TabCount(), 2);
}

TEST_F(MDITest, TabLayoutHidesWhatDoesNotFit)
{
    ShowFrame(nullptr);
    tabs->SetAlign(alNone);
    tabs->SetBounds(0, 0, 315, 21);
    tabs->CalcTabRects();
    EXPECT_EQ(tabs->Tabs(0)->ObjectRect, Rect(15, 0, 115, 21));
    EXPECT_EQ(tabs->Tabs(2)->ObjectRect, Rect(215, 0, 315, 21));
    tabs->SetWidth(240);
    tabs->CalcTabRects();
    EXPECT_EQ(tabs->Tabs(2)->ObjectRect.Right, 240);
    tabs->MinTabWidth = 80;
    tabs->SetWidth(200);
    tabs->Repaint();
    Pump();
    EXPECT_EQ(tabs->InVisibleCount(), 1);
    EXPECT_EQ(tabs->Tabs(1)->ObjectRect, Rect(95, 0, 175, 21));
    ASSERT_NE(tabs->HideListButton(), nullptr);
    tabs->FillListMenu(true);
    ASSERT_EQ(tabs->HideListMenu()->Items()->Count(), 1);
    EXPECT_EQ(tabs->HideListMenu()->Items()->Items(0)->Name(), "Three_BSFCHILDITEMBAR" + std::string("HIDE"));
}

TEST_F(MDITest, WindowMenuListsTheChildren)
{
    ShowFrame(nullptr);
    ASSERT_EQ(windowMenu->Count(), 3);
    EXPECT_EQ(windowMenu->Items(1)->Name(), "Two_BSFCHILDITEM");
    // The active child's entry has a check mark.
    EXPECT_TRUE(windowMenu->Items(2)->Checked());
    EXPECT_FALSE(windowMenu->Items(2)->RadioItem());
    GetSkinForm(children[1])->ApplyWindowState(wsMinimized);
    windowMenu->Items(1)->Click();
    Pump();
    EXPECT_EQ(GetSkinForm(children[1])->WindowState(), wsNormal);
    EXPECT_EQ(client->ActiveMDIChild(), children[1]);
    EXPECT_TRUE(windowMenu->Items(1)->Checked());
    skinForm->CloseAll();
    Pump();
    EXPECT_EQ(windowMenu->Count(), 0);
    EXPECT_EQ(tabs->TabCount(), 0);
    EXPECT_EQ(tabs->ListButton(), nullptr);
}

TEST_F(MDITest, TheActiveChildsCaptionButtonMaximizesItInTheClient)
{
    ShowFrame(LoadSkin(0));
    TCustomForm* child = children[2];
    ASSERT_EQ(client->ActiveMDIChild(), child);
    RECT window{};
    GetWindowRect(child->Handle(), &window);
    for (const auto& object : GetSkinForm(child)->Objects())
        if (auto* b = dynamic_cast<const TskSkinStdButtonObject*>(object.get());
            b && b->Visible && b->Command == TskStdCommand::cmMaximize) {
            const TRect r = b->ObjectRect;
            Click(Point(window.Left + (r.Left + r.Right) / 2, window.Top + (r.Top + r.Bottom) / 2));
        }
    EXPECT_EQ(GetSkinForm(child)->WindowState(), wsMaximized);
    EXPECT_EQ(bar->ButtonsCount, 4);
    EXPECT_EQ(child->ClientOrigin(), client->ClientOrigin());
    // Without a frame: the window is its client, as large as the MDI client's.
    GetWindowRect(child->Handle(), &window);
    EXPECT_EQ(client->ClientToScreen({0, 0}), (TPoint{window.Left, window.Top}));
    EXPECT_EQ((TSize{client->ClientWidth(), client->ClientHeight()}),
              (TSize{window.Right - window.Left, window.Bottom - window.Top}));
}

// Frame and active child share their menus' ends: a click on the frame
// closes a menu the child opened, and keys the child's hook takes drive a
// menu the frame has open.
TEST_F(MDITest, FrameAndActiveChildCloseAndDriveEachOthersMenus)
{
    ShowFrame(nullptr);
    TskSkinForm* c = GetSkinForm(children[2]);
    ASSERT_EQ(client->ActiveMDIChild(), children[2]);
    TPopupMenu popup(nullptr);
    for (int i = 0; i < 2; ++i)
        popup.Items()->Add(new TMenuItem(&popup));
    c->PopupSkinMenu(&popup, Point(300, 300));
    ASSERT_TRUE(c->SkinMenu()->Visible());
    SendMessage(form->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(c->SkinMenu()->Visible());
    EXPECT_FALSE(c->InMenu());

    skinForm->PopupSkinMenu(&popup, Point(300, 300));
    ASSERT_TRUE(skinForm->SkinMenu()->Visible());
    c->SkinMenuOpen();
    Key(VK_ESCAPE);
    EXPECT_FALSE(skinForm->SkinMenu()->Visible());
    EXPECT_FALSE(skinForm->InMenu());
    c->SkinMenuClose();
}

// A maximized child's frame lies outside the client: whatever the skin's
// mask, its window is a plain rectangle, and its frame objects draw nothing.
TEST_F(MDITest, AMaximizedChildIsARectangleAndDrawsNoFrameObject)
{
    ASSERT_GE(LoadMaskedSkin(), 0) << "no stored skin has a mask";
    TskSkinData* data = skin.get();
    auto entry = std::make_unique<TskDataUserObject>("logo");
    entry->SkinRect = data->ObjectList[std::size_t(data->GetIndex("closebutton"))]->SkinRect;
    data->ObjectList.insert(data->ObjectList.begin(), std::move(entry));
    ShowFrame(data);
    TskSkinForm* c = GetSkinForm(children[2]);
    int painted = 0;
    c->OnPaintEvent = [&](const std::string&, TCanvas*, TRect) { ++painted; };
    TskActiveSkinObject& logo = *c->Objects()[std::size_t(c->GetIndex("logo"))];
    const auto regionKind = [&] {
        HRGN rgn = CreateRectRgn(0, 0, 0, 0);
        const int kind = GetWindowRgn(children[2]->Handle(), rgn);
        DeleteObject(rgn);
        return kind;
    };
    ASSERT_EQ(COMPLEXREGION, regionKind()) << "the mask shapes a child with its frame";
    c->DrawSkinObject(logo);
    ASSERT_EQ(1, painted);
    c->ApplyWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(wsMaximized, c->WindowState());
    EXPECT_EQ(SIMPLEREGION, regionKind());
    painted = 0;
    c->DrawSkinObject(logo);
    EXPECT_EQ(0, painted);
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(MDITest, TheActiveChildsMenuMergesIntoTheBarByGroup)
{
    ShowFrame(nullptr);
    form->SetFormStyle(fsMDIForm);
    const auto addItem = [](TMenu* owner, const char* caption, std::uint8_t group) {
        auto* item = new TMenuItem(owner);
        item->SetCaption(caption);
        item->SetGroupIndex(group);
        owner->Items()->Add(item);
        return item;
    };
    addItem(menu, "&File", 1);
    addItem(menu, "&Help", 9);
    auto* childMenu = new TMainMenu(children[1]);
    addItem(childMenu, "&Edit", 1);
    addItem(childMenu, "&Chart", 5);
    const auto shown = [this] {
        std::string captions;
        for (int i = 0; i < bar->ItemCount(); ++i)
            captions += bar->Item(i)->MenuItem->Caption() + " ";
        return captions;
    };
    bar->UpDateItems();
    EXPECT_EQ("&Window &File &Help ", shown()) << "the active child has no menu";
    EXPECT_TRUE(bar->ScrollMenu);
    client->Activate(children[1]);
    Pump();
    EXPECT_EQ(childMenu, bar->GetChildMainMenu());
    EXPECT_EQ("&Window &Edit &Chart &Help ", shown()) << "the child's group 1 replaces the frame's";
    EXPECT_FALSE(bar->ScrollMenu);
    // The frame coming back to the front shows what the child's menu holds now.
    addItem(childMenu, "&Tools", 6);
    SendMessage(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ("&Window &Edit &Chart &Tools &Help ", shown());
    client->Activate(children[0]);
    Pump();
    EXPECT_EQ("&Window &File &Help ", shown());
    // A menu merged by hand stays until UnMerge; ScrollMenu stays off.
    form->SetFormStyle(fsNormal);
    bar->Merge(childMenu);
    EXPECT_EQ("&Window &Edit &Chart &Tools &Help ", shown());
    bar->UnMerge();
    EXPECT_EQ("&Window &File &Help ", shown());
    EXPECT_FALSE(bar->ScrollMenu);
}

} // namespace tovrel::test

namespace tovrel::test {

// The button look draws the skin's "resizebutton" at each tab's size (the
// active tab pressed); without UseSkinSize the tab picture is stretched to
// the whole tab.
TEST_F(MDITest, TabsTakeTheButtonLookOrTheirStretchedPicture)
{
    TskSkinData* data = LoadSkin(1);
    const TskDataSkinButtonControl* button = FindButtonEntry(data, {"resizebutton"});
    ASSERT_NE(nullptr, button);
    ShowFrame(data);
    ASSERT_NE(nullptr, tabs->TabEntry());
    client->Activate(children[1]);
    Pump();
    TskMDITab& active = *tabs->Tabs(1);
    ASSERT_TRUE(active.Active);
    // The tab drawn alone, and what it should show at its left edge, halfway down.
    const auto drawn = [&](TskMDITab& tab) {
        TBitmap bar(tabs->Width(), tabs->Height() + 10);
        tab.Draw(*bar.Canvas());
        return bar.Canvas()->Pixels(tab.ObjectRect.Left + 1, tab.ObjectRect.Top + tab.ObjectRect.Height() - 3);
    };

    tabs->SetTabKind(TskSkinMDITabKind::sktkButton);
    tabs->Repaint();
    Pump();
    const int w = active.ObjectRect.Width(), h = active.ObjectRect.Height();
    TBitmap pressed(w, h);
    DrawButtonEntryImage(*pressed.Canvas(), *data, *button, Rect(0, 0, w, h), true, true);
    EXPECT_EQ(pressed.Canvas()->Pixels(1, h - 3), drawn(active)) << "the button look, pressed";

    tabs->SetTabKind(TskSkinMDITabKind::sktkTab);
    tabs->UseSkinSize = false;
    tabs->SetDefaultHeight(44);
    tabs->ChangeSkinData();
    Pump();
    ASSERT_EQ(44, tabs->Height());
    const TskDataSkinTabControl& entry = *tabs->TabEntry();
    const int th = active.ObjectRect.Height() + tabs->ActiveTabOffset();
    TBitmap stretched(active.ObjectRect.Width(), th);
    const TRect source = RectOr(entry.ActiveTabRect, entry.TabRect);
    const int q = entry.TabRect.Height() / 4;
    CreateStretchImage(stretched, *tabs->Picture(), source,
                       Rect(entry.TabLeftOffset, q, source.Width() - entry.TabRightOffset, source.Height() - q), true);
    EXPECT_EQ(stretched.Canvas()->Pixels(1, active.ObjectRect.Height() - 3), drawn(active))
        << "the stretched picture reaches the tab's bottom";

    // A skin without close-button pictures: its small tool button, at the close size.
    const TskDataSkinButtonControl* tool = FindButtonEntry(data, {"resizetoolbutton"});
    ASSERT_NE(nullptr, tool);
    dynamic_cast<TskDataSkinTabControl&>(*data->CtrlList[std::size_t(data->GetControlIndex("tab"))]).CloseButtonRect =
        TRect{};
    tabs->SetShowCloseButtons(true);
    Pump();
    TBitmap bar(tabs->Width(), tabs->Height() + 10);
    active.Draw(*bar.Canvas());
    const int n = tabs->CloseSize();
    ASSERT_EQ(Bounds(active.ButtonRect.Left, active.ButtonRect.Top, n, n), active.ButtonRect);
    TBitmap square(n, n);
    DrawButtonEntryImage(*square.Canvas(), *data, *tool, Rect(0, 0, n, n), false, false);
    const TRect onBar = active.CloseButtonOnBar();
    const TPoint corner{onBar.Left, onBar.Top};
    EXPECT_EQ(square.Canvas()->Pixels(1, 1), bar.Canvas()->Pixels(corner.X + 1, corner.Y + 1));
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(MDITest, TheClientAreaShowsTheSkinsMDIBackground)
{
    const auto clientPixel = [this] {
        client->Repaint();
        Pump();
        const TPoint p = client->ClientToScreen(Point(client->ClientWidth() - 3, client->ClientHeight() - 3));
        return PixelAt(*form, p.X - form->Left(), p.Y - form->Top());
    };
    ShowFrame(nullptr);
    EXPECT_EQ(ColorToRGB(clAppWorkSpace), clientPixel()) << "without a skin";

    TskSkinData* data = LoadSkin(1);
    // A picture of the skin made one colour serves as the MDI background.
    int index = 0;
    while (data->ActivePicture(index) == data->FPicture.get())
        ++index;
    TBitmap* picture = data->ActivePicture(index);
    ASSERT_NE(nullptr, picture);
    picture->Canvas()->Brush()->SetColor(clTeal);
    picture->Canvas()->FillRect(Rect(0, 0, picture->Width(), picture->Height()));
    data->MDIBGPictureIndex = index;
    data->MDIBGStretchEffect = true;
    children.clear();
    ShowFrame(data);
    EXPECT_EQ(ColorToRGB(clTeal), clientPixel()) << "the skin's MDI picture, stretched";
    data->MDIBGPictureIndex = 999;
    EXPECT_NE(ColorToRGB(clTeal), clientPixel()) << "a number naming no picture: the form's background";
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(MDITest, AChildsTextAndVisibilityReachTheWindowMenuAndTabs)
{
    ShowFrame(nullptr);
    children[1]->SetCaption("Renamed");
    EXPECT_EQ("Renamed", windowMenu->Items(1)->Caption());
    children[1]->Hide();
    Pump();
    EXPECT_EQ("One Three ", TabOrder());
    EXPECT_EQ(2, windowMenu->Count());
    children[1]->Show();
    Pump();
    EXPECT_EQ("One Three Two ", TabOrder());
    EXPECT_EQ("Two_BSFCHILDITEM", windowMenu->Items(2)->Name());
}

// A child's own component may keep it off the frame's tab bar; it keeps its
// window-menu entry.
TEST_F(MDITest, AChildRefusedByItsComponentHasNoTabButKeepsItsEntry)
{
    ShowFrame(nullptr);
    GetSkinForm(children[1])->OnAcceptToMDITabsBar = [](bool& accept) { accept = false; };
    children[1]->Hide();
    Pump();
    children[1]->Show();
    Pump();
    EXPECT_EQ("One Three ", TabOrder());
    ASSERT_EQ(3, windowMenu->Count());
    EXPECT_EQ("Two_BSFCHILDITEM", windowMenu->Items(2)->Name());
}

// A child freed after its component leaves the tab bar as the client drops
// it; the leave handler of its lit tab finds no child to read.
TEST_F(MDITest, AFreedChildsLitTabNamesNoChildToTheLeaveHandler)
{
    ShowFrame(nullptr);
    std::vector<TCustomForm*> left;
    tabs->OnTabMouseLeave = [&](TskMDITab* tab) { left.push_back(tab->Child); };
    InjectMouseMove(OnBar(tabs, tabs->Tabs(1)->ObjectRect));
    Pump();
    ASSERT_TRUE(tabs->Tabs(1)->MouseIn);
    delete GetSkinForm(children[1]);
    delete children[1];
    children.erase(children.begin() + 1);
    Pump();
    EXPECT_EQ("One Three ", TabOrder());
    EXPECT_EQ((std::vector<TCustomForm*>{nullptr}), left);
}

// A frame keeps its skinned frame while it holds children; without them it
// switches to the native one and stays in sight.
TEST_F(MDITest, AFrameWithChildrenKeepsItsFrame)
{
    ShowFrame(LoadSkin(0));
    skinForm->SetSkinnableForm(false);
    EXPECT_TRUE(skinForm->GetSkinnableForm());
    skinForm->CloseAll();
    Pump();
    ASSERT_EQ(0, client->MDIChildCount());
    const HWND frame = form->Handle();
    skinForm->SetSkinnableForm(false);
    EXPECT_FALSE(skinForm->GetSkinnableForm());
    EXPECT_TRUE(form->Visible());
    // Its client taken over before, the frame is made anew under the component.
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(MDITest, TheFrameFollowsAMaximizedChildWhateverTheChildsOwnHandlers)
{
    ShowFrame(LoadSkin(0));
    TskSkinForm* second = GetSkinForm(children[1]);
    int maximized = 0;
    second->OnMaximize = [&](TObject*) { ++maximized; };
    second->ApplyWindowState(wsMaximized);
    Pump();
    EXPECT_EQ(1, maximized);
    EXPECT_EQ(4, bar->ButtonsCount);
    EXPECT_TRUE(skinForm->MDIChildMaximized());
    EXPECT_EQ("Frame - [Two]", skinForm->FrameCaption());
    EXPECT_EQ(children[1]->ClientOrigin(), client->ClientOrigin());

    // A new skin's frame sizes: the maximized child fits the client again.
    skin->SetSkinIndex(2);
    Pump();
    EXPECT_EQ(children[1]->ClientOrigin(), client->ClientOrigin());
    EXPECT_EQ(children[1]->ClientWidth(), client->ClientWidth());

    second->ApplyWindowState(wsNormal);
    Pump();
    EXPECT_FALSE(skinForm->MDIChildMaximized());
    EXPECT_EQ("Frame", skinForm->FrameCaption());
    EXPECT_EQ(0, bar->ButtonsCount);
}

// A maximized child's status bar hides its size grip as any form's does.
TEST_F(MDITest, AMaximizedChildHidesItsStatusBarsGrip)
{
    ShowFrame(LoadSkin(0));
    TskSkinForm* second = GetSkinForm(children[1]);
    auto* status = new TskSkinStatusBar(children[1]);
    status->SetParent(children[1]);
    status->SetSizeGrip(true);
    second->SetStatusBar(status);
    second->ApplyWindowState(wsMaximized);
    Pump();
    EXPECT_FALSE(status->GripActive());
    second->ApplyWindowState(wsNormal);
    Pump();
    EXPECT_TRUE(status->GripActive());
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(MDITest, AChildsSystemMenuOpensThroughTheFramesEngineBelowItsButton)
{
    ShowFrame(nullptr);
    TskSkinForm* child = GetSkinForm(children[2]);
    child->PopupSystemMenuAtButton();
    ASSERT_TRUE(skinForm->SkinMenu()->Visible());
    EXPECT_FALSE(child->SkinMenu()->Visible());
    RECT window{};
    GetWindowRect(children[2]->Handle(), &window);
    for (const auto& object : child->Objects())
        if (TskCommandButton* b = object->CommandButton(); b && b->Command == TskStdCommand::cmSysMenu) {
            EXPECT_EQ(window.Left + object->ObjectRect.Left, skinForm->SkinMenu()->Level(0)->Left());
            EXPECT_EQ(window.Top + object->ObjectRect.Bottom, skinForm->SkinMenu()->Level(0)->Top());
        }
    Key(VK_ESCAPE);
    EXPECT_FALSE(skinForm->SkinMenu()->Visible());
}

} // namespace tovrel::test

namespace tovrel::test {

// A minimized child takes the first free cell from the client's bottom-left
// corner; the children already minimized keep theirs.
TEST_F(MDITest, AMinimizedChildTakesTheFirstFreeCellAndTheOthersStay)
{
    ShowFrame(LoadSkin(0));
    for (TForm* child : {children[2], children[0], children[1]}) {
        GetSkinForm(child)->ApplyWindowState(wsMinimized);
        Pump();
    }
    const TRect area = client->MDIWorkArea();
    const TskSkinForm& three = *GetSkinForm(children[2]);
    const int w = three.GetMinWidth(), h = three.GetMinHeight();
    const auto at = [](const TForm* child) { return Point(child->Left(), child->Top()); };
    EXPECT_EQ(Point(area.Left, area.Bottom - h), at(children[2]));
    EXPECT_EQ(Point(area.Left + w, area.Bottom - h), at(children[0]));
    EXPECT_EQ(Point(area.Left + 2 * w, area.Bottom - h), at(children[1]));
}

} // namespace tovrel::test

namespace tovrel::test {

// A magnetic child sticks to the edges of its frame's client, not of the screen.
TEST_F(MDITest, AMagneticChildSticksToTheClientsEdges)
{
    ShowFrame(LoadSkin(0));
    TForm* child = children[2];
    GetSkinForm(child)->Magnetic = true;
    RECT window{};
    GetWindowRect(child->Handle(), &window);
    const TPoint grip{window.Left + 150, window.Top + 8};
    ASSERT_EQ(HTCAPTION, SendMessage(child->Handle(), WM_NCHITTEST, 0, MAKELPARAM(grip.X, grip.Y)));
    Drag(grip, {-7, -8});
    EXPECT_EQ(Point(0, 0), Point(child->Left(), child->Top()));
}

} // namespace tovrel::test

namespace tovrel::test {

// The frame went inactive and its active child was told so; a press into that
// child makes the child active again before the frame's activation arrives,
// maximized (its caption is the frame's) or not.
TEST_F(MDITest, APressIntoTheActiveChildOfAnInactiveFrameActivatesTheChild)
{
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized child" : "normal child");
        children.clear();
        ShowFrame(LoadSkin(0));
        TForm* child = children[2];
        TskSkinForm& childForm = *GetSkinForm(child);
        if (maximized)
            childForm.ApplyWindowState(wsMaximized);
        client->Activate(child);
        auto other = ShownForm(900, 0, 100, 100);
        SendMessage(child->Handle(), WM_NCACTIVATE, 0, 0);
        Pump();
        ASSERT_NE(form->Handle(), GetActiveWindow());
        ASSERT_EQ(child, client->ActiveMDIChild());
        ASSERT_FALSE(childForm.FormActiveFlag());

        const TPoint at = child->ClientToScreen(Point(child->ClientWidth() / 2, child->ClientHeight() / 2));
        InjectMouseMove(at);
        InjectMouseButton(0, true, at);
        InjectMouseButton(0, false, at);
        Pump();
        EXPECT_TRUE(childForm.FormActiveFlag());
        int captions = 0;
        for (const auto& object : childForm.Objects())
            if (const auto* caption = dynamic_cast<const TskSkinCaptionObject*>(object.get())) {
                ++captions;
                EXPECT_TRUE(caption->Active);
            }
        EXPECT_EQ(1, captions);
        other.reset();
    }
}

// The frame's commands for all children act on every child with a
// component; restoring also unrolls a rolled-up child.
TEST_F(MDITest, TheFramesCommandsForAllChildrenActOnEachChild)
{
    ShowFrame(LoadSkin(0));
    const TRect normal = Bounds(10, 10, 300, 200);
    GetSkinForm(children[0])->ApplyRollUpState(true);
    Pump();
    ASSERT_LT(children[0]->Height(), normal.Height());
    const struct {
        const char* Name;
        void (*Command)(TskSkinForm&);
        TWindowState State;
    } cases[] = {
        {"maximize all", [](TskSkinForm& f) { f.MaximizeAll(); }, wsMaximized},
        {"minimize all", [](TskSkinForm& f) { f.MinimizeAll(); }, wsMinimized},
        {"restore all", [](TskSkinForm& f) { f.RestoreAll(); }, wsNormal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Command(*skinForm);
        Pump();
        for (TForm* child : children)
            EXPECT_EQ(c.State, GetSkinForm(child)->WindowState()) << child->Name();
        EXPECT_EQ(c.State == wsMaximized, skinForm->MDIChildMaximized());
    }
    // Each child back at its own bounds, none rolled up.
    for (TForm* child : children) {
        EXPECT_FALSE(GetSkinForm(child)->RollUpState()) << child->Name();
        EXPECT_EQ(normal, child->BoundsRect()) << child->Name();
    }
}

// The highlight of the frame object under the pointer: none in preview mode,
// none on a maximized child, whose buttons are on the frame's bar.
TEST_F(MDITest, NoFrameObjectLightsInPreviewModeOrOnAMaximizedChild)
{
    ShowFrame(LoadSkin(0));
    TskSkinForm& c = *GetSkinForm(children[2]);
    ASSERT_EQ(client->ActiveMDIChild(), children[2]);
    const int close = c.GetIndex("closebutton");
    ASSERT_GE(close, 0);
    const struct {
        const char* Name;
        bool Preview;
        TWindowState State;
        int Lit;
    } cases[] = {
        {"a normal child", false, wsNormal, close},
        {"preview mode", true, wsNormal, -1},
        {"a maximized child", false, wsMaximized, -1},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(x.Name);
        c.TestActive(-1, -1, false);
        c.PreviewMode = x.Preview;
        c.ApplyWindowState(x.State);
        Pump();
        const TRect r = c.Objects()[std::size_t(close)]->ObjectRect;
        c.TestActive((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, true);
        EXPECT_EQ(x.Lit, c.ActiveObjectIndex());
        c.PreviewMode = false;
    }
}

// A skin change reaches a maximized child's caption without a blend: it
// takes the active look at once and starts no timer.
TEST_F(MDITest, AMaximizedChildsCaptionTakesANewSkinsLookAtOnce)
{
    TskSkinData* data = LoadSkin(0);
    data->SetEnableSkinEffects(true);
    // A caption that blends into its active look and plays frames.
    const TskDataSkinObject& close = *data->ObjectList[std::size_t(data->GetIndex("closebutton"))];
    for (auto& entry : data->ObjectList)
        if (auto* caption = dynamic_cast<TskDataSkinCaption*>(entry.get())) {
            caption->Morphing = true;
            caption->ActivePictureIndex = close.ActivePictureIndex;
            caption->ActiveSkinRect = caption->SkinRect;
            caption->AnimateSkinRect = caption->SkinRect;
            caption->FrameCount = 4;
            caption->AnimateInterval = 100;
        }
    ShowFrame(data);
    TskSkinForm& c = *GetSkinForm(children[2]);
    ASSERT_EQ(client->ActiveMDIChild(), children[2]);
    const struct {
        const char* Name;
        TWindowState State;
        double MorphKf;
        bool Timers;
    } cases[] = {
        {"maximized: at once", wsMaximized, 1, false},
        {"normal: blended on the clock", wsNormal, 0, true},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(x.Name);
        c.ApplyWindowState(x.State);
        Pump();
        c.MorphTimer()->SetEnabled(false);
        c.AnimateTimer()->SetEnabled(false);
        c.SetSkinData(data);
        const TskActiveSkinObject* caption = nullptr;
        for (const auto& object : c.Objects())
            if (dynamic_cast<const TskSkinCaptionObject*>(object.get()))
                caption = object.get();
        ASSERT_NE(nullptr, caption);
        EXPECT_TRUE(caption->Active);
        EXPECT_EQ(x.MorphKf, caption->FMorphKf);
        EXPECT_EQ(x.Timers, c.MorphTimer()->Enabled());
        EXPECT_EQ(x.Timers, c.AnimateTimer()->Enabled());
    }
}

} // namespace tovrel::test

namespace tovrel::test {

// The pointer moving onto a tab draws that tab and the one it left, not the
// whole bar: a state no drawing has shown yet stays unshown. The default
// look fills a tab to its edges, without a frame.
TEST_F(MDITest, HoverDrawsOnlyTheTabsWhoseStateChanged)
{
    ShowFrame(nullptr);
    const auto pixel = [this](int i, int x, int y) {
        const TRect r = tabs->Tabs(i)->ObjectRect;
        const TPoint p = tabs->ClientToScreen(Point(r.Left + x, r.Top + y));
        return PixelAt(*form, p.X - form->Left(), p.Y - form->Top());
    };
    const auto fill = [&pixel](int i) { return pixel(i, 3, 3); };
    ASSERT_FALSE(tabs->Tabs(0)->Active);
    ASSERT_FALSE(tabs->Tabs(1)->Active);
    tabs->Tabs(1)->MouseIn = true;
    InjectMouseMove(OnBar(tabs, tabs->Tabs(0)->ObjectRect));
    Pump();
    EXPECT_EQ(ColorToRGB(TColor(0xD2BDB6)), fill(0));
    EXPECT_EQ(ColorToRGB(TColor(0xD2BDB6)), pixel(0, 0, 0));
    EXPECT_EQ(ColorToRGB(clBtnFace), fill(1));
    tabs->Tabs(1)->MouseIn = false;
}

} // namespace tovrel::test

namespace tovrel::test {

// A skinned popup menu of an MDI child shows through the main form's engine;
// a child without a form component of its own shows none.
TEST_F(MDITest, AChildsSkinnedPopupMenuShowsThroughTheMainFormOnlyWithItsOwnComponent)
{
    ShowFrame(nullptr, true);
    auto* bare = new TForm(form.get());
    bare->SetName("Bare");
    bare->SetBounds(10, 10, 200, 150);
    client->AddChild(bare);
    bare->Show();
    Pump();
    for (TCustomForm* owner : {static_cast<TCustomForm*>(children[0]), static_cast<TCustomForm*>(bare)}) {
        SCOPED_TRACE(owner->Name());
        auto* menu = new TskSkinPopupMenu(owner);
        menu->Items()->Add(new TMenuItem(menu));
        const bool shown = menu->PopupFromRect(Rect(300, 300, 300, 300), false);
        EXPECT_EQ(owner != bare, shown);
        EXPECT_EQ(owner != bare, skinForm->SkinMenu()->Visible());
        skinForm->SkinMenu()->Hide();
        Pump();
    }
}

} // namespace tovrel::test
