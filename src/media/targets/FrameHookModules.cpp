/*
 * Keeps one loader handle per plug-in file name, with a count of its users, behind one mutex so
 * every thread shares the same entries. Acquire reuses an entry with the same name or opens the
 * file and adds an entry with one user. Release lowers the count of the entry holding the handle,
 * and Users reports the count. Entries are never removed here and no handle is closed.
 */
#include "media/targets/FrameHookModules.h"

#include <dlfcn.h>

#include <algorithm>

namespace tovrel {

void* THookModuleCache::Acquire(const std::string& fileName, std::string& error)
{
    std::lock_guard guard(lock_);
    auto found = std::find_if(modules_.begin(), modules_.end(),
                              [&](const TModule& module) { return module.FileName == fileName; });
    if (found != modules_.end()) {
        ++found->Users;
        return found->Handle;
    }
    // RTLD_LOCAL: two plug-ins may export the same entry names.
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* message = dlerror();
        // dlerror can return null, so the fallback message names the file instead.
        error = message != nullptr ? message : "cannot load " + fileName;
        return nullptr;
    }
    // A failed open adds no entry, so a later Acquire of the same name calls dlopen again.
    modules_.push_back({fileName, handle, 1});
    return handle;
}

void THookModuleCache::Release(void* module)
{
    if (module == nullptr)
        return;
    std::lock_guard guard(lock_);
    auto found =
        std::find_if(modules_.begin(), modules_.end(), [&](const TModule& entry) { return entry.Handle == module; });
    // A handle the cache never returned, or one already at zero users, leaves every count
    // unchanged, so no count goes below zero.
    if (found != modules_.end() && found->Users > 0)
        --found->Users;
}

int THookModuleCache::Users(const std::string& fileName) const
{
    std::lock_guard guard(lock_);
    auto found = std::find_if(modules_.begin(), modules_.end(),
                              [&](const TModule& module) { return module.FileName == fileName; });
    return found == modules_.end() ? 0 : found->Users;
}

THookModuleCache& HookModuleCache()
{
    // A function-local static is built on the first call, once, even when threads race to it.
    static THookModuleCache cache;
    return cache;
}

} // namespace tovrel
