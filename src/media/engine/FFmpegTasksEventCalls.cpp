/*
 * A worker's call goes to the main thread as a closure that marks a shared TEventCall begun, runs
 * the handler, then marks it ended with any caught exception. The worker sleeps on the shared
 * condition variable until that end, or until a stop is asked after the call has begun, and
 * SetStopping wakes every waiting worker so each checks that test again.
 */
#include "media/engine/FFmpegTasksEventCalls.h"

#include "platform/rtl/MainThread.h"

#include <condition_variable>
#include <exception>
#include <mutex>

namespace tovrel {

struct TTaskEventCalls::TState {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Stopping = false;
};

namespace {

struct TEventCall {
    bool Began = false;
    bool Ended = false;
    std::exception_ptr Error;
};

} // namespace

TTaskEventCalls::TTaskEventCalls() : state_(std::make_shared<TState>()) {}

void TTaskEventCalls::Call(std::function<void()> fire)
{
    if (TMainThread::IsCurrent()) {
        fire();
        return;
    }
    auto call = std::make_shared<TEventCall>();
    const bool queued = TMainThread::Post([state = state_, call, fire = std::move(fire)] {
        {
            std::lock_guard lock(state->Mutex);
            call->Began = true;
        }
        state->Changed.notify_all();
        std::exception_ptr error;
        try {
            fire();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(state->Mutex);
            call->Ended = true;
            call->Error = std::move(error);
        }
        state->Changed.notify_all();
    });
    // When the post was refused nothing will ever mark the call, so waiting here would never end.
    if (!queued)
        return;
    std::unique_lock lock(state_->Mutex);
    state_->Changed.wait(lock, [&] { return call->Ended || (call->Began && state_->Stopping); });
    // A worker let go by a stop returns without the handler's outcome.
    if (call->Ended && call->Error)
        std::rethrow_exception(call->Error);
}

void TTaskEventCalls::SetStopping(bool stopping)
{
    {
        std::lock_guard lock(state_->Mutex);
        state_->Stopping = stopping;
    }
    state_->Changed.notify_all();
}

} // namespace tovrel
