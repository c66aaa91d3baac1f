/*
 * Compares two texts without regard to case in the collation order of the user's locale. Each
 * thread keeps a locale built from the first non-empty of LC_ALL, LC_COLLATE and LANG, and
 * rebuilds it when that name changes. Both texts are decoded from UTF-8 and lowered character by
 * character in that locale, then ordered with wcscoll_l. When no locale can be made, the decoded
 * code points are compared directly without lowering.
 */
#include "platform/rtl/LocaleCollation.h"

#include "platform/rtl/Text.h"

#include <cstdlib>
#include <locale.h>
#include <string>
#include <wchar.h>
#include <wctype.h>

namespace tovrel {

namespace {

std::string CollationLocaleName()
{
    // The first non-empty variable wins, so an empty LC_ALL falls through: with LC_ALL="" and
    // LANG=de_DE.UTF-8 the name is de_DE.UTF-8.
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return "C.UTF-8";
}

// The user's collation, made again when the environment names another one.
class TUserCollation {
public:
    TUserCollation() = default;
    TUserCollation(const TUserCollation&) = delete;
    TUserCollation& operator=(const TUserCollation&) = delete;
    ~TUserCollation()
    {
        if (locale_)
            freelocale(locale_);
    }

    // The environment is read at every call, and the cached locale is reused only while the name
    // is unchanged, so a changed LANG takes effect on the next comparison.
    locale_t Locale()
    {
        std::string name = CollationLocaleName();
        if (made_ && name == name_)
            return locale_;
        if (locale_)
            freelocale(locale_);
        // If the named locale cannot be made, C.UTF-8 is tried instead; if that fails too, locale_
        // stays null and callers use code-point order. name_ keeps the requested name, so a
        // failing name is not retried until the environment names another.
        locale_ = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, name.c_str(), locale_t(nullptr));
        if (!locale_)
            locale_ = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        name_ = std::move(name);
        made_ = true;
        return locale_;
    }

private:
    std::string name_;
    locale_t locale_ = nullptr;
    bool made_ = false;
};

std::wstring Folded(std::string_view text, locale_t locale)
{
    std::wstring folded;
    for (const char32_t c : Utf8ToUtf32(text))
        folded.push_back(locale ? wchar_t(towlower_l(wint_t(c), locale)) : wchar_t(c));
    return folded;
}

} // namespace

int AnsiCompareText(std::string_view a, std::string_view b)
{
    // Kept per thread because the cache is used without any lock; each thread builds its own
    // locale on its first comparison.
    thread_local TUserCollation collation;
    const locale_t locale = collation.Locale();
    const std::wstring x = Folded(a, locale), y = Folded(b, locale);
    const int order = locale ? wcscoll_l(x.c_str(), y.c_str(), locale) : x.compare(y);
    // The result is clamped to -1, 0 or 1 because wcscoll_l and compare only fix the sign.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace tovrel
