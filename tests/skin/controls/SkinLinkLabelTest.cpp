/*
 * Checks the skinned link label. A click runs OnClick and hands any non-empty URL to the shell
 * launcher exactly as written. Hovering and the underline switch change the drawing font. With
 * accelerators off, ampersands are measured as plain text. The fixture installs a
 * RecordingLauncher through SetShellLauncher before the label is built and clears it in TearDown,
 * so every open request is only recorded. The label lives on a shown 300 x 100 form that owns it
 * and is its parent.
 */
#include "skin/controls/SkinLinkLabel.h"
#include "../../platform/vcl/ControlTestSupport.h"
#include "platform/gdi/Text.h"
#include "platform/shell/ShellLauncher.h"

#include <string>
#include <vector>

namespace tovrel::test {

namespace {

// Records each target it is asked to open, in order, and reports success; it ignores the working
// folder.
class RecordingLauncher : public IShellLauncher {
public:
    bool Open(const std::string& target, const std::string& /*workingFolder*/) override
    {
        opened.push_back(target);
        return true;
    }
    std::vector<std::string> opened;
};

class SkinLinkLabelTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        SetShellLauncher(launcher);
        form = ShownForm(0, 0, 300, 100);
        label = new TskSkinLinkLabel(form.get());
        label->SetParent(form.get());
        label->SetBounds(10, 10, 100, 20);
        label->SetCaption("Home page");
        // Counts clicks, so each case can check that OnClick runs whether or not a URL is set.
        label->OnClick = [this](TObject*) { ++clicks; };
        Pump();
    }
    void TearDown() override
    {
        SetShellLauncher(nullptr);
        ControlTest::TearDown();
    }
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::unique_ptr<TForm> form;
    TskSkinLinkLabel* label = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(SkinLinkLabelTest, AClickHandsTheAddressToTheLauncher)
{
    struct Case {
        const char* URL;
        std::vector<std::string> Opened;
    } cases[] = {
        {"", {}},
        {"https://example.org/a b?x=1;rm -rf", {"https://example.org/a b?x=1;rm -rf"}},
        {"mailto:someone@example.org", {"mailto:someone@example.org"}},
    };
    for (const Case& c : cases) {
        launcher->opened.clear();
        clicks = 0;
        label->URL = c.URL;
        clock->Advance(1000); // never a double click
        // (5, 5) lies inside the 100 x 20 label.
        Click(label->ClientToScreen(Point(5, 5)));
        EXPECT_EQ(1, clicks) << c.URL;
        // Handed over as it stands: no shell ever sees it.
        EXPECT_EQ(c.Opened, launcher->opened) << c.URL;
    }
}

TEST_F(SkinLinkLabelTest, HoverTakesTheActiveColourAndUnderlineFollowsTheSwitch)
{
    label->Repaint();
    EXPECT_EQ(label->DefaultFont()->Color(), label->DrawFont().Color());
    EXPECT_TRUE(label->DrawFont().Style().Contains(fsUnderline));
    // The enter and leave messages are sent directly, with no real pointer movement. Each check
    // reads DrawFont after a Repaint.
    label->Perform(CM_MOUSEENTER, 0, 0);
    label->Repaint();
    EXPECT_EQ(clBlue, label->DrawFont().Color());
    label->Perform(CM_MOUSELEAVE, 0, 0);
    label->SetUseUnderLine(false);
    label->Repaint();
    EXPECT_EQ(label->DefaultFont()->Color(), label->DrawFont().Color());
    EXPECT_FALSE(label->DrawFont().Style().Contains(fsUnderline));
    label->SetEnabled(false);
    label->Repaint();
    // Disabling brings the underline back even though the switch is off.
    EXPECT_TRUE(label->DrawFont().Style().Contains(fsUnderline)) << "disabled, in the default look";
}

namespace {
// Makes DoDrawText callable from the test and inherits the label's constructors.
struct MeasuredLink : TskSkinLinkLabel {
    using TskSkinLinkLabel::DoDrawText;
    using TskSkinLinkLabel::TskSkinLinkLabel;
};
} // namespace

// Without ShowAccelChar an ampersand is text, whatever flags the caller gives.
TEST_F(SkinLinkLabelTest, WithoutAcceleratorsAmpersandsAreMeasuredAsText)
{
    auto* link = new MeasuredLink(form.get());
    link->SetParent(form.get());
    link->SetShowAccelChar(false);
    link->SetCaption("&&&&");
    // Both rectangles start at 1000 x 100 for DT_CALCRECT to shrink. Equal widths mean adding
    // DT_NOPREFIX made no difference to how "&&&&" was measured.
    TRect plain = Rect(0, 0, 1000, 100), noPrefix = plain;
    link->DoDrawText(plain, DT_CALCRECT);
    link->DoDrawText(noPrefix, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(noPrefix.Width(), plain.Width());
}

} // namespace tovrel::test
