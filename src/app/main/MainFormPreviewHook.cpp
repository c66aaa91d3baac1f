// The preview's frame hook: with the player's Hook on (the form leaves it
// off), each picture gets its time written in its top left corner and the
// program's icon in its bottom right one. It runs in the player's video
// thread on that thread's own bitmap, and reads only the icon decoded before
// it was bound and never changed after, so it touches nothing of the window.
#include "app/main/MainFormPreview.h"

#include "app/main/StoredPicture.h"
#include "platform/gdi/SurfaceDrawing.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Bitmap.h"
#include "player/Player.h"

namespace tovrel {

namespace {

constexpr int kHookMargin = 10;

} // namespace

void TMainFormPreview::HookPreviewFrames()
{
    hookIcon_ = std::make_shared<const TSurface>(StoredIconPixels("program32", 0));
    Player().SetOnHook(
        [this](TCustomPlayer* sender, TSurface& bitmap, std::int64_t pts) { FFPlayerHook(sender, bitmap, pts); });
}

void TMainFormPreview::FFPlayerHook(TCustomPlayer* /*Sender*/, TSurface& ABitmap, std::int64_t time)
{
    const TSurface& icon = *hookIcon_;
    if (ABitmap.Width() <= 0 || ABitmap.Height() <= 0)
        return;
    TBitmap frame;
    frame.SetSurface(ABitmap);
    TCanvas& canvas = *frame.Canvas();
    canvas.Font()->SetColor(clWhite);
    canvas.Font()->SetName("Tahoma");
    canvas.Font()->SetSize(12);
    canvas.Font()->SetStyle({fsBold, fsUnderline});
    // The text goes over the picture, not on a box of the brush's colour.
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(kHookMargin, kHookMargin, Concat({"FFTasks - Time Stamp: ", std::to_string(time)}));
    const int right = frame.Width() - kHookMargin, bottom = frame.Height() - kHookMargin;
    DrawSurface(canvas.Handle(), Rect(right - icon.Width(), bottom - icon.Height(), right, bottom), icon, true);
    ABitmap = *frame.Surface();
}

} // namespace tovrel
