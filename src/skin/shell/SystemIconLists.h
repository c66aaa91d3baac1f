#pragma once
// The system icon list a shell control draws from, asked as the shell asks it:
// file information of the desktop with SHGFI_SYSICONINDEX (SHGFI_SMALLICON for
// the small one). The lists are the process's: no control frees them.
#include "platform/shell/ShellRoots.h"
#include "platform/shell/SystemImageLists.h"

namespace tovrel {

inline HIMAGELIST SystemIconList(unsigned sizeFlag)
{
    SHFILEINFO info;
    const TItemIDListPtr desktop = DesktopItemIDList();
    return reinterpret_cast<HIMAGELIST>(
        SHGetFileInfo(desktop.get(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | sizeFlag));
}

} // namespace tovrel
