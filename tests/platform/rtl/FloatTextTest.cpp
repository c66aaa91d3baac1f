/*
 * Table-driven checks of the float and text conversions. FloatToStr must give the shortest form
 * with at most 15 significant digits, plain from 1E-4 up to below 1E15 and in E notation outside
 * that range. TryStrToFloat must accept only plain decimal forms and reject the rest without
 * throwing, while StrToFloat throws. FloatToTextFixed must round halves away from zero. A separate
 * test switches LC_NUMERIC to a decimal-comma locale to show that none of these results follow the
 * C locale.
 */
#include "platform/rtl/FloatText.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ExpectMessage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace tovrel::test {
namespace {

TEST(FloatTextTest, FloatToStrShortestFormWith15Digits)
{
    struct Case {
        double value;
        const char* text;
    };
    // Fifteen significant digits decide these cases. 0.1 + 0.2 is stored just above 0.3 and rounds
    // back to "0.3". 1234567890123456 has 16 digits, so its last digit is rounded away in E form.
    // 999999999999999.9 rounds up at the fifteenth digit and reaches 1E15, which then prints in E
    // form.
    const Case cases[] = {
        {0, "0"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.3"},
        {-3, "-3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1.5E-7"},
        {999999999999999.9, "1E15"}, // rounding carries into a new digit
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(FloatTextTest, StrToFloatTable)
{
    struct Case {
        const char* text;
        bool valid;
        double value;
    };
    // Only digits with an optional sign, point and exponent are valid, and surrounding spaces are
    // ignored. A decimal comma, hex, inf, nan, a bare or empty exponent and trailing text all
    // fail. Overflow such as 1e400 fails, but underflow such as 1e-400 is accepted as 0, even when
    // the exponent itself is too large for a long.
    const Case cases[] = {
        {"1.5", true, 1.5},
        {" -0.25 ", true, -0.25},
        {"+2", true, 2},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1e3", true, 1000},
        {"2.5E-2", true, 0.025},
        {"1e-400", true, 0},
        {"1,5", false, 0},
        {"", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1e400", false, 0},
        {"1.5x", false, 0},
        {".", false, 0},
        // Exponents beyond what a long holds: too large, and too small (zero).
        {"4E44444444444444444444", false, 0},
        {"4E-44444444444444444444", true, 0},
    };
    for (const auto& c : cases) {
        // No case expects -99, so a valid case that leaves value at -99 shows the parse never
        // stored its result.
        double value = -99;
        EXPECT_EQ(TryStrToFloat(c.text, value), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // StrToFloat is the throwing form: invalid text raises EConvertError, and the message quotes
    // the text.
    test::ExpectThrowsMessage<EConvertError>([] { StrToFloat("abc"); }, "'abc' is not a valid floating point value");
}

// A GUI may set a locale with a decimal comma; the text forms must not change.
TEST(FloatTextTest, IndependentOfTheNumericLocale)
{
    // Passing nullptr only queries the locale. The name is copied because the pointer setlocale
    // returns may be overwritten by the next call.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // Either locale may be missing. The conversions are checked regardless, and the missing locale
    // is reported only after the old locale has been restored.
    const bool haveCommaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(FloatToStr(2.5), "2.5");
    // With grouping on, a comma separates the thousands and a point stays the decimal mark,
    // whatever the locale.
    EXPECT_EQ(FloatToTextFixed(1234.5, 2, true), "1,234.50");
    EXPECT_EQ(StrToFloat("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(haveCommaLocale) << "no locale with a decimal comma: scripts/install-deps makes de_DE.UTF-8";
}

TEST(FloatTextTest, FixedRoundsHalvesAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Halves go away from zero, so 2.5 gives 3 and -0.125 gives -0.13. A negative value that
    // rounds to zero prints without a minus sign. 99.995 carries into a new digit, and 0.05 at 0
    // decimals is below half, so it gives 0.
    const Case cases[] = {
        {2.5, 0, "3"},         {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"},
        {0.005, 2, "0.01"},    {-0.001, 2, "0.00"}, // rounds to zero: no sign
        {99.995, 2, "100.00"}, {0.05, 0, "0"},      {1234567.891, 1, "1234567.9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToTextFixed(c.value, c.decimals, false), c.text) << c.value;
}

} // namespace
} // namespace tovrel::test
