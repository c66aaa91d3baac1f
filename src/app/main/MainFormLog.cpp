// The log view: the lines of adding and previewing, and every line the
// engine, the player and the libraries log through the process logger. The
// logger brings a conversion thread's line to the main thread before this
// handler runs (its FireLog, through the main-thread call queue), so the
// view is only ever touched there.
#include "app/main/MainFormLog.h"

#include "platform/rtl/Text.h"

namespace tovrel {

void TMainFormLog::Log(const std::string& line)
{
    mmoLog.push_back(line);
}

void TMainFormLog::HookEngineLog()
{
    FFLogger = GetFFLogger();
    FFLogger->SetOnLog([this](const void* sender, std::uint32_t threadId, TLogLevel level, const std::string& message) {
        FFLoggerLog(sender, threadId, message, level);
    });
}

void TMainFormLog::UnhookEngineLog()
{
    if (FFLogger)
        FFLogger->SetOnLog(nullptr);
}

void TMainFormLog::FFLoggerLog(const void* /*Sender*/, std::uint32_t AThreadID, const std::string& ALogMsg,
                               TLogLevel ALogLevel)
{
    mmoLog.push_back(Concat({"#", std::to_string(AThreadID), ".", std::to_string(int(ALogLevel)), ": ", ALogMsg}));
}

} // namespace tovrel
