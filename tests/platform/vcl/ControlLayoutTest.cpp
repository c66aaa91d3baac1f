/*
 * Checks how a parent lays out its children. Aligned controls share the client area, and controls
 * tied on one edge go outward in creation order. Anchors keep the distances to the parent's edges,
 * constraints clamp sizes, and loading holds back alignment. Place creates a plain graphic
 * control, owned by the parent, with the given bounds and alignment, and places it on that parent.
 */
#include "ControlTestSupport.h"

#include "platform/vcl/CustomControls.h"

namespace tovrel::test {
namespace {

class Layout : public ControlTest {};

TControl* Place(TWinControl& parent, TAlign align, TRect bounds)
{
    auto* c = new TGraphicControl(&parent);
    c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    c->SetAlign(align);
    c->SetParent(&parent);
    return c;
}

TEST_F(Layout, AlignedControlsShareTheClientAreaInTheFrameworkOrder)
{
    auto form = ShownForm(0, 0, 200, 100);
    // top2 starts lower (y 50) than top1 (y 0), so top1 goes above it though created later. Tops,
    // then bottoms, take the full width of 200. Left and right fill the band from 30 to 85, and
    // the client takes what remains.
    TControl* top2 = Place(*form, alTop, Bounds(0, 50, 10, 10));
    TControl* top1 = Place(*form, alTop, Bounds(0, 0, 10, 20));
    TControl* bottom = Place(*form, alBottom, Bounds(0, 0, 10, 15));
    TControl* left = Place(*form, alLeft, Bounds(0, 0, 30, 10));
    TControl* right = Place(*form, alRight, Bounds(0, 0, 40, 10));
    TControl* client = Place(*form, alClient, Bounds(0, 0, 1, 1));

    EXPECT_EQ(top1->BoundsRect(), Rect(0, 0, 200, 20));
    EXPECT_EQ(top2->BoundsRect(), Rect(0, 20, 200, 30));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 85, 200, 100));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 30, 30, 85));
    EXPECT_EQ(right->BoundsRect(), Rect(160, 30, 200, 85));
    EXPECT_EQ(client->BoundsRect(), Rect(30, 30, 160, 85));

    // At 300 x 120 the bottom moves down to 105 and the client widens to 260. Hiding the right
    // control gives its 40 pixels to the client.
    form->SetBounds(0, 0, 300, 120);
    EXPECT_EQ(client->BoundsRect(), Rect(30, 30, 260, 105));
    right->SetVisible(false);
    EXPECT_EQ(client->BoundsRect(), Rect(30, 30, 300, 105));
}

// Laid out together, controls on the same edge keep their creation order at
// the left and top, and a later one goes further out at the right and bottom.
TEST_F(Layout, TiesLaidOutTogetherGoOutwardsInCreationOrder)
{
    auto form = ShownForm(0, 0, 200, 100);
    // With alignment disabled, EnableAlign lays all six out at once. Ties go by creation order:
    // left2 at 10, to the right of left1; bottom2 at 85, below bottom1 at 70; right2 at 180, right
    // of right1 at 160.
    form->DisableAlign();
    TControl* left1 = Place(*form, alLeft, Bounds(0, 0, 10, 10));
    TControl* left2 = Place(*form, alLeft, Bounds(0, 0, 10, 10));
    TControl* bottom1 = Place(*form, alBottom, Bounds(0, 0, 10, 15));
    TControl* bottom2 = Place(*form, alBottom, Bounds(0, 0, 10, 15));
    TControl* right1 = Place(*form, alRight, Bounds(0, 0, 20, 10));
    TControl* right2 = Place(*form, alRight, Bounds(0, 0, 20, 10));
    form->EnableAlign();

    EXPECT_EQ(left1->Left(), 0);
    EXPECT_EQ(left2->Left(), 10);
    EXPECT_EQ(bottom2->Top(), 85);
    EXPECT_EQ(bottom1->Top(), 70);
    EXPECT_EQ(right2->Left(), 180);
    EXPECT_EQ(right1->Left(), 160);
}

TEST_F(Layout, AnchorsFollowTheParentAndConstraintsClampSizes)
{
    auto form = ShownForm(0, 0, 200, 100);
    TControl* pinned = Place(*form, alNone, Bounds(150, 10, 40, 20));
    // pinned keeps its 10 pixels to the right edge, so 260 - 40 - 10 = 210. stretched keeps both
    // side gaps, widening by 60 to 240. It also follows the bottom, moving down 30 to 70.
    pinned->SetAnchors({akRight, akTop});
    TControl* stretched = Place(*form, alNone, Bounds(10, 40, 180, 20));
    stretched->SetAnchors({akLeft, akRight, akBottom});
    form->SetBounds(0, 0, 260, 130);
    EXPECT_EQ(pinned->BoundsRect(), Bounds(210, 10, 40, 20));
    EXPECT_EQ(stretched->BoundsRect(), Bounds(10, 70, 240, 20));

    // A new MaxWidth shrinks the current width at once. A new MinWidth likewise raises the width
    // of 5 to 20.
    stretched->Constraints()->SetMaxWidth(100);
    EXPECT_EQ(stretched->Width(), 100);
    stretched->SetWidth(5);
    stretched->Constraints()->SetMinWidth(20);
    EXPECT_EQ(stretched->Width(), 20);
}

TEST_F(Layout, LoadingDefersAlignmentAndResizeEventsUntilLoaded)
{
    auto form = ShownForm(0, 0, 200, 100);
    form->BeginLoading();
    int resizes = 0;
    auto* panel = new TGraphicControl(form.get());
    panel->OnResize = [&](TObject*) { ++resizes; };
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 10, 10);
    panel->SetAlign(alClient);
    EXPECT_EQ(panel->Width(), 10) << "no alignment while loading";
    EXPECT_EQ(resizes, 0);
    form->EndLoading();
    // After EndLoading, Realign spreads the panel over the whole 200 x 100 client and fires
    // OnResize exactly once.
    form->Realign();
    EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(resizes, 1);
}

} // namespace
} // namespace tovrel::test
