/*
 * Drives controls on a headless form with injected mouse, keyboard and wheel input, then checks
 * what they paint and which events reach them. Areas covered are z-order painting, enter, leave
 * and captured mouse-ups on graphic controls, and Tab order with OnEnter and OnExit. Also covered
 * are key preview, focus return after a modal dialog, a replaceable WindowProc, inherited fonts,
 * error boxes for handler exceptions, accelerators and wheel bubbling. TSwatch logs into a vector
 * owned by the test, TBox is a focusable windowed control, and TAccelBox clicks itself on its
 * accelerator letter.
 */
#include "ControlTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/CustomControls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MessageBox.h"

#include <cctype>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

class Input : public ControlTest {};

// The brush colour is set first because FillRect fills with the canvas brush.
void PaintSolid(TCanvas& canvas, const TRect& r, TColor colour)
{
    canvas.Brush()->SetColor(colour);
    canvas.FillRect(r);
}

// Paints itself in one colour and logs what reaches it.
class TSwatch : public TGraphicControl {
public:
    // The log is held by reference, so the test's vector must outlive the swatch, which the form
    // frees.
    TSwatch(TWinControl& parent, TRect bounds, TColor colour, std::vector<std::string>& log)
        : TGraphicControl(&parent), colour_(colour), log_(log)
    {
        SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        SetParent(&parent);
        OnMouseEnter = [this](TObject*) { log_.push_back("enter"); };
        OnMouseLeave = [this](TObject*) { log_.push_back("leave"); };
        OnClick = [this](TObject*) { log_.push_back("click"); };
        OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
            // x and y are client coordinates of the swatch. For example, a release at screen (115,
            // 65) on a form at (100, 50) over a swatch at (10, 10) logs 'up 5,5'.
            log_.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        };
    }

protected:
    void Paint() override { PaintSolid(*Canvas(), ClientRect(), colour_); }

private:
    TColor colour_;
    std::vector<std::string>& log_;
};

class TBox : public TCustomControl {
public:
    TBox(TWinControl& parent, TRect bounds, TColor colour) : TCustomControl(&parent), colour_(colour)
    {
        SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        // TabStop makes the box a target when Tab moves the focus in the focus test.
        SetTabStop(true);
        SetParent(&parent);
    }

protected:
    void Paint() override { PaintSolid(*Canvas(), ClientRect(), colour_); }

private:
    TColor colour_;
};

TEST_F(Input, WindowedAndGraphicChildrenPaintInZOrderOverTheErasedParent)
{
    auto form = ShownForm(100, 50, 60, 40);
    std::vector<std::string> log;
    new TBox(*form, Bounds(0, 0, 20, 20), clRed);
    new TSwatch(*form, Bounds(30, 0, 20, 20), clBlue, log);
    auto* front = new TSwatch(*form, Bounds(40, 10, 20, 20), clLime, log);
    Pump();
    // Pixels are read in form client coordinates. (5,5) is in the red box and (35,5) only in the
    // blue swatch. (45,15) is where the later lime swatch overlaps the blue. (5,30) is in no
    // child, so it shows the erased form colour.
    EXPECT_EQ(PixelAt(*form, 5, 5), COLORREF(clRed));
    EXPECT_EQ(PixelAt(*form, 35, 5), COLORREF(clBlue));
    EXPECT_EQ(PixelAt(*form, 45, 15), COLORREF(clLime));
    EXPECT_EQ(PixelAt(*form, 5, 30), ColorToRGB(clBtnFace));

    // Sent to the back, the lime swatch goes under the blue one where they overlap. Once hidden,
    // its area outside the blue, such as (55,25), shows the form colour again.
    front->SendToBack();
    Pump();
    EXPECT_EQ(PixelAt(*form, 45, 15), COLORREF(clBlue));
    front->SetVisible(false);
    Pump();
    EXPECT_EQ(PixelAt(*form, 55, 25), ColorToRGB(clBtnFace));
}

TEST_F(Input, GraphicControlsGetEnterLeaveClicksAndCapturedMouseUps)
{
    auto form = ShownForm(100, 50, 80, 40);
    std::vector<std::string> log;
    new TSwatch(*form, Bounds(10, 10, 20, 20), clBlue, log);
    // Screen (150,70) is client (50,20), outside the swatch at 10..30. The move to (115,65), which
    // is client (15,15), therefore counts as an enter. (170,80) is outside again.
    InjectMouseMove(Point(150, 70));
    Pump();
    InjectMouseMove(Point(115, 65));
    Pump();
    Click(Point(115, 65));
    InjectMouseMove(Point(170, 80));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "click", "up 5,5", "leave"}));

    // Pressed inside, released outside: no click, but the captured up still
    // comes to it (after the leave, which follows the pointer).
    log.clear();
    InjectMouseMove(Point(115, 65));
    InjectMouseButton(0, true, Point(115, 65));
    InjectMouseMove(Point(175, 85));
    InjectMouseButton(0, false, Point(175, 85));
    Pump();
    // The release at screen (175,85) is client (75,35) of the form. Less the swatch origin
    // (10,10), that gives 65,25. It arrives through capture although the pointer is outside.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave", "up 65,25"}));
}

TEST_F(Input, TabMovesFocusInTabOrderWithEnterAndExitAndKeyPreviewComesFirst)
{
    auto form = ShownForm(0, 0, 200, 100);
    std::vector<std::string> log;
    auto* a = new TBox(*form, Bounds(0, 0, 10, 10), clRed);
    auto* b = new TBox(*form, Bounds(20, 0, 10, 10), clRed);
    auto* c = new TBox(*form, Bounds(40, 0, 10, 10), clRed);
    // With c first, the tab order is c, a, b. Tab from a skips the disabled b and wraps to c, and
    // Shift+Tab from c likewise skips b back to a.
    c->SetTabOrder(0);
    b->SetEnabled(false);
    for (auto [box, name] : {std::pair{a, "a"}, std::pair{b, "b"}, std::pair{c, "c"}}) {
        // The name is copied into a std::string in each lambda so that the handlers keep it after
        // the loop's pairs are gone.
        box->OnEnter = [&log, name = std::string(name)](TObject*) { log.push_back("enter " + name); };
        box->OnExit = [&log, name = std::string(name)](TObject*) { log.push_back("exit " + name); };
    }
    // The first focus logs only 'enter c', since nothing had the focus before.
    c->SetFocus();
    Pump();
    Key(VK_TAB);
    EXPECT_TRUE(a->Focused());
    EXPECT_EQ(form->ActiveControl(), a);
    Key(VK_TAB); // b is disabled: back to c
    EXPECT_TRUE(c->Focused());
    InjectKey(VK_SHIFT, true);
    Key(VK_TAB);
    InjectKey(VK_SHIFT, false);
    Pump();
    EXPECT_TRUE(a->Focused());
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter c", "exit c", "enter a", "exit a", "enter c", "exit c", "enter a"}));

    std::vector<std::string> keys;
    // With KeyPreview set, the form's OnKeyDown sees each key before the focused control. Setting
    // the key to 0 swallows it, so a sees Y (89) but not X (88).
    form->KeyPreview = true;
    form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        keys.push_back("form " + std::to_string(key));
        if (key == 'X')
            key = 0;
    };
    a->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keys.push_back("a " + std::to_string(key)); };
    Key('X');
    Key('Y');
    EXPECT_EQ(keys, (std::vector<std::string>{"form 88", "form 89", "a 89"}));
}

// A closed dialog gives the focus back to the control that opened it, as
// the modal loop does on Windows: it shows it, takes keys, and Tab goes on
// from it.
TEST_F(Input, AClosedDialogGivesTheFocusBackToTheControlThatOpenedIt)
{
    auto form = ShownForm(0, 0, 200, 100);
    auto* a = new TBox(*form, Bounds(0, 0, 10, 10), clRed);
    auto* b = new TBox(*form, Bounds(20, 0, 10, 10), clRed);
    auto* c = new TBox(*form, Bounds(40, 0, 10, 10), clRed);
    TForm dialog(nullptr);
    dialog.SetBounds(50, 20, 80, 40);
    new TBox(dialog, Bounds(0, 0, 10, 10), clRed);
    dialog.KeyPreview = true;
    dialog.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        if (key == VK_ESCAPE)
            dialog.SetModalResult(mrCancel);
    };
    // Escape is pressed once the dialog is up.
    dialog.OnShow = [](TObject*) {
        InjectKey(VK_ESCAPE, true);
        InjectKey(VK_ESCAPE, false);
    };
    std::vector<std::string> keys;
    b->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        keys.push_back("b " + std::to_string(key));
        if (key == VK_RETURN)
            dialog.ShowModal();
    };
    a->SetFocus();
    Key(VK_TAB);
    ASSERT_TRUE(b->Focused());
    Key(VK_RETURN);

    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(form->ActiveControl(), b);
    // Space reaching b shows that it takes keys again. The Escape meant for the dialog never
    // reached b, so only 13 and 32 are logged.
    Key(VK_SPACE);
    EXPECT_EQ(keys, (std::vector<std::string>{"b 13", "b 32"}));
    Key(VK_TAB);
    EXPECT_TRUE(c->Focused());
}

TEST_F(Input, ControlMessagesFlowThroughAReplaceableWindowProc)
{
    auto form = ShownForm(0, 0, 100, 100);
    std::vector<std::string> log;
    auto* swatch = new TSwatch(*form, Bounds(0, 0, 10, 10), clRed, log);
    std::vector<UINT> seen;
    // The original method is kept so that the hook can forward to it and then be put back.
    const TWndMethod original = swatch->WindowProc;
    swatch->WindowProc = [&](TMessage& m) {
        seen.push_back(m.Msg);
        original(m);
    };
    swatch->SetEnabled(false);
    // Only the first of two equal captions sends CM_TEXTCHANGED. The re-enable after the original
    // proc is restored is not seen, so each count is 1.
    swatch->SetCaption("x");
    swatch->SetCaption("x");
    swatch->WindowProc = original;
    swatch->SetEnabled(true);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), CM_ENABLEDCHANGED), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), CM_TEXTCHANGED), 1);
    EXPECT_EQ(swatch->Caption(), "x");

    // A parent's font reaches children that use it, until they get their own.
    form->Font()->SetHeight(-20);
    EXPECT_EQ(swatch->Font()->Height(), -20);
    // Setting its own height clears ParentFont, so later changes to the form's font no longer
    // reach the swatch.
    swatch->Font()->SetHeight(-9);
    form->Font()->SetHeight(-30);
    EXPECT_EQ(swatch->Font()->Height(), -9);
    EXPECT_FALSE(swatch->ParentFont());
}

TEST_F(Input, ExceptionsFromHandlersShowTheErrorBoxAndSkipTheRest)
{
    std::vector<std::string> boxes;
    // The hook records each box as 'caption: text' instead of showing it, and answers IDOK.
    SetMessageBoxHook([&](const std::string& text, const std::string& caption, UINT) {
        boxes.push_back(caption + ": " + text);
        return IDOK;
    });
    Application->Title = "TovrelMP4格式转换器";
    auto form = ShownForm(100, 50, 80, 40);
    std::vector<std::string> log;
    auto* swatch = new TSwatch(*form, Bounds(0, 0, 20, 20), clRed, log);
    bool after = false;
    swatch->OnClick = [&](TObject*) {
        throw EConvertError("'abc' is not a valid integer value");
        after = true;
    };
    // Screen (105,55) is client (5,5), inside the swatch. The message loop catches the exception
    // and shows its text with a full stop added, under the application title, and the rest of the
    // handler is skipped.
    Click(Point(105, 55));
    // The hook is cleared here so that later tests do not write into this test's vector once it is
    // out of scope.
    SetMessageBoxHook(nullptr);
    EXPECT_FALSE(after);
    EXPECT_EQ(boxes, (std::vector<std::string>{"TovrelMP4格式转换器: 'abc' is not a valid integer value."}));
}

} // namespace
} // namespace tovrel::test

namespace tovrel::test {
namespace {

// Answers its "&" letter like a labelled button.
class TAccelBox : public TBox {
public:
    TAccelBox(TWinControl& parent, TRect bounds, const std::string& caption) : TBox(parent, bounds, clSilver)
    {
        SetCaption(caption);
    }
    void WndProc(TMessage& message) override
    {
        // CM_DIALOGCHAR carries the typed character in WParam. It is upper-cased before IsAccel
        // compares it with the '&' letter of the caption. A match clicks the box and sets Result
        // to 1 to mark the character as taken, and anything else goes on to TBox.
        if (message.Msg == CM_DIALOGCHAR && IsAccel(WORD(std::toupper(int(message.WParam))), Caption())) {
            Click();
            message.Result = 1;
            return;
        }
        TBox::WndProc(message);
    }
};

TEST_F(Input, AcceleratorsAnswerTypedAndAltLettersAndTheWheelBubblesUp)
{
    auto form = ShownForm(100, 50, 200, 100);
    std::vector<std::string> log;
    auto* open = new TAccelBox(*form, Bounds(0, 0, 20, 20), "&Open");
    auto* focus = new TBox(*form, Bounds(30, 0, 20, 20), clRed);
    open->OnClick = [&](TObject*) { log.push_back("open"); };
    focus->SetFocus();
    // A plain 'o' typed while the other box has the focus reaches the accelerator, and so does
    // Alt+O. 'x' matches no caption, so two clicks are logged.
    InjectText("o");
    Pump();
    InjectKey(VK_MENU, true);
    Key('O');
    InjectKey(VK_MENU, false);
    Pump();
    InjectText("x");
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"open", "open"}));

    focus->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        log.push_back("box " + std::to_string(delta));
        // The box handles only upward turns. The downward turn is left unhandled, bubbles up to
        // the form, and only it is logged there as -120.
        handled = delta > 0;
    };
    form->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        log.push_back("form " + std::to_string(delta));
        handled = true;
    };
    log.clear();
    // Screen (135,55) is client (35,5), over the focused box.
    InjectMouseWheel(120, Point(135, 55));
    InjectMouseWheel(-120, Point(135, 55));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"box 120", "box -120", "form -120"}));
}

} // namespace
} // namespace tovrel::test
