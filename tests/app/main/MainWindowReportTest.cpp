// The main window's report offers a desktop script only places it can click.
#include "MainWindowTestSupport.h"

#include "app/main/MainWindowReportLines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "skin/forms/SkinMainMenuBar.h"

#include <sstream>

namespace tovrel::test {
namespace {

// Items pushed off a narrow bar are hidden and take no click: the report
// names exactly the items the bar shows.
TEST_F(MainWindowTest, TheReportNamesTheMenuBarItemsTheBarShows)
{
    TMainForm& main = Start();
    main.Show();
    Application->ProcessMessages();
    auto* bar = dynamic_cast<TskSkinMainMenuBar*>(main.FindComponent("skSkinMainMenuBar1"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->ItemCount(), 5);
    const int full = main.Width();
    for (const int width : {full, 160}) {
        SCOPED_TRACE(width);
        main.SetBounds(main.Left(), main.Top(), width, main.Height());
        Application->ProcessMessages();
        std::ostringstream out;
        WriteMenuLines(out, main);
        int hidden = 0;
        for (int i = 0; i < bar->ItemCount(); ++i) {
            const std::string key = "menubar." + StripHotkey(bar->Item(i)->MenuItem->Caption()) + ".at=";
            EXPECT_EQ(out.str().find(key) != std::string::npos, bar->Item(i)->Visible) << key;
            hidden += bar->Item(i)->Visible ? 0 : 1;
        }
        EXPECT_EQ(hidden > 0, width != full);
    }
}

} // namespace
} // namespace tovrel::test
