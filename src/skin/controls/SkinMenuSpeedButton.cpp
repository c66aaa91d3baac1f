/*
 * A speed button that opens a skinned popup menu or images menu when pressed on its track area, or
 * anywhere on it when track-button mode is off. TrackHit sorts each left press: a hit sets the
 * button down and DropMenu shows the menus against the button's screen rectangle. Closing arrives
 * as SkinMenuClosedMessage or through the images menu's close handler, and MenuClosed clears
 * FMenuTracked and raises the button. While FMenuTracked is set, the release and hover messages
 * are kept from the base class. The track area is the entry's TrackButtonRect, moved as the button
 * grows, or a kTrackStripWidth strip along the right or bottom edge.
 */
#include "skin/controls/SkinMenuSpeedButton.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/menus/SkinImagesMenu.h"
#include "skin/menus/SkinMenuMessages.h"
#include "skin/menus/SkinPopupMenu.h"

namespace tovrel {

namespace {

TRect Moved(TRect r, int dx, int dy)
{
    return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

} // namespace

TskSkinMenuSpeedButton::TskSkinMenuSpeedButton(TComponent* AOwner) : TskSkinSpeedButton(AOwner)
{
    SetSkinDataName("toolmenubutton");
}

void TskSkinMenuSpeedButton::SetNewStyle(bool Value)
{
    newStyle_ = Value;
    // Passing false keeps whatever entry name is already set.
    if (Value)
        SetSkinDataName("resizetoolbutton");
}

void TskSkinMenuSpeedButton::SetTrackPosition(TskTrackPosition Value)
{
    trackPosition_ = Value;
    Repaint();
}

void TskSkinMenuSpeedButton::SetTrackButtonMode(bool Value)
{
    trackButtonMode_ = Value;
    // This repaints only when no skin entry was found.
    if (FIndex == -1)
        Repaint();
}

void TskSkinMenuSpeedButton::SetSkinImagesMenu(TskSkinImagesMenu* Value)
{
    FSkinImagesMenu = Value;
    if (Value != nullptr)
        Value->OnInternalChange = [this](TObject*) { Repaint(); };
    Repaint();
}

bool TskSkinMenuSpeedButton::GenericEntry() const
{
    const std::string& name = SkinDataName();
    // Generic entries carry no track rectangle, so the strip is used instead.
    return name == "toolbutton" || name == "bigtoolbutton" || ResizeEntry();
}

bool TskSkinMenuSpeedButton::ResizeEntry() const
{
    return SkinDataName() == "resizebutton" || SkinDataName() == "resizetoolbutton";
}

void TskSkinMenuSpeedButton::GetSkinData()
{
    TskSkinSpeedButton::GetSkinData();
    if (FIndex == -1)
        return;
    const auto* entry = dynamic_cast<const TskDataSkinButtonControl*>(SkinData()->CtrlList[std::size_t(FIndex)].get());
    if (entry == nullptr)
        return;
    MenuMarkerRect = entry->MenuMarkerRect;
    // Marker rectangles fall back when unset: active to normal, down to active, and flat to
    // normal.
    MenuMarkerActiveRect = IsNullRect(entry->MenuMarkerActiveRect) ? MenuMarkerRect : entry->MenuMarkerActiveRect;
    MenuMarkerDownRect = IsNullRect(entry->MenuMarkerDownRect) ? MenuMarkerActiveRect : entry->MenuMarkerDownRect;
    MenuMarkerFlatRect = IsNullRect(entry->MenuMarkerFlatRect) ? MenuMarkerRect : entry->MenuMarkerFlatRect;
    MenuMarkerTransparentColor = entry->MenuMarkerTransparentColor;
    // Only menu-button entries set TrackButtonRect; other entries keep the value it held before.
    if (const auto* menuEntry = dynamic_cast<const TskDataSkinMenuButtonControl*>(entry))
        TrackButtonRect = menuEntry->TrackButtonRect;
}

TRect TskSkinMenuSpeedButton::TrackRect() const
{
    if (FIndex != -1 && !GenericEntry()) {
        // Mode 2 moves the track rectangle right by the growth in width, so a 60-pixel skin on a
        // 90-pixel button moves it 30. Mode 3 moves it down by the growth in height.
        if (G.ResizeMode == 2)
            return Moved(TrackButtonRect, Width() - G.SkinRect.Width(), 0);
        if (G.ResizeMode == 3)
            return Moved(TrackButtonRect, 0, Height() - G.SkinRect.Height());
        return TrackButtonRect;
    }
    return MarkerStrip();
}

TRect TskSkinMenuSpeedButton::MarkerStrip() const
{
    // The strip runs along the bottom only in the new style with bottom position, and along the
    // right otherwise.
    if (newStyle_ && trackPosition_ == TskTrackPosition::sktpBottom)
        return Rect(0, Height() - kTrackStripWidth, Width(), Height());
    return Rect(Width() - kTrackStripWidth, 0, Width(), Height());
}

bool TskSkinMenuSpeedButton::TrackHit(int X, int Y)
{
    // Without either menu, the button behaves as a plain speed button.
    if (skinPopupMenu_ == nullptr && FSkinImagesMenu == nullptr)
        return false;
    // With track-button mode off, any point on the button opens the menu.
    if (!trackButtonMode_)
        return true;
    GetSkinData();
    return RectContainsPoint(TrackRect(), Point(X, Y));
}

TRect TskSkinMenuSpeedButton::ContentRect(const TRect& R) const
{
    // Entries with their own track rectangle keep the whole area; otherwise the strip is cut off
    // the right or bottom.
    if (FIndex != -1 && !GenericEntry())
        return R;
    TRect content = R;
    if (newStyle_ && trackPosition_ == TskTrackPosition::sktpBottom)
        content.Bottom = std::min(content.Bottom, Height() - kTrackStripWidth);
    else
        content.Right = std::min(content.Right, Width() - kTrackStripWidth);
    return content;
}

void TskSkinMenuSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button != mbLeft) {
        TskSkinSpeedButton::MouseDown(Button, Shift, X, Y);
        return;
    }
    FMenuTracked = TrackHit(X, Y);
    FMouseIn = true;
    if (!FMenuTracked) {
        TskSkinSpeedButton::MouseDown(Button, Shift, X, Y);
        return;
    }
    // A tracked press skips the base MouseDown and holds the button down while the menu is open.
    if (!FDown)
        SetDown(true);
    DropMenu();
}

void TskSkinMenuSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // While the menu is open the release belongs to it.
    if (!FMenuTracked)
        TskSkinSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TskSkinMenuSpeedButton::DropMenu()
{
    // The menus are placed against the button's rectangle in screen coordinates.
    const TPoint origin = ClientToScreen(Point(0, 0));
    const TRect R = Rect(origin.X, origin.Y, origin.X + Width(), origin.Y + Height());
    bool shown = false;
    if (TskSkinPopupMenu* menu = skinPopupMenu_) {
        if (OnShowTrackMenu)
            OnShowTrackMenu(this);
        shown = menu->PopupFromRect2(this, R, false);
    }
    if (TskSkinImagesMenu* images = FSkinImagesMenu) {
        if (OnShowTrackMenu)
            OnShowTrackMenu(this);
        images->OnInternalMenuClose = [this](TObject*) { MenuClosed(true); };
        images->PopupFromRect(R);
        // The images menu counts as shown when it has a popup window.
        shown = shown || images->PopupWindow() != nullptr;
    }
    // A menu that could not open (no form to show it) would leave the button down for good.
    if (!shown && FMenuTracked)
        MenuClosed();
}

void TskSkinMenuSpeedButton::MenuClosed(bool imagesMenu)
{
    FMenuTracked = false;
    SetDown(false);
    // The images menu's handler still sees the pointer over the button.
    if (!imagesMenu)
        FMouseIn = false;
    if (OnHideTrackMenu)
        OnHideTrackMenu(this);
    FMouseIn = false;
    Repaint();
}

void TskSkinMenuSpeedButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    // Sent when the skinned popup menu closes. It is consumed here and never reaches the base
    // procedure.
    case SkinMenuClosedMessage: MenuClosed(); return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // While the menu is open the hover only moves the flag.
        if (FMenuTracked) {
            FMouseIn = message.Msg == CM_MOUSEENTER;
            return;
        }
        break;
    default: break;
    }
    TskSkinSpeedButton::WndProc(message);
}

} // namespace tovrel
