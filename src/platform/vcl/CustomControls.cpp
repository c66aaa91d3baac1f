#include "platform/vcl/CustomControls.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/rtl/MainThread.h"
#include "platform/wm/Paint.h"

#include <algorithm>
#include <unordered_set>

namespace tovrel {

namespace {

// Canvases holding a context of their window outside a paint.
std::unordered_set<TControlCanvas*>& Holding()
{
    static std::unordered_set<TControlCanvas*> canvases;
    return canvases;
}

// Canvases whose release came while a paint held them locked; the paint
// releases them as it ends.
std::unordered_set<TControlCanvas*>& ReleasedByPaint()
{
    static std::unordered_set<TControlCanvas*> canvases;
    return canvases;
}

// Releases the canvas's context once the message that drew is done: a
// released context shows what was drawn through it, and the next one is
// clipped to the window as it is then. A paint holding the canvas locked
// (one that runs a nested message loop) releases it at its end; posting the
// release again meanwhile would keep the loop from ever waiting.
void ReleaseAfterMessage(TControlCanvas* canvas)
{
    TMainThread::Post([canvas] {
        if (!Holding().contains(canvas))
            return;
        if (canvas->LockCount() > 0)
            ReleasedByPaint().insert(canvas);
        else
            canvas->FreeHandle();
    });
}

// Ends a paint on canvas: its own context back, and a release that waited
// for the paint done.
void EndPaintOnCanvas(TCanvas& canvas, HDC previous)
{
    canvas.SetHandle(previous);
    canvas.Unlock();
    if (canvas.LockCount() > 0)
        return;
    auto& waiting = ReleasedByPaint();
    const auto it = std::find_if(waiting.begin(), waiting.end(), [&](TControlCanvas* c) { return c == &canvas; });
    if (it != waiting.end())
        (*it)->FreeHandle();
}

} // namespace

void PaintOnCanvas(TCanvas& canvas, HDC dc, const std::function<void()>& paint)
{
    canvas.Lock();
    HDC previous = canvas.HandleAllocated() ? canvas.Handle() : nullptr;
    canvas.SetHandle(dc);
    try {
        paint();
    } catch (...) {
        EndPaintOnCanvas(canvas, previous);
        throw;
    }
    EndPaintOnCanvas(canvas, previous);
}

void TControlCanvas::CreateHandle()
{
    auto* windowed = dynamic_cast<TWinControl*>(&control_);
    TWinControl* host = windowed ? windowed : control_.Parent();
    if (!host)
        return;
    window_ = host->Handle();
    owned_ = GetDC(window_);
    if (!owned_)
        return;
    if (!windowed)
        SetViewportOrgEx(owned_, control_.Left(), control_.Top(), nullptr);
    SetHandle(owned_);
    // Drawing outside a paint reaches the screen only when the context goes,
    // as the framework frees control canvases after each message.
    Holding().insert(this);
    ReleaseAfterMessage(this);
}

void TControlCanvas::FreeHandle()
{
    Holding().erase(this);
    ReleasedByPaint().erase(this);
    if (!owned_)
        return;
    HDC dc = owned_;
    owned_ = nullptr;
    if (HandleAllocated() && Handle() == dc)
        SetHandle(nullptr);
    ReleaseDC(window_, dc);
    window_ = nullptr;
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(std::make_unique<TControlCanvas>(*this))
{}

void TGraphicControl::WndProc(TMessage& message)
{
    if (message.Msg == WM_PAINT && message.WParam) {
        canvas_->FreeHandle();
        PaintOnCanvas(*canvas_, reinterpret_cast<HDC>(message.WParam), [this] {
            canvas_->SetFont(Font());
            Paint();
        });
        return;
    }
    TControl::WndProc(message);
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>(*this))
{}

void TCustomControl::PaintWindow(HDC dc)
{
    canvas_->FreeHandle();
    PaintOnCanvas(*canvas_, dc, [this] {
        canvas_->SetFont(Font());
        Paint();
    });
}

void TCustomControl::DestroyWnd()
{
    canvas_->FreeHandle();
    TWinControl::DestroyWnd();
}

} // namespace tovrel
