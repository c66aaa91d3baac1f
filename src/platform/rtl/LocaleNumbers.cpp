/*
 * Reads a locale's decimal separator through its own locale_t, which is freed before returning,
 * and gives "." when the locale or its radix is unavailable.
 */
#include "platform/rtl/LocaleNumbers.h"

#include <langinfo.h>
#include <locale.h>

namespace tovrel {

std::string LocaleDecimalSeparator(const char* localeName)
{
    locale_t locale = newlocale(LC_NUMERIC_MASK, localeName, locale_t(nullptr));
    if (!locale)
        return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    // The radix text belongs to the locale, so it is copied before freelocale.
    std::string separator = radix && *radix ? radix : ".";
    freelocale(locale);
    return separator;
}

} // namespace tovrel
