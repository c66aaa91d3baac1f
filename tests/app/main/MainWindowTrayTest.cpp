// The main window's tray icon, held for its frame's minimize-to-tray command.
#include "MainWindowTestSupport.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/Application.h"
#include "platform/wm/NotifyIcon.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/TrayIcon.h"

namespace tovrel::test {
namespace {

// A desktop tray that counts the icons put into it.
class TCountingTray : public TTrayHost {
public:
    bool Add(const TTrayIcon&) override
    {
        ++adds;
        return true;
    }
    bool Modify(const TTrayIcon&) override { return true; }
    bool Delete(HWND, UINT) override { return true; }
    bool Note(const TTrayIcon&, const std::string&, const std::string&, DWORD) override { return true; }
    int adds = 0;
};

class TTrayBackend : public THeadlessBackend {
public:
    TTrayHost* Tray() override { return &tray; }
    TCountingTray tray;
};

using MainWindowTrayTest = MainWindowTest;

// Linked to the window's frame, switched off and out of the tray, even where
// the desktop has one.
TEST_F(MainWindowTrayTest, TheWindowHoldsItsFramesTrayIconHiddenAndSwitchedOff)
{
    auto backend = std::make_shared<TTrayBackend>();
    SetBackend(backend);
    TMainForm& main = Start();
    main.Show();
    Application->ProcessMessages();
    auto* icon = dynamic_cast<TskTrayIcon*>(main.FindComponent("skTrayIcon1"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->Enabled);
    EXPECT_FALSE(icon->IconVisible());
    EXPECT_FALSE(icon->MinimizeToTray);
    TskSkinForm* frame = GetSkinForm(&main);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, main.FindComponent("skSkinForm1"));
    EXPECT_EQ(icon, frame->TrayIcon());
    EXPECT_EQ(0, backend->tray.adds);
}

} // namespace
} // namespace tovrel::test
