// The tray icon against a scripted tray: adding and re-adding, clicks on the
// fake clock, cycling, notes, and minimizing to a tray that may be missing.
#include <gtest/gtest.h>

#include "SkinFormTestSupport.h"
#include "platform/ctrls/Edit.h"
#include "platform/ctrls/Panel.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/HintWindow.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/MessageLoop.h"
#include "skin/forms/FrameObjects.h"
#include "skin/forms/TrayIcon.h"

namespace tovrel::test {

namespace {

// A tray that the test switches on and off, recording what it was asked.
class TScriptedTray : public TTrayHost {
public:
    bool Add(const TTrayIcon& icon) override
    {
        if (!present)
            return false;
        ++adds;
        shown = icon;
        return true;
    }
    bool Modify(const TTrayIcon& icon) override
    {
        shown = icon;
        return present;
    }
    bool Delete(HWND, UINT) override
    {
        ++deletes;
        return present;
    }
    bool Note(const TTrayIcon&, const std::string& title, const std::string& text, DWORD kind) override
    {
        notes.push_back({title, text, kind});
        return present && notesShown;
    }
    struct TNote {
        std::string title, text;
        DWORD kind;
    };
    bool present = true;
    bool notesShown = true;
    int adds = 0, deletes = 0;
    TTrayIcon shown;
    std::vector<TNote> notes;
};

class TTrayBackend : public TBackend {
public:
    TTrayHost* Tray() override { return &tray; }
    bool LayeredWindowsAvailable() override { return layered; }
    TScriptedTray tray;
    bool layered = false;
};

} // namespace

class TrayIconTest : public SkinFormTest {
protected:
    void SetUp() override
    {
        SkinFormTest::SetUp();
        auto b = std::make_shared<TTrayBackend>();
        tray = &b->tray;
        backend = b.get();
        SetBackend(b);
    }
    void TearDown() override
    {
        icon.reset();
        SkinFormTest::TearDown();
    }
    TskTrayIcon& MakeIcon(TComponent* owner = nullptr)
    {
        icon.reset(new TskTrayIcon(owner));
        return *icon;
    }
    void Callback(UINT action)
    {
        PostMessage(icon->Handle(), TrayIconCallbackMessage, 1, LPARAM(action));
        Pump();
    }
    // The application's main form (the first made), shown and skinned by data.
    TskSkinForm* ShowSkinnedMainForm(TskSkinData* data)
    {
        TForm* made = nullptr;
        Application->CreateForm(made);
        form.reset(made);
        form->SetBounds(0, 0, 400, 300);
        auto* f = new TskSkinForm(form.get());
        f->SetSkinData(data);
        form->Show();
        Pump();
        return f;
    }
    void Wait(int ms)
    {
        clock->Advance(ms);
        Pump();
    }

    TScriptedTray* tray = nullptr;
    TTrayBackend* backend = nullptr;
    std::unique_ptr<TskTrayIcon> icon;
};

TEST_F(TrayIconTest, AddingFailsWithoutATrayAndTheIconComesWhenOneAppears)
{
    tray->present = false;
    TskTrayIcon& i = MakeIcon();
    i.SetHint(std::string(200, 'h'));
    EXPECT_FALSE(i.AddNotifyIcon());
    EXPECT_EQ(0, tray->adds);
    // A tray manager starts: the icon is put in.
    tray->present = true;
    NotifyTrayCreated();
    Pump();
    EXPECT_EQ(1, tray->adds);
    EXPECT_EQ(127u, tray->shown.Tip.size());
    EXPECT_EQ(TrayIconCallbackMessage, tray->shown.CallbackMessage);
    // It restarts: put in again.
    NotifyTrayCreated();
    Pump();
    EXPECT_EQ(2, tray->adds);
    i.SetIconVisible(false);
    EXPECT_EQ(1, tray->deletes);
    NotifyTrayCreated();
    Pump();
    EXPECT_EQ(2, tray->adds) << "a hidden icon stays out";
}

TEST_F(TrayIconTest, ClicksAreToldFromDoubleClicksByTheDoubleClickTime)
{
    TskTrayIcon& i = MakeIcon();
    i.SetIconVisible(true);
    std::vector<std::string> events;
    i.OnClick = [&](TObject*) { events.push_back("click"); };
    i.OnDblClick = [&](TObject*) { events.push_back("double"); };
    i.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("down"); };
    const int time = int(GetDoubleClickTime());

    Callback(WM_LBUTTONDOWN);
    Callback(WM_LBUTTONUP);
    EXPECT_EQ((std::vector<std::string>{"down"}), events) << "the click waits for the double-click time";
    Wait(time + 10);
    EXPECT_EQ((std::vector<std::string>{"down", "click"}), events);

    events.clear();
    Callback(WM_LBUTTONDOWN);
    Callback(WM_LBUTTONUP);
    Callback(WM_LBUTTONDBLCLK);
    Callback(WM_LBUTTONUP);
    Wait(time + 10);
    EXPECT_EQ((std::vector<std::string>{"down", "double"}), events);

    events.clear();
    Callback(WM_LBUTTONDOWN);
    Wait(time + 10);
    Callback(WM_LBUTTONUP);
    EXPECT_EQ((std::vector<std::string>{"down", "click"}), events) << "a long press clicks at the release";

    events.clear();
    i.Enabled = false;
    Callback(WM_LBUTTONDOWN);
    Callback(WM_LBUTTONUP);
    Wait(time + 10);
    EXPECT_TRUE(events.empty());
}

TEST_F(TrayIconTest, ADoubleClickRunsTheMenusDefaultItem)
{
    TskTrayIcon& i = MakeIcon();
    auto* menu = new TskSkinPopupMenu(&i);
    int chosen = 0;
    for (int n = 0; n < 2; ++n) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(n ? "second" : "first");
        item->SetDefault(n == 1);
        item->OnClick = [&chosen, n](TObject*) { chosen = n + 1; };
        menu->Items()->Add(item);
    }
    i.SetPopupMenu(menu);
    Callback(WM_LBUTTONDBLCLK);
    EXPECT_EQ(2, chosen);
    chosen = 0;
    i.PopupByLeftButton = true;
    Callback(WM_LBUTTONDBLCLK);
    EXPECT_EQ(0, chosen);
}

TEST_F(TrayIconTest, TheMenuPopsUpOnARightClickOrAsConfigured)
{
    TskTrayIcon& i = MakeIcon();
    auto* menu = new TskSkinPopupMenu(&i);
    menu->Items()->Add(new TMenuItem(menu));
    int popups = 0;
    menu->OnPopup = [&popups](TObject*) { ++popups; };
    i.SetPopupMenu(menu);
    struct TCase {
        UINT press;
        bool byLeft, autoPopup;
        int popups;
    };
    const TCase cases[] = {{WM_RBUTTONDOWN, false, true, 1},
                           {WM_LBUTTONDOWN, false, true, 0},
                           {WM_LBUTTONDOWN, true, true, 1},
                           {WM_RBUTTONDOWN, false, false, 0}};
    for (const TCase& c : cases) {
        popups = 0;
        i.PopupByLeftButton = c.byLeft;
        menu->AutoPopup = c.autoPopup;
        Callback(c.press);
        EXPECT_EQ(c.popups, popups) << c.press << " " << c.byLeft << " " << c.autoPopup;
    }
}

TEST_F(TrayIconTest, IconsCycleAndTheIndexStaysInTheList)
{
    TskTrayIcon& i = MakeIcon();
    TCustomImageList list(nullptr);
    list.SetSize(16, 16);
    for (TColor colour : {clRed, clGreen, clBlue}) {
        TBitmap bmp(16, 16);
        bmp.Canvas()->Brush()->SetColor(colour);
        bmp.Canvas()->FillRect(Rect(0, 0, 16, 16));
        list.Add(&bmp, nullptr);
    }
    i.SetIconList(&list);
    i.SetIconIndex(7);
    EXPECT_EQ(2, i.IconIndex());
    i.SetIconIndex(-3);
    EXPECT_EQ(0, i.IconIndex());
    std::vector<int> next, current;
    i.OnCycle = [&](TObject*, int n) {
        next.push_back(n);
        current.push_back(i.IconIndex());
    };
    i.SetAnimateTimerInterval(100);
    i.SetCycleIcons(true);
    for (int t = 0; t < 4; ++t)
        Wait(100);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0}), current);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 1}), next);
    i.SetIconList(nullptr);
    EXPECT_EQ(0, i.IconIndex());
}

TEST_F(TrayIconTest, NotesAreCutAndASecondReplacesTheFirst)
{
    TskTrayIcon& i = MakeIcon();
    i.SetIconVisible(true);
    EXPECT_TRUE(i.ShowBalloonHint(std::string(80, 't'), std::string(300, 'x'), TskBalloonHintIconType::skbitWarning));
    ASSERT_EQ(2u, tray->notes.size());
    EXPECT_EQ("", tray->notes[0].text) << "a shown note is taken away first";
    EXPECT_EQ(255u, tray->notes[1].text.size());
    EXPECT_EQ(63u, tray->notes[1].title.size());
    EXPECT_EQ(NIIF_WARNING, tray->notes[1].kind);
    i.SetHint("tip");
    EXPECT_EQ(2u, tray->notes.size()) << "other changes show no note";
    // No notification service: the note joins the tooltip until hidden.
    tray->notesShown = false;
    EXPECT_TRUE(i.ShowBalloonHint("Done", "3 files", TskBalloonHintIconType::skbitInfo));
    EXPECT_EQ("tip\nDone: 3 files", tray->shown.Tip);
    i.HideBalloonHint();
    EXPECT_EQ("tip", tray->shown.Tip);
    tray->present = false;
    EXPECT_FALSE(i.ShowBalloonHint("t", "x", TskBalloonHintIconType::skbitInfo));
}

TEST_F(TrayIconTest, MinimizeToTrayHidesTheFormOnlyWhereATrayIs)
{
    TskSkinForm* f = ShowSkinnedMainForm(LoadSkin(1));
    ASSERT_EQ(form.get(), Application->MainForm());
    TskTrayIcon& i = MakeIcon(form.get());
    f->SetTrayIcon(&i);
    EXPECT_FALSE(i.IconVisible());
    ASSERT_NE(nullptr, i.PopupMenu()) << "the form's tray menu";
    EXPECT_EQ("TRAY_BSF_RESTORE", i.PopupMenu()->Items()->Items(0)->Name());
    // The tray menu shows in the form's skin.
    EXPECT_EQ(skin.get(), f->TrayMenu()->SkinData());

    tray->present = false;
    f->MinimizeToTray();
    Pump();
    EXPECT_TRUE(form->Visible()) << "no tray: the form stays reachable";
    EXPECT_TRUE(IsIconic(form->Handle()));
    EXPECT_FALSE(i.IconVisible());
    Application->Restore();
    Pump();

    tray->present = true;
    f->MinimizeToTray();
    Pump();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(i.IconVisible());
    EXPECT_EQ(1, tray->adds);
    // Its double click brings the form back and takes the icon away.
    Callback(WM_LBUTTONDBLCLK);
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(i.IconVisible());
    // Set to go to the tray always, the system menu's Minimize goes there too.
    f->AlwaysMinimizeToTray = true;
    TMenuItem* items = f->GetSystemMenuItems();
    ASSERT_EQ("BSF_MINITEM", items->Items(0)->Name());
    items->Items(0)->Click();
    Pump();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(i.IconVisible());
    // And so does the minimize button.
    Callback(WM_LBUTTONDBLCLK);
    ASSERT_TRUE(form->Visible());
    auto* minimize = dynamic_cast<TskSkinStdButtonObject*>(f->Objects()[std::size_t(f->GetIndex("minbutton"))].get());
    ASSERT_NE(nullptr, minimize);
    minimize->ExecuteCommand(*f);
    Pump();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(i.IconVisible());
    icon.reset();
    form.reset();
}

// Its owner shown again by ShowWindow (as the desktop does) brings back the
// program's minimized windows and comes forward itself.
TEST_F(TrayIconTest, AnOwnerShownByShowWindowRestoresTheProgramAndComesForward)
{
    ShowSkinnedMainForm(LoadSkin(1));
    MakeIcon(form.get());
    auto other = ShownForm(500, 0, 100, 100);
    ShowWindow(other->Handle(), SW_MINIMIZE);
    form->Hide();
    Pump();
    ASSERT_TRUE(IsIconic(other->Handle()));
    ShowWindow(form->Handle(), SW_SHOW);
    Pump();
    EXPECT_FALSE(IsIconic(other->Handle()));
    EXPECT_EQ(form->Handle(), GetForegroundWindow());
    icon.reset();
    other.reset();
    form.reset();
}

// Freed before its owner, the icon gives the owner back the procedure it
// replaced; behind a hook installed later it only stops taking part.
TEST_F(TrayIconTest, FreedBeforeItsOwnerTheIconUnhooksItself)
{
    struct TCounting {
        TWndMethod Old;
        int* Calls;
        void operator()(TMessage& m) const
        {
            ++*Calls;
            Old(m);
        }
    };
    int before = 0, after = 0;
    form = std::make_unique<TForm>(nullptr);
    form->WindowProc = TCounting{form->WindowProc, &before};
    MakeIcon(form.get());
    EXPECT_EQ(nullptr, form->WindowProc.target<TCounting>());
    icon.reset();
    ASSERT_NE(nullptr, form->WindowProc.target<TCounting>());
    EXPECT_EQ(&before, form->WindowProc.target<TCounting>()->Calls);

    MakeIcon(form.get());
    form->WindowProc = TCounting{form->WindowProc, &after};
    icon.reset();
    ASSERT_NE(nullptr, form->WindowProc.target<TCounting>());
    EXPECT_EQ(&after, form->WindowProc.target<TCounting>()->Calls);
    const HWND wnd = form->Handle();
    before = after = 0;
    SendMessage(wnd, WM_NULL, 0, 0);
    EXPECT_EQ(1, after);
    EXPECT_EQ(1, before) << "the chain behind the freed icon still runs";
    form.reset();
}

TEST_F(TrayIconTest, ShownFromTheTrayTheMainFormComesForwardWithItsStayOnTopForm)
{
    backend->layered = true;
    TskSkinForm* f = ShowSkinnedMainForm(LayeredSkin(LayerEntry()));
    ASSERT_EQ(form.get(), Application->MainForm());
    auto onTop = ShownForm(500, 0, 100, 100);
    onTop->SetFormStyle(fsStayOnTop);
    TskTrayIcon& i = MakeIcon(form.get());
    f->SetTrayIcon(&i);
    Pump();
    // With the layered border the stay-on-top form is brought forward last;
    // elsewhere showing the form activates it. The tray's mark goes either way.
    for (const bool layered : {true, false}) {
        SCOPED_TRACE(layered ? "layered border" : "no compositor");
        backend->layered = layered;
        ASSERT_EQ(layered, f->CanShowBorderLayer());
        f->MinimizeToTray();
        Pump();
        ASSERT_FALSE(form->Visible());
        Callback(WM_LBUTTONDBLCLK);
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(0, form->Tag);
        EXPECT_EQ(layered ? onTop->Handle() : form->Handle(), GetForegroundWindow());
    }
    icon.reset();
    onTop.reset();
    form.reset();
}

} // namespace tovrel::test

namespace tovrel::test {

TEST_F(TrayIconTest, BitmapToIconTakesTheFirstSixteenColumnsWithTheMaskColourClear)
{
    TskTrayIcon& i = MakeIcon();
    TBitmap strip;
    strip.SetSize(32, 16);
    TCanvas* c = strip.Canvas();
    c->Brush()->SetColor(clRed);
    c->FillRect(Rect(0, 0, 16, 16));
    c->Brush()->SetColor(clBlue);
    c->FillRect(Rect(16, 0, 32, 16));
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(Rect(2, 2, 5, 5));
    TIcon icon;
    ASSERT_TRUE(i.BitmapToIcon(&strip, &icon, clFuchsia));
    EXPECT_EQ((TSize{16, 16}), (TSize{icon.Width(), icon.Height()}));
    TBitmap back;
    back.SetSize(16, 16);
    back.Canvas()->Brush()->SetColor(clLime);
    back.Canvas()->FillRect(Rect(0, 0, 16, 16));
    back.Canvas()->Draw(0, 0, &icon);
    EXPECT_EQ(clRed, back.Canvas()->Pixels(12, 12));
    EXPECT_EQ(clLime, back.Canvas()->Pixels(3, 3)) << "the mask colour is clear";

    TBitmap empty;
    EXPECT_FALSE(i.BitmapToIcon(&empty, &icon, clFuchsia));
    EXPECT_FALSE(icon.Empty());
}

} // namespace tovrel::test

namespace tovrel::test {

// Left as made, an icon goes into the tray when its owner has loaded (not
// before); one set hidden while the owner loads stays out.
TEST_F(TrayIconTest, AnIconShowsWhenItsOwnerHasLoadedUnlessSetHidden)
{
    const struct {
        const char* Name;
        bool SetHidden;
        int Adds;
    } cases[] = {{"as made", false, 1}, {"set hidden", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        tray->adds = 0;
        form = std::make_unique<TForm>(nullptr);
        form->BeginLoading();
        TskTrayIcon& i = MakeIcon(form.get());
        if (c.SetHidden)
            i.SetIconVisible(false);
        EXPECT_EQ(0, tray->adds);
        form->EndLoading();
        EXPECT_EQ(c.Adds, tray->adds);
        EXPECT_EQ(c.Adds == 1, i.IconVisible());
        icon.reset();
        form.reset();
    }
}

// Set to start in the tray, the program keeps its main form hidden only when
// the icon went into a tray: without one nothing could bring the form back.
TEST_F(TrayIconTest, MinimizedOnStartHidesTheMainFormOnlyWhereATrayIs)
{
    const struct {
        const char* Name;
        bool Tray;
    } cases[] = {{"tray", true}, {"no tray", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        tray->present = c.Tray;
        Application->ShowMainForm = true;
        form = std::make_unique<TForm>(nullptr);
        form->BeginLoading();
        TskTrayIcon& i = MakeIcon(form.get());
        i.MinimizedOnStart = true;
        i.SetIconVisible(false);
        form->EndLoading();
        EXPECT_EQ(!c.Tray, Application->ShowMainForm);
        // Set hidden or not, a start in the tray shows the icon.
        EXPECT_TRUE(i.IconVisible());
        icon.reset();
        form.reset();
    }
    Application->ShowMainForm = true;
}

} // namespace tovrel::test

namespace tovrel::test {

// A dialog closes over the owner while its own control has the focus: the
// owner, activated again, leaves that control alone (focusing it, hidden,
// would fail and keep the dialog's loop waiting on an error).
TEST_F(TrayIconTest, TheOwnerActivatedAsADialogClosesLeavesTheDialogsControl)
{
    ShowSkinnedMainForm(LoadSkin(1));
    MakeIcon(form.get());
    auto dialog = ShownForm(500, 0, 200, 100);
    auto* panel = new TPanel(dialog.get());
    panel->SetParent(dialog.get());
    panel->SetBounds(0, 0, 200, 100);
    auto* edit = new TEdit(dialog.get());
    edit->SetParent(panel);
    edit->SetBounds(10, 10, 100, 22);
    SetActiveWindow(dialog->Handle());
    edit->SetFocus();
    Pump();
    ASSERT_EQ(edit, tovrel::Screen->ActiveControl());
    std::vector<std::string> errors;
    Application->OnException = [&errors](TObject*, const std::exception& error) { errors.push_back(error.what()); };

    dialog->Hide();
    Pump();
    Application->OnException = nullptr;
    EXPECT_EQ(std::vector<std::string>{}, errors);
    EXPECT_EQ(form->Handle(), GetActiveWindow());
    EXPECT_NE(edit, tovrel::Screen->ActiveControl());
    icon.reset();
    dialog.reset();
    form.reset();
}

} // namespace tovrel::test

namespace tovrel::test {

// The icon's tooltip shows at the pointer resting on the icon, with a note
// the desktop could not show below the hint, and goes at a press.
TEST_F(TrayIconTest, TheIconShowsItsOwnTooltipWhileThePointerRestsOnIt)
{
    TskTrayIcon& i = MakeIcon();
    i.SetIconVisible(true);
    i.SetHint("Tovrel");
    InjectMouseMove({300, 200});
    Callback(WM_MOUSEMOVE);
    ASSERT_NE(nullptr, i.TipWindow());
    ASSERT_TRUE(i.TipWindow()->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(i.TipWindow()->Handle()));
    EXPECT_EQ("Tovrel", i.TipWindow()->Caption());
    EXPECT_EQ(300, i.TipWindow()->Left());
    EXPECT_GT(i.TipWindow()->Top(), 200);
    Callback(WM_RBUTTONDOWN);
    EXPECT_FALSE(i.TipWindow()->HandleAllocated() && IsWindowVisible(i.TipWindow()->Handle()));

    tray->notesShown = false;
    i.ShowBalloonHint("Done", "3 files", TskBalloonHintIconType::skbitInfo);
    Callback(WM_MOUSEMOVE);
    EXPECT_EQ("Tovrel\nDone: 3 files", i.TipWindow()->Caption());
    // Without a hint shown nor a note, there is no tooltip.
    i.HideBalloonHint();
    i.SetShowHint(false);
    Callback(WM_RBUTTONUP);
    Callback(WM_MOUSEMOVE);
    EXPECT_FALSE(i.TipWindow()->HandleAllocated() && IsWindowVisible(i.TipWindow()->Handle()));
}

} // namespace tovrel::test
