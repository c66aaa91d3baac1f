#pragma once
// Termination signals (SIGTERM, SIGINT, SIGHUP) made into something a loop
// can wait for: the handler only writes into a pipe, the one thing it may
// safely do; the main thread reads the pipe when it looks for events. While
// an object lives it holds the handlers; the ones before come back after it.
namespace tovrel {

class TTerminationSignals {
public:
    TTerminationSignals();
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

    // Readable once a signal came; -1 when the pipe could not be made (the
    // signals then keep their old handlers).
    int Fd() const { return pipe_[0]; }
    // Whether a signal came since the last call.
    bool Take();

private:
    int pipe_[2] = {-1, -1};
};

} // namespace tovrel
