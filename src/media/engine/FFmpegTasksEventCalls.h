#pragma once
// A worker's progress and preview events run in the main thread while the
// worker waits for them, holding the event's lock, so every report reaches its
// handler and one handler call runs at a time. A handler that stops the batch
// and waits for its tasks (or for the batch's end) would then wait for the very
// worker that waits for it: once a stop is asked, a worker whose event is
// already running in the main thread goes on without waiting for its end. An
// event not yet begun is still waited for, since every main-thread wait for a
// worker runs the queued calls.
#include <functional>
#include <memory>

namespace tovrel {

class TTaskEventCalls {
public:
    TTaskEventCalls();

    // Worker: runs `fire` in the main thread and waits as above; an exception
    // it throws is rethrown here. On the main thread it runs at once. When the
    // main thread no longer runs calls, nothing runs.
    void Call(std::function<void()> fire);
    // Main thread: a stop was asked (True) or a new batch starts (False).
    void SetStopping(bool stopping);

private:
    struct TState;
    std::shared_ptr<TState> state_; // shared with the calls still queued
};

} // namespace tovrel
