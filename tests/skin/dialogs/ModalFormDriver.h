#pragma once
// Answers a modal form headless: once a form of class Form is up, modal and
// active, `act` runs on it once (feeding keys, clicks or calls); `show`
// returns when the modal loop ends through what `act` did.
#include "platform/vcl/Application.h"
#include "platform/wm/Monitors.h"

#include <functional>
#include <gtest/gtest.h>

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

// The centre of the screen's work area, where the dialogs stand.
inline TPoint WorkAreaCentre()
{
    RECT area{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    return TPoint{area.Left + (area.Right - area.Left) / 2, area.Top + (area.Bottom - area.Top) / 2};
}

} // namespace tovrel::test
