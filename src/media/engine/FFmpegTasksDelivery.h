#pragma once
// The records of a batch reach the caller's handlers through one queue: the
// end of each task, the end of the batch, and whatever else the caller queues
// among them (log lines). They are delivered one at a time, in the order they
// were queued, never re-entrantly, and the worker that queues one never waits
// for its handler. Records go to the main thread, or to one delivery thread of the queue's own
// when events are not main-thread events. While held (a stop walks the task
// list), records wait in the queue.
#include <functional>
#include <memory>

namespace tovrel {

class TTaskRecordDelivery {
public:
    using TRecord = std::function<void()>;
    // Who hands a record to its handler.
    enum class TDeliverer { MainThread, DeliveryThread };

    TTaskRecordDelivery();
    // Joins the delivery thread; records still queued are dropped.
    ~TTaskRecordDelivery();
    TTaskRecordDelivery(const TTaskRecordDelivery&) = delete;
    TTaskRecordDelivery& operator=(const TTaskRecordDelivery&) = delete;

    // Any thread: queues the record.
    void Push(TRecord record, TDeliverer deliverer);
    // Main thread: hold deliveries; Release delivers what waits (on the main
    // thread for main-thread records) once the last hold is gone.
    void Hold();
    void Release();

private:
    struct TState;
    class TDeliveryThread;
    void EnsureThread();

    std::shared_ptr<TState> state_;
    std::unique_ptr<TDeliveryThread> thread_;
};

} // namespace tovrel
