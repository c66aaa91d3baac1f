#include "media/preview/Previewer.h"

#include "media/loader/FFmpegUtilsText.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/MainThread.h"

#include <utility>

namespace tovrel {

namespace {

// Read and written on the main thread only.
TPreviewWindowFactory& WindowFactory()
{
    static TPreviewWindowFactory factory;
    return factory;
}

} // namespace

void SetPreviewWindowFactory(TPreviewWindowFactory factory)
{
    WindowFactory() = std::move(factory);
}

TPreviewer::TPreviewer() : FClosed(std::make_shared<std::atomic<bool>>(false)) {}

TPreviewer::~TPreviewer()
{
    if (!FForm)
        return;
    try {
        TMainThread::Call([this] { ReleasePreviewForm(); });
    } catch (...) {
        // The main thread no longer runs calls (or the window failed while
        // going): a window is never touched from another thread, so what is
        // left of it stays with the finished GUI.
        [[maybe_unused]] IPreviewWindow* left = FForm.release();
    }
}

bool TPreviewer::PaintFrame(const TSurface& ABitmap, std::int32_t AFrameNumber, std::int64_t APTS)
{
    if (FClosed->load())
        return false;
    FBitmap = &ABitmap;
    FFrameNumber = AFrameNumber;
    FPTS = APTS;
    // Windows belong to the main thread, whatever the media components'
    // synchronisation switch says.
    try {
        TMainThread::Call([this] { PaintPreview(); });
    } catch (const EMainThreadStopped&) {
        // The program ends without its windows: the conversion goes on to its end.
        return false;
    }
    return !FClosed->load();
}

void TPreviewer::PaintPreview()
{
    if (FClosed->load())
        return;
    if (!FForm && !CreatePreviewForm()) {
        FClosed->store(true);
        return;
    }
    FForm->ShowPicture(*FBitmap, FormatDuration(FPTS));
}

bool TPreviewer::CreatePreviewForm()
{
    const TPreviewWindowFactory& factory = WindowFactory();
    if (factory)
        FForm = factory(FBitmap->Width(), FBitmap->Height(), [closed = FClosed] { closed->store(true); });
    return FForm != nullptr;
}

void TPreviewer::ReleasePreviewForm()
{
    FForm.reset();
}

} // namespace tovrel
