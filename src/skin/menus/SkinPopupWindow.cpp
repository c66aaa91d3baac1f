/*
 * Builds, sizes, places and paints one level of an open skinned popup menu. The constructor
 * decides once between the skin look and the built-in look. Show or Show2 then run the row
 * building (TakeMenuOf, AddRows, LayOut) and ShowAt in that order, because LayOut needs the rows
 * to measure and ShowAt needs the final size to place the window. Inside LayOut, SetMenuSize sets
 * Scroll, Scroll2 and the size, and ArrangeItems picks the shown rows; CalcShowPosition then reads
 * those flags and NewItemsRect. Painting builds one bitmap per paint, while DrawItemNow and
 * DrawMarkersNow draw single changes straight onto the window between paints.
 */
#include "skin/menus/SkinPopupWindow.h"

#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinFixedEntries.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/MorphedImage.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/menus/MenuSkinParts.h"
#include "skin/menus/PopupFade.h"
#include "skin/menus/PopupWindowLook.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"

#include <algorithm>
#include <functional>

namespace tovrel {

namespace {

// The skin's menu-item entry, when its picture is there to cut rows from.
TskDataSkinMenuItem* FindMenuItemEntry(TskSkinData& data)
{
    // Only the first menu-item entry in the list counts: when its active picture is missing the
    // result is null, even if a later entry would have one.
    for (auto& entry : data.ObjectList)
        if (auto* item = dynamic_cast<TskDataSkinMenuItem*>(entry.get()))
            return data.ActivePicture(item->ActivePictureIndex) ? item : nullptr;
    return nullptr;
}

// A level's timer, off until the level starts it.
std::unique_ptr<TTimer> StoppedTimer(unsigned interval, std::function<void()> tick)
{
    // The timer has no owner, so the unique_ptr alone frees it, and it stays off until the level
    // enables it.
    auto timer = std::make_unique<TTimer>(nullptr);
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->SetOnTimer([tick = std::move(tick)](TObject*) { tick(); });
    return timer;
}

} // namespace

// Each timer's tick calls back into this level through the captured this; the timers are members,
// so they die with the level.
TskSkinPopupWindow::TskSkinPopupWindow(TComponent* AOwner, TskSkinMenu* parentMenu, TskDataSkinPopupWindow* popupData)
    : TCustomControl(AOwner), ParentMenu(parentMenu), MorphTimer(StoppedTimer(kMorphInterval, [this] { MorphTick(); })),
      MouseTimer(StoppedTimer(kCursorPollMs, [this] { PollCursor(); })),
      scrollTimer_(StoppedTimer(kScrollStepMs, [this] { ScrollTick(); })), fade_(std::make_unique<TskPopupFade>())
{
    SetVisible(false);
    // The skin data comes from the engine, not from popupData, so one engine's skin decides the
    // look for all its levels.
    TskSkinData* data = ParentMenu->SkinData;
    // A skin without a usable popup picture or row entry is drawn whole in the built-in look.
    if (popupData && data && !data->Empty && popupData->WindowPictureIndex != -1) {
        WindowPicture = data->ActivePicture(popupData->WindowPictureIndex);
        MaskPicture = data->ActivePicture(popupData->MaskPictureIndex);
        DSMI = FindMenuItemEntry(*data);
        // Both the window picture and a menu-item entry with a picture are needed. If either is
        // missing, all three pointers are cleared and PW and SD stay null, so SkinLook() is false
        // and the built-in look is used. A missing mask alone keeps the skin look, only without a
        // shaped region.
        if (WindowPicture && DSMI) {
            PW = popupData;
            SD = data;
        } else {
            WindowPicture = MaskPicture = nullptr;
            DSMI = nullptr;
        }
    }
}

TskSkinPopupWindow::~TskSkinPopupWindow() = default;

void TskSkinPopupWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    SetMenuPopupParams(params);
}

// The shadow sees every message first, even those answered here. MA_NOACTIVATE keeps a click from
// activating the level, so the focused window keeps the focus. WM_ERASEBKGND is answered without
// erasing, because Paint covers the whole client area from one bitmap. CM_RELEASE frees the level
// from its own message.
void TskSkinPopupWindow::WndProc(TMessage& message)
{
    shadow_.WindowMessage(*this, message.Msg);
    switch (message.Msg) {
    case WM_MOUSEACTIVATE: message.Result = MA_NOACTIVATE; return;
    case WM_ERASEBKGND: message.Result = 1; return;
    case CM_RELEASE: delete this; return;
    default: TCustomControl::WndProc(message);
    }
}

void TskSkinPopupWindow::SetupFont(TCanvas& canvas) const
{
    // The skin font is used only in the skin look and when the engine allows it; otherwise the
    // engine's default menu-item font is copied whole.
    if (PW && DSMI && ParentMenu->UseSkinFont()) {
        canvas.Font()->SetName(DSMI->FontName);
        canvas.Font()->SetHeight(DSMI->FontHeight);
        canvas.Font()->SetStyle(DSMI->FontStyle);
    } else {
        canvas.Font()->Assign(ParentMenu->DefaultMenuItemFont());
    }
    // The skin's texts name their character set; the built-in font keeps its own.
    if (const TskSkinData* data = ParentMenu->SkinData; data && data->ResourceStrData())
        canvas.Font()->SetCharset(data->ResourceStrData()->CharSet());
    else if (PW)
        canvas.Font()->SetCharset(ParentMenu->DefaultMenuItemFont()->Charset());
}

void TskSkinPopupWindow::CreateItems(TMenuItem* AItem, int StartIndex)
{
    TakeMenuOf(AItem);
    AddRows(AItem, StartIndex);
    LayOut();
}

void TskSkinPopupWindow::CreateItems2(TMenuItem* AItem, TMenuItem* AItem2, int StartIndex)
{
    // This is set before LayOut reads it through Margin(), and it changes only the built-in look's
    // height.
    builtInMargin_ = 6;
    TakeMenuOf(AItem);
    AddRows(AItem, StartIndex);
    // StartIndex counts through AItem's sub-items first, and what is left indexes AItem2. With
    // StartIndex 5 and 3 sub-items in AItem, AItem2's rows start at 2; with StartIndex 1 they
    // start at 0.
    if (AItem2)
        AddRows(AItem2, std::max(0, StartIndex - AItem->Count()));
    LayOut();
}

void TskSkinPopupWindow::TakeMenuOf(TMenuItem* AItem)
{
    // Line reduction runs before AddRows, so separators it hides get no row. The image list read
    // here decides the glyph column width in CalcMenuWidth.
    TMenu* menu = AItem->GetParentMenu();
    if (menu && menu->AutoLineReduction == maAutomatic)
        AItem->RethinkLines();
    ImgL = menu ? menu->Images() : nullptr;
}

void TskSkinPopupWindow::AddRows(TMenuItem* AItem, int StartIndex)
{
    // Rows are made only for sub-items that are visible both before and after InitiateAction, so
    // ItemList indices can differ from the menu's own item indices.
    for (int i = StartIndex; i < AItem->Count(); ++i) {
        TMenuItem* item = AItem->Items(i);
        if (!item->Visible())
            continue;
        // The action decides what the row shows; it may also hide it.
        item->InitiateAction();
        if (item->Visible())
            ItemList.push_back(std::make_unique<TskSkinMenuItem>(this, item, DSMI));
    }
}

void TskSkinPopupWindow::LayOut()
{
    // SetMenuSize comes first because NewItemsRect is derived from the final Width() and Height().
    SetMenuSize();
    if (SkinLook()) {
        // The skin's items rectangle keeps its distance to every edge of the picture. For example,
        // with a 200-px-wide picture whose items area ends at 190, a 300-px window gets rows
        // ending at 290.
        const TRect items = PW->ItemsRect;
        NewItemsRect = Rect(items.Left, items.Top, Width() - (WindowPicture->Width() - items.Right),
                            Height() - (WindowPicture->Height() - items.Bottom));
    } else {
        NewItemsRect = Rect(2, 2, Width() - 2, Height() - 2);
    }
    ArrangeItems();
    // The region needs the final size, and it is made only when the skin has a mask.
    if (SkinLook() && MaskPicture)
        SetMenuRegion();
}

int TskSkinPopupWindow::CalcMenuWidth()
{
    // The 1x1 bitmap only supplies a canvas carrying the rows' font for measuring.
    TBitmap measure(1, 1);
    TCanvas& canvas = *measure.Canvas();
    SetupFont(canvas);
    int widest = 0;
    for (auto& item : ItemList) {
        std::string text = item->MenuItem->Caption();
        const std::string shortCut = ShortCutToText(item->MenuItem->ShortCut());
        // The shortcut text is measured after two spaces, as part of the same line as the caption.
        if (!shortCut.empty())
            text += "  " + shortCut;
        RECT r = Rect(0, 0, 0, 0);
        DrawText(canvas.Handle(), text, &r, DT_CALCRECT);
        widest = std::max(widest, r.Width() + 2);
    }
    // GlyphWidth is stored because CreateMenuBackground sizes its glyph column from it.
    GlyphWidth = ImgL ? ImgL->Width() + 5 : 19;
    // Example: a widest text of 80 px without an image list gives 80 + 19 + 19 = 118, and 128 in
    // the built-in look. The skin look instead adds the row picture's margins around its text and
    // the window picture's margins around its items area.
    const int M = widest + GlyphWidth + 19;
    if (!SkinLook())
        return M + 10;
    return M + DSMI->TextRct.Left + (DSMI->SkinRect.Width() - DSMI->TextRct.Right) + WindowPicture->Width() -
           PW->ItemsRect.Width();
}

int TskSkinPopupWindow::Margin() const
{
    // This is the room above and below the rows: in the skin look, the window picture's height
    // less the height of its items area.
    return SkinLook() ? WindowPicture->Height() - PW->ItemsRect.Height() : builtInMargin_;
}

int TskSkinPopupWindow::CalcMenuHeight()
{
    int sum = 0;
    for (auto& item : ItemList)
        sum += item->Height();
    // A limit of zero or less, or one at least the row count, shows every row, and the height is
    // their sum plus the margin.
    const int n = int(ItemList.size()), limit = ParentMenu->MaxMenuItemsInWindow;
    if (limit <= 0 || limit >= n)
        return sum + Margin();
    // More rows than the engine allows: that many rows between the two scroll zones.
    const int row = SkinLook() ? DSMI->SkinRect.Height() : ParentMenu->DefaultMenuItemHeight();
    // Example: 8 rows with a limit of 5, 20-px rows and a 4-px margin give 5 * 20 + 4 + 20 = 124.
    // Here every shown row is counted at the skin's or the engine's standard row height.
    Scroll = Scroll2 = true;
    return row * limit + Margin() + 2 * kScrollZone;
}

void TskSkinPopupWindow::SetMenuSize()
{
    // Each layout starts from the first row with no scrolling; CalcMenuHeight and the work-area
    // check below may turn scrolling back on.
    VisibleStartIndex = 0;
    VisibleCount = int(ItemList.size());
    Scroll = Scroll2 = false;
    const int width = CalcMenuWidth();
    int height = CalcMenuHeight();
    // A level taller than the work area is cut to it and sets Scroll. Scroll2 stays clear unless
    // the row limit set it, and CalcShowPosition reads that pair as too tall and places the level
    // at the work area's top.
    if (height > ParentMenu->WorkArea.Height()) {
        height = ParentMenu->WorkArea.Height();
        Scroll = true;
    }
    // Only the size changes here; ShowAt places the window later.
    SetBounds(Left(), Top(), width, height);
}

void TskSkinPopupWindow::ArrangeItems()
{
    // With scroll zones, the rows live between them, 10 px in from each end of the items area.
    int top = NewItemsRect.Top, bottom = NewItemsRect.Bottom;
    if (Scroll) {
        top += kScrollZone;
        bottom -= kScrollZone;
    }
    VisibleCount = 0;
    const int count = int(ItemList.size());
    int i = VisibleStartIndex;
    for (; i < count; ++i) {
        TskSkinMenuItem& item = *ItemList[std::size_t(i)];
        const int h = item.Height();
        item.ObjectRect = Rect(NewItemsRect.Left, top, NewItemsRect.Right, top + h);
        // The first row that would cross the bottom keeps its rectangle but is not marked shown,
        // and it ends the loop.
        if (top + h > bottom)
            break;
        item.FVisible = true;
        ++VisibleCount;
        top += h;
    }
    if (!Scroll)
        return;
    // When scrolling, every row outside the shown range, above or below, is marked hidden, so
    // TrackMouse and MouseUp cannot hit it.
    for (int j = 0; j < count; ++j)
        if (j < VisibleStartIndex || j >= VisibleStartIndex + VisibleCount)
            ItemList[std::size_t(j)]->FVisible = false;
}

void TskSkinPopupWindow::CalcShowPosition(TRect R, bool popupByItem, bool popupUp)
{
    const TRect wa = ParentMenu->WorkArea;
    const int mid = wa.Top + wa.Height() / 2, H = Height(), W = Width();
    // Scroll without Scroll2 means the level was cut to the work area, so it starts at the work
    // area's top.
    const bool tooTall = Scroll && !Scroll2;
    bool overlap = false;
    int y;
    if (tooTall) {
        y = wa.Top;
    } else if (popupByItem) {
        // Beside a row, the level's first row lines up with the parent row: with R.Top 400 and an
        // items area starting 3 px down, the window's top is 397.
        const int y0 = R.Top - NewItemsRect.Top;
        if (y0 + H <= wa.Bottom)
            y = y0;
        else if (R.Top < mid)
            y = wa.Bottom - H;
        else
            y = std::max(wa.Top, R.Bottom + NewItemsRect.Top - H);
    } else if (popupUp) {
        // The level goes above R when it fits there. Otherwise it goes below R when R is in the
        // upper half and the level fits; failing that, it is pushed against the bottom or top of
        // the work area, overlapping R.
        if (R.Top - H >= wa.Top) {
            y = R.Top - H;
        } else {
            overlap = true;
            if (R.Top < mid && R.Bottom + H <= wa.Bottom) {
                y = R.Bottom;
                overlap = false;
            } else {
                y = R.Top < mid ? wa.Bottom - H : wa.Top;
            }
        }
    } else if (R.Bottom + H <= wa.Bottom) {
        // Example: with a work area from 0 to 1000 and a height of 300, R from 900 to 920 does not
        // fit below (1220 > 1000). R lies in the lower half and the level fits above, so y = 600
        // and x stays R.Left.
        y = R.Bottom;
    } else if (R.Top < mid) {
        y = wa.Bottom - H;
        overlap = true;
    } else if (R.Top - H >= wa.Top) {
        y = R.Top - H;
    } else {
        y = wa.Top;
        overlap = true;
    }
    int x;
    // Beside a row, when too tall, or when covering R, the level goes right of R if it fits before
    // the work area's right edge, else left of it. Otherwise it aligns with R's left edge and is
    // clamped into the work area.
    if (popupByItem || tooTall || overlap) {
        x = R.Right + W + 1 <= wa.Right ? R.Right + 1 : R.Left - W - 1;
    } else {
        x = R.Left;
        if (R.Left + W > wa.Right)
            x = wa.Right - W;
        else if (R.Left < wa.Left)
            x = wa.Left;
    }
    ShowX = x;
    ShowY = y;
}

void TskSkinPopupWindow::Show(TRect R, TMenuItem* AItem, int StartIndex, bool popupByItem, bool popupUp)
{
    CreateItems(AItem, StartIndex);
    ShowAt(R, popupByItem, popupUp);
}

void TskSkinPopupWindow::Show2(TRect R, TMenuItem* AItem, TMenuItem* AItem2, int StartIndex, bool popupByItem,
                               bool popupUp)
{
    CreateItems2(AItem, AItem2, StartIndex);
    ShowAt(R, popupByItem, popupUp);
}

void TskSkinPopupWindow::ShowAt(TRect R, bool popupByItem, bool popupUp)
{
    // The position needs the final size. The bounds are set before PrepareAlpha works on the
    // handle, and only then is the window shown topmost without activation.
    CalcShowPosition(R, popupByItem, popupUp);
    SetBounds(ShowX, ShowY, Width(), Height());
    PrepareAlpha();
    SetWindowPos(Handle(), HWND_TOPMOST, ShowX, ShowY, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetVisible(true);
    fade_->Start();
    MouseTimer->SetEnabled(true);
    // The first selectable row becomes active as if chosen by key. WaitCommand is set on it, so
    // TrackMouse treats the pointer's first stay on that row specially. A level without selectable
    // rows has no active row.
    ActiveItem = -1;
    for (std::size_t i = 0; i < ItemList.size(); ++i)
        if (ItemList[i]->Selectable()) {
            ItemList[i]->WaitCommand = true;
            ActiveItem = int(i);
            ItemList[i]->MouseEnter(true);
            break;
        }
}

void TskSkinPopupWindow::Hide()
{
    // All three timers stop before the window goes, so no poll, scroll or morph tick runs on a
    // hidden level.
    MouseTimer->SetEnabled(false);
    scrollTimer_->SetEnabled(false);
    MorphTimer->SetEnabled(false);
    fade_->Stop();
    HideMenuPopup(*this);
}

void TskSkinPopupWindow::CreateMenuBackground(TBitmap& B, bool drawClient)
{
    // In the built-in look this draws a button-face glyph column (GlyphWidth + 2 wide with images,
    // 21 without), a window-colored text area and a two-line frame.
    B.SetSize(Width(), Height());
    if (SkinLook()) {
        CreatePopupWindowImage(B, *PW, *WindowPicture, Width(), Height(), drawClient);
        return;
    }
    TCanvas& C = *B.Canvas();
    const int G = ImgL ? GlyphWidth + 2 : 21;
    C.Brush()->SetColor(clBtnFace);
    C.FillRect(Rect(0, 0, G, Height()));
    C.Brush()->SetColor(clWindow);
    C.FillRect(Rect(G, 0, Width(), Height()));
    C.Brush()->SetColor(clBtnShadow);
    C.FrameRect(Rect(0, 0, Width(), Height()));
    C.Brush()->SetColor(clWindow);
    C.FrameRect(Rect(1, 1, Width() - 1, Height() - 1));
}

void TskSkinPopupWindow::DrawUpMarker(TCanvas& canvas)
{
    DrawMarker(canvas, true);
}

void TskSkinPopupWindow::DrawDownMarker(TCanvas& canvas)
{
    DrawMarker(canvas, false);
}

void TskSkinPopupWindow::DrawMarker(TCanvas& canvas, bool up)
{
    // ScrollCode 1 lights the upper arrow and 2 the lower one.
    const bool hot = ScrollCode == (up ? 1 : 2);
    TRect zone;
    TColor color;
    if (SkinLook()) {
        zone = up ? Rect(NewItemsRect.Left, NewItemsRect.Top, NewItemsRect.Right, NewItemsRect.Top + kScrollZone)
                  : Rect(NewItemsRect.Left, NewItemsRect.Bottom - kScrollZone, NewItemsRect.Right, NewItemsRect.Bottom);
        DrawItemBackground(canvas, zone);
        color = hot ? PW->ScrollMarkerActiveColor : PW->ScrollMarkerColor;
    } else {
        // The built-in zones are fixed strips 3 px in from the edge, drawn over the background
        // with no fill of their own.
        zone = up ? Rect(3, 3, Width() - 3, 13) : Rect(3, Height() - 10, Width() - 3, Height() - 3);
        color = hot ? clBtnText : clBtnShadow;
    }
    DrawArrowImage(canvas.Handle(), zone, ColorToRGB(color), up ? 3 : 4);
}

void TskSkinPopupWindow::DrawItemBackground(TCanvas& canvas, TRect R)
{
    // The skin's "menuitem" entry: the scroll zones and the strip below the rows look like a row.
    const TskDataSkinMenuItem* entry = SD ? FindMenuItemObject(SD) : nullptr;
    if (!entry)
        return;
    TBitmap back;
    // With transparent inactive rows, the zone copies the window background under it from
    // FPaintBuffer, so it matches only once PaintMenu has built that buffer. Otherwise the entry's
    // row picture is stretched to the zone's width and cut to its height.
    if (DSMI && DSMI->InActiveTransparent && FPaintBuffer) {
        back.SetSize(R.Width(), R.Height());
        back.Canvas()->CopyRect(Rect(0, 0, R.Width(), R.Height()), FPaintBuffer->Canvas(), R);
    } else {
        TBitmap* picture = SD->ActivePicture(entry->ActivePictureIndex);
        if (!picture)
            return;
        CreateHSkinImage(entry->ItemLO, entry->ItemRO, back, *picture, entry->SkinRect, R.Width(),
                         entry->InActiveStretchEffect);
        back.SetHeight(R.Height());
    }
    canvas.Draw(R.Left, R.Top, &back);
}

void TskSkinPopupWindow::PaintMenu(TCanvas& canvas)
{
    TBitmap B;
    CreateMenuBackground(B, Scroll);
    // FPaintBuffer is rebuilt on every paint with the client area drawn. It holds the background
    // that transparent rows and DrawItemBackground copy from.
    if (SkinLook() && DSMI->InActiveTransparent) {
        FPaintBuffer = std::make_unique<TBitmap>();
        CreateMenuBackground(*FPaintBuffer, true);
    }
    // Only the shown rows are drawn, all into B, and the window gets the finished picture in one
    // copy at the end.
    for (int i = VisibleStartIndex; i < VisibleStartIndex + VisibleCount; ++i)
        ItemList[std::size_t(i)]->Draw(*B.Canvas());
    if (Scroll) {
        DrawUpMarker(*B.Canvas());
        DrawDownMarker(*B.Canvas());
        // Below a last row that stops short of the bottom zone: the rows' own background.
        if (SkinLook() && VisibleCount > 0) {
            // The strip runs from the last shown row's bottom to the top of the lower zone; when
            // there is no gap its height is zero or less and nothing is drawn.
            const int bottom = ItemList[std::size_t(VisibleStartIndex + VisibleCount - 1)]->ObjectRect.Bottom;
            const TRect strip = Rect(NewItemsRect.Left, bottom, NewItemsRect.Right, NewItemsRect.Bottom - kScrollZone);
            if (strip.Height() > 0)
                DrawItemBackground(*B.Canvas(), strip);
        }
    }
    canvas.Draw(0, 0, &B);
}

void TskSkinPopupWindow::Paint()
{
    PaintMenu(*Canvas());
}

void TskSkinPopupWindow::DrawItemNow(TskSkinMenuItem& item)
{
    // This is skipped when there is no handle or the level is hidden; otherwise the row is drawn
    // straight onto the window DC, outside any paint cycle.
    if (!HandleAllocated() || !Visible())
        return;
    TCanvas canvas;
    HDC dc = GetDC(Handle());
    canvas.SetHandle(dc);
    item.Draw(canvas);
    // The canvas lets go of the DC before the DC is released, so the TCanvas does not keep a
    // released handle.
    canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), dc);
}

void TskSkinPopupWindow::DrawMarkersNow()
{
    if (!HandleAllocated() || !Visible())
        return;
    TCanvas canvas;
    HDC dc = GetDC(Handle());
    canvas.SetHandle(dc);
    DrawUpMarker(canvas);
    DrawDownMarker(canvas);
    canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), dc);
}

} // namespace tovrel
