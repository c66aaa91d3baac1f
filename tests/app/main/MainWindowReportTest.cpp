// The main window's report offers a desktop script only places it can click.
#include "MainWindowTestSupport.h"

#include "app/main/MainWindowReportLines.h"
#include "platform/vcl/Application.h"
#include "skin/forms/SkinMainMenuBar.h"

#include <sstream>

namespace tovrel::test {
namespace {

std::string MenuLines(TMainForm& main)
{
    std::ostringstream out;
    WriteMenuLines(out, main);
    return out.str();
}

// A window shown under load can take a click before its menu bar was first
// painted at its full width, when the bar's items are still hidden and take
// no press: the report names an item's place only once the bar shows it.
TEST_F(MainWindowTest, TheReportNamesAMenuBarItemOnlyOnceTheBarShowsIt)
{
    TMainForm& main = Start();
    main.Show();
    auto* bar = dynamic_cast<TskSkinMainMenuBar*>(main.FindComponent("skSkinMainMenuBar1"));
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->ItemCount(), 0);
    ASSERT_FALSE(bar->Item(0)->Enabled) << "the bar was laid out before its first paint";
    EXPECT_EQ(MenuLines(main).find("menubar.文件.at="), std::string::npos);

    Application->ProcessMessages();
    const std::string painted = MenuLines(main);
    for (const char* caption : {"文件", "编辑", "动作", "功能", "帮助"})
        EXPECT_NE(painted.find(std::string("menubar.") + caption + ".at="), std::string::npos) << caption;
    for (int i = 0; i < bar->ItemCount(); ++i)
        EXPECT_TRUE(bar->Item(i)->Enabled && bar->Item(i)->Visible) << i;
}

} // namespace
} // namespace tovrel::test
