#pragma once
// The skin engine's platform entries bound as the program binds them at start,
// for as long as the object lives. Bind(false) leaves the window-wide alpha
// entry out, as on a desktop that lacks it.
#include "skin/data/PlatformEntries.h"
#include "skin/draw/MonitorAreas.h"

namespace tovrel::test {

class TProgramLayerEntries {
public:
    TProgramLayerEntries() { Bind(true); }
    ~TProgramLayerEntries()
    {
        ReleaseSkinPlatformEntries();
        BindSkinPlatformEntries(TskPlatformEntries{});
    }
    TProgramLayerEntries(const TProgramLayerEntries&) = delete;
    TProgramLayerEntries& operator=(const TProgramLayerEntries&) = delete;

    static void Bind(bool alphaEntry)
    {
        TskPlatformEntries entries = WindowLayerPlatformEntries();
        if (!alphaEntry)
            entries.SetLayeredWindowAttributes = nullptr;
        BindSkinPlatformEntries(entries);
    }
};

} // namespace tovrel::test
