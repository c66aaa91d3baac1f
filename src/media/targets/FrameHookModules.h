#pragma once
// The process-wide cache of hook plug-in modules. Each chain entry holds one
// reference; a module is opened by its first user. Once a plug-in has set up
// an entry it stays loaded for the rest of the process, so jobs that use it
// one after another load it once; a library that never became a working
// plug-in is closed with its last user.
#include <mutex>
#include <string>
#include <vector>

namespace tovrel {

class THookModuleCache {
public:
    // The module of `fileName` (compared as passed, with case) with one more
    // user, or nullptr with the loader's message in `error`.
    void* Acquire(const std::string& fileName, std::string& error);
    // The module set up an entry: it is kept loaded from now on.
    void Keep(void* module);
    void Release(void* module);
    int Users(const std::string& fileName) const;

private:
    struct TModule {
        std::string FileName;
        void* Handle = nullptr;
        int Users = 0;
        bool Kept = false;
    };
    mutable std::mutex lock_;
    std::vector<TModule> modules_;
};

THookModuleCache& HookModuleCache();

} // namespace tovrel
