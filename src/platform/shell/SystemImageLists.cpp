/*
 * Builds a small and a large image list once per process from the shell's drawn icons and hands
 * out their handles. SHGetFileInfo answers queries about an absolute item ID list, filling the
 * icon index, icon handle and display name according to its flag bits.
 */
#include "platform/shell/SystemImageLists.h"

#include "platform/gdi/SurfaceDrawing.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellIcons.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ImageListCalls.h"

namespace tovrel {

namespace {

TCustomImageList* BuildList(bool large)
{
    const int size = large ? kLargeShellIconSize : kSmallShellIconSize;
    // It has no owner, so no component frees the list.
    auto* list = new TImageList(nullptr);
    list->SetSize(size, size);
    list->ColorDepth = cd32Bit;
    TBitmap picture;
    for (const TSurface& drawn : ShellImageList(large)) {
        // Each surface is unpremultiplied before it is added to the 32-bit list.
        picture.SetSurface(Unpremultiplied(drawn));
        list->Add(&picture, nullptr);
    }
    return list;
}

} // namespace

HIMAGELIST ShellSystemImageList(bool large)
{
    // Never freed: controls keep the handles until the process ends.
    static TCustomImageList* const kSmall = BuildList(false);
    static TCustomImageList* const largeList = BuildList(true);
    return (large ? largeList : kSmall)->Handle();
}

std::uintptr_t SHGetFileInfo(PCItemIDList AbsoluteID, std::uint32_t, SHFILEINFO* info, unsigned, unsigned flags)
{
    if (!AbsoluteID || !info)
        return 0;
    // Large is the default; SHGFI_SMALLICON selects the small list.
    const bool large = !(flags & SHGFI_SMALLICON);
    // The index is also needed for SHGFI_ICON, which takes the icon at that index from the list.
    if (flags & (SHGFI_SYSICONINDEX | SHGFI_ICON))
        info->iIcon = ShellIconIndex(AbsoluteID, large, (flags & SHGFI_OPENICON) != 0);
    if (flags & SHGFI_ICON)
        info->hIcon = ImageList_GetIcon(ShellSystemImageList(large), info->iIcon, ILD_NORMAL);
    if (flags & SHGFI_DISPLAYNAME)
        info->szDisplayName = DesktopIShellFolder()->GetDisplayNameOf(AbsoluteID, SHGDN_NORMAL);
    // With SHGFI_SYSICONINDEX the result is the list's handle; otherwise it is 1, or 0 when an
    // input is null.
    if (flags & SHGFI_SYSICONINDEX)
        return reinterpret_cast<std::uintptr_t>(ShellSystemImageList(large));
    return 1;
}

} // namespace tovrel
