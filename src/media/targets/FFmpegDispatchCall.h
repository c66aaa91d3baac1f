#pragma once
// One call of the option dispatcher and a row of its table: what every option
// handler is given, whichever folder holds it.
#include <string>

namespace tovrel {

class TCustomFFmpeg;
struct TMediaJobState;

struct TDispatchCall {
    TCustomFFmpeg& Job;
    TMediaJobState& State;
    const std::string& Name;
    const std::string& Value;
};

using TOptionHandler = void (*)(const TDispatchCall& call);

struct TOptionRow {
    const char* Name;
    TOptionHandler Handler;
};

} // namespace tovrel
