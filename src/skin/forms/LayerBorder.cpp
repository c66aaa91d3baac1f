/*
 * Draws a skin's layer frame around a form as up to four layered, non-activating top-level
 * windows: top, bottom, left and right. InitFrame must run first. It builds alpha pictures from
 * the skin entry, and while it finds none FData stays null and every other method does nothing.
 * Show and SetBounds turn the form's rectangle into a geometry, cut each side's image from the
 * picture with the form's own area cleared, and push the images to the windows with the current
 * opacity. The windows set sizing cursors, resize the form by drag, and drive a fade-in timer.
 * DestroyWindows defers freeing a window whose handler is still running.
 */
#include "skin/forms/LayerBorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/Input.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Timers.h"
#include "platform/wm/Wm.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinFixedEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/BitmapStretch.h"
#include "skin/draw/LayerManager.h"
#include "skin/draw/SkinBitmap.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

namespace {

constexpr ULONG_PTR kAnimationTimer = 1;
constexpr UINT kAnimationInterval = 6;
// The order in which images are built, pushed and raised; each raise goes to the top, so the right
// side ends uppermost.
constexpr TskFormLayerBorderType kShowOrder[] = {TskFormLayerBorderType::skflTop, TskFormLayerBorderType::skflBottom,
                                                 TskFormLayerBorderType::skflLeft, TskFormLayerBorderType::skflRight};

// A 32-bit copy of the picture whose alpha comes from the mask (white =
// opaque); null when the skin lacks either.
std::unique_ptr<TskBitmap> AlphaPicture(const TskSkinData& sd, int picture, int mask)
{
    TBitmap* p = sd.ActivePicture(picture);
    TBitmap* m = sd.ActivePicture(mask);
    if (!p || p->Empty() || !m || m->Empty())
        return nullptr;
    auto bmp = std::make_unique<TskBitmap>();
    bmp->Assign(p);
    TskBitmap alpha;
    alpha.Assign(m);
    SetAlphaFromMask(*bmp, alpha);
    bmp->CheckingAlphaBlend();
    return bmp;
}

void Copy(TskBitmap& dst, TRect to, TskBitmap& src, TRect from)
{
    if (!to.IsEmpty() && !from.IsEmpty())
        StretchRows(TskRowOp::Copy, dst, to, to, from, src);
}

// Columns 0..a and b..Pw of rows `rows` at the two ends, a..b stretched between.
void CopyBand(TskBitmap& dst, TskBitmap& src, int a, int b, int top, int bottom)
{
    // For example, with a picture 100 wide, a = 20, b = 80 and a destination 300 wide: columns
    // 0..20 copy 0..20, columns 260..300 copy 80..100, and columns 20..260 stretch source columns
    // 20..80.
    const int w = dst.Width(), h = dst.Height(), pw = src.Width();
    Copy(dst, {0, 0, a, h}, src, {0, top, a, bottom});
    Copy(dst, {w - (pw - b), 0, w, h}, src, {b, top, pw, bottom});
    Copy(dst, {a, 0, w - (pw - b), h}, src, {a, top, b, bottom});
}

// The strip of columns left..right between the corners repeated downward.
void TileStrip(TskBitmap& dst, TskBitmap& src, int left, int right, int top, int bottom)
{
    const int sh = bottom - top;
    // For example, a strip 10 rows high filling 25 rows copies 10 rows at y 0 and at y 10, then
    // only the strip's first 5 rows at y 20.
    for (int y = 0; y < dst.Height(); y += sh) {
        const int rows = std::min(sh, dst.Height() - y);
        Copy(dst, {0, y, dst.Width(), y + rows}, src, {left, top, right, top + rows});
    }
}

TCursor CursorFor(TskFormLayerBorderHit hit)
{
    using H = TskFormLayerBorderHit;
    // Each sizing zone gets the double-arrow cursor along its axis; no zone gets the default
    // cursor.
    switch (hit) {
    case H::skflhLeft:
    case H::skflhRight: return crSizeWE;
    case H::skflhTop:
    case H::skflhBottom: return crSizeNS;
    case H::skflhTopLeft:
    case H::skflhBottomRight: return crSizeNWSE;
    case H::skflhTopRight:
    case H::skflhBottomLeft: return crSizeNESW;
    case H::skflhNone: break;
    }
    return crDefault;
}

} // namespace

// ---- the border's windows ----

TskFormLayerWindow::TskFormLayerWindow(TskFormLayerBorder* AOwner, TCustomForm* AForm)
    : TForm(AOwner), FForm(AForm), FLayerBorder(AOwner)
{
    // A borderless window that stays on top exactly when the form does, so that it shares the
    // form's z band.
    SetBorderStyle(bsNone);
    SetFormStyle(AForm->FormStyle() == fsStayOnTop ? fsStayOnTop : fsNormal);
}

TskFormLayerWindow* TskFormLayerWindow::CreateEx(TskFormLayerBorder* AOwner, TCustomForm* AForm)
{
    return new TskFormLayerWindow(AOwner, AForm);
}

void TskFormLayerWindow::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    // No task bar entry, never activated, content with per-pixel alpha.
    params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED;
    // Without a BorderRect in the skin entry, the pointer passes through the window to whatever
    // lies below.
    if (!FLayerBorder || !FLayerBorder->HasBorderRect())
        params.ExStyle |= WS_EX_TRANSPARENT;
    // Created with no parent window, as a top-level window of its own.
    params.WndParent = nullptr;
}

bool TskFormLayerWindow::HitTestEnable() const
{
    // Mouse handling is on only when the skin entry asks for it.
    return FLayerBorder && FLayerBorder->FData && FLayerBorder->FData->HitTestEnable;
}

bool TskFormLayerWindow::CanSizeByBorder() const
{
    const TskSkinForm* BSF = FLayerBorder ? FLayerBorder->BSF : nullptr;
    // Border drags resize only a resizable form that is neither rolled up nor minimized or
    // maximized.
    return BSF && BSF->CanResize() && !BSF->RollUpState() && BSF->WindowState() == wsNormal;
}

TskFormLayerBorderHit TskFormLayerWindow::GetHitMode() const
{
    if (!FLayerBorder)
        return TskFormLayerBorderHit::skflhNone;
    // The zone comes from the message's pointer position, this window's side, the form's bounds
    // and the border's zone sizes.
    return LayerBorderHitMode(BorderType, GetMessagePoint(), FForm->BoundsRect(), FLayerBorder->Zones());
}

void TskFormLayerWindow::SetZoneCursor(TskFormLayerBorderHit hit)
{
    Cursor = CursorFor(hit);
    ::tovrel::SetCursor(CursorHandle(Cursor));
}

void TskFormLayerWindow::WndProc(TMessage& message)
{
    // Counted so that the border frees the window only once no handler of
    // its own runs any more: a resize step lets other messages in.
    ++handling_;
    // Runs on every return path, so InHandler sees the true depth.
    struct TLeave {
        int& Depth;
        ~TLeave() { --Depth; }
    } leave{handling_};
    if (!FLayerBorder) {
        TForm::WndProc(message);
        return;
    }
    switch (message.Msg) {
    case WM_TIMER:
        // The fade-in timer is set on one of these windows, and its ticks drive the border's
        // opacity.
        if (message.WParam == kAnimationTimer) {
            FLayerBorder->AnimationStep();
            return;
        }
        break;
    case WM_MOUSEACTIVATE:
        // The window never takes activation; a press in a sizing zone shows the form instead if it
        // is inactive.
        message.Result = MA_NOACTIVATE;
        if (HitTestEnable()) {
            FHitMode = GetHitMode();
            if (FHitMode != TskFormLayerBorderHit::skflhNone && !FForm->Active())
                FForm->Show();
        }
        return;
    default: break;
    }
    TForm::WndProc(message);
}

void TskFormLayerWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TForm::MouseDown(button, shift, x, y);
    if (HitTestEnable() && CanSizeByBorder()) {
        FInProcessMessages = false;
        // A drag starts only in a sizing zone; capture keeps the moves coming once the pointer
        // leaves the thin window.
        FDown = GetHitMode() != TskFormLayerBorderHit::skflhNone;
        MousePos1 = MousePos2 = GetMessagePoint();
        if (FDown)
            SetCapture(Handle());
    }
}

void TskFormLayerWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TForm::MouseUp(button, shift, x, y);
    if (!FLayerBorder)
        return;
    // Clearing this lets the form's object tracking in TestActive and MouseTimerProc run again,
    // even when no drag was in progress.
    FLayerBorder->BSF->FBorderLayerChangeSize = false;
    if (HitTestEnable() && CanSizeByBorder()) {
        FDown = false;
        FInProcessMessages = false;
    }
    if (GetCapture() == Handle())
        ReleaseCapture();
}

// Without a press, the cursor follows the zone under the pointer. During a drag, the pointer's
// movement since the last step resizes the form within its minimum and maximum sizes. A step that
// the limits refuse gives no bounds and changes nothing.
void TskFormLayerWindow::MouseMove(TShiftState shift, int x, int y)
{
    // A move the window's own message processing let in is no step.
    if (FInProcessMessages) {
        FInProcessMessages = false;
        MousePos1 = MousePos2;
        return;
    }
    TForm::MouseMove(shift, x, y);
    if (!HitTestEnable())
        return;
    if (!CanSizeByBorder()) {
        if (Cursor != crDefault)
            SetZoneCursor(TskFormLayerBorderHit::skflhNone);
        return;
    }
    TskSkinForm& BSF = *FLayerBorder->BSF;
    MousePos2 = GetMessagePoint();
    const int dx = MousePos2.X - MousePos1.X, dy = MousePos2.Y - MousePos1.Y;
    if (!FDown) {
        BSF.FBorderLayerChangeSize = false;
        FHitMode = GetHitMode();
        SetZoneCursor(FHitMode);
    } else {
        // Set for the whole drag, so the form stops hit-testing its objects meanwhile.
        BSF.FBorderLayerChangeSize = true;
        const TskSizeLimits limits{BSF.GetMinWidth(), BSF.GetMinHeight(), BSF.GetMaxWidth(), BSF.GetMaxHeight()};
        if (auto bounds = LayerBorderDragBounds(FHitMode, dx, dy, FForm->BoundsRect(), limits)) {
            FForm->SetBounds(bounds->Left, bounds->Top, bounds->Width(), bounds->Height());
            // The form repaints and the border follows before the next step;
            // what runs meanwhile may take the border down, so only the
            // window's own fields are touched after it.
            MousePos1 = MousePos2;
            FInProcessMessages = true;
            Application->ProcessMessages();
            FInProcessMessages = false;
        }
    }
    // A step refused at a limit is not carried over to the next move.
    MousePos1 = MousePos2;
}

// ---- the border ----

TskFormLayerBorder::TskFormLayerBorder(TskSkinForm* AOwner) : TComponent(AOwner), BSF(AOwner) {}

// Maps a side to the member holding its image; skflBottom, and any value other than the three
// named sides, maps to BottomImage.
std::unique_ptr<TskBitmap> TskFormLayerBorder::*TskFormLayerBorder::ImageOf(TskFormLayerBorderType type)
{
    switch (type) {
    case TskFormLayerBorderType::skflLeft: return &TskFormLayerBorder::LeftImage;
    case TskFormLayerBorderType::skflTop: return &TskFormLayerBorder::TopImage;
    case TskFormLayerBorderType::skflRight: return &TskFormLayerBorder::RightImage;
    case TskFormLayerBorderType::skflBottom: break;
    }
    return &TskFormLayerBorder::BottomImage;
}

// The same mapping for the side's window.
TskFormLayerBorder::TWindowPtr TskFormLayerBorder::*TskFormLayerBorder::BorderOf(TskFormLayerBorderType type)
{
    switch (type) {
    case TskFormLayerBorderType::skflLeft: return &TskFormLayerBorder::LeftBorder;
    case TskFormLayerBorderType::skflTop: return &TskFormLayerBorder::TopBorder;
    case TskFormLayerBorderType::skflRight: return &TskFormLayerBorder::RightBorder;
    case TskFormLayerBorderType::skflBottom: break;
    }
    return &TskFormLayerBorder::BottomBorder;
}

TskFormLayerBorder::~TskFormLayerBorder()
{
    // Windows go through DestroyWindows so that one torn down mid-drag is freed only after its
    // handler returns.
    DestroyWindows();
}

void TskFormLayerBorder::InitFrame(TskSkinData* ASkinData, TCustomForm* AForm)
{
    // State is reset first, so a skin without a usable layer frame leaves FData null and the
    // border inactive.
    FForm = AForm;
    FSD = ASkinData;
    FData = nullptr;
    FSourceBitmap.reset();
    FSourceInActiveBitMap.reset();
    if (!ASkinData || ASkinData->Empty || ASkinData->LayerFrame.PictureIndex == -1)
        return;
    const TskDataSkinLayerFrame& e = ASkinData->LayerFrame;
    // An entry naming pictures the skin lacks counts as none.
    FSourceBitmap = AlphaPicture(*ASkinData, e.PictureIndex, e.MaskPictureIndex);
    if (!FSourceBitmap)
        return;
    // The inactive picture is optional; BuildImages falls back to the active one when it is
    // missing.
    if (e.InActivePictureIndex != -1)
        FSourceInActiveBitMap = AlphaPicture(*ASkinData, e.InActivePictureIndex, e.InActiveMaskPictureIndex);
    FData = &e;
    FCurrentAlphaBlendValue = e.AlphaBlendValue;
    FCurrentInActiveAlphaBlendValue = e.InActiveAlphaBlendValue;
    const TskLayerBorderZones zones = LayerBorderZones(e);
    LeftSize = zones.Left;
    TopSize = zones.Top;
    RightSize = zones.Right;
    BottomSize = zones.Bottom;
}

TRect TskFormLayerBorder::FormBounds() const
{
    return FForm->BoundsRect();
}

TskLayerBorderGeometry TskFormLayerBorder::Geometry(TRect F) const
{
    // Only valid once InitFrame has set FData, which it does only after FSourceBitmap has been
    // built.
    return CalcLayerBorder(*FData, {FSourceBitmap->Width(), FSourceBitmap->Height()}, F);
}

TRect TskFormLayerBorder::OuterOf(TRect F) const
{
    return Geometry(F).Outer;
}

// Given the border's outer rectangle, returns where the form lies inside it. For example, with a
// 120 × 100 picture whose ClRect is {10, 30, 110, 90}, an outer rectangle at (0, 0) of 320 × 260
// puts the form at {10, 30, 310, 250}.
TRect TskFormLayerBorder::FormIn(int X, int Y, int AWidth, int AHeight) const
{
    // The picture is stretched so that ClRect covers the form.
    const TRect& cl = FData->ClRect;
    const int left = X + cl.Left, top = Y + cl.Top;
    return {left, top, left + AWidth - (FSourceBitmap->Width() - cl.Width()),
            top + AHeight - (FSourceBitmap->Height() - cl.Height())};
}

int TskFormLayerBorder::Opacity() const
{
    // Uses the active or inactive value depending on FActive, held to the byte range that layered
    // windows take.
    return std::clamp(FActive ? FCurrentAlphaBlendValue : FCurrentInActiveAlphaBlendValue, 0, 255);
}

// Builds one bitmap per side, left empty when that side's window rectangle is empty. The top and
// bottom bands keep their corners up to LTPoint/RTPoint or LBPoint/RBPoint and stretch the middle.
// The side strips tile the picture's middle rows from the columns left of ClRect.Left or right of
// ClRect.Right.
TskFormLayerBorder::TImages TskFormLayerBorder::BuildImages(const TskLayerBorderGeometry& g, TRect F) const
{
    TImages images;
    TskBitmap& s = !FActive && FSourceInActiveBitMap ? *FSourceInActiveBitMap : *FSourceBitmap;
    const TskDataSkinLayerFrame& e = *FData;
    const int ph = s.Height();
    for (auto type : kShowOrder) {
        const TRect r = g.Window(type);
        auto& image = images[std::size_t(type)];
        image = std::make_unique<TskBitmap>();
        if (r.IsEmpty())
            continue;
        image->SetSize(r.Width(), r.Height());
        switch (type) {
        case TskFormLayerBorderType::skflTop: CopyBand(*image, s, e.LTPoint.X, e.RTPoint.X, 0, g.TopHeight); break;
        case TskFormLayerBorderType::skflBottom:
            CopyBand(*image, s, e.LBPoint.X, e.RBPoint.X, ph - g.BottomHeight, ph);
            break;
        case TskFormLayerBorderType::skflLeft:
            TileStrip(*image, s, 0, e.ClRect.Left, g.TopHeight, ph - g.BottomHeight);
            break;
        case TskFormLayerBorderType::skflRight:
            TileStrip(*image, s, e.ClRect.Right, s.Width(), g.TopHeight, ph - g.BottomHeight);
            break;
        }
        // The form covers its own rectangle: the border shows only around it,
        // and the pointer passes to the form there.
        const TRect inner = IntersectRects(F, r);
        if (!inner.IsEmpty())
            image->FillRect({inner.Left - r.Left, inner.Top - r.Top, inner.Right - r.Left, inner.Bottom - r.Top}, 0);
        image->CheckingAlphaBlend();
    }
    return images;
}

void TskFormLayerBorder::CreateBorderImages(TRect F)
{
    // The stored rectangle and geometry are what UpdateWindow, Raise and MoveWithForm2 place the
    // windows by.
    shownFor_ = F;
    geometry_ = Geometry(F);
    FWidth = geometry_.Outer.Width();
    FHeight = geometry_.Outer.Height();
    TImages images = BuildImages(geometry_, F);
    for (auto type : kShowOrder)
        Image(type) = std::move(images[std::size_t(type)]);
}

void TskFormLayerBorder::UpdateWindow(TskFormLayerBorderType type, bool place)
{
    const HWND wnd = Window(type);
    const TskBitmap* image = Image(type).get();
    // Sides without a window or with an empty image are skipped.
    if (!wnd || !image || image->Empty())
        return;
    const TRect r = geometry_.Window(type);
    // The content goes to the window at its new place before it shows.
    if (place)
        SetWindowPos(wnd, nullptr, r.Left, r.Top, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER);
    // With place false, only the content and opacity are pushed and the window stays where it is;
    // SetAlphaBlend uses this.
    UpdateLayeredWindowBmp(*image, std::uint8_t(Opacity()), Border(type));
    if (place)
        Raise(type);
}

void TskFormLayerBorder::Raise(TskFormLayerBorderType type)
{
    const HWND wnd = Window(type);
    if (!wnd)
        return;
    const TRect r = geometry_.Window(type);
    // Stay-on-top forms put their border in the topmost band; others go to the top of the normal
    // band without activation.
    const bool topMost = FForm->FormStyle() == fsStayOnTop;
    SetWindowPos(wnd, topMost ? HWND_TOPMOST : HWND_TOP, r.Left, r.Top, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
}

void TskFormLayerBorder::DestroyWindows()
{
    for (auto type : kShowOrder) {
        // The pointer is cleared before anything else, so the border never refers to a window that
        // is being freed.
        TskFormLayerWindow* window = std::exchange(Border(type), nullptr);
        if (!window)
            continue;
        if (!window->InHandler()) {
            TObject::Free(window);
            continue;
        }
        // Taken down from inside its own drag step: it lets the border go,
        // leaves the screen and is freed once that handler has returned.
        window->FLayerBorder = nullptr;
        RemoveComponent(window);
        if (window->HandleAllocated()) {
            KillTimer(window->Handle(), kAnimationTimer);
            ShowWindow(window->Handle(), SW_HIDE);
        }
        window->Release();
    }
}

bool TskFormLayerBorder::HasBorderRect() const
{
    // A skin entry with a null BorderRect gives windows that let the mouse through.
    return FData && !IsNullRect(FData->BorderRect);
}

// Rebuilds images and windows from scratch for the outer rectangle given. Windows are created in
// the order left, right, top, bottom, each sized to its rectangle, and sides with empty rectangles
// get no window. They are then filled and raised in kShowOrder.
void TskFormLayerBorder::Show(int X, int Y, int AWidth, int AHeight)
{
    if (!FData)
        return;
    FVisible = true;
    CreateBorderImages(FormIn(X, Y, AWidth, AHeight));
    DestroyWindows();
    for (auto type : {TskFormLayerBorderType::skflLeft, TskFormLayerBorderType::skflRight,
                      TskFormLayerBorderType::skflTop, TskFormLayerBorderType::skflBottom}) {
        const TRect r = geometry_.Window(type);
        if (r.IsEmpty())
            continue;
        TskFormLayerWindow* window = TskFormLayerWindow::CreateEx(this, FForm);
        window->BorderType = type;
        Border(type) = window;
        SetWindowPos(window->Handle(), nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    for (auto type : kShowOrder)
        UpdateWindow(type, true);
}

void TskFormLayerBorder::Hide()
{
    // With FVisible false, SetBounds, MoveWithForm2 and the alpha updates do nothing until the
    // next Show.
    FVisible = false;
    for (auto type : kShowOrder)
        Image(type).reset();
    DestroyWindows();
    // A fade cut short leaves the opacity it was heading for.
    if (animating_) {
        animating_ = false;
        FCurrentAlphaBlendValue = animationTarget_;
    }
}

void TskFormLayerBorder::SetBounds(int X, int Y, int AWidth, int AHeight)
{
    if (!FData || !FVisible)
        return;
    // Images are rebuilt for the new size and every window is re-placed and raised.
    CreateBorderImages(FormIn(X, Y, AWidth, AHeight));
    for (auto type : kShowOrder)
        UpdateWindow(type, true);
}

void TskFormLayerBorder::ShowWithForm()
{
    if (!FData)
        return;
    // The outer rectangle is computed from the form's bounds; Show maps it back to the form
    // through FormIn.
    const TRect o = OuterOf(FormBounds());
    Show(o.Left, o.Top, o.Width(), o.Height());
}

void TskFormLayerBorder::SetBoundsWithForm()
{
    // Takes all four values from the form's current bounds.
    if (FData)
        SetBoundsWithForm3(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height());
}

void TskFormLayerBorder::SetBoundsWithForm2(int AW, int AH)
{
    // Keeps the form's position and uses the size given.
    if (FData)
        SetBoundsWithForm3(FForm->Left(), FForm->Top(), AW, AH);
}

void TskFormLayerBorder::SetBoundsWithForm3(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (!FData)
        return;
    // Converts the intended form rectangle into the border's outer rectangle before resizing.
    const TRect o = OuterOf({ALeft, ATop, ALeft + AWidth, ATop + AHeight});
    SetBounds(o.Left, o.Top, o.Width(), o.Height());
}

void TskFormLayerBorder::MoveWithForm()
{
    if (FData)
        MoveWithForm2(FForm->Left(), FForm->Top());
}

void TskFormLayerBorder::MoveWithForm2(int ALeft, int ATop)
{
    if (!FData || !FVisible)
        return;
    // Only positions change: the images are kept, and the size comes from the form's current
    // bounds.
    const TRect f = FormBounds();
    shownFor_ = {ALeft, ATop, ALeft + f.Width(), ATop + f.Height()};
    geometry_ = Geometry(shownFor_);
    for (auto type : kShowOrder)
        if (const HWND wnd = Window(type)) {
            const TRect r = geometry_.Window(type);
            SetWindowPos(wnd, nullptr, r.Left, r.Top, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER);
        }
}

void TskFormLayerBorder::SetAlphaBlend()
{
    // Re-pushes each side's current image at the current opacity.
    if (!FData || !FVisible)
        return;
    for (auto type : kShowOrder)
        UpdateWindow(type, false);
}

void TskFormLayerBorder::SetAlphaBlend2()
{
    if (!FData || !FVisible)
        return;
    SetAlphaBlend();
    // Shown again where the form is now, above what covers them.
    MoveWithForm();
    for (auto type : kShowOrder)
        Raise(type);
}

void TskFormLayerBorder::CheckFormAlpha(int formAlpha, bool AUpdate)
{
    if (!FData)
        return;
    // Rounded to nearest, halves to even.
    FCurrentAlphaBlendValue = int(std::nearbyint(FData->AlphaBlendValue * formAlpha / 255.0));
    FCurrentInActiveAlphaBlendValue = int(std::nearbyint(FData->InActiveAlphaBlendValue * formAlpha / 255.0));
    if (AUpdate)
        SetAlphaBlend();
}

void TskFormLayerBorder::SetActive(bool AValue, bool AUpdate)
{
    // With AUpdate, the windows take the new opacity and are moved with the form and raised.
    FActive = AValue;
    if (FVisible && AUpdate)
        SetAlphaBlend2();
}

// Fades the border in from 0 to the current active opacity. The timer runs on the first existing
// window in kShowOrder, and its ticks reach AnimationStep through that window's WndProc. With no
// window, the opacity is restored at once.
void TskFormLayerBorder::ShowWithFormAnimation()
{
    if (!FData)
        return;
    animationTarget_ = FCurrentAlphaBlendValue;
    FCurrentAlphaBlendValue = 0;
    ShowWithForm();
    for (auto type : kShowOrder)
        if (const HWND wnd = Window(type)) {
            animating_ = true;
            SetTimer(wnd, kAnimationTimer, kAnimationInterval, nullptr);
            return;
        }
    FCurrentAlphaBlendValue = animationTarget_;
}

void TskFormLayerBorder::AnimationStep()
{
    // For example, a target of 200 steps by 13 per tick: after 15 ticks the opacity is 195, and
    // the 16th tick clamps it to 200. A target of 0 ends on the first tick.
    const int step = std::max(animationTarget_ / 15, 1);
    FCurrentAlphaBlendValue = std::min(FCurrentAlphaBlendValue + step, animationTarget_);
    SetAlphaBlend();
    if (FCurrentAlphaBlendValue < animationTarget_)
        return;
    animating_ = false;
    for (auto type : kShowOrder)
        if (const HWND wnd = Window(type))
            KillTimer(wnd, kAnimationTimer);
}

// Paints the border images onto a canvas instead of into windows. AWidth and AHeight are the outer
// size, and each side is offset by its position relative to the outer rectangle's top-left corner,
// placed at X, Y.
void TskFormLayerBorder::Draw(TCanvas* C, int X, int Y, int AWidth, int AHeight)
{
    if (!FData)
        return;
    const TRect F = FormIn(0, 0, AWidth, AHeight);
    const TskLayerBorderGeometry g = Geometry(F);
    TImages images = BuildImages(g, F);
    for (auto type : kShowOrder) {
        TskBitmap* image = images[std::size_t(type)].get();
        if (image->Empty())
            continue;
        const TRect r = g.Window(type);
        image->Draw(C, X + r.Left - g.Outer.Left, Y + r.Top - g.Outer.Top);
    }
}

} // namespace tovrel
