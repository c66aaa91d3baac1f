// The skinned frame: geometry at the current size, object placement, the
// window region from the skin mask, the painting of the frame strips and of
// the client background.
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Paint.h"
#include "skin/controls/SkinControl.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/EffectBmp.h"
#include "skin/draw/MaskRegions.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

namespace {

TSize PictureSize(const TskSkinData& skin)
{
    return {skin.FPicture->Width(), skin.FPicture->Height()};
}

// The skin's corner points and client rectangle as laid out in the skin picture; FrameCorners
// gives the same set recomputed for the form's current size, and the two are passed together so
// builders can map one onto the other.
TskSkinCorners SkinCorners(const TskFormInfo& f)
{
    return {f.LTPoint, f.RTPoint, f.LBPoint, f.RBPoint, f.ClRect};
}

TskSkinCorners FrameCorners(const TskFrameGeometry& g)
{
    return {g.NewLTPoint, g.NewRTPoint, g.NewLBPoint, g.NewRBPoint, g.NewClRect};
}

// Same corners as SkinCorners, but paired with the mask area instead of the client rectangle, for
// cutting the window shape.
TskSkinCorners MaskCorners(const TskFormInfo& f)
{
    return {f.LTPoint, f.RTPoint, f.LBPoint, f.RBPoint, f.MaskRectArea};
}

TskSkinCorners NewMaskCorners(const TskFrameGeometry& g)
{
    return {g.NewLTPoint, g.NewRTPoint, g.NewLBPoint, g.NewRBPoint, g.NewMaskRectArea};
}

TskStretchFlags BorderStretch(const TskFormInfo& f)
{
    TskStretchFlags flags;
    flags.LeftStretch = f.LeftStretch;
    flags.TopStretch = f.TopStretch;
    flags.RightStretch = f.RightStretch;
    flags.BottomStretch = f.BottomStretch;
    return flags;
}

// The region of a mask strip's black pixels at (x, y); null for an empty strip.
HRGN StripRegion(const TskBitmap& strip, int x, int y)
{
    if (strip.Empty())
        return nullptr;
    // The mask region is built in the strip's own coordinates, then moved to where the strip lies
    // on the form; a null result passes through and Unite then skips it.
    HRGN rgn = CreateMaskRegion(strip);
    if (rgn)
        OffsetRgn(rgn, x, y);
    return rgn;
}

// Takes ownership of part: it is merged into into and then deleted; a null part leaves into
// unchanged.
void Unite(HRGN into, HRGN part)
{
    if (part) {
        CombineRgn(into, into, part, RGN_OR);
        DeleteObject(part);
    }
}

} // namespace

// A zero width or height means the size is not known yet, so the form's current size is read
// first; without skin support frame_ keeps its previous geometry.
void TskSkinForm::CalcRects()
{
    if (FFormWidth == 0 || FFormHeight == 0) {
        FFormWidth = FForm->Width();
        FFormHeight = FForm->Height();
    }
    if (!FSkinSupport)
        return;
    frame_ = CalcFrameRects(*FSD, PictureSize(*FSD), FFormWidth, FFormHeight);
}

// The first visible object laid out in the caption row (SkinRectInAPicture) whose command button
// has this command; null if there is none.
TskActiveSkinObject* TskSkinForm::PlacedButton(TskStdCommand Command) const
{
    for (const auto& o : ObjectList)
        if (TskCommandButton* b = o->CommandButton(); b && o->Visible && o->SkinRectInAPicture && b->Command == Command)
            return o.get();
    return nullptr;
}

void TskSkinForm::ArrangeObjects()
{
    const TskFormInfo& info = *FSD;
    const TSize picture = PictureSize(*FSD);
    // Objects outside the caption row are mapped from their rectangle in the skin picture to the
    // frame at the current size.
    for (auto& object : ObjectList)
        if (!object->SkinRectInAPicture)
            object->ObjectRect = CalcObjectRect(info, picture, frame_, object->SkinRect);
    // The caption buttons are anchored to the buttons rectangle, or to the caption rectangle when
    // the skin has none; with neither, they keep their previous rectangles.
    TRect L;
    if (!IsNullRect(frame_.NewButtonsRect))
        L = frame_.NewButtonsRect;
    else if (!IsNullRect(frame_.NewCaptionRect))
        L = frame_.NewCaptionRect;
    else
        return;
    int X = 0, Y = L.Top;
    const int gap = frame_.NewButtonsOffset;
    // The system-menu button showing the form's icon takes the icon's size.
    const auto sizeOf = [this](const TskActiveSkinObject& o) {
        const auto* button = dynamic_cast<const TskSkinStdButtonObject*>(&o);
        if (button && button->Command == TskStdCommand::cmSysMenu && o.SkinRectInAPicture && ShowIcon())
            return GetSmallIconSize();
        return TSize{GetRectWidth(o.SkinRect), GetRectHeight(o.SkinRect)};
    };
    // Puts the right edge at X and moves X left past the object and one gap: X=200, w=16, gap=2
    // gives 184..200 and X=182.
    const auto placeRtl = [&](TskActiveSkinObject& o) {
        const auto [w, h] = sizeOf(o);
        o.ObjectRect = {X - w, Y, X, Y + h};
        X -= w + gap;
    };
    const auto placeLtr = [&](TskActiveSkinObject& o) {
        const auto [w, h] = sizeOf(o);
        o.ObjectRect = {X, Y, X + w, Y + h};
        X += w + gap;
    };
    TskActiveSkinObject* caption = nullptr;
    for (auto& o : ObjectList)
        if (dynamic_cast<TskSkinCaptionObject*>(o.get())) {
            caption = o.get();
            break;
        }
    // Standard buttons go first in kCaptionButtonOrder, then any cmDefault buttons in list order,
    // each advancing X through place.
    const auto placeAll = [&](const auto& place) {
        for (TskStdCommand command : kCaptionButtonOrder)
            if (auto* b = PlacedButton(command))
                place(*b);
        for (auto& o : ObjectList)
            if (TskCommandButton* b = o->CommandButton();
                b && o->Visible && o->SkinRectInAPicture && b->Command == TskStdCommand::cmDefault)
                place(*o);
    };
    TskActiveSkinObject* sysMenu = PlacedButton(TskStdCommand::cmSysMenu);
    if (!frame_.NewButtonsInLeft) {
        X = L.Right;
        placeAll(placeRtl);
        // Buttons sharing the caption rectangle pull the caption's right edge in; X + gap undoes
        // the last gap step, so the caption ends where the leftmost button starts.
        if (IsNullRect(frame_.NewButtonsRect) && caption)
            caption->ObjectRect.Right = X + gap;
        X = frame_.NewCaptionRect.Left;
        if (sysMenu) {
            Y = frame_.NewCaptionRect.Top;
            placeLtr(*sysMenu);
            const int h = GetRectHeight(sysMenu->ObjectRect);
            // Centres the system-menu button in the caption: caption top 4 and height 20 with an
            // icon height of 16 gives top 4 + 10 - 8 = 6 and bottom 22.
            sysMenu->ObjectRect.Top = frame_.NewCaptionRect.Top + GetRectHeight(frame_.NewCaptionRect) / 2 - h / 2;
            sysMenu->ObjectRect.Bottom = sysMenu->ObjectRect.Top + h;
            // After placeLtr, X is the button's right edge plus one gap, so X - gap starts the
            // caption right at that edge.
            if (caption)
                caption->ObjectRect.Left = X - gap;
        }
    } else {
        X = L.Left;
        placeAll(placeLtr);
        // Only when the buttons share the caption rectangle does the system-menu button follow
        // them and the caption start after both; X + gap leaves two gaps before the caption.
        if (IsNullRect(frame_.NewButtonsRect)) {
            if (sysMenu)
                placeLtr(*sysMenu);
            if (caption)
                caption->ObjectRect.Left = X + gap;
        }
    }
}

void TskSkinForm::UpdateFrame(bool updateObjects)
{
    if (!FSkinSupport)
        return;
    if (FSkinnableForm) {
        // The rectangles must be recomputed before the objects are arranged and before
        // SetFormRegion, which reads frame_ when updateObjects is set.
        CalcRects();
        if (updateObjects)
            ArrangeObjects();
    }
    SetFormRegion(updateObjects);
    // A new region repaints the frame itself.
    if (!FRgn && FSkinnableForm && Bordered())
        SendNCPaint();
    // A stretched background changed under the controls that show it.
    if (FSD->StretchEffect && FForm->HandleAllocated()) {
        FForm->Repaint();
        CheckControlsBackground();
    }
}

void TskSkinForm::CheckControlsBackground()
{
    // Only windowed direct children receive the message; other controls are skipped.
    for (int i = 0; i < FForm->ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(FForm->Controls(i)))
            child->Perform(CheckParentBackgroundMessage, 0, 0);
}

// FRgn takes ownership of rgn and frees the previous region. The window receives a copy, because
// the system owns a region once it is set as a window region, so FRgn stays usable here. A null
// rgn removes the shape. Without a handle the region is only stored.
void TskSkinForm::SetSkinRegion(HRGN rgn)
{
    if (FRgn)
        DeleteObject(FRgn);
    FRgn = rgn;
    if (!FForm->HandleAllocated())
        return;
    HRGN copy = nullptr;
    if (rgn) {
        copy = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(copy, rgn, nullptr, RGN_COPY);
    }
    SetWindowRgn(FForm->Handle(), copy, 1);
}

void TskSkinForm::SetFormRegion(bool AUpdate)
{
    if (!FSkinnableForm || !Bordered()) {
        SetSkinRegion(nullptr);
        return;
    }
    if (!FSkinSupport) {
        // Without skin support the strips are cleared and the whole form rectangle becomes the
        // shape.
        for (TskBitmap* strip : {RMTop.get(), RMLeft.get(), RMRight.get(), RMBottom.get()})
            strip->SetEmpty();
        SetSkinRegion(CreateRectRgn(0, 0, FFormWidth, FFormHeight));
        return;
    }
    // A maximized child's frame lies outside its client: no shape to cut.
    if (!FSD->FMask || FSD->FMask->Empty() || IsMaxMDIChild()) {
        SetSkinRegion(CreateRectRgn(0, 0, FFormWidth, FFormHeight));
        return;
    }
    if (!AUpdate) {
        // A mask with nothing inside it leaves the shape as it was.
        HRGN rgn = CreateMaskRegion(*FSD->FMask);
        RECT box{};
        if (rgn && GetRgnBox(rgn, &box) != NULLREGION)
            SetSkinRegion(rgn);
        else if (rgn)
            DeleteObject(rgn);
        return;
    }
    // Fills the four strip bitmaps with the mask's border parts stretched to the current size.
    CreateSkinMask(MaskCorners(*FSD), NewMaskCorners(frame_), *FSD->FMask,
                   TskMaskStrips{*RMTop, *RMLeft, *RMRight, *RMBottom}, FFormWidth, FFormHeight);
    const TRect& area = frame_.NewMaskRectArea;
    // The shape is the mask area plus each strip at its edge. For an area of (8,30,392,292), the
    // bottom strip goes at y=292, the left strip at (0,30) and the right strip at (392,30).
    HRGN rgn = CreateRectRgn(area.Left, area.Top, area.Right, area.Bottom);
    Unite(rgn, StripRegion(*RMTop, 0, 0));
    Unite(rgn, StripRegion(*RMBottom, 0, area.Bottom));
    Unite(rgn, StripRegion(*RMLeft, 0, area.Top));
    Unite(rgn, StripRegion(*RMRight, area.Right, area.Top));
    SetSkinRegion(rgn);
}

void TskSkinForm::PaintNCSkin(HDC DC, bool useExternalDC)
{
    if (FFormWidth == 0 || FFormHeight == 0) {
        FFormWidth = FForm->Width();
        FFormHeight = FForm->Height();
    }
    // Forms smaller than the skin's minimum size are not painted.
    if (!FSkinSupport || FFormWidth < GetMinWidth() || FFormHeight < GetMinHeight())
        return;
    CalcRects();
    ArrangeObjects();
    const HWND wnd = FForm->Handle();
    // An external DC is borrowed and left open; a window DC taken here is released at the end.
    HDC dc = useExternalDC ? DC : GetWindowDC(wnd);
    if (!dc)
        return;
    const bool active = GetFormActive();
    // The inactive picture is used only while the form is inactive and that picture exists and is
    // not empty; otherwise the active picture is used.
    TBitmap* source = active || !FSD->FInActivePicture || FSD->FInActivePicture->Empty() ? FSD->FPicture.get()
                                                                                         : FSD->FInActivePicture.get();
    TBitmap top, left, right, bottom;
    const TRect whole{0, 0, source->Width(), source->Height()};
    CreateSkinBorderImages(SkinCorners(*FSD), FrameCorners(frame_), TskBorderImages<TBitmap>{left, top, right, bottom},
                           *source, whole, FFormWidth, FFormHeight, BorderStretch(*FSD));
    for (auto& object : ObjectList) {
        if (!object->Visible)
            continue;
        // Objects reaching below the client top are drawn into the bottom strip, shifted by that
        // strip's top. With a height of 300 and a strip of 8, the shift is 292, so an object at
        // y=294 lands at 2. The rectangle is then restored so it stays in form coordinates.
        if (object->ObjectRect.Bottom > frame_.NewClRect.Top) {
            const TRect kept = object->ObjectRect;
            const int shift = FFormHeight - bottom.Height();
            object->ObjectRect = {kept.Left, kept.Top - shift, kept.Right, kept.Bottom - shift};
            object->Draw(bottom.Canvas(), false);
            object->ObjectRect = kept;
        } else {
            object->Draw(top.Canvas(), false);
        }
    }
    // Clipping out the client keeps the strip blits off it; this is skipped when the client
    // rectangle is empty.
    if (frame_.NewClRect.Top < frame_.NewClRect.Bottom)
        ExcludeClipRect(dc, frame_.NewClRect.Left, frame_.NewClRect.Top, frame_.NewClRect.Right,
                        frame_.NewClRect.Bottom);
    // The top strip sits at the origin, the side strips start below it and the right strip is
    // aligned to the right edge. The bottom strip ends at the form's bottom.
    const struct {
        TBitmap& Strip;
        int X, Y;
    } strips[] = {{top, 0, 0},
                  {left, 0, top.Height()},
                  {right, FFormWidth - right.Width(), top.Height()},
                  {bottom, 0, FFormHeight - bottom.Height()}};
    // When the form is inactive and auto rendering is on, each strip is run through the inactive
    // effect instead of being copied as it is.
    const bool effect = !active && FSD->AutoRenderingInActiveImage;
    for (const auto& s : strips) {
        if (s.Strip.Empty())
            continue;
        if (effect) {
            TskEffectBmp e = TskEffectBmp::CreateFromhWnd(s.Strip.Handle());
            ApplyInActiveEffect(e, FSD->InActiveEffect);
            e.Draw(dc, s.X, s.Y);
        } else {
            BitBlt(dc, s.X, s.Y, s.Strip.Width(), s.Strip.Height(), s.Strip.Canvas()->Handle(), 0, 0, SRCCOPY);
        }
    }
    if (!useExternalDC)
        ReleaseDC(wnd, dc);
}

void TskSkinForm::DrawSkinObject(TskActiveSkinObject& AObject)
{
    // Draws one object straight onto the window DC outside a paint cycle; nothing happens for
    // borderless forms, maximized MDI children or forms without a handle.
    if (!Bordered() || IsMaxMDIChild() || !FForm->HandleAllocated())
        return;
    const HWND wnd = FForm->Handle();
    HDC dc = GetWindowDC(wnd);
    if (!dc)
        return;
    {
        TCanvas canvas;
        canvas.SetHandle(dc);
        AObject.Draw(&canvas, true);
        // The canvas is detached before ReleaseDC so it never holds a released DC.
        canvas.SetHandle(nullptr);
    }
    ReleaseDC(wnd, dc);
}

void TskSkinForm::UserObjectDraw(const std::string& AIDName)
{
    // Only an index that names a user object is drawn, on the form's canvas.
    if (const int i = GetIndex(AIDName); i >= 0)
        if (auto* user = dynamic_cast<TskUserObject*>(ObjectList[std::size_t(i)].get()))
            user->Draw(FForm->Canvas(), true);
}

// Null when there is no skin data, the skin is empty, the index gives no picture or the picture is
// empty. Callers can therefore use the result as a test for a usable background.
TBitmap* TskSkinForm::BGPicture(int Index) const
{
    if (!FSD || FSD->Empty)
        return nullptr;
    TBitmap* picture = FSD->ActivePicture(Index);
    return picture && !picture->Empty() ? picture : nullptr;
}

void TskSkinForm::PaintBG(HDC DC, int W, int H)
{
    if (!DC || !FSD || FSD->Empty || !FSD->FPicture)
        return;
    const TskFormInfo& info = *FSD;
    // A skin without a client rectangle falls back to a flat button-face fill.
    if (IsNullRect(info.ClRect)) {
        PaintFlatBG(DC, clBtnFace, W, H);
        return;
    }
    // The client part of the skin picture is copied into its own bitmap so it can be tiled or
    // stretched as a whole.
    TBitmap client(GetRectWidth(info.ClRect), GetRectHeight(info.ClRect));
    client.Canvas()->CopyRect(Rect(0, 0, client.Width(), client.Height()), FSD->FPicture->Canvas(), info.ClRect);
    PaintPictureBG(DC, client, info.StretchEffect, info.StretchType, W, H);
}

void TskSkinForm::PaintBG2(HDC DC, int W, int H)
{
    if (TBitmap* picture = DC ? BGPicture(FSD->BGPictureIndex) : nullptr)
        PaintPictureBG(DC, *picture, FSD->StretchEffect, FSD->StretchType, W, H);
}

void TskSkinForm::PaintBG3(HDC DC, int W, int H)
{
    if (TBitmap* picture = DC ? BGPicture(FSD->MDIBGPictureIndex) : nullptr)
        PaintPictureBG(DC, *picture, FSD->MDIBGStretchEffect, FSD->MDIBGStretchType, W, H);
}

void TskSkinForm::PaintMDIBGDefault(HDC DC, int W, int H)
{
    if (DC)
        PaintFlatBG(DC, clAppWorkSpace, W, H);
}

void TskSkinForm::DrawLogo(TCanvas& Canvas, int W, int H)
{
    // Transparency is set only when it differs from the wanted value.
    if (LogoBitMap->Transparent() != LogoBitMapTransparent)
        LogoBitMap->SetTransparent(LogoBitMapTransparent);
    // Centres the logo and clamps at zero: W=100 with a 160-wide logo gives 50 - 80 = -30, so x=0
    // and the logo hangs from the left edge.
    Canvas.Draw(std::max(0, W / 2 - LogoBitMap->Width() / 2), std::max(0, H / 2 - LogoBitMap->Height() / 2),
                LogoBitMap.get());
}

void TskSkinForm::PaintFlatBG(HDC DC, TColor Color, int W, int H)
{
    TCanvas canvas;
    canvas.SetHandle(DC);
    canvas.Brush()->SetColor(Color);
    canvas.FillRect(Rect(0, 0, W, H));
    if (!LogoBitMap->Empty())
        DrawLogo(canvas, W, H);
    canvas.SetHandle(nullptr);
}

void TskSkinForm::PaintPictureBG(HDC DC, TBitmap& Picture, bool Stretch, TskStretchType Type, int W, int H)
{
    TCanvas canvas;
    canvas.SetHandle(DC);
    // With no area nothing is drawn except the logo.
    if (W > 0 && H > 0) {
        const int w = Picture.Width(), h = Picture.Height();
        if (Stretch && Type == TskStretchType::skstFull) {
            canvas.StretchDraw(Rect(0, 0, W, H), &Picture);
        } else if (Stretch && Type == TskStretchType::skstHorz) {
            // Columns of the picture's width, each stretched to full height; W/w + 1 columns cover
            // the width, e.g. W=250 and w=100 give 3 columns up to 300, with the last one clipped.
            for (int i = 0; i <= W / w; ++i)
                canvas.StretchDraw(Rect(i * w, 0, (i + 1) * w, H), &Picture);
        } else if (Stretch && Type == TskStretchType::skstVert) {
            for (int j = 0; j <= H / h; ++j)
                canvas.StretchDraw(Rect(0, j * h, W, (j + 1) * h), &Picture);
        } else {
            // Without stretching, the picture is tiled in both directions from the origin.
            for (int i = 0; i <= W / w; ++i)
                for (int j = 0; j <= H / h; ++j)
                    canvas.Draw(i * w, j * h, &Picture);
        }
    }
    if (!LogoBitMap->Empty())
        DrawLogo(canvas, W, H);
    canvas.SetHandle(nullptr);
}

} // namespace tovrel
