/*
 * Checks the edit-mask rules on their own and the mask edit that uses them. A mask has three
 * fields separated by semicolons: the pattern, a 1 or 0, and the character shown in empty cells.
 * The 1 or 0 says whether literals are part of the value, both in what Apply takes and in what
 * Strip returns. Apply places a value into the pattern's cells, and Strip turns a shown string
 * back into text, with empty cells becoming spaces. The fixture's edit uses a phone mask that
 * leaves literals out, so EditText shows the full pattern while Text holds only the cells.
 */
#include "CtrlsTestSupport.h"

#include "platform/ctrls/EditMaskRules.h"
#include "platform/ctrls/MaskEdit.h"
#include "platform/rtl/Text.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Monitors.h"

#include <string>

namespace tovrel::test {

TEST(EditMaskRules, ShowAndStripTheValueByTheMasksFields)
{
    const struct {
        const char* Mask;
        const char* Value;
        const char* Shown;
        const char* Text;
    } cases[] = {
        {"(999) 000-0000;1;_", "(555) 123-4567", "(555) 123-4567", "(555) 123-4567"},
        {"(999) 000-0000;0;_", "5551234567", "(555) 123-4567", "5551234567"},
        {"(999) 000-0000;1;_", "(55", "(55_) ___-____", "(55 )    -    "},
        {"00:00;1;*", "12", "12:**", "12:  "},
        {">LL<ll", "abCD", "ABcd", "ABcd"},
        {"\\A00", "A12", "A12", "A12"},
        {"0_0", "1 2", "1 2", "1 2"},
        {"00", "x7", "_7", " 7"}, // a refused character leaves its cell empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mask);
        const TEditMaskRules rules(Utf8ToUtf16(c.Mask));
        const std::u16string shown = rules.Apply(Utf8ToUtf16(c.Value));
        EXPECT_EQ(c.Shown, Utf16ToUtf8(shown));
        EXPECT_EQ(c.Text, Utf16ToUtf8(rules.Strip(shown)));
    }
    const TEditMaskRules date(u"00/00/0000;1;_");
    EXPECT_FALSE(date.Complete(u"12/05/____"));
    EXPECT_TRUE(date.Complete(u"12/05/2024"));
    EXPECT_TRUE(TEditMaskRules(u"99").Complete(u"__")) << "optional cells may stay empty";
}

class MaskEditTest : public CtrlsTest {
protected:
    void SetUp() override
    {
        CtrlsTest::SetUp();
        edit = new TCustomMaskEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 200, 24);
        edit->SetEditMask("(999) 000-0000;0;_");
        edit->SetFocus();
        Pump();
    }
    // Sends each character as WM_CHAR straight to the edit, so "\b" reaches it as Backspace.
    void Type(std::u16string_view chars)
    {
        for (char16_t ch : chars)
            edit->Perform(WM_CHAR, ch, 0);
    }
    TCustomMaskEdit* edit = nullptr;
};

TEST_F(MaskEditTest, TypingFillsTheCellsSkippingLiteralsAndRefusesWhatACellDoesNot)
{
    EXPECT_EQ("(___) ___-____", edit->EditText());
    edit->SetSelStart(0);
    Type(u"55x5123");
    EXPECT_EQ("(555) 123-____", edit->EditText()) << "the letter is dropped, the caret skips \") \"";
    // Six digits fill the text up to "(555) 123-", which is ten characters, so the caret stands at
    // 10. Text holds the six digits plus four spaces for the empty cells.
    EXPECT_EQ(10, edit->SelStart());
    EXPECT_EQ("555123    ", edit->Text());
    EXPECT_FALSE(edit->EditComplete());
    Type(u"\b");
    EXPECT_EQ("(555) 12_-____", edit->EditText()) << "Backspace empties the cell before the caret";
    // Backspace emptied the cell at position 8, and the caret stops there, just before the "-"
    // literal at position 9.
    EXPECT_EQ(8, edit->SelStart());
    edit->SetSelStart(1);
    edit->SetSelLength(3);
    Type(u"9");
    EXPECT_EQ("(9__) 12_-____", edit->EditText()) << "typing over a selection empties it first";
    edit->SetSelStart(6);
    Key(VK_DELETE);
    EXPECT_EQ("(9__) _2_-____", edit->EditText()) << "Delete empties the cell at the caret";
    edit->SetText("2125550199");
    EXPECT_EQ("(212) 555-0199", edit->EditText());
    EXPECT_EQ("2125550199", edit->Text());
    EXPECT_TRUE(edit->EditComplete());
    edit->SetEditMask("");
    EXPECT_EQ("2125550199", edit->EditText()) << "without a mask the value is shown as it stands";
}

} // namespace tovrel::test
