#include "media/engine/FFmpegTasksDelivery.h"

#include "platform/rtl/MainThread.h"
#include "platform/rtl/Thread.h"

#include <deque>
#include <mutex>
#include <utility>

namespace tovrel {

struct TTaskRecordDelivery::TState : std::enable_shared_from_this<TState> {
    struct TItem {
        TRecord Record;
        TDeliverer Deliverer;
    };

    std::mutex Mutex;
    std::deque<TItem> Queue;
    int Holds = 0;
    bool Draining = false;
    bool Closed = false;
    bool DrainPosted = false;         // a main-thread drain is queued and has not begun
    std::function<void()> WakeThread; // set with the delivery thread

    // Hands the records of one kind to whoever delivers that kind.
    void Schedule(TDeliverer deliverer)
    {
        if (deliverer == TDeliverer::MainThread) {
            {
                // One queued drain takes every record queued before it begins.
                std::lock_guard lock(Mutex);
                if (DrainPosted)
                    return;
                DrainPosted = true;
            }
            TMainThread::Post([state = shared_from_this()] {
                {
                    std::lock_guard lock(state->Mutex);
                    state->DrainPosted = false;
                }
                state->Drain(TDeliverer::MainThread);
            });
            return;
        }
        std::function<void()> wake;
        {
            std::lock_guard lock(Mutex);
            wake = WakeThread;
        }
        if (wake)
            wake();
    }

    // Delivers queued records of one kind in order until none is left. Returns
    // at once while held, closed, or already delivering further up the stack or
    // in another thread: that delivery picks the new records up.
    void Drain(TDeliverer deliverer)
    {
        std::unique_lock lock(Mutex);
        if (Draining || Holds > 0 || Closed)
            return;
        Draining = true;
        try {
            while (!Queue.empty() && Holds == 0 && !Closed && Queue.front().Deliverer == deliverer) {
                TItem item = std::move(Queue.front());
                Queue.pop_front();
                lock.unlock();
                if (item.Record)
                    item.Record();
                lock.lock();
            }
        } catch (...) {
            if (!lock.owns_lock())
                lock.lock();
            Draining = false;
            const bool more = !Queue.empty() && !Closed;
            lock.unlock();
            if (more)
                Schedule(deliverer);
            throw;
        }
        Draining = false;
        // A record of the other kind may now lead the queue: pass it on.
        const bool passOn = !Queue.empty() && Holds == 0 && !Closed;
        const bool otherKind = passOn && Queue.front().Deliverer != deliverer;
        lock.unlock();
        if (otherKind)
            Schedule(deliverer == TDeliverer::MainThread ? TDeliverer::DeliveryThread : TDeliverer::MainThread);
    }
};

class TTaskRecordDelivery::TDeliveryThread : public TThread {
public:
    explicit TDeliveryThread(std::shared_ptr<TState> state) : TThread(true), state_(std::move(state)) {}
    ~TDeliveryThread() override
    {
        Terminate();
        wake_.SetEvent();
        TerminateAndWait();
    }
    void Wake() { wake_.SetEvent(); }

protected:
    void Execute() override
    {
        while (!Terminated()) {
            wake_.WaitFor(INFINITE);
            if (!Terminated())
                state_->Drain(TDeliverer::DeliveryThread);
        }
    }

private:
    std::shared_ptr<TState> state_;
    TEvent wake_{false, false};
};

TTaskRecordDelivery::TTaskRecordDelivery() : state_(std::make_shared<TState>()) {}

TTaskRecordDelivery::~TTaskRecordDelivery()
{
    {
        std::lock_guard lock(state_->Mutex);
        state_->Closed = true;
        state_->Queue.clear();
        state_->WakeThread = nullptr;
    }
    thread_.reset();
}

void TTaskRecordDelivery::EnsureThread()
{
    if (thread_)
        return;
    thread_ = std::make_unique<TDeliveryThread>(state_);
    thread_->Start();
    state_->WakeThread = [thread = thread_.get()] { thread->Wake(); };
}

void TTaskRecordDelivery::Push(TRecord record, TDeliverer deliverer)
{
    {
        std::lock_guard lock(state_->Mutex);
        state_->Queue.push_back({std::move(record), deliverer});
        if (deliverer == TDeliverer::DeliveryThread)
            EnsureThread();
    }
    // A posted call keeps the queue alive; a component gone by then closed it.
    state_->Schedule(deliverer);
}

void TTaskRecordDelivery::Hold()
{
    std::lock_guard lock(state_->Mutex);
    ++state_->Holds;
}

void TTaskRecordDelivery::Release()
{
    {
        std::lock_guard lock(state_->Mutex);
        if (state_->Holds > 0)
            --state_->Holds;
    }
    state_->Drain(TDeliverer::MainThread);
    state_->Schedule(TDeliverer::DeliveryThread);
}

} // namespace tovrel
