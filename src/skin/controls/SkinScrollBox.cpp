/*
 * Lays out a container's children under two bars owned elsewhere. GetRange measures the farthest
 * visible child edge along one axis, gives the bar a range whose page is the client size, and
 * shows or hides it. The bar's OnChange leads to BarChanged, which shifts the children by the
 * difference from the position they last reflected (FOldVScrollBarPos, FOldHScrollBarPos).
 * SetBounds records how much the box grew, and GetRange uses that to close blank space when the
 * box grows while scrolled. The frame is measured and painted in the non-client messages, and
 * Paint tiles or stretches a skin piece over the client.
 */
#include "skin/controls/SkinScrollBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Paint.h"
#include "platform/wm/Styles.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinnedView.h"
#include "skin/data/SkinDataMessages.h"
#include "skin/data/SkinPanelEntries.h"
#include "skin/data/SkinTypes.h"
#include "skin/draw/SkinImageBuilders.h"

#include <algorithm>
#include <utility>

namespace tovrel {

// The initial SetBounds runs the override, and GetRange returns at once while no bar or parent is
// set.
TskSkinScrollBox::TskSkinScrollBox(TComponent* AOwner) : TskSkinCustomControl(AOwner)
{
    ControlStyle.Include(csAcceptsControls);
    SetSkinDataName("scrollbox");
    SetBounds(0, 0, 150, 150);
}

TskSkinScrollBox::~TskSkinScrollBox()
{
    // The bars outlive the box: they must not call back into it.
    DetachBar(FVScrollBar);
    DetachBar(FHScrollBar);
}

// Only the two change callbacks are cleared; the bar's visibility, range and other handlers stay
// as they are.
void TskSkinScrollBox::DetachBar(TskSkinScrollBar* bar)
{
    if (!bar)
        return;
    bar->OnChange = nullptr;
    bar->OnLastChange = nullptr;
}

void TskSkinScrollBox::AttachBar(TskSkinScrollBar* bar, bool Vertical)
{
    if (!bar)
        return;
    // The callbacks capture this box, which is why DetachBar runs in the destructor and in the
    // setters. The bar stays hidden until GetRange finds content past the client edge.
    bar->SetCanFocused(false);
    bar->OnChange = [this, Vertical](TObject*) { BarChanged(Vertical); };
    bar->OnLastChange = [this](TObject*) { Invalidate(); };
    bar->SetEnabled(true);
    bar->SetVisible(false);
}

void TskSkinScrollBox::SetVScrollBar(TskSkinScrollBar* Value)
{
    // The old bar is detached only when it differs. Setting the same bar again rehooks it and
    // recomputes its range. vBar_ mirrors the reference, and the callback given to FVScrollBar
    // clears it.
    if (FVScrollBar.Get() != Value)
        DetachBar(FVScrollBar);
    FVScrollBar = Value;
    vBar_ = Value;
    AttachBar(Value, true);
    GetVRange();
}

void TskSkinScrollBox::SetHScrollBar(TskSkinScrollBar* Value)
{
    if (FHScrollBar.Get() != Value)
        DetachBar(FHScrollBar);
    FHScrollBar = Value;
    hBar_ = Value;
    AttachBar(Value, false);
    GetHRange();
}

void TskSkinScrollBox::SetBorderStyle(TskSkinBorderStyle Value)
{
    FBorderStyle = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TskSkinScrollBox::UpDateScrollRange()
{
    GetHRange();
    GetVRange();
}

void TskSkinScrollBox::GetHRange()
{
    GetRange(false);
}

void TskSkinScrollBox::GetVRange()
{
    GetRange(true);
}

void TskSkinScrollBox::MoveChildren(bool Vertical, int d)
{
    if (d == 0)
        return;
    if (Vertical)
        ScrollBy(0, d);
    else
        ScrollBy(d, 0);
    // With a stretched skin background the whole box is invalidated, so the picture is repainted
    // rather than shifted along with the children.
    if (FIndex != -1 && G.Stretch.StretchEffect)
        Invalidate();
}

void TskSkinScrollBox::SetBarVisible(TskSkinScrollBar* bar, bool Visible)
{
    if (bar->Visible() == Visible)
        return;
    {
        // The flag stays set across the visibility change and the realign, so the resizes these
        // cause do not re-enter GetRange. An aligned box makes its parent realign, because a bar
        // appearing or vanishing changes the room.
        TskFlagGuard guard(FInCheckScrollBars);
        bar->SetVisible(Visible);
    }
    if (Align() != alNone && Parent()) {
        TskFlagGuard guard(FInCheckScrollBars);
        Parent()->Realign();
        Realign();
    }
}

void TskSkinScrollBox::GetRange(bool Vertical)
{
    const TAxis a = Axis(Vertical);
    TskSkinScrollBar* bar = a.Bar;
    if (!bar || FInCheckScrollBars || !Parent())
        return;
    const int client = Vertical ? ClientHeight() : ClientWidth();
    int e = 0;
    // e is the farthest visible child edge in scrolled coordinates, so p + e is the content size.
    // Client 100, p 0 and a child bottom at 250 give Max 249, page 100, and the bar is shown.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Visible())
            e = std::max(e, Vertical ? c->Top() + c->Height() : c->Left() + c->Width());
    }
    const int p = bar->Position();
    bool show = false;
    if (p + e > client) {
        show = true;
        const int max = p + e - 1;
        // p 50, e 80, client 100, SizeOffset 30: min(30, 50) is 30, the bar goes to 20 and the
        // children move down 30.
        if (p > 0 && e < client && a.SizeOffset > 0) {
            // The box grew while scrolled: close the blank space below the content.
            a.SizeOffset = std::min(a.SizeOffset, p);
            bar->SetRange(0, max, client, p - a.SizeOffset);
            MoveChildren(Vertical, a.SizeOffset);
            if (Vertical)
                a.SizeOffset = 0;
        } else if (a.SizeOffset == 0 && max < bar->Max() && p > 0 && e < client) {
            // The content shrank while scrolled.
            const int d = std::min(p, client - e);
            MoveChildren(Vertical, d);
            bar->SetRange(0, max, client, p - d);
            a.SizeOffset = 0;
        } else {
            bar->SetRange(0, max, client, p);
            a.SizeOffset = 0;
        }
        a.OldPos = bar->Position();
    } else {
        // The content fits. The children move back by p so that they start at the origin, and the
        // zeroed range makes HScroll and VScroll ignore requests.
        if (p > 0)
            MoveChildren(Vertical, p);
        a.SizeOffset = 0;
        a.OldPos = 0;
        bar->SetRange(0, 0, 0, 0);
    }
    // The horizontal bar's Both follows the vertical bar's visibility, which keeps the corner free
    // for it.
    if (vBar_ && hBar_ && hBar_->Both() != vBar_->Visible())
        hBar_->SetBoth(vBar_->Visible());
    SetBarVisible(bar, show);
}

void TskSkinScrollBox::BarChanged(bool Vertical)
{
    const TAxis a = Axis(Vertical);
    if (!a.Bar)
        return;
    const int pos = a.Bar->Position();
    // The children move opposite to the bar: a position raised by 10 moves them by -10.
    MoveChildren(Vertical, -(pos - a.OldPos));
    a.OldPos = pos;
}

void TskSkinScrollBox::HScroll(int APosition)
{
    // A non-zero page exists only after GetRange's shown branch.
    if (hBar_ && hBar_->PageSize() != 0)
        hBar_->SetPosition(APosition);
}

void TskSkinScrollBox::VScroll(int APosition)
{
    if (!vBar_ || vBar_->PageSize() == 0)
        return;
    // The bar's own limit (Max - PageSize + 1), as HScroll: the last position is reachable.
    vBar_->SetPosition(APosition);
}

// A growth is remembered for the next range update; an aligned box updates
// its ranges at once, a free one when its window has taken the new size.
void TskSkinScrollBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const int oldWidth = Width(), oldHeight = Height();
    TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    const bool aligned = Align() != alNone;
    // Growth is recorded only after a first real size. Width 200 to 260 gives FHSizeOffset 60, and
    // a shrink gives 0.
    FHSizeOffset = oldWidth != 0 && Width() > oldWidth ? Width() - oldWidth : 0;
    if (aligned)
        GetHRange();
    FVSizeOffset = oldHeight != 0 && Height() > oldHeight ? Height() - oldHeight : 0;
    if (aligned)
        GetVRange();
}

void TskSkinScrollBox::AdjustClientRect(TRect& R) const
{
    const TskSkinScrollBar* v = vBar_;
    const TskSkinScrollBar* h = hBar_;
    const bool vShown = v && v->Visible(), hShown = h && h->Visible();
    // The rect starts at minus each position and spans at least the bar's Max, so children are
    // laid out in content coordinates: Position 40, Max 300 and client 100 give top -40 and height
    // 300.
    const int top = vShown ? -v->Position() : 0;
    const int height = vShown ? std::max(v->Max(), ClientHeight()) : ClientHeight();
    const int left = hShown ? -h->Position() : 0;
    const int width = hShown ? std::max(h->Max(), ClientWidth()) : ClientWidth();
    R = Rect(left, top, left + width, top + height);
    TskSkinCustomControl::AdjustClientRect(R);
}

void TskSkinScrollBox::GetSkinData()
{
    TskSkinCustomControl::GetSkinData();
    // Reset on every read, so that a skin entry of another type falls back to the client piece.
    BGPictureIndex = -1;
    if (FIndex != -1)
        if (const auto* e =
                dynamic_cast<const TskDataSkinScrollBoxControl*>(SkinData()->CtrlList[std::size_t(FIndex)].get()))
            BGPictureIndex = e->BGPictureIndex;
}

void TskSkinScrollBox::ChangeSkinData()
{
    TskSkinCustomControl::ChangeSkinData();
    // Recreating the window recomputes the non-client frame for the new skin.
    if (HandleAllocated())
        RecreateWnd();
    for (TskSkinScrollBar* bar : {vBar_, hBar_})
        if (bar)
            bar->SetAlign(bar->Align());
}

bool TskSkinScrollBox::HasFrame() const
{
    // A box with a background picture draws no frame, whatever its BorderStyle.
    return BGPictureIndex == -1 && FBorderStyle != TskSkinBorderStyle::bvNone;
}

void TskSkinScrollBox::NcCalcSize(TMessage& message)
{
    GetSkinData();
    // With WParam set, the first rect of NCCALCSIZE_PARAMS is used, otherwise a plain RECT.
    RECT* r =
        message.WParam ? &FromLParam<NCCALCSIZE_PARAMS>(message.LParam)->rgrc[0] : FromLParam<RECT>(message.LParam);
    message.Result = 0;
    if (!r || !HasFrame())
        return;
    // Without a skin entry the frame is one pixel. With one, each side is inset by the skin's
    // client margins: SkinRect 100x80 with ClRect (3,4,97,76) gives 3, 4, 3 and 4.
    if (FIndex == -1) {
        *r = Rect(r->Left + 1, r->Top + 1, r->Right - 1, r->Bottom - 1);
        return;
    }
    *r = Rect(r->Left + G.ClRect.Left, r->Top + G.ClRect.Top, r->Right - (G.SkinRect.Width() - G.ClRect.Right),
              r->Bottom - (G.SkinRect.Height() - G.ClRect.Bottom));
}

void TskSkinScrollBox::PaintFrame(HDC dc)
{
    GetSkinData();
    if (!HasFrame())
        return;
    TCanvas c;
    c.SetHandle(dc);
    const int w = Width(), h = Height();
    if (FIndex == -1) {
        // bvRaised lights the bottom and right edges, bvLowered the top and left; any other style
        // uses the shadow color on all four.
        TColor topLeft = clBtnShadow, bottomRight = clBtnShadow;
        if (FBorderStyle == TskSkinBorderStyle::bvRaised)
            bottomRight = clBtnHighlight;
        else if (FBorderStyle == TskSkinBorderStyle::bvLowered)
            topLeft = clBtnHighlight;
        c.Pen()->SetColor(topLeft);
        c.MoveTo(0, h - 1);
        c.LineTo(0, 0);
        c.LineTo(w - 1, 0);
        c.Pen()->SetColor(bottomRight);
        c.LineTo(w - 1, h - 1);
        c.LineTo(0, h - 1);
    } else if (G.Picture) {
        const TskSkinCorners skin{G.LTPt, G.RTPt, G.LBPt, G.RBPt, G.ClRect};
        const TskSkinCorners fresh = NewSkinCorners(skin, {G.SkinRect.Width(), G.SkinRect.Height()}, {w, h});
        TBitmap left, top, right, bottom;
        // Border strips are built to the box's size, then drawn top first, with left and right
        // below it and bottom last.
        CreateSkinBorderImages(skin, fresh, TskBorderImages<TBitmap>{left, top, right, bottom}, *G.Picture, G.SkinRect,
                               w, h, G.Stretch);
        c.Draw(0, 0, &top);
        c.Draw(0, top.Height(), &left);
        c.Draw(w - right.Width(), top.Height(), &right);
        c.Draw(0, h - bottom.Height(), &bottom);
    }
    c.SetHandle(nullptr);
}

void TskSkinScrollBox::CreateControlDefaultImage(TBitmap& B)
{
    B.Canvas()->Brush()->SetColor(Color());
    B.Canvas()->FillRect(Rect(0, 0, B.Width(), B.Height()));
}

void TskSkinScrollBox::CreateParams(TCreateParams& params)
{
    TskSkinCustomControl::CreateParams(params);
    params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TskSkinScrollBox::Paint()
{
    GetSkinData();
    if (FIndex == -1) {
        TskSkinCustomControl::Paint();
        return;
    }
    const int cw = ClientWidth(), ch = ClientHeight();
    if (cw < 1 || ch < 1)
        return;
    TBitmap piece;
    // The piece is the client part of the skin rect, or a whole skin picture when the entry names
    // one.
    if (BGPictureIndex == -1) {
        if (!G.Picture)
            return;
        const TRect cl = Rect(G.SkinRect.Left + G.ClRect.Left, G.SkinRect.Top + G.ClRect.Top,
                              G.SkinRect.Left + G.ClRect.Right, G.SkinRect.Top + G.ClRect.Bottom);
        piece.SetSize(cl.Width(), cl.Height());
        piece.Canvas()->CopyRect(Rect(0, 0, cl.Width(), cl.Height()), G.Picture->Canvas(), cl);
    } else if (TBitmap* whole = SkinData()->ActivePicture(BGPictureIndex)) {
        piece.Assign(whole);
    }
    // A piece without area cannot be tiled: the background is left alone.
    if (piece.Width() < 1 || piece.Height() < 1)
        return;
    TCanvas& c = *Canvas();
    const int pw = piece.Width(), ph = piece.Height();
    // Stretching, and tiling a background picture, measure the whole box, so
    // the picture keeps its scale whatever room the frame takes; the client
    // clip cuts off the rest.
    const int w = Width(), h = Height();
    HDC dc = c.Handle();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, 0, cw, ch);
    if (!G.Stretch.StretchEffect) {
        // Tiling steps by the piece's size: cw 150 with pw 40 draws at x 0, 40, 80 and 120, and
        // the clip trims the last tile.
        const int tw = BGPictureIndex == -1 ? cw : w, th = BGPictureIndex == -1 ? ch : h;
        for (int y = 0; y < th; y += ph)
            for (int x = 0; x < tw; x += pw)
                c.Draw(x, y, &piece);
    } else if (w > 0 && h > 0) {
        switch (G.Stretch.StretchType) {
        case TskStretchType::skstHorz:
            // Stretched to the height, repeated across.
            for (int x = 0; x < w; x += pw)
                c.StretchDraw(Rect(x, 0, x + pw, h), &piece);
            break;
        case TskStretchType::skstVert:
            for (int y = 0; y < h; y += ph)
                c.StretchDraw(Rect(0, y, w, y + ph), &piece);
            break;
        default: c.StretchDraw(Rect(0, 0, w, h), &piece); break;
        }
    }
    RestoreDC(dc, saved);
}

void TskSkinScrollBox::WndProc(TMessage& message)
{
    if (CanFocused && FocusClickSwallows(message))
        return;
    switch (message.Msg) {
    // Both non-client messages are answered here alone; the base class never sees them.
    case WM_NCCALCSIZE: NcCalcSize(message); return;
    case WM_NCPAINT: {
        HDC dc = GetWindowDC(Handle());
        PaintFrame(dc);
        ReleaseDC(Handle(), dc);
        message.Result = 0;
        return;
    }
    case WM_SIZE:
        TskSkinCustomControl::WndProc(message);
        // A free box updates its ranges once the window has its new size; an aligned one already
        // did so in SetBounds. The frame is then repainted, with strips built for the new size.
        if (Align() == alNone) {
            GetVRange();
            GetHRange();
        }
        SendMessage(Handle(), WM_NCPAINT, 0, 0);
        return;
    case CM_VISIBLECHANGED:
        TskSkinCustomControl::WndProc(message);
        // The bars follow the box's own visibility.
        for (TskSkinScrollBar* bar : {vBar_, hBar_})
            if (bar)
                bar->SetVisible(Visible());
        return;
    case SkinPaintToMessage:
        message.Result = 0;
        // SkinPaintDoneResult is returned only when a frame was actually painted; otherwise Result
        // stays 0.
        if (message.WParam && HasFrame()) {
            PaintFrame(reinterpret_cast<HDC>(message.WParam));
            message.Result = SkinPaintDoneResult;
        }
        return;
    case SkinPaintFrameToMessage:
        // Only a request that carries the key; anything else is not ours.
        if (message.LParam != SkinPaintKey)
            break;
        message.Result = 0;
        if (message.WParam && HasFrame()) {
            PaintFrame(reinterpret_cast<HDC>(message.WParam));
            message.Result = SkinPaintKey;
        }
        return;
    default: TskSkinCustomControl::WndProc(message); return;
    }
}

} // namespace tovrel
