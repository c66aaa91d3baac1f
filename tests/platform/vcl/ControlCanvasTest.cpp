#include "ControlTestSupport.h"

#include "platform/vcl/CustomControls.h"
#include "platform/wm/Paint.h"

namespace tovrel::test {
namespace {

using ControlCanvas = ControlTest;

// A context taken outside a paint goes after its message; a paint that holds
// the canvas and runs a nested loop meanwhile neither loses the context it
// will restore nor keeps that loop busy, and lets it go as it ends.
TEST_F(ControlCanvas, ADrawingOutsideAPaintIsReleasedOnceWithoutKeepingANestedLoopBusy)
{
    auto form = ShownForm(10, 10, 120, 80);
    auto* control = Placed<TCustomControl>(*form, Rect(0, 0, 60, 40));
    Pump();
    TCanvas* canvas = control->Canvas();
    canvas->FillRect(Rect(0, 0, 10, 10));
    ASSERT_TRUE(canvas->HandleAllocated());

    HDC paintContext = GetDC(control->Handle());
    std::vector<int> callsRun;
    PaintOnCanvas(*canvas, paintContext, [&] {
        for (int turn = 0; turn < 3; ++turn)
            callsRun.push_back(TMainThread::Pump());
        EXPECT_EQ(canvas->Handle(), paintContext);
    });
    ReleaseDC(control->Handle(), paintContext);
    EXPECT_EQ(callsRun, (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE(canvas->HandleAllocated());

    canvas->FillRect(Rect(0, 0, 10, 10));
    ASSERT_TRUE(canvas->HandleAllocated());
    EXPECT_EQ(TMainThread::Pump(), 1);
    EXPECT_FALSE(canvas->HandleAllocated());
}

} // namespace
} // namespace tovrel::test
