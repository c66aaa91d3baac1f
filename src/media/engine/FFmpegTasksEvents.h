#pragma once
// The records the task component hands to its four events.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace tovrel {

class TFrameBitmap;
class TSurface;
class TCustomFFmpegTasks;

struct TProgressInfo {
    std::int32_t TaskIndex = 0;
    std::int32_t FileIndex = 0; // -1 in the last report of a task
    std::int32_t FrameNumber = 0;
    std::int32_t FPS = 0;
    float Quality = 0;
    float BitRate = 0; // kbit/s
    std::int64_t CurrentSize = 0;
    std::int64_t CurrentDuration = 0;
    std::int64_t TotalDuration = -1;
};

struct TTerminateInfo {
    std::int32_t TaskIndex = 0; // -1 in the final record of a batch
    bool Finished = false;
    bool Exception = false;
    std::string ExceptionMsg;
};

struct TPreviewInfo {
    std::int32_t TaskIndex = 0;
    TSurface* Bitmap = nullptr; // owned by the task's engine
    std::int32_t FrameNumber = 0;
    std::int64_t PTS = 0;
};

struct THookInfo {
    std::int32_t TaskIndex = 0;
    TFrameBitmap* Bitmap = nullptr; // locked while the handler runs
    std::int32_t FrameNumber = 0;
    std::int64_t PTS = 0;
    bool Update = true;
    bool StopHook = false;
};

using TProgressEvent = std::function<void(TCustomFFmpegTasks* sender, TProgressInfo* AProgressInfo)>;
using TTerminateEvent = std::function<void(TCustomFFmpegTasks* sender, const TTerminateInfo& ATerminateInfo)>;
using TPreviewBitmapEvent = std::function<void(TCustomFFmpegTasks* sender, const TPreviewInfo& APreviewInfo)>;
using TCustomHookEvent = std::function<void(TCustomFFmpegTasks* sender, THookInfo* AHookInfo)>;

// An event the main thread sets or clears while workers read it. A worker
// takes a copy under the lock and calls that, so it never sees half an
// assignment; a call already begun when the handler is cleared still ends.
template <class F> class TTaskEvent {
public:
    TTaskEvent() = default;
    TTaskEvent(const TTaskEvent&) = delete;
    TTaskEvent& operator=(const TTaskEvent&) = delete;

    TTaskEvent& operator=(F handler)
    {
        {
            std::lock_guard lock(mutex_);
            std::swap(handler_, handler);
        }
        // The old handler (and what it holds) goes outside the lock.
        return *this;
    }
    explicit operator bool() const
    {
        std::lock_guard lock(mutex_);
        return bool(handler_);
    }
    operator F() const
    {
        std::lock_guard lock(mutex_);
        return handler_;
    }

private:
    mutable std::mutex mutex_;
    F handler_;
};

} // namespace tovrel
