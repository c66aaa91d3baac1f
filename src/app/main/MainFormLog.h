#pragma once
// The main window's log view (never shown, read by the report and tests):
// the lines of adding and previewing, and every line the engine, the player
// and the libraries log through the process logger.
#include <cstdint>
#include <string>
#include <vector>

#include "app/main/MainFormJob.h"
#include "media/loader/FFmpegLogger.h"

namespace tovrel {

class TMainFormLog : public TMainFormJob {
public:
    // The log view's lines.
    const std::vector<std::string>& LogLines() const { return mmoLog; }
    const std::vector<std::string>& PreviewLog() const { return mmoLog; }
    // The process logger's OnLog: one "#thread.level: text" line per line
    // logged, in the main thread.
    void FFLoggerLog(const void* Sender, std::uint32_t AThreadID, const std::string& ALogMsg, TLogLevel ALogLevel);

protected:
    void Log(const std::string& line) override;
    // The window takes the logger's lines from its creation to its close.
    void HookEngineLog();
    void UnhookEngineLog();

private:
    TFFLogger* FFLogger = nullptr; // the process's one logger, whose lines this window shows
    std::vector<std::string> mmoLog;
};

} // namespace tovrel
