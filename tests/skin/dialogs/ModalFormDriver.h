#pragma once
// Answers a modal form headless: once a form of class Form is up, modal and
// active, `act` runs on it once (feeding keys, clicks or calls); `show`
// returns when the modal loop ends through what `act` did.
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Application.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Monitors.h"
#include "skin/dialogs/SkinMessageForm.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tovrel::test {

template <class Form, class Show> auto AnswerModal(std::function<void(Form&)> act, Show show)
{
    bool acted = false;
    Application->OnMessage = [&](MSG&, bool&) {
        auto* form = dynamic_cast<Form*>(Screen->ActiveForm());
        if (acted || !form || !form->Modal())
            return;
        acted = true;
        act(*form);
    };
    const auto result = show();
    Application->OnMessage = nullptr;
    EXPECT_TRUE(acted);
    return result;
}

// One step of a scripted run: done on the first modal form of its kind that
// becomes active (the dialog's form, or a message box over it).
struct TModalStep {
    bool OnMessageBox = false;
    std::function<void(TForm&)> Act;
};

// Runs `show` with the steps armed in turn (Form: the dialog's form class);
// every step must have run.
template <class Form, class Show> auto RunModalSteps(std::vector<TModalStep> steps, Show show)
{
    std::deque<TModalStep> pending(steps.begin(), steps.end());
    Application->OnMessage = [&](MSG&, bool&) {
        TCustomForm* active = Screen->ActiveForm();
        if (pending.empty() || !active || !active->Modal())
            return;
        const bool isBox = dynamic_cast<TskMessageForm*>(active) != nullptr;
        if (isBox != pending.front().OnMessageBox || (!isBox && !dynamic_cast<Form*>(active)))
            return;
        const TModalStep step = pending.front();
        pending.pop_front();
        step.Act(*dynamic_cast<TForm*>(active));
    };
    const auto result = show();
    Application->OnMessage = nullptr;
    EXPECT_TRUE(pending.empty()) << pending.size() << " steps did not run";
    return result;
}

// What a skinned menu showed: its rows' captions and its level's skin entry.
struct TShownMenu {
    std::vector<std::string> Rows;
    const TskDataSkinPopupWindow* Entry = nullptr;
};

// Right-clicks at a control's client point, `engine` armed: once its menu
// shows (in the menu's own loop), it is noted in `shown` and its row
// `caption` picked. Without a skinned menu the menu that shows instead is
// ended with Esc.
inline void RightClickAndPick(TWinControl& control, TPoint client, TskSkinMenu& engine, std::string caption,
                              TShownMenu& shown)
{
    TMainThread::Post([&engine, caption, &shown] {
        if (engine.LevelCount() != 1) {
            ADD_FAILURE() << "no skinned menu shows";
            InjectKey(VK_ESCAPE, true);
            InjectKey(VK_ESCAPE, false);
            return;
        }
        TskSkinPopupWindow& level = *engine.Level(0);
        shown.Entry = level.PW;
        TskSkinMenuItem* picked = nullptr;
        for (const auto& row : level.ItemList) {
            shown.Rows.push_back(row->MenuItem->Caption());
            if (row->MenuItem->Caption() == caption)
                picked = row.get();
        }
        ASSERT_NE(picked, nullptr) << caption;
        engine.ProcessItem(&level, picked, true, false);
    });
    // What a right click there sends; the menu's loop runs inside.
    const TPoint at = control.ClientToScreen(client);
    SendMessage(control.Handle(), WM_CONTEXTMENU, WPARAM(control.Handle()), MAKELPARAM(at.X, at.Y));
    EXPECT_EQ(engine.LevelCount(), 0) << "the menu has closed";
}

// The centre of the screen's work area, where the dialogs stand.
inline TPoint WorkAreaCentre()
{
    RECT area{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    return TPoint{area.Left + (area.Right - area.Left) / 2, area.Top + (area.Bottom - area.Top) / 2};
}

} // namespace tovrel::test
