/*
 * Manages a job's chain of frame-hook plug-ins. AddFrameHookLine splits an option line into words,
 * copies them into one buffer and calls AddFrameHook. AddFrameHook acquires the module from
 * HookModuleCache, allocates a zeroed entry, resolves and configures its entry points, and appends
 * the entry to the end of the chain. RunFrameHooks calls each entry's Process in chain order.
 * ReleaseFrameHooks calls Release under the setup lock and then frees each entry, its words and
 * its module reference.
 */
#include "media/targets/FrameHook.h"

#include "media/loader/FFmpegLoaderEntries.h"
#include "media/targets/FrameHookModules.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>

namespace tovrel {
namespace {

// Plug-ins expect Configure and Release from one setting-up thread at a time;
// jobs here may be set up and cleaned up on several threads at once.
std::mutex& PluginSetupLock()
{
    static std::mutex lock;
    return lock;
}

template <typename TEntryPoint> TEntryPoint FindEntryPoint(void* module, const char* name)
{
    return reinterpret_cast<TEntryPoint>(dlsym(module, name));
}

void LogHookError(const char* format, const char* text)
{
    // Nothing is logged while the media libraries' log entry is not loaded.
    if (FF.av_log != nullptr)
        FF.av_log(nullptr, AV_LOG_ERROR, format, text);
}

// Fills the new entry's entry points and context; 0 or the failure's result.
std::int32_t ConfigureEntry(TFrameHookEntry& entry, std::int32_t argc, char* argv[])
{
    entry.Configure = FindEntryPoint<FrameHookConfigureFn>(entry.Module, "Configure");
    entry.Process = FindEntryPoint<FrameHookProcessFn>(entry.Module, "Process");
    entry.Release = FindEntryPoint<FrameHookReleaseFn>(entry.Module, "Release");
    if (entry.Process == nullptr) {
        LogHookError("Failed to find Process entrypoint in %s\n", argv[0]);
        return kHookMissingEntry;
    }
    if (entry.Configure == nullptr && argc > 1) {
        LogHookError("Failed to find Configure entrypoint in %s\n", argv[0]);
        return kHookMissingEntry;
    }
    if (entry.Configure == nullptr)
        return 0;
    int configured = 0;
    {
        std::lock_guard guard(PluginSetupLock());
        configured = entry.Configure(&entry.ctx, argc, argv);
    }
    // Any nonzero result from Configure is reported as kHookConfigureRefused.
    if (configured != 0) {
        LogHookError("Failed to Configure %s\n", argv[0]);
        return kHookConfigureRefused;
    }
    return 0;
}

void FreeEntry(TFrameHookEntry* entry)
{
    // The module is read before the entry is freed, and its cache reference is dropped last.
    void* module = entry->Module;
    FF.av_free(entry->Arguments);
    FF.av_free(entry);
    HookModuleCache().Release(module);
}

} // namespace

std::int32_t AddFrameHook(TFrameHookEntry** chain, std::int32_t argc, char* argv[])
{
    // argv[0] must name the module that the cache loads.
    if (chain == nullptr || argc < 1 || argv == nullptr || argv[0] == nullptr)
        return kHookMissingEntry;
    std::string error;
    void* module = HookModuleCache().Acquire(argv[0], error);
    if (module == nullptr) {
        LogHookError("%s\n", error.c_str());
        return kHookLoadFailed;
    }
    // A null allocator entry point is treated the same as a failed allocation.
    auto* entry =
        FF.av_mallocz != nullptr ? static_cast<TFrameHookEntry*>(FF.av_mallocz(sizeof(TFrameHookEntry))) : nullptr;
    if (entry == nullptr) {
        HookModuleCache().Release(module);
        return kHookOutOfMemory;
    }
    entry->Module = module;
    if (std::int32_t result = ConfigureEntry(*entry, argc, argv); result != 0) {
        // A refused Configure made no context the plug-in expects released.
        FreeEntry(entry);
        return result;
    }
    // New entries go to the end, so hooks process pictures in the order they were added.
    TFrameHookEntry** last = chain;
    while (*last != nullptr)
        last = &(*last)->next;
    *last = entry;
    return 0;
}

void RunFrameHooks(TFrameHookEntry* first, FrameHookPicture* picture, std::int32_t pixFmt, std::int32_t width,
                   std::int32_t height, std::int64_t pts)
{
    for (TFrameHookEntry* entry = first; entry != nullptr; entry = entry->next)
        entry->Process(entry->ctx, picture, pixFmt, width, height, pts);
}

void ReleaseFrameHooks(TFrameHookEntry** chain)
{
    if (chain == nullptr)
        return;
    // The chain is detached first, so the caller's pointer is empty even while the entries are
    // being released.
    TFrameHookEntry* entry = *chain;
    *chain = nullptr;
    while (entry != nullptr) {
        TFrameHookEntry* next = entry->next;
        if (entry->Release != nullptr) {
            std::lock_guard guard(PluginSetupLock());
            entry->Release(entry->ctx);
        }
        FreeEntry(entry);
        entry = next;
    }
}

std::vector<std::string> SplitHookLine(const std::string& line)
{
    // For example, "a.so|x y" gives "a.so" and "x y", while "a.so  x" gives "a.so" and "x".
    const char separator = line.find('|') != std::string::npos ? '|' : ' ';
    std::vector<std::string> words;
    std::string::size_type start = 0;
    while (start < line.size()) {
        std::string::size_type end = line.find(separator, start);
        if (end == std::string::npos)
            end = line.size();
        if (end > start)
            words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::int32_t AddFrameHookLine(TFrameHookEntry** chain, const std::string& line)
{
    const std::vector<std::string> words = SplitHookLine(line);
    // The word count is checked before null and empty input, so an over-long line reports
    // kHookTooManyWords even when chain is null.
    if (words.size() > kMaxHookWords)
        return kHookTooManyWords;
    if (chain == nullptr || words.empty())
        return kHookMissingEntry;
    // One buffer of NUL-ended words that the new entry owns: plug-ins may keep
    // the argument pointers Configure receives.
    auto* arguments = FF.av_malloc != nullptr ? static_cast<char*>(FF.av_malloc(line.size() + 1)) : nullptr;
    if (arguments == nullptr)
        return kHookOutOfMemory;
    std::vector<char*> argv;
    char* next = arguments;
    for (const std::string& word : words) {
        argv.push_back(next);
        next = std::copy(word.begin(), word.end(), next);
        *next++ = '\0';
    }
    // The argument list ends with a null pointer after the argc words.
    argv.push_back(nullptr);
    std::int32_t result = AddFrameHook(chain, static_cast<std::int32_t>(words.size()), argv.data());
    if (result != 0) {
        // No entry kept the buffer, so it is freed here.
        FF.av_free(arguments);
        return result;
    }
    // On success the new entry is the last one in the chain, and it takes ownership of the buffer.
    TFrameHookEntry* added = *chain;
    while (added->next != nullptr)
        added = added->next;
    added->Arguments = arguments;
    return 0;
}

FrameHookPicture HookPictureFromFrame(const AVFrame& frame)
{
    // Only pointers and line sizes are copied, so the picture shares the frame's buffers and must
    // not outlive them.
    FrameHookPicture picture{};
    for (int plane = 0; plane < 4; ++plane) {
        picture.data[plane] = frame.data[plane];
        picture.linesize[plane] = frame.linesize[plane];
    }
    return picture;
}

} // namespace tovrel
