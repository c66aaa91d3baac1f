#include "platform/backend/ServerTime.h"

#include <algorithm>

namespace tovrel {

std::uint64_t TServerTime::ToLocal(std::uint32_t serverMs, std::uint64_t nowMs)
{
    const auto now = std::int64_t(nowMs);
    // Stamps only wrap forward; a slightly older one (events of two kinds
    // stamped out of order) steps back.
    server_ = known_ ? server_ + std::int32_t(serverMs - lastServer_) : std::int64_t(serverMs);
    lastServer_ = serverMs;
    offset_ = known_ ? std::min(offset_, now - server_) : now - server_;
    known_ = true;
    return std::uint64_t(std::clamp<std::int64_t>(server_ + offset_, 0, now));
}

} // namespace tovrel
