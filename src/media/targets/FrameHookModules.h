#pragma once
// The process-wide cache of hook plug-in modules. A module is opened by its
// first addition and stays loaded for the rest of the process, also when it
// turned out no working plug-in, so jobs that name it one after another load
// it once. Each chain entry counts as one user.
#include <mutex>
#include <string>
#include <vector>

namespace tovrel {

class THookModuleCache {
public:
    // The module of `fileName` (compared as passed, with case) with one more
    // user, or nullptr with the loader's message in `error`.
    void* Acquire(const std::string& fileName, std::string& error);
    // One user less; the module stays loaded.
    void Release(void* module);
    int Users(const std::string& fileName) const;

private:
    struct TModule {
        std::string FileName;
        void* Handle = nullptr;
        int Users = 0;
    };
    mutable std::mutex lock_;
    std::vector<TModule> modules_;
};

THookModuleCache& HookModuleCache();

} // namespace tovrel
