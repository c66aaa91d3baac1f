/*
 * Draws each icon kind as vector shapes on a fresh 32-bit square surface and keeps two
 * process-wide lists of them, one per size, indexed by TShellIcon. DrawPicture picks the shapes
 * for a kind, using small helpers for the page, folder, monitor and drive box that several kinds
 * share. DrawShellIcon wraps it with a surface and a painter, and ShellImageList builds both lists
 * once. ShellIconIndex asks the desktop folder which index an item uses.
 */
#include "platform/shell/ShellIcons.h"

#include "platform/gdi/IconPainter.h"
#include "platform/shell/NamespaceFolders.h"

#include <vector>

namespace tovrel {

namespace {

// Fill colours as red, green and blue components, shared by the pictures below.
constexpr TIconColour kOutline{96, 96, 96}, kPaper{252, 252, 252}, kFold{210, 210, 210};
constexpr TIconColour kFolderBack{200, 150, 40}, kFolderFront{240, 200, 80}, kFolderOpen{250, 222, 130};
constexpr TIconColour kFrame{60, 64, 72}, kScreen{70, 130, 210}, kMetal{170, 174, 180}, kLightMetal{215, 218, 222};
constexpr TIconColour kBlack{30, 30, 30}, kLed{40, 200, 60}, kRed{200, 60, 50}, kWall{236, 222, 190},
    kWood{140, 90, 50};
constexpr TIconColour kBoard{40, 140, 70}, kGold{220, 180, 60}, kSky{110, 170, 230}, kGrass{70, 160, 70};
constexpr TIconColour kSun{250, 210, 60}, kBlue{50, 80, 160}, kWhite{255, 255, 255};

// The paper sheet behind the file-type pictures. The paper is drawn after the outline and one unit
// inside it, so a thin outline border stays visible; the fold triangle sits in the cut top-right
// corner.
void DrawPage(TIconPainter& p)
{
    p.Polygon({{2.5, 0.5}, {10.5, 0.5}, {13.5, 3.5}, {13.5, 15.5}, {2.5, 15.5}}, kOutline);
    p.Polygon({{3.5, 1.5}, {10, 1.5}, {12.5, 4}, {12.5, 14.5}, {3.5, 14.5}}, kPaper);
    p.Polygon({{10, 1.5}, {10, 4}, {12.5, 4}}, kFold);
}

// The back shape carries the tab. An open folder draws a slanted front panel over it, a closed one
// a plain rectangle.
void DrawFolder(TIconPainter& p, bool open)
{
    p.Polygon({{1, 3}, {6, 3}, {7, 4.5}, {15, 4.5}, {15, 14}, {1, 14}}, kFolderBack);
    if (open)
        p.Polygon({{3.5, 7}, {16, 7}, {13.5, 14}, {1, 14}}, kFolderOpen);
    else
        p.Rect(1, 6, 15, 14, kFolderFront);
}

// bottom sets the frame's lower edge so callers can leave room below it: 11 for the desktop's
// stand, 9.5 for the computer's base unit. The screen is inset one unit on each side.
void DrawMonitor(TIconPainter& p, double bottom)
{
    p.Rect(1, 1.5, 15, bottom, kFrame);
    p.Rect(2, 2.5, 14, bottom - 1, kScreen);
}

// A framed box with its LED two units above the bottom edge, near the right. The fixed disk uses 4
// to 12; the network drive uses 1.5 to 9 to leave room for its cable below.
void DrawDriveBox(TIconPainter& p, double top, double bottom)
{
    p.Rect(1, top, 15, bottom, kOutline);
    p.Rect(2, top + 1, 14, bottom - 1, kLightMetal);
    p.Ellipse(12.5, bottom - 2, 1, 1, kLed);
}

void DrawPicture(TIconPainter& p, TShellIcon icon)
{
    switch (icon) {
    case siFolder:
    case siOpenFolder: DrawFolder(p, icon == siOpenFolder); break;
    case siDesktop:
        DrawMonitor(p, 11);
        p.Rect(6.5, 11, 9.5, 13, kMetal);
        p.Rect(4, 13, 12, 14.5, kFrame);
        break;
    case siComputer:
        DrawMonitor(p, 9.5);
        p.Rect(1, 11, 15, 15, kMetal);
        p.Ellipse(12.5, 13, 0.9, 0.9, kLed);
        break;
    case siHome:
        p.Polygon({{8, 0.8}, {15.5, 8}, {0.5, 8}}, kRed);
        p.Rect(2.5, 8, 13.5, 15, kWall);
        p.Rect(6.5, 10, 9.5, 15, kWood);
        break;
    case siFixedDisk: DrawDriveBox(p, 4, 12); break;
    case siRemovableDisk:
        p.Rect(2, 3, 14, 13.5, kBlue);
        p.Rect(4, 5, 12, 6.5, kBlack);
        p.Rect(4, 8.5, 12, 12.5, kWhite);
        break;
    case siOpticalDisc:
        p.Ellipse(8, 8, 7, 7, kMetal);
        p.Ellipse(8, 8, 2.8, 2.8, kLightMetal);
        p.Ellipse(8, 8, 1.1, 1.1, kFrame);
        break;
    case siNetworkDrive:
        DrawDriveBox(p, 1.5, 9);
        p.Rect(7.4, 9, 8.6, 13, kBlack);
        p.Rect(3, 13, 13, 14.5, kBlack);
        break;
    case siRamDisk:
        p.Rect(1, 4, 15, 12, kBoard);
        // Three chips, each three units wide, start at x 2.5, 6.5 and 10.5, leaving one-unit gaps
        // between them.
        for (double x : {2.5, 6.5, 10.5})
            p.Rect(x, 5.5, x + 3, 9.5, kBlack);
        p.Rect(1.5, 12, 14.5, 13.5, kGold);
        break;
    case siVideo:
        DrawPage(p);
        p.Rect(4.5, 6, 11.5, 12.5, kBlack);
        // Three rows, at y 6.8, 8.8 and 10.8, each put a white square at the left and right edges
        // of the black frame.
        for (double y : {6.8, 8.8, 10.8})
            p.Rect(5, y, 6, y + 1, kWhite), p.Rect(10, y, 11, y + 1, kWhite);
        break;
    case siAudio:
        DrawPage(p);
        p.Ellipse(7, 11.5, 1.9, 1.4, kBlack);
        p.Rect(8.1, 5, 8.9, 11.5, kBlack);
        p.Polygon({{8.9, 5}, {11.5, 6.5}, {11.5, 8}, {8.9, 6.5}}, kBlack);
        break;
    case siPicture:
        DrawPage(p);
        p.Rect(4.5, 5, 11.5, 12.5, kSky);
        p.Polygon({{4.5, 12.5}, {8, 7.5}, {11.5, 12.5}}, kGrass);
        p.Ellipse(10, 6.8, 1.1, 1.1, kSun);
        break;
    case siArchive:
        DrawPage(p);
        // y runs 2, 4, 6, 8 and 10. Each step draws two squares stepped one unit right and down,
        // forming a column of alternating squares that ends at y 12, where the gold block begins.
        for (double y = 2; y < 12; y += 2)
            p.Rect(7, y, 8, y + 1, kBlack), p.Rect(8, y + 1, 9, y + 2, kBlack);
        p.Rect(6.5, 12, 9.5, 14, kGold);
        break;
    case siRecycleBin:
        p.Rect(2, 2.5, 14, 4.5, kOutline);
        p.Rect(6, 1, 10, 2.5, kOutline);
        p.Polygon({{3, 4.5}, {13, 4.5}, {12, 15.5}, {4, 15.5}}, kOutline);
        p.Polygon({{4, 5.5}, {12, 5.5}, {11.1, 14.5}, {4.9, 14.5}}, kLightMetal);
        for (double x : {5.8, 7.5, 9.2})
            p.Rect(x, 6.5, x + 1, 13.5, kMetal);
        break;
    // ShellIconCount, or any other value outside the named kinds, also draws a plain page.
    case siFile:
    default: DrawPage(p); break;
    }
}

} // namespace

// Each call draws on a new size-by-size surface; nothing is cached here.
TSurface DrawShellIcon(TShellIcon icon, int size)
{
    TSurface surface(size, size, TPixelFormat::pf32bit);
    TIconPainter painter(surface);
    DrawPicture(painter, icon);
    return surface;
}

const std::vector<TSurface>& ShellImageList(bool large)
{
    // Both lists are built at the first call whatever large is, since each static is initialised
    // when control first passes it. Each list holds ShellIconCount surfaces in enum order, so an
    // index from ShellIconIndex fits either list.
    static const auto kBuild = [](int size) {
        std::vector<TSurface> list;
        for (int icon = 0; icon < ShellIconCount; ++icon)
            list.push_back(DrawShellIcon(TShellIcon(icon), size));
        return list;
    };
    static const std::vector<TSurface> kSmall = kBuild(kSmallShellIconSize);
    static const std::vector<TSurface> largeList = kBuild(kLargeShellIconSize);
    return large ? largeList : kSmall;
}

// The size flag is not passed on: the index is the same in both lists, so only the item and the
// open state matter.
int ShellIconIndex(PCItemIDList AbsoluteID, bool, bool Open)
{
    return DesktopIShellFolder()->IconOf(AbsoluteID, Open);
}

} // namespace tovrel
