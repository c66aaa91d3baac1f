#pragma once
// A blocking queue of demuxed packets between the read thread and one decoder.
// After a seek the read thread puts the flush marker, which tells the consumer
// to flush its decoder; the marker is a kind of entry, not a packet.
#include <condition_variable>
#include <deque>
#include <mutex>

struct AVPacket;

namespace tovrel {

class TPlaybackWake;

struct TQueuedPacket {
    AVPacket* Packet = nullptr; // owned; null for the markers
    bool Flush = false;         // flush the decoder (after a seek, at the start)
    bool end = false;           // the end of the file was reached (counted like an empty packet)
};

class TPacketQueue {
public:
    TPacketQueue() = default;
    ~TPacketQueue();
    TPacketQueue(const TPacketQueue&) = delete;
    TPacketQueue& operator=(const TPacketQueue&) = delete;

    // Empties the queue and clears the abort flag (a queue starts again when its stream opens).
    void InitPacketQueue();
    // Notified whenever an entry is taken or the queue is aborted (set before the queue is used).
    void SetWake(TPlaybackWake* wake) { wake_ = wake; }
    // Takes a reference to the packet's payload; 0, or -1 when none could be made.
    int PutPacket(const AVPacket* packet);
    void PutFlush();
    void PutEnd();
    // Puts the end marker unless one was put since the queue was last started or
    // flushed (a decoder drains once per end); True when it was put now.
    bool PutEndOnce();
    // 1 taken (the caller owns out.packet), 0 none waiting (not blocking), -1 aborted.
    int GetPacket(TQueuedPacket& out, bool block);
    void FlushPacketQueue();
    void AbortPacketQueue();
    bool Aborted() const;
    // Payload bytes plus 72 for every entry.
    int Size() const;
    int Count() const;

private:
    void Append(TQueuedPacket entry, int payloadSize);
    mutable std::mutex mutex;
    std::condition_variable cond;
    std::deque<TQueuedPacket> entries_;
    int size = 0;
    bool abort_request = false;
    bool endPut_ = false;
    TPlaybackWake* wake_ = nullptr;
};

} // namespace tovrel
