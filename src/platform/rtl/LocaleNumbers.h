#pragma once
// Number formats of the user's locale, read without changing the program's
// own (C) locale, which parsing and formatting elsewhere rely on.
#include <string>

namespace tovrel {

// The decimal separator of the named locale ("": the user's, from LC_ALL,
// LC_NUMERIC or LANG); "." when that locale is not available.
std::string LocaleDecimalSeparator(const char* localeName = "");

} // namespace tovrel
