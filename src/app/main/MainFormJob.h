#pragma once
// The base of each of the main window's jobs (the preset chain, the options,
// the snapshots, ...): a part of the one window, made and destroyed with it,
// never copied.

namespace tovrel {

class TMainFormJob {
protected:
    TMainFormJob() = default;
    virtual ~TMainFormJob() = default;
    TMainFormJob(const TMainFormJob&) = delete;
    TMainFormJob& operator=(const TMainFormJob&) = delete;
};

} // namespace tovrel
