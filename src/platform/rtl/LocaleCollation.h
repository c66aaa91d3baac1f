#pragma once
// Texts in the order of the user's locale (its collation), read without
// changing the program's own (C) locale.
#include <string_view>

namespace tovrel {

// < 0, 0 or > 0 comparing a and b without regard to letter case in the
// collation order of the user's locale (LC_ALL, LC_COLLATE or LANG as they
// stand at the call); code-point order where that locale is not available.
int AnsiCompareText(std::string_view a, std::string_view b);

} // namespace tovrel
