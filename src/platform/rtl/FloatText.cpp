/*
 * Converts between decimal text and doubles independently of the locale's decimal point. Parsing
 * checks the plain decimal syntax itself and leaves the value to from_chars. Formatting turns a
 * double into an 18-digit decimal mantissa and exponent (TDecimalValue), rounds it in decimal with
 * RoundDigits, and lays the digits out in general, exponent or fixed notation. Infinities and NaN
 * come out as INF, -INF and NAN, and a result that rounds to zero is printed without a minus sign.
 */
#include "platform/rtl/FloatText.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tovrel {
namespace {

// Significant digits that ToDecimal prints, and the highest precision the formatters accept.
constexpr int kMaxDigits = 18;

// value = 0.digits × 10^exponent; digits has no leading zero (empty for 0).
struct TDecimalValue {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

TDecimalValue ToDecimal(double value)
{
    TDecimalValue d;
    d.Negative = std::signbit(value);
    if (value == 0)
        return d;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kMaxDigits - 1, std::fabs(value));
    // Read digits and exponent without trusting the locale's decimal point.
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.Digits += *p;
    // The printed exponent is for d.ddd form and one more gives 0.ddd form: 123 prints as
    // 1.23…e+02, giving Digits "123000000000000000" and Exponent 3.
    d.Exponent = std::atoi(p + 1) + 1;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundDigits(TDecimalValue& d, int keep)
{
    if (keep >= int(d.Digits.size()))
        return;
    if (keep < 0) {
        d.Digits.clear();
        return;
    }
    // Rounding looks only at the first dropped digit of the 18 printed ones. With keep = 0 the
    // whole value may round up: 0.6 (Digits "6…", Exponent 0) with no decimals becomes Digits "1",
    // Exponent 1.
    const bool up = d.Digits[size_t(keep)] >= '5';
    d.Digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.Digits[size_t(i)] == '9'; --i)
            d.Digits[size_t(i)] = '0';
        if (i >= 0) {
            ++d.Digits[size_t(i)];
        } else {
            // All kept digits were nines: 0.996 kept to two digits becomes "1" with the exponent
            // one higher.
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
}

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string ExponentText(int exponent, int minDigits, bool alwaysSigned)
{
    std::string digits = std::to_string(std::abs(exponent));
    if (int(digits.size()) < minDigits)
        digits.insert(0, size_t(minDigits) - digits.size(), '0');
    const char* sign = exponent < 0 ? "-" : (alwaysSigned ? "+" : "");
    return Concat({"E", sign, digits});
}

char DigitAt(const TDecimalValue& d, int index)
{
    return index >= 0 && index < int(d.Digits.size()) ? d.Digits[size_t(index)] : '0';
}

std::string Signed(const TDecimalValue& d, std::string text)
{
    // A value that rounds to zero has no sign.
    return d.Negative && !d.Digits.empty() ? "-" + text : text;
}

// Power of ten of the leading non-zero digit of a checked number text, plus one.
int DecimalMagnitude(std::string_view text)
{
    // For "0.00123e5" the zeros after the point bring magnitude to -2 and the exponent adds 5,
    // giving 3, as 123 = 0.123 × 10^3; a result above 0 means the value is at least 1.
    size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    int magnitude = 0;
    bool leading = true;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.')
            continue;
        const bool beforePoint = text.find('.') == std::string_view::npos || i < text.find('.');
        if (leading && text[i] == '0') {
            if (!beforePoint)
                --magnitude;
            continue;
        }
        leading = false;
        if (beforePoint)
            ++magnitude;
    }
    long exponent = 0;
    // strtol saturates an exponent of many digits; bounded here, adding the
    // magnitude cannot overflow and the result is clamped the same.
    if (i < text.size())
        exponent = std::clamp(std::strtol(std::string(text.substr(i + 1)).c_str(), nullptr, 10), -(1L << 40), 1L << 40);
    return int(std::clamp(exponent + magnitude, -100000L, 100000L));
}

} // namespace

bool TryStrToFloat(std::string_view s, double& value)
{
    size_t begin = 0;
    size_t end = s.size();
    // Only spaces are trimmed; a tab or other blank makes the text invalid.
    while (begin < end && s[begin] == ' ')
        ++begin;
    while (end > begin && s[end - 1] == ' ')
        --end;
    const std::string_view text = s.substr(begin, end - begin);
    // Check the syntax ourselves: from_chars also takes "inf", "nan" and hex.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissaDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++mantissaDigits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++mantissaDigits;
    // At least one digit on either side of the point is needed: "5." and ".5" pass, "." and "e5"
    // do not.
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    if (i != text.size())
        return false;
    // from_chars takes no leading '+', so the start steps past it.
    const bool plus = text[0] == '+';
    const char* first = text.data() + (plus ? 1 : 0);
    double parsed = 0;
    const auto result = std::from_chars(first, text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars says this for overflow and underflow alike.
        if (DecimalMagnitude(text) > 0)
            return false;
        // Only underflow gets here: the number becomes a zero that keeps the text's sign.
        parsed = text[0] == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

double StrToFloat(std::string_view s)
{
    double value = 0;
    if (!TryStrToFloat(s, value))
        throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
    return value;
}

double StrToFloatDef(std::string_view s, double defaultValue)
{
    double value = 0;
    return TryStrToFloat(s, value) ? value : defaultValue;
}

std::string FloatToTextGeneral(double value, int precision, int minExponentDigits)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    precision = std::clamp(precision, 1, kMaxDigits);
    TDecimalValue d = ToDecimal(value);
    RoundDigits(d, precision);
    if (d.Digits.empty())
        return "0";
    const int e = d.Exponent;
    // Fixed notation covers exponents -3 to precision, from 0.0001 to just under 10^precision;
    // 1e15 at precision 15 has Exponent 16 and prints as 1E15 with minExponentDigits 0.
    if (e > precision || e < -3) {
        std::string mantissa(1, d.Digits[0]);
        if (d.Digits.size() > 1)
            mantissa += Concat({".", std::string_view(d.Digits).substr(1)});
        return Signed(d, mantissa + ExponentText(e - 1, minExponentDigits, false));
    }
    std::string text;
    if (e <= 0) {
        // 0.00012 has Exponent -3, so three zeros follow "0." before the digits "12".
        text = Concat({"0.", std::string(size_t(-e), '0'), d.Digits});
    } else {
        for (int i = 0; i < e; ++i)
            text += DigitAt(d, i);
        if (int(d.Digits.size()) > e)
            text += Concat({".", std::string_view(d.Digits).substr(size_t(e))});
    }
    return Signed(d, text);
}

std::string FloatToTextExponent(double value, int precision, int minExponentDigits)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    precision = std::clamp(precision, 1, kMaxDigits);
    TDecimalValue d = ToDecimal(value);
    RoundDigits(d, precision);
    // The mantissa always has precision digits, padded with zeros; zero has no digits, gets
    // exponent 0 and no sign.
    std::string text(1, DigitAt(d, 0));
    if (precision > 1) {
        text += '.';
        for (int i = 1; i < precision; ++i)
            text += DigitAt(d, i);
    }
    const int exponent = d.Digits.empty() ? 0 : d.Exponent - 1;
    return Signed(d, text + ExponentText(exponent, minExponentDigits, true));
}

std::string FloatToTextFixed(double value, int decimals, bool thousands)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    TDecimalValue d = ToDecimal(value);
    // Keeps every digit up to `decimals` after the point: for 1234567.891 with 2 decimals,
    // Exponent 7 keeps 9 digits, and thousands gives "1,234,567.89".
    RoundDigits(d, d.Exponent + decimals);
    std::string whole;
    for (int i = 0; i < d.Exponent; ++i)
        whole += DigitAt(d, i);
    // A value below 1 has no whole digits (Exponent at most 0) and shows a single 0.
    if (whole.empty())
        whole += '0';
    if (thousands)
        for (int at = int(whole.size()) - 3; at > 0; at -= 3)
            whole.insert(size_t(at), 1, ',');
    std::string text = whole;
    if (decimals > 0) {
        text += '.';
        for (int i = 0; i < decimals; ++i)
            text += DigitAt(d, d.Exponent + i);
    }
    return Signed(d, text);
}

// 15 significant digits and an exponent without padding, as in 1E-5.
std::string FloatToStr(double value)
{
    return FloatToTextGeneral(value, 15, 0);
}

} // namespace tovrel
