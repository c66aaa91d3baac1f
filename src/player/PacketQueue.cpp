/*
 * A mutex-guarded deque of packets and markers, fed by PutPacket, PutFlush and PutEnd through
 * Append and drained by GetPacket, which can block on the condition variable until an entry or an
 * abort arrives. Size counts each entry's payload plus player::kQueueNodeOverhead, added in Append
 * and subtracted in GetPacket with the same payload size. endPut_ allows one end marker per start
 * or flush. The wake object is notified after each take and on abort.
 */
#include "player/PacketQueue.h"

#include "media/loader/FFmpegLoaderEntries.h"
#include "player/PlaybackWake.h"
#include "player/PlayerTypes.h"

namespace tovrel {

namespace {
int PayloadSize(const TQueuedPacket& entry)
{
    return entry.Packet ? entry.Packet->size : 0;
}
void FreeEntry(TQueuedPacket& entry)
{
    // Frees the packet and nulls the pointer; markers hold null.
    FF.av_packet_free(&entry.Packet);
}
} // namespace

TPacketQueue::~TPacketQueue()
{
    FlushPacketQueue();
}

void TPacketQueue::InitPacketQueue()
{
    // Flushed before locking because FlushPacketQueue takes the same non-recursive mutex.
    FlushPacketQueue();
    std::lock_guard lock(mutex);
    abort_request = false;
}

int TPacketQueue::PutPacket(const AVPacket* packet)
{
    AVPacket* copy = FF.av_packet_alloc();
    if (!copy)
        return -1;
    // On failure the empty copy is freed, so nothing leaks and nothing is queued.
    if (FF.av_packet_ref(copy, packet) < 0) {
        FF.av_packet_free(&copy);
        return -1;
    }
    Append({copy, false, false}, copy->size);
    return 0;
}

void TPacketQueue::PutFlush()
{
    Append({nullptr, true, false}, 0);
}
void TPacketQueue::PutEnd()
{
    Append({nullptr, false, true}, 0);
}

bool TPacketQueue::PutEndOnce()
{
    {
        std::lock_guard lock(mutex);
        if (endPut_)
            return false;
        // The flag is set under the lock, but PutEnd is called after release because Append locks
        // again.
        endPut_ = true;
    }
    PutEnd();
    return true;
}

void TPacketQueue::Append(TQueuedPacket entry, int payloadSize)
{
    std::lock_guard lock(mutex);
    entries_.push_back(entry);
    size += payloadSize + player::kQueueNodeOverhead;
    cond.notify_one();
}

int TPacketQueue::GetPacket(TQueuedPacket& out, bool block)
{
    {
        std::unique_lock lock(mutex);
        for (;;) {
            if (abort_request)
                return -1;
            if (!entries_.empty())
                break;
            if (!block)
                return 0;
            cond.wait(lock);
        }
        // Ownership of the packet passes to the caller; the queue no longer frees it.
        out = entries_.front();
        entries_.pop_front();
        size -= PayloadSize(out) + player::kQueueNodeOverhead;
    }
    if (wake_)
        wake_->Notify(); // there is room for the read thread again
    return 1;
}

void TPacketQueue::FlushPacketQueue()
{
    std::lock_guard lock(mutex);
    for (TQueuedPacket& entry : entries_)
        FreeEntry(entry);
    entries_.clear();
    size = 0;
    // Clearing endPut_ here lets the next end of file put its marker again.
    endPut_ = false;
}

void TPacketQueue::AbortPacketQueue()
{
    {
        std::lock_guard lock(mutex);
        abort_request = true;
        cond.notify_all();
    }
    if (wake_)
        wake_->Notify();
}

bool TPacketQueue::Aborted() const
{
    std::lock_guard lock(mutex);
    return abort_request;
}

int TPacketQueue::Size() const
{
    std::lock_guard lock(mutex);
    return size;
}

int TPacketQueue::Count() const
{
    std::lock_guard lock(mutex);
    return int(entries_.size());
}

} // namespace tovrel
