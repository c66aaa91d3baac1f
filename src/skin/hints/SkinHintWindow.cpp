/*
 * Sizes, places, shapes and paints the skinned hint window. Every display goes through Show. It
 * takes the look from the current hint component (TakeLook) and breaks the hint into lines.
 * ContentSize then measures the text, records its size in text_ and the stretched corners in
 * fresh_. ApplyRegion, Paint and PaintContent later reuse those values. Show then places the
 * window inside the work area and shows it topmost without activating it. The ActivateHint
 * variants set the extended style, title and image before calling Show. Paint builds the whole
 * image off screen and copies it once.
 */
#include "skin/hints/SkinHintWindow.h"

#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinFixedEntries.h"
#include "skin/draw/MaskRegions.h"
#include "skin/draw/MonitorAreas.h"
#include "skin/hints/HintLayout.h"
#include "skin/hints/SkinHint.h"

#include <algorithm>

namespace tovrel {

namespace {

// Room between the skinned frame's client part and a plain text block.
constexpr int kPlainSkinExtra = 5;
// Room around title, image and text of an extended hint.
constexpr int kGap = 5;

} // namespace

TskSkinHintWindow::TskSkinHintWindow(TComponent* AOwner) : THintWindow(AOwner) {}

TskSkinHintWindow::~TskSkinHintWindow() = default;

void TskSkinHintWindow::CreateParams(TCreateParams& params)
{
    THintWindow::CreateParams(params);
    // Drops the inherited border: the frame comes from the skin picture, or from Paint's own frame
    // rectangle in the plain look.
    params.Style &= ~DWORD(WS_BORDER);
    // The shadow shows where a compositor runs.
    params.WindowClassStyle |= CS_DROPSHADOW;
}

void TskSkinHintWindow::WndProc(TMessage& message)
{
    // The drop shadow sees every message first, including the ones swallowed below.
    shadow_.WindowMessage(*this, message.Msg);
    switch (message.Msg) {
    // The default non-client painting is skipped; with the border removed, all drawing happens in
    // Paint.
    case WM_NCPAINT: return;
    // Reports the background as erased, because Paint draws the whole client area from its buffer;
    // erasing first would flash.
    case WM_ERASEBKGND: message.Result = 1; return;
    // A click on the hint must not take the focus from the hinted control.
    case WM_MOUSEACTIVATE: message.Result = MA_NOACTIVATE; return;
    default: THintWindow::WndProc(message);
    }
}

TRect TskSkinHintWindow::CalcHintRect(int, const std::string& hint, void*)
{
    // The look is taken first, so the measure uses the same font and skin entry that the later
    // Show will use.
    TakeLook(TskSkinHint::Current());
    const TSize size = ContentSize(BreakHintLines(hint, FspHint ? FspHint->LineSeparator : ""));
    return Rect(0, 0, size.cx, size.cy);
}

void TskSkinHintWindow::ActivateHint(TRect Rect, const std::string& AHint)
{
    TskSkinHint* hint = TskSkinHint::Current();
    // A title or image list left on the hint component turns a plain activation into an extended
    // one.
    if (hint && (!hint->FHintTitle.empty() || hint->FHintImageList)) {
        ActivateHintEx(Rect, hint->FHintTitle, AHint, hint->FHintImageIndex, hint->FHintImageList);
        return;
    }
    // A plain hint clears the title and image of an earlier extended hint; otherwise ContentSize
    // and PaintContent would still make room for them.
    AExtendedStyle = false;
    FTitle.clear();
    FImageList = nullptr;
    Show(Rect, TAnchor::Point, AHint);
}

void TskSkinHintWindow::ActivateHintEx(TRect Rect, const std::string& hintTitle, const std::string& AHint,
                                       int AImageIndex, TCustomImageList* imageList)
{
    // The image index is checked later by ContentSize; an index outside the list drops the image.
    AExtendedStyle = true;
    FTitle = hintTitle;
    FImageIndex = AImageIndex;
    FImageList = imageList;
    Show(Rect, TAnchor::Point, AHint);
}

void TskSkinHintWindow::ActivateHintFromRect(TRect ARect, const std::string& AHint, bool ATop)
{
    AExtendedStyle = false;
    FTitle.clear();
    FImageList = nullptr;
    Show(ARect, ATop ? TAnchor::AboveRect : TAnchor::BelowRect, AHint);
}

void TskSkinHintWindow::HideWindow()
{
    // A fade still running would keep setting the alpha of the hidden window.
    StopFade();
    // Without a handle nothing is on screen, so only the Visible flag is cleared.
    if (HandleAllocated())
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetVisible(false);
}

void TskSkinHintWindow::TakeLook(TskSkinHint* hint)
{
    FspHint = hint;
    // Resets to the plain look first. A component without skin data, an empty skin, or an entry
    // whose window picture is not available then gives the plain look rather than the previous
    // skin's look.
    FSD = nullptr;
    entry_ = nullptr;
    TskSkinData* data = hint ? hint->SkinData() : nullptr;
    if (!data || data->Empty || !data->ActivePicture(data->HintWindow.WindowPictureIndex))
        return;
    FSD = data;
    entry_ = &data->HintWindow;
    // Skin holds the entry's corner points and client rectangle in picture coordinates;
    // ContentSize stretches them to the window size into fresh_.
    Skin = TskSkinCorners{entry_->LTPoint, entry_->RTPoint, entry_->LBPoint, entry_->RBPoint, entry_->ClRect};
}

void TskSkinHintWindow::SetupFont(TCanvas& canvas) const
{
    // The entry's font wins unless the hint component turns UseSkinFont off. Then the component's
    // default font is used, coloured by the entry when there is one, else with the system info
    // text colour.
    if (entry_ && (!FspHint || FspHint->UseSkinFont)) {
        canvas.Font()->SetName(entry_->FontName);
        canvas.Font()->SetHeight(entry_->FontHeight);
        canvas.Font()->SetStyle(entry_->FontStyle);
        canvas.Font()->SetColor(entry_->FontColor);
    } else {
        if (FspHint)
            canvas.Font()->Assign(FspHint->DefaultFont());
        canvas.Font()->SetColor(entry_ ? entry_->FontColor : clInfoText);
    }
}

TSize TskSkinHintWindow::TextSize(const std::string& text, bool bold) const
{
    // Measured on a 1x1 scratch bitmap, so no window handle is needed; DT_CALCRECT grows the empty
    // rectangle to the multi-line text's extent.
    TBitmap measure(1, 1);
    TCanvas& canvas = *measure.Canvas();
    SetupFont(canvas);
    // Titles are measured bold, just as PaintContent draws them.
    if (bold)
        canvas.Font()->SetStyle(canvas.Font()->Style() + fsBold);
    RECT r = Rect(0, 0, 0, 0);
    DrawText(canvas.Handle(), text, &r, DT_CALCRECT);
    return {r.Width(), r.Height()};
}

TSize TskSkinHintWindow::ContentSize(const std::string& text)
{
    // Returns the whole window size. It also stores the text size in text_ and the stretched
    // corners in fresh_, and it may clear FImageList.
    text_ = TextSize(text, false);
    TSize content = text_;
    // Plain text gets kPlainSkinExtra of room inside the skin's client part; the extended layout
    // adds its own gaps, so it passes 0.
    int extra = kPlainSkinExtra;
    if (AExtendedStyle) {
        extra = 0;
        const TSize title = FTitle.empty() ? TSize{} : TextSize(FTitle, true);
        if (!FTitle.empty()) {
            // The title sits above the text with kGap around it. Example: text 100x30 and bold
            // title 80x16 give 100 wide and 30+16+10 = 56 high.
            content.cy = text_.cy + title.cy + 2 * kGap;
            content.cx = std::max(text_.cx, title.cx);
        }
        if (TCustomImageList* images = FImageList; images && FImageIndex >= 0 && FImageIndex < images->Count()) {
            // The image sits left of the text with kGap on both sides. Example, continuing with a
            // 16x16 image: width 100+16+10 = 126, height max(56, 16+16+5) = 56.
            content.cx += images->Width() + 2 * kGap;
            content.cy = std::max(content.cy, images->Height() + title.cy + kGap);
        } else {
            FImageList = nullptr; // an index outside the list shows no image and takes no room
        }
        // Inside a skin frame the extended content keeps kGap on each side, matching
        // PaintContent's inset.
        if (entry_)
            content.cx += 2 * kGap;
    }
    if (!entry_) {
        // Plain look: no stretched corners, and 2 pixels of frame and margin on each side.
        // Example: text 100x30 gives a 104x34 window, and PaintContent's area is inset by 2.
        fresh_ = TskSkinCorners{};
        return {content.cx + 4, content.cy + 4};
    }
    const TBitmap& picture = *FSD->ActivePicture(entry_->WindowPictureIndex);
    // The window size and the stretched corners come from the picture's size, the entry's corners,
    // and the content plus extra.
    const TSkinnedHintFrame frame = SkinnedHintFrame(Skin, {picture.Width(), picture.Height()}, content, extra);
    fresh_ = frame.Fresh;
    return frame.Size;
}

TRect TskSkinHintWindow::ScreenLimit() const
{
    // Uses the monitor of the active form, else of the main form if it is visible and has a
    // handle; with neither, the full Screen rectangle.
    const TCustomForm* form = Screen->ActiveForm();
    if (!form || !form->HandleAllocated()) {
        form = Application->MainForm();
        if (form && (!form->Visible() || !form->HandleAllocated()))
            form = nullptr;
    }
    RECT limit = Rect(0, 0, Screen->Width(), Screen->Height());
    if (form)
        GetMonitorWorkArea(const_cast<TCustomForm*>(form)->Handle(), true, limit);
    return limit;
}

void TskSkinHintWindow::Show(TRect anchor, TAnchor how, const std::string& hint)
{
    // Order matters. The caption is set before measuring because Paint draws it. The size is known
    // before an above or below anchor is centred. Bounds and region are applied before the alpha
    // and the show, so the window appears at its new place and shape.
    TakeLook(TskSkinHint::Current());
    const std::string text = BreakHintLines(hint, FspHint ? FspHint->LineSeparator : "");
    SetCaption(text);
    const TSize size = ContentSize(text);
    // A point anchor uses the rectangle's top-left as given; PlaceHint takes the result together
    // with the screen limit and returns the final bounds.
    const TPoint at = how == TAnchor::Point ? Point(anchor.Left, anchor.Top)
                                            : HintAnchorAtRect(anchor, size, how == TAnchor::AboveRect);
    const TRect bounds = PlaceHint(ScreenLimit(), at, size);
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    ApplyRegion();
    // Translucent (or clear, to fade in) before it shows, never a moment opaque.
    ApplyAlpha(FspHint);
    // Shown topmost without activation, so the focused control keeps the focus.
    SetWindowPos(Handle(), HWND_TOPMOST, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetVisible(true);
    Repaint();
}

void TskSkinHintWindow::ApplyRegion()
{
    // With a mask picture the window takes the skin's shape stretched like the picture; otherwise
    // a null region gives back the plain rectangle.
    TBitmap* mask = entry_ ? FSD->ActivePicture(entry_->MaskPictureIndex) : nullptr;
    FRgn = mask ? CreateSkinRegion(Skin, fresh_, *mask, Width(), Height()) : nullptr;
    // SetWindowRgn hands the region to the window, so FRgn is not deleted here; no redraw is
    // requested, because Show repaints afterwards.
    SetWindowRgn(Handle(), FRgn, false);
}

void TskSkinHintWindow::Paint()
{
    // Frame and text are drawn into a window-sized bitmap and copied in one step.
    TBitmap DrawBuffer(Width(), Height());
    TCanvas& canvas = *DrawBuffer.Canvas();
    // The skin may have changed since the hint was sized: then the plain look.
    if (TBitmap* picture = entry_ ? FSD->ActivePicture(entry_->WindowPictureIndex) : nullptr) {
        CreateSkinImage2(Skin, fresh_, DrawBuffer, *picture, Rect(0, 0, picture->Width(), picture->Height()), Width(),
                         Height(), true, StretchFlagsOf(*entry_));
    } else {
        canvas.Brush()->SetColor(clInfoBk);
        canvas.FillRect(Rect(0, 0, Width(), Height()));
        canvas.Brush()->SetColor(clBtnShadow);
        canvas.FrameRect(Rect(0, 0, Width(), Height()));
    }
    // Text is drawn transparently over the frame image.
    canvas.Brush()->SetStyle(bsClear);
    SetupFont(canvas);
    PaintContent(canvas);
    Canvas()->Draw(0, 0, &DrawBuffer);
}

void TskSkinHintWindow::PaintContent(TCanvas& canvas)
{
    const HDC dc = canvas.Handle();
    // The client area is the skin's stretched client rectangle, or in the plain look the window
    // inset by 2 pixels.
    const TRect area = entry_ ? fresh_.ClRect : Rect(2, 2, Width() - 2, Height() - 2);
    if (!AExtendedStyle) {
        // Skinned plain hints centre the measured text block. Example: an area from 10 to 130 and
        // text 100 wide give left 10+60-50 = 20.
        RECT r = entry_ ? Bounds(area.Left + area.Width() / 2 - text_.cx / 2,
                                 area.Top + area.Height() / 2 - text_.cy / 2, text_.cx, text_.cy)
                        : area;
        DrawText(dc, Caption(), &r, 0);
        return;
    }
    const int inset = entry_ ? kGap : 0;
    int titleRoom = 0;
    if (!FTitle.empty()) {
        const TFontStyles plain = canvas.Font()->Style();
        // Bold only while the title is drawn; titleRoom then pushes image and text below the
        // title.
        canvas.Font()->SetStyle(plain + fsBold);
        RECT r = Rect(area.Left + inset, area.Top, area.Right, area.Bottom);
        DrawText(dc, FTitle, &r, 0);
        titleRoom = TextSize(FTitle, true).cy + kGap;
        canvas.Font()->SetStyle(plain);
    }
    int textLeft = area.Left + inset;
    if (TCustomImageList* images = FImageList) {
        // The plain look places the image below the title from the window's top
        // and moves the text past it by the margin once more.
        const int y = FTitle.empty() ? area.Top + area.Height() / 2 - images->Height() / 2
                      : entry_       ? area.Top + titleRoom
                                     : titleRoom;
        // With no title the image is centred vertically in the area; otherwise it is placed below
        // the title.
        images->Draw(&canvas, textLeft, y, FImageIndex);
        // The text starts after the image plus kGap.
        textLeft += images->Width() + kGap + (entry_ ? 0 : area.Left);
    }
    // The skinned frame centres a text without title; the plain look keeps it at the top.
    const int textTop = FTitle.empty() && entry_ ? area.Top + area.Height() / 2 - text_.cy / 2 : area.Top + titleRoom;
    RECT r = Rect(textLeft, textTop, area.Right, area.Bottom);
    DrawText(dc, Caption(), &r, 0);
}

} // namespace tovrel
