/*
 * Drives a skinned form through losing and regaining activation and checks the panel laid over its
 * client area: its bounds, the veil or blur it paints, that it swallows clicks, and that it goes
 * away on reactivation. The panel is also shown directly to check that it refuses a hidden form or
 * an empty client area and frees its buffer when hidden. GetSkinForm is checked to return a form's
 * first skin component.
 */
#include "SkinFormTestSupport.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Input.h"
#include "skin/draw/SkinBitmap.h"

namespace tovrel::test {

namespace {

// A control painting one colour over its whole area.
class TColourBlock : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    // Any pixel read inside this block that is not RGB(255, 0, 0) shows the cover's effect.
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(ClientRect());
    }
};

} // namespace

TEST_F(SkinFormTest, AnInactiveFormShowsItsClientBlurredOrVeiled)
{
    const struct {
        const char* Name;
        TskClientInActiveEffect Effect;
    } cases[] = {{"veiled", TskClientInActiveEffect::skieSemiTransparent},
                 {"blurred", TskClientInActiveEffect::skieBlur}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TskSkinForm* f = ShowSkinned(nullptr, Bounds(0, 0, 300, 200));
        f->ClientInActiveEffect = true;
        f->ClientInActiveEffectType = c.Effect;
        auto* block = new TColourBlock(form.get());
        block->SetParent(form.get());
        block->SetBounds(0, 0, 100, 100);
        Pump();
        const TPoint origin = form->ClientToScreen({0, 0});
        // Subtracting the form's window position turns the client origin into an offset inside the
        // window, which is where PixelAt reads; +50 is the block's centre and +99 its last column.
        const TPoint inBlock{origin.X - form->Left() + 50, origin.Y - form->Top() + 50};
        const TPoint atEdge{origin.X - form->Left() + 99, origin.Y - form->Top() + 50};
        ASSERT_EQ(RGB(255, 0, 0), PixelAt(*form, inBlock.X, inBlock.Y));

        // Showing a second form takes activation from the first, which should raise the cover.
        auto other = ShownForm(400, 0, 100, 100);
        ASSERT_FALSE(form->Active());
        TskClientInActivePanel* panel = f->InActivePanel();
        ASSERT_NE(nullptr, panel);
        EXPECT_TRUE(panel->Visible());
        EXPECT_EQ(Bounds(0, 0, form->ClientWidth(), form->ClientHeight()), panel->BoundsRect());
        if (c.Effect == TskClientInActiveEffect::skieSemiTransparent) {
            // 170/255 of the background over the red.
            const COLORREF face = ColorToRGB(clBtnFace);
            const COLORREF veiled = PixelAt(*form, inBlock.X, inBlock.Y);
            // Red is 170/255 of the face's red plus 85/255 of pure red, so a face red of 240 gives
            // (240*170 + 255*85)/255 = 245. Green has no red term, so a face green of 240 gives
            // 160.
            EXPECT_NEAR((GetRValue(face) * 170 + 255 * 85) / 255, GetRValue(veiled), 2);
            EXPECT_NEAR(GetGValue(face) * 170 / 255, GetGValue(veiled), 2);
        } else {
            // The inside stays red, the edge softens.
            EXPECT_EQ(RGB(255, 0, 0), PixelAt(*form, inBlock.X, inBlock.Y));
            // The blur mixes the block's last column with the face colour beside it.
            EXPECT_NE(RGB(255, 0, 0), PixelAt(*form, atEdge.X, atEdge.Y));
        }
        // A click on the cover does not reach the control under it.
        bool clicked = false;
        block->OnClick = [&](TObject*) { clicked = true; };
        // Click takes screen coordinates, so the block's centre is the client origin plus 50.
        Click({origin.X + 50, origin.Y + 50});
        EXPECT_FALSE(clicked);

        SetActiveWindow(form->Handle());
        Pump();
        EXPECT_TRUE(form->Active());
        EXPECT_EQ(nullptr, f->InActivePanel());
        EXPECT_EQ(RGB(255, 0, 0), PixelAt(*form, inBlock.X, inBlock.Y));
        // A form closed while covered takes its cover with it.
        SetActiveWindow(other->Handle());
        Pump();
        ASSERT_NE(nullptr, f->InActivePanel());
        form.reset();
    }
}

// A hidden form, or one with no client area, gets no cover.
TEST_F(SkinFormTest, AHiddenOrEmptyClientGetsNoInactiveCover)
{
    TskSkinForm* f = MakeSkinned(nullptr, Bounds(0, 0, 300, 200));
    // The panel is built on the component directly, with no change of activation involved.
    TskClientInActivePanel panel(f);
    panel.ShowPanel(form.get(), TskClientInActiveEffect::skieBlur);
    EXPECT_FALSE(panel.Visible()) << "hidden form";
    EXPECT_EQ(nullptr, panel.Buffer());
    form->Show();
    form->SetClientHeight(0);
    Pump();
    ASSERT_EQ(0, form->ClientHeight());
    panel.ShowPanel(form.get(), TskClientInActiveEffect::skieBlur);
    EXPECT_FALSE(panel.Visible()) << "no client area";
    EXPECT_EQ(nullptr, panel.Buffer());
    form->SetClientHeight(100);
    Pump();
    panel.ShowPanel(form.get(), TskClientInActiveEffect::skieBlur);
    EXPECT_TRUE(panel.Visible());
    panel.HidePanel();
    EXPECT_EQ(nullptr, panel.Buffer());
}

TEST_F(SkinFormTest, AFormsComponentIsItsFirstSkinnedFormComponent)
{
    EXPECT_EQ(nullptr, GetSkinForm(nullptr));
    TForm plain(nullptr);
    EXPECT_EQ(nullptr, GetSkinForm(&plain));
    TskSkinForm* first = ShowSkinned(nullptr, Bounds(0, 0, 200, 150));
    // A second component on the same form does not replace the first in the lookup.
    new TskSkinForm(form.get());
    EXPECT_EQ(first, GetSkinForm(form.get()));
}

} // namespace tovrel::test
