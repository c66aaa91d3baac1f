// The skinned list view's column header: the platform header window's
// procedure is replaced so that every section and the filler after the last
// one are drawn from a button entry (or in the default look), pressed while
// held, and redrawn while a divider is dragged.
#include "platform/ctrls/Header.h"
#include "platform/gdi/SysColors.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Paint.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/controls/SkinListView.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/draw/TextHelpers.h"

#include <algorithm>
#include <vector>

namespace tovrel {

namespace {

// The list view that took the header over, kept with the header window.
constexpr char kOwnerProp[] = "TovrelSkinListView";
// The header is made wider than asked, so that its filler reaches past the last pixel.
constexpr int kExtraHeaderWidth = 25;

// Any rectangle without a positive width and height counts as unset, so an entry's empty active or
// down rectangle falls back to another one.
bool IsNull(const TRect& r)
{
    return r.Width() <= 0 || r.Height() <= 0;
}

} // namespace

LRESULT SkinHeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The owner comes from the window property; once that property is removed, a stray message
    // still gets default handling.
    auto* list = static_cast<TskSkinCustomListView*>(GetProp(hwnd, kOwnerProp));
    if (!list)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Result starts at 0 and stays 0 for the messages HeaderWndProc handles without setting it.
    TMessage message{msg, wParam, lParam, 0};
    list->HeaderWndProc(message);
    return message.Result;
}

void TskSkinCustomListView::HeaderCreated(HWND Child)
{
    // A child is taken only if it has the header class, and only while column headers are shown.
    if (!ShowColumnHeaders() || GetClassNameString(Child) != kHeaderClassName)
        return;
    // Any header taken before has its own procedure restored first.
    ReleaseHeader();
    FHeaderHandle = Child;
    // The property is set before the procedure is swapped, so the first message routed to
    // SkinHeaderProc already finds its owner.
    SetProp(Child, kOwnerProp, this);
    FDefHeaderProc = WndProcOf(SetWindowLongPtr(Child, GWLP_WNDPROC, LongOf(&SkinHeaderProc)));
}

void TskSkinCustomListView::ReleaseHeader()
{
    // A header already destroyed is left alone, and the handle is cleared either way.
    if (FHeaderHandle && IsWindow(FHeaderHandle)) {
        SetWindowLongPtr(FHeaderHandle, GWLP_WNDPROC, LongOf(FDefHeaderProc));
        RemoveProp(FHeaderHandle, kOwnerProp);
    }
    FHeaderHandle = nullptr;
}

void TskSkinCustomListView::InvalidateHeader(bool erase)
{
    if (FHeaderHandle)
        InvalidateRect(FHeaderHandle, nullptr, erase);
}

void TskSkinCustomListView::HeaderWndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
        // Each resize is widened by kExtraHeaderWidth, so 400 asked becomes 425, while a pure move
        // is left as it is; the default procedure isn't called.
        if (!(pos->flags & SWP_NOSIZE))
            pos->cx += kExtraHeaderWidth;
        return;
    }
    case WM_PAINT: PaintHeader(HDC(Message.WParam)); return;
    // Returning 1 marks the background as done, so nothing fills it before the paint covers the
    // client area.
    case WM_ERASEBKGND: Message.Result = 1; return;
    default: break;
    }
    const HWND header = FHeaderHandle;
    // The default procedure runs first, so the state set below follows the header's own handling
    // of the click or drag.
    Message.Result = CallWindowProc(FDefHeaderProc, header, Message.Msg, Message.WParam, Message.LParam);
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        // While a divider is dragged, each move repaints so the sections follow the changing
        // widths.
        if (FDevDown)
            InvalidateHeader(false);
        break;
    case WM_LBUTTONDOWN: {
        // The coordinates go through short so positions left of or above the header stay negative.
        const TPoint p{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
        FActiveSection = -1;
        for (int i = 0; i < Columns()->Count(); ++i)
            if (GetHeaderSectionRect(i).Contains(p)) {
                FActiveSection = i;
                break;
            }
        HDHITTESTINFO hit;
        hit.pt = p;
        SendMessage(header, HDM_HITTEST, 0, LPARAM(&hit));
        // A press on a divider starts a drag and any other press holds a section down; a press on
        // no section leaves FActiveSection at -1, so nothing draws pressed.
        FDevDown = hit.flags == HHT_ONDIVIDER;
        FHeaderDown = !FDevDown;
        InvalidateHeader(false);
        break;
    }
    case WM_LBUTTONUP:
        FHeaderDown = false;
        FDevDown = false;
        FActiveSection = -1;
        InvalidateHeader(false);
        break;
    default: break;
    }
}

void TskSkinCustomListView::GetHeaderSkinData()
{
    // The entry is looked up again at each draw, and HPicture is cleared first so a missing entry
    // or picture leads to the default look.
    FHIndex = FindSkinEntry(FSD, HeaderSkinDataName);
    HPicture = nullptr;
    if (FHIndex == -1)
        return;
    const auto* e = dynamic_cast<const TskDataSkinButtonControl*>(FSD->CtrlList[std::size_t(FHIndex)].get());
    if (!e)
        return;
    HLTPt = e->LTPoint;
    HRTPt = e->RTPoint;
    HLBPt = e->LBPoint;
    HRBPt = e->RBPoint;
    HSkinRect = e->SkinRect;
    HClRect = e->ClRect;
    HStretchEffect = e->StretchEffect;
    HStretchType = e->StretchType;
    HLeftStretch = e->LeftStretch;
    HTopStretch = e->TopStretch;
    HRightStretch = e->RightStretch;
    HBottomStretch = e->BottomStretch;
    if (e->PictureIndex >= 0 && std::size_t(e->PictureIndex) < FSD->FActivePictures.size())
        HPicture = FSD->FActivePictures[std::size_t(e->PictureIndex)].get();
    HFontColor = e->FontColor;
    HDownFontColor = e->DownFontColor;
    // Unset rectangles fall back in a chain: an empty down rectangle takes the active one, which
    // may itself be the normal one.
    HActiveSkinRect = IsNull(e->ActiveSkinRect) ? HSkinRect : e->ActiveSkinRect;
    HDownSkinRect = IsNull(e->DownSkinRect) ? HActiveSkinRect : e->DownSkinRect;
}

TRect TskSkinCustomListView::GetHeaderSectionRect(int Index)
{
    int item = Index;
    // With full drag the columns can be reordered, so Index is treated as a display position and
    // mapped through the header's order array. An index out of range gives an empty rectangle.
    if (FullDrag()) {
        std::vector<int> order(std::size_t(std::max(0, Columns()->Count())));
        if (Index < 0 || std::size_t(Index) >= order.size())
            return TRect{};
        SendMessage(FHeaderHandle, HDM_GETORDERARRAY, WPARAM(order.size()), LPARAM(order.data()));
        item = order[std::size_t(Index)];
    }
    RECT r{};
    SendMessage(FHeaderHandle, HDM_GETITEMRECT, WPARAM(item), LPARAM(&r));
    return TRect{r.Left, r.Top, r.Right, r.Bottom};
}

void TskSkinCustomListView::BuildHeaderImage(TBitmap& B, const TRect& S, bool filler)
{
    const int w = B.Width(), h = B.Height();
    // An entry whose left-bottom point is at the origin has no lower corners, so a horizontal
    // strip at the section's width is built and stretched to its height.
    if (HLBPt.X == 0 && HLBPt.Y == 0) {
        // A strip as high as the entry, stretched to the header's height.
        TBitmap strip;
        if (filler)
            CreateHSkinImage2(HLTPt.X, S.Width() - HRTPt.X, strip, *HPicture, S, w, HStretchEffect);
        else
            CreateHSkinImage(HLTPt.X, S.Width() - HRTPt.X, strip, *HPicture, S, w, HStretchEffect);
        B.Canvas()->StretchDraw(TRect{0, 0, w, h}, &strip);
        return;
    }
    const TskSkinCorners skin{HLTPt, HRTPt, HLBPt, HRBPt, HClRect};
    // The corner points and client rectangle are rescaled from the entry's size to w by h and kept
    // in the HNew fields.
    const TskSkinCorners fresh = NewSkinCorners(skin, TSize{HSkinRect.Width(), HSkinRect.Height()}, TSize{w, h});
    HNewLTPoint = fresh.LTPt;
    HNewRTPoint = fresh.RTPt;
    HNewLBPoint = fresh.LBPt;
    HNewRBPoint = fresh.RBPt;
    HNewClRect = fresh.ClRect;
    const TskStretchFlags stretch{HLeftStretch,   HTopStretch,    HRightStretch,
                                  HBottomStretch, HStretchEffect, HStretchType};
    // The filler leaves out the right-hand column: it runs on past the header's end.
    if (filler)
        CreateSkinImage3(skin, fresh, B, *HPicture, S, w, h, true, stretch);
    else
        CreateSkinImage(skin, fresh, B, *HPicture, S, w, h, true, stretch);
}

void TskSkinCustomListView::DrawHeaderSection(TCanvas& Canvas, TListColumn* Column, const TRect& R, bool Pressed)
{
    if (R.Width() <= 0 || R.Height() <= 0)
        return;
    // The section is built off screen at its own size and copied to the header with a single Draw
    // at the end.
    TBitmap B(R.Width(), R.Height());
    const TRect r0{0, 0, R.Width(), R.Height()};
    TCanvas& c = *B.Canvas();
    GetHeaderSkinData();
    if (FHIndex == -1 || !HPicture) {
        // Also an entry of another kind or without its picture: the default look stays drawable.
        c.Brush()->SetColor(Pressed ? TColor(0x800000) : clBtnShadow);
        c.FrameRect(r0);
        c.Brush()->SetColor(Pressed ? TColor(0xB59385) : clBtnFace);
        c.FillRect(TRect{1, 1, r0.Right - 1, r0.Bottom - 1});
        c.SetFont(Font());
        c.Font()->SetColor(clBtnText);
    } else {
        c.SetFont(Font());
        c.Font()->SetColor(Pressed ? HDownFontColor : HFontColor);
        BuildHeaderImage(B, Pressed ? HDownSkinRect : HSkinRect, false);
    }
    // A handler replaces the caption drawing and gets the bitmap's canvas with a rectangle local
    // to the section.
    if (OnDrawHeaderSection)
        OnDrawHeaderSection(&c, Column, Pressed, r0);
    else
        DrawHeaderCaption(c, Column, r0);
    Canvas.Draw(R.Left, R.Top, &B);
}

void TskSkinCustomListView::DrawHeaderCaption(TCanvas& Canvas, TListColumn* Column, TRect r0)
{
    if (!Column)
        return;
    Canvas.Brush()->SetStyle(bsClear);
    // 5 pixels of padding on each side. A 100-pixel section leaves 90, and a 16-pixel image takes
    // 26 before the text, so the caption is fitted to 64.
    r0.Left += 5;
    r0.Right -= 5;
    std::string text = Column->Caption();
    const int width = r0.Width();
    TCustomImageList* images = SmallImages();
    const bool image = images && Column->ImageIndex() >= 0 && Column->ImageIndex() < images->Count();
    // The image and a 10-pixel gap come before the text.
    const int imageSpace = image ? images->Width() + 10 : 0;
    const std::string full = text;
    FitTextToWidth(Canvas.Handle(), text, width - imageSpace);
    const int textWidth = Canvas.TextWidth(text);
    int x = r0.Left;
    // With an image, right and centre alignment apply only to a caption that fits.
    if (!image || text == full) {
        if (Column->Alignment() == taRightJustify)
            x = r0.Right - textWidth - imageSpace;
        else if (Column->Alignment() == taCenter)
            x = r0.Left + width / 2 - (textWidth + imageSpace) / 2;
    }
    if (image) {
        images->Draw(&Canvas, x, r0.Top + r0.Height() / 2 - images->Height() / 2, Column->ImageIndex(), true);
        x += imageSpace;
    }
    // The text is centred vertically and clipped to the padded rectangle.
    const int y = r0.Top + r0.Height() / 2 - Canvas.TextHeight(text) / 2;
    Canvas.TextRect(r0, x, y, text);
}

void TskSkinCustomListView::DrawHeaderFiller(TCanvas& Canvas, const TRect& F)
{
    GetHeaderSkinData();
    if (FHIndex == -1 || !HPicture) {
        Canvas.Brush()->SetColor(clBtnFace);
        Canvas.FillRect(F);
        Canvas.Brush()->SetColor(clBtnShadow);
        Canvas.FrameRect(F);
        return;
    }
    TBitmap B(F.Width(), F.Height());
    BuildHeaderImage(B, HSkinRect, true);
    Canvas.Draw(F.Left, F.Top, &B);
}

void TskSkinCustomListView::PaintHeader(HDC DC)
{
    const HWND header = FHeaderHandle;
    PAINTSTRUCT ps{};
    // A DC handed in stays the caller's: only one begun here is ended here.
    const HDC dc = DC ? DC : BeginPaint(header, &ps);
    {
        TCanvas canvas;
        canvas.SetHandle(dc);
        int x = 0;
        // The header's own item count drives the loop, and items past the list's columns draw
        // without a caption.
        const int count = int(SendMessage(header, HDM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const TRect r = GetHeaderSectionRect(i);
            TListColumn* column = i < Columns()->Count() ? Columns()->Items(i) : nullptr;
            DrawHeaderSection(canvas, column, r, i == FActiveSection && FHeaderDown);
            // x ends at the rightmost section edge whatever the order, and the filler runs from
            // there to one past the client's right edge.
            x = std::max(x, r.Right);
        }
        RECT client{};
        GetClientRect(header, &client);
        const TRect filler{x, 0, client.Right + 1, client.Bottom};
        if (filler.Left < filler.Right && filler.Top < filler.Bottom)
            DrawHeaderFiller(canvas, filler);
        // The DC is detached from the canvas before the canvas goes out of scope and before
        // EndPaint.
        canvas.SetHandle(nullptr);
    }
    if (!DC)
        EndPaint(header, &ps);
}

} // namespace tovrel
