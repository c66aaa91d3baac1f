/*
 * Expands a Format string in the run-time library's style against a span of typed arguments.
 * TFormatter copies literal text, turns "%%" into "%", and for each other directive parses
 * [index:][-][width][.precision]type. It then takes the next argument, or the one the index names,
 * converts it by type and pads it to the width. Arguments are consumed through one cursor that an
 * index moves, and a bad directive, a kind mismatch or a missing argument throws EConvertError.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"

#include <cstdint>
#include <optional>

namespace tovrel {
namespace {

constexpr int kDefaultFloatPrecision = 15;
constexpr int kDefaultFixedDecimals = 2;
constexpr int kExponentDigits = 3;
constexpr std::string_view kCurrencySymbol = "\xC2\xA5"; // "¥", the system's currency

struct TDirective {
    bool LeftAlign = false;
    std::optional<int> width;
    std::optional<int> Precision;
    char Type = 0; // upper case
};

class TFormatter {
public:
    TFormatter(std::string_view format, std::span<const TFormatArg> args) : format_(format), args_(args) {}

    std::string Run()
    {
        std::string out;
        size_t i = 0;
        while (i < format_.size()) {
            const size_t percent = format_.find('%', i);
            out.append(format_.substr(i, percent == std::string_view::npos ? std::string_view::npos : percent - i));
            if (percent == std::string_view::npos)
                break;
            i = percent + 1;
            if (i < format_.size() && format_[i] == '%') {
                out += '%';
                ++i;
                continue;
            }
            const TDirective d = ParseDirective(i);
            out += Pad(Convert(d, Next()), d);
        }
        return out;
    }

private:
    [[noreturn]] void Invalid() const
    {
        throw EConvertError("Format '" + std::string(format_) + "' invalid or incompatible with argument");
    }

    const TFormatArg& Next()
    {
        if (nextArg_ >= args_.size())
            throw EConvertError("No argument for format '" + std::string(format_) + "'");
        return args_[nextArg_++];
    }

    // Digits or "*" (an integer argument); nullopt when neither is there.
    std::optional<int> Number(size_t& i)
    {
        // '*' takes the value from the next argument, which must be an integer, so in "%*d" the
        // width argument comes before the value.
        if (i < format_.size() && format_[i] == '*') {
            ++i;
            const TFormatArg& arg = Next();
            if (arg.ArgKind() != TFormatArg::Kind::Integer)
                Invalid();
            return int(arg.Integer());
        }
        if (i >= format_.size() || format_[i] < '0' || format_[i] > '9')
            return std::nullopt;
        int value = 0;
        for (; i < format_.size() && format_[i] >= '0' && format_[i] <= '9'; ++i) {
            value = value * 10 + (format_[i] - '0');
            // A written number above 100000 is rejected as invalid.
            if (value > 100000)
                Invalid();
        }
        return value;
    }

    TDirective ParseDirective(size_t& i)
    {
        TDirective d;
        // An index is a number followed by ':'; a number without it is the width.
        std::optional<int> first = Number(i);
        if (first && i < format_.size() && format_[i] == ':') {
            ++i;
            // Indices count from 0 and move the shared cursor: in "%1:s %s" the first directive
            // takes args[1] and the second args[2].
            nextArg_ = size_t(*first);
            first = std::nullopt;
        }
        if (!first) {
            // '-' is read only at the start or after an index, before the width.
            if (i < format_.size() && format_[i] == '-') {
                d.LeftAlign = true;
                ++i;
            }
            first = Number(i);
        }
        d.width = first;
        if (i < format_.size() && format_[i] == '.') {
            ++i;
            d.Precision = Number(i);
            if (!d.Precision)
                Invalid();
        }
        if (i >= format_.size())
            Invalid();
        const char type = format_[i++];
        // Types are case-blind: "%d" and "%D" convert alike.
        d.Type = (type >= 'a' && type <= 'z') ? char(type - 'a' + 'A') : type;
        return d;
    }

    std::string Pad(std::string text, const TDirective& d) const
    {
        // Width is compared with Utf8Length of the text; the fill is spaces on the left unless '-'
        // was given, and text already as wide is left as it is.
        const int length = Utf8Length(text);
        if (!d.width || *d.width <= length)
            return text;
        const std::string fill(size_t(*d.width - length), ' ');
        return d.LeftAlign ? text + fill : fill + text;
    }

    static std::string WithMinDigits(std::string digits, const TDirective& d)
    {
        // Precision on integers is a minimum digit count, filled with leading zeros.
        if (d.Precision && int(digits.size()) < *d.Precision)
            digits.insert(0, size_t(*d.Precision) - digits.size(), '0');
        return digits;
    }

    // The value's bits as unsigned: a 32-bit argument wraps in 32 bits.
    static std::uint64_t UnsignedBits(const TFormatArg& arg)
    {
        if (arg.IsWide() || arg.IsUnsigned())
            return std::uint64_t(arg.Integer());
        // A signed 32-bit argument keeps only its low 32 bits: -1 gives 4294967295, or FFFFFFFF
        // under X.
        return std::uint32_t(std::int32_t(arg.Integer()));
    }

    std::string Convert(const TDirective& d, const TFormatArg& arg)
    {
        using Kind = TFormatArg::Kind;
        const auto require = [&](Kind kind) {
            if (arg.ArgKind() != kind)
                Invalid();
        };
        switch (d.Type) {
        case 'D': {
            require(Kind::Integer);
            if (arg.IsUnsigned())
                return WithMinDigits(std::to_string(std::uint64_t(arg.Integer())), d);
            const std::int64_t v = arg.Integer();
            // Negating in unsigned arithmetic keeps the smallest int64 value exact; the minus goes
            // before the zero padding, so -5 with precision 3 gives -005.
            const std::uint64_t magnitude = v < 0 ? 0 - std::uint64_t(v) : std::uint64_t(v);
            return Concat({v < 0 ? "-" : "", WithMinDigits(std::to_string(magnitude), d)});
        }
        case 'U': require(Kind::Integer); return WithMinDigits(std::to_string(UnsignedBits(arg)), d);
        case 'X': require(Kind::Integer); return WithMinDigits(IntToHex(UnsignedBits(arg), 0), d);
        case 'P':
            require(Kind::Pointer);
            // Pointers are always padded to two hex digits per pointer byte.
            return IntToHex(reinterpret_cast<std::uintptr_t>(arg.pointer()), int(sizeof(void*) * 2));
        case 'S': {
            require(Kind::Text);
            const std::string_view text = arg.text();
            // Precision on a string cuts it with Utf8Copy from position 1.
            return d.Precision ? Utf8Copy(text, 1, *d.Precision) : std::string(text);
        }
        case 'E':
            require(Kind::Float);
            return FloatToTextExponent(arg.Floating(), d.Precision.value_or(kDefaultFloatPrecision), kExponentDigits);
        case 'G':
            require(Kind::Float);
            return FloatToTextGeneral(arg.Floating(), d.Precision.value_or(kDefaultFloatPrecision), kExponentDigits);
        case 'F':
        case 'N':
            require(Kind::Float);
            // N differs from F only by the thousands separators; both default to 2 decimals.
            return FloatToTextFixed(arg.Floating(), d.Precision.value_or(kDefaultFixedDecimals), d.Type == 'N');
        case 'M': {
            require(Kind::Float);
            const double v = arg.Floating();
            const std::string amount =
                FloatToTextFixed(v < 0 ? -v : v, d.Precision.value_or(kDefaultFixedDecimals), true);
            // The sign is dropped when the rounded amount has no non-zero digit: -0.001 prints as
            // kCurrencySymbol followed by 0.00.
            const bool negative = v < 0 && amount.find_first_not_of("0.,") != std::string::npos;
            return Concat({negative ? "-" : "", kCurrencySymbol, amount});
        }
        // Invalid never returns, so no value is needed after it.
        default: Invalid();
        }
    }

    std::string_view format_;
    std::span<const TFormatArg> args_;
    size_t nextArg_ = 0;
};

} // namespace

std::string FormatArgs(std::string_view format, std::span<const TFormatArg> args)
{
    return TFormatter(format, args).Run();
}

} // namespace tovrel
