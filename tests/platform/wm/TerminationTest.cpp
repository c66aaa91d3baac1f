// A termination request without a framework's handler closes each window a
// user could close from its own close button.
#include "WmTestSupport.h"

#include "platform/wm/Termination.h"

namespace tovrel::test {

class Termination : public TWmTest {};

TEST_F(Termination, ClosesTheVisibleUnownedWindowsFromTheLoop)
{
    HWND main = Top(Bounds(0, 0, 200, 200));
    HWND owned = Top(Bounds(10, 10, 50, 50), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kClass, main);
    HWND hidden = Top(Bounds(0, 0, 50, 50), WS_OVERLAPPEDWINDOW);
    HWND popup = Top(Bounds(0, 0, 50, 50), WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW);
    std::vector<HWND> closed;
    for (HWND hwnd : {main, owned, hidden, popup})
        On(hwnd, WM_SYSCOMMAND, [&closed](HWND h, UINT, WPARAM w, LPARAM) {
            if ((w & 0xFFF0) == SC_CLOSE)
                closed.push_back(h);
            return std::optional<LRESULT>(0);
        });
    RequestTermination();
    EXPECT_TRUE(closed.empty()) << "nothing closes before the loop runs";
    Pump();
    EXPECT_EQ(closed, std::vector<HWND>{main});

    // A framework's handler replaces the default.
    int asked = 0;
    SetTerminationHandler([&] { ++asked; });
    closed.clear();
    RequestTermination();
    Pump();
    SetTerminationHandler(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(closed.empty());
}

} // namespace tovrel::test
