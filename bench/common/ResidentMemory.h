#pragma once
// The process's resident memory now (VmRSS) and at its peak so far (VmHWM),
// in bytes, from /proc/self/status; 0 when the line cannot be read.
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tovrel::bench {

inline std::int64_t StatusKilobytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long long kilobytes = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%lld", &kilobytes);
            break;
        }
    std::fclose(status);
    return kilobytes * 1024;
}

inline std::int64_t ResidentBytes()
{
    return StatusKilobytes("VmRSS");
}

inline std::int64_t PeakResidentBytes()
{
    return StatusKilobytes("VmHWM");
}

inline long long Mebibytes(std::int64_t bytes)
{
    return (bytes + (1 << 19)) >> 20;
}

} // namespace tovrel::bench
