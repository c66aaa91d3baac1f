#pragma once
// The run-time library's error for an object of the wrong class where a
// particular one is required.
#include "platform/rtl/Exceptions.h"

namespace tovrel {

class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

} // namespace tovrel
