/*
 * A black panel that paints the player's current picture centred on it, and turns the play
 * thread's picture and end notices into one pending repaint on the main thread. Each paint copies
 * the client size into two atomics, so the play thread can read that size without touching the
 * control. A shared flag collapses repeated notices. Each posted repaint holds that flag only
 * weakly, so a repaint that runs after the destructor has dropped the flag does nothing.
 */
#include "app/main/PreviewScreen.h"

#include "platform/gdi/SurfaceDrawing.h"
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Application.h"
#include "player/Player.h"

namespace tovrel {

TPreviewScreen::TPreviewScreen(TComponent* owner) : TPanel(owner)
{
    SetBevelOuter(bvNone);
    SetColor(clBtnText);
}

TPreviewScreen::~TPreviewScreen()
{
    // A repaint still queued finds no panel.
    repaintQueued_ = nullptr;
}

void TPreviewScreen::KeepClientSize()
{
    const TRect client = ClientRect();
    width_ = client.Width();
    height_ = client.Height();
}

TSize TPreviewScreen::ClientSize() const
{
    // Asked from the play thread, which must not read the control itself.
    return {width_.load(), height_.load()};
}

TSize TPreviewScreen::ScreenSize() const
{
    // Asked by an open, on the main thread: the panel is shown by then, so
    // its window exists.
    if (!HandleAllocated())
        return {Screen->Width(), Screen->Height()};
    // Handle() is not const, hence the cast. The HandleAllocated check above means the window
    // already exists here.
    const TRect screen = Screen->MonitorFromWindow(const_cast<TPreviewScreen*>(this)->Handle()).BoundsRect;
    return {screen.Width(), screen.Height()};
}

void TPreviewScreen::PictureChanged(const TRect&)
{
    QueueRepaint();
}

void TPreviewScreen::PlaybackEnded()
{
    QueueRepaint();
}

void TPreviewScreen::QueueRepaint()
{
    std::shared_ptr<std::atomic<bool>> queued = repaintQueued_;
    // A null flag means the panel is being destroyed. exchange returning true means a repaint is
    // already pending, so a burst of notices before the main thread runs gives a single
    // Invalidate.
    if (!queued || queued->exchange(true))
        return;
    std::weak_ptr<std::atomic<bool>> alive = queued;
    TMainThread::Post([this, alive] {
        const auto flag = alive.lock();
        if (!flag)
            return;
        // The flag is cleared before Invalidate, so a notice that comes during or after this
        // repaint queues a new one instead of being lost.
        flag->store(false);
        Invalidate();
    });
}

void TPreviewScreen::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (CanFocus())
        SetFocus();
    TPanel::MouseDown(button, shift, x, y);
}

void TPreviewScreen::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    // Each paint refreshes the size that ClientSize hands to the play thread.
    KeepClientSize();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(client);
    // Only the background is painted when no player is set or the player draws into another host.
    if (!player_ || player_->ScreenHandle() != this)
        return;
    player_->Surface().Read([&](const TSurface& surface, std::int64_t) {
        if (surface.Width() <= 0 || surface.Height() <= 0)
            return;
        // For example, a 640x480 client and a 640x360 surface give left 0 and top 60.
        const int left = (client.Width() - surface.Width()) / 2, top = (client.Height() - surface.Height()) / 2;
        DrawSurface(canvas.Handle(), Bounds(left, top, surface.Width(), surface.Height()), surface, false);
    });
}

} // namespace tovrel
