// What lies behind a control: the parent's background and content, and only
// the graphic siblings below it.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ControlTestSupport.h"
#include "platform/vcl/CustomControls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/MDIClient.h"
#include "skin/draw/ParentBackground.h"
#include "skin/draw/SkinBitmap.h"

namespace tovrel::test {
namespace {

// A control that fills its client area with one colour.
template <class Base> class TFilled : public Base {
public:
    // Keeps the colour for Paint and passes only the owner on to Base.
    TFilled(TComponent* owner, TColor fill) : Base(owner), fill_(fill) {}
    // Counts calls to Paint, so a test can show that building a background never repaints the
    // control itself.
    int Paints = 0;

protected:
    // Fills the whole client rectangle with fill_ and counts the call.
    void Paint() override
    {
        ++Paints;
        this->Canvas()->Brush()->SetColor(fill_);
        this->Canvas()->FillRect(this->ClientRect());
    }

private:
    TColor fill_;
};

using TParentBackground = test::ControlTest;

// Turns a TskBitmap pixel into a COLORREF so it can be compared with RGB(...) values.
COLORREF At(const TskBitmap& b, int x, int y)
{
    return ColorFromPixel(b.Pixel(x, y));
}

// In panel coordinates, below covers (20..50, 20..50), target (40..80, 30..60) and above (60..90,
// 40..70). So back(0, 0) is panel (40, 30), which lies in below and is red. back(10, 0) is panel
// (50, 30), past below's right edge, so it shows the panel's green. back(25, 15) is panel (65,
// 45), which is inside above, but above is left out, so it is green as well.
TEST_F(TParentBackground, ParentContentAndLowerSiblingsOnlyAtTheControlsOffset)
{
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 200, 100);
    auto* panel = new TFilled<TCustomControl>(&form, TColor(RGB(0, 255, 0)));
    panel->SetParent(&form);
    panel->SetBounds(10, 10, 150, 80);
    auto* below = new TFilled<TGraphicControl>(&form, TColor(RGB(255, 0, 0)));
    below->SetParent(panel);
    below->SetBounds(20, 20, 30, 30);
    auto* target = new TFilled<TGraphicControl>(&form, TColor(RGB(9, 9, 9)));
    target->SetParent(panel);
    target->SetBounds(40, 30, 40, 30);
    auto* above = new TFilled<TGraphicControl>(&form, TColor(RGB(0, 0, 255)));
    above->SetParent(panel);
    above->SetBounds(60, 40, 30, 30);
    form.Show();
    Application->ProcessMessages();

    TskBitmap back;
    back.SetSize(40, 30);
    // Clearing to 0 means any pixel the call leaves unpainted would read black, not red or green.
    back.Clear(0);
    // Taken before the call, so the check after it shows that the target's own Paint was not run.
    const int targetPaints = target->Paints;
    PaintParentBackground(target, back.DC());
    EXPECT_EQ(At(back, 0, 0), RGB(255, 0, 0)); // the sibling below covers (40..50, 30..50)
    EXPECT_EQ(At(back, 9, 19), RGB(255, 0, 0));
    EXPECT_EQ(At(back, 10, 0), RGB(0, 255, 0));  // the panel's own painting
    EXPECT_EQ(At(back, 25, 15), RGB(0, 255, 0)); // the sibling above is left out
    EXPECT_EQ(target->Paints, targetPaints);
    // The call must not leave csPaintCopy set on the parent.
    EXPECT_FALSE(panel->ControlState.Contains(csPaintCopy));
    POINT origin{};
    // The viewport origin of the DC must be (0, 0) again after the call.
    GetViewportOrgEx(back.DC(), &origin);
    EXPECT_EQ(origin, (TPoint{0, 0}));

    TskBitmap part;
    part.SetSize(10, 10);
    // The rectangle is in target coordinates, so it maps to panel (45, 45)..(55, 55). part(0, 0)
    // is panel (45, 45) and part(6, 0) is panel (51, 45).
    PaintParentBackgroundRect(target, Rect(5, 15, 15, 25), part.DC());
    EXPECT_EQ(At(part, 0, 0), RGB(255, 0, 0)); // panel (45, 45) lies in the lower sibling
    EXPECT_EQ(At(part, 6, 0), RGB(0, 255, 0)); // panel (51, 45) does not

    // A mark found in place (an outer copy painting) is left there.
    panel->ControlState.Include(csPaintCopy);
    // Marks the sibling as well, to show that flags already set on it also survive.
    below->ControlState.Include(csPaintCopy);
    PaintParentBackground(target, back.DC());
    EXPECT_TRUE(panel->ControlState.Contains(csPaintCopy));
    EXPECT_TRUE(below->ControlState.Contains(csPaintCopy));
    panel->ControlState.Exclude(csPaintCopy);
    below->ControlState.Exclude(csPaintCopy);

    // There is no expectation here: both calls only have to return.
    PaintParentBackground(nullptr, back.DC());
    PaintParentBackground(&form, back.DC()); // no parent: nothing
}

// The form is red and its alClient MDI client is blue. A form-parented control should read the
// client's blue over its whole area, never the form's red.
TEST_F(TParentBackground, MDIFrameBackgroundIsItsClientWindows)
{
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 200, 100);
    form.SetColor(TColor(RGB(255, 0, 0)));
    form.SetFormStyle(fsMDIForm);
    auto* client = new TMDIClient(&form);
    client->SetParent(&form);
    client->SetAlign(alClient);
    client->SetColor(TColor(RGB(0, 0, 255)));
    auto* target = new TFilled<TGraphicControl>(&form, TColor(RGB(9, 9, 9)));
    target->SetParent(&form);
    target->SetBounds(10, 10, 20, 20);
    form.Show();
    Application->ProcessMessages();

    TskBitmap back;
    back.SetSize(20, 20);
    back.Clear(0);
    // The target is 20 x 20 at (10, 10), fully over the client, so both corners of back are blue.
    PaintParentBackground(target, back.DC());
    EXPECT_EQ(At(back, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(At(back, 19, 19), RGB(0, 0, 255));
}

} // namespace
} // namespace tovrel::test
