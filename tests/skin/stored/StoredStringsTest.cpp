// The program's interface string table: every text its windows and dialogs
// show is Chinese, the language of the rest of the interface.
#include <gtest/gtest.h>

#include "skin/data/ResourceStrData.h"
#include "skin/stored/StoredStrings.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace tovrel::test {
namespace {

// The groups the frame, the edits' menu, the message boxes and the open,
// save and folder dialogs take their texts from.
bool ShownByTheProgram(std::string_view name)
{
    for (std::string_view prefix : {"MI_", "EDIT_", "MSG_", "FLV_"})
        if (name.starts_with(prefix))
            return true;
    return name.ends_with("_HINT") || name == "ERROR";
}

// A Latin letter outside an accelerator "(&X)" is English left over.
bool HasEnglish(std::string text)
{
    if (const std::size_t accelerator = text.find("(&"); accelerator != std::string::npos)
        text.erase(accelerator);
    return std::ranges::any_of(text, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

TEST(StoredStringsTest, EveryTextTheProgramShowsIsChinese)
{
    const std::unique_ptr<TskResourceStrData> table(CreateStoredStringTable(nullptr));
    int shown = 0;
    for (const std::string& line : table->ResStrings()) {
        const std::string name = line.substr(0, line.find('='));
        if (!ShownByTheProgram(name))
            continue;
        ++shown;
        const std::string text = table->GetResStr(name);
        EXPECT_FALSE(text.empty() || HasEnglish(text)) << line;
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(table->GetResStr("FLV_LOOKIN"), "查找范围：");
}

} // namespace
} // namespace tovrel::test
