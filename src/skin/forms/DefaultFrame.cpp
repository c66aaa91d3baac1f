// The built-in frame of a skinned form without a usable skin: a 3-pixel
// three-dimensional border, a striped caption with the form's text, and six
// caption buttons drawn from system colours.
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/Icon.h"
#include "platform/wm/Paint.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/TextHelpers.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

namespace {

// Width of the frame on each side. PaintNCDefault fills it with three one-pixel rings, and the
// caption and buttons lie inside it.
constexpr int kBorder = 3;

// Both tool window styles take the smaller caption (15 against 19) and the smaller buttons (13
// against 17).
bool IsToolWindow(TFormBorderStyle style)
{
    return style == bsToolWindow || style == bsSizeToolWin;
}

} // namespace

int TskSkinForm::GetDefCaptionHeight() const
{
    return IsToolWindow(FForm->BorderStyle()) ? 15 : 19;
}

int TskSkinForm::GetDefButtonSize() const
{
    return IsToolWindow(FForm->BorderStyle()) ? 13 : 17;
}

// Places the caption buttons from the right border leftwards, in kCaptionButtonOrder, each S wide
// at row 4. The system menu button goes at the left border. The caption rect is the span left
// between them. Nothing is placed while the object list is empty.
void TskSkinForm::CalcDefRects()
{
    if (ObjectList.empty())
        return;
    const int width = FFormWidth > 0 ? FFormWidth : FForm->Width();
    int X = width - kBorder;
    const int Y = 4, S = GetDefButtonSize();
    NewDefCaptionRect = {kBorder, kBorder, X, GetDefCaptionHeight()};
    // Example: width 300, S = 17 and three placed buttons. X starts at 297, the buttons take 280
    // to 297, 263 to 280 and 246 to 263, and the caption's right edge becomes 246.
    for (TskStdCommand command : kCaptionButtonOrder)
        if (auto* b = PlacedButton(command)) {
            b->ObjectRect = {X - S, Y, X, Y + S};
            X -= S;
        }
    NewDefCaptionRect.Right = X;
    X = NewDefCaptionRect.Left;
    if (auto* b = PlacedButton(TskStdCommand::cmSysMenu)) {
        // With the icon shown, the system menu button takes the small icon size, otherwise a
        // square button; the caption then starts after it.
        const TSize size = ShowIcon() ? GetSmallIconSize() : TSize{S, S};
        b->ObjectRect = {X, Y, X + size.cx, Y + size.cy};
        X += size.cx;
        NewDefCaptionRect.Left = X;
    }
}

TSize TskSkinForm::GetSmallIconSize()
{
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    // A zero small-icon metric falls back to the caption button size metric.
    return {cx != 0 ? cx : GetSystemMetrics(SM_CXSIZE), cy != 0 ? cy : GetSystemMetrics(SM_CYSIZE)};
}

// The icon is made once and cached in FIcon. It is taken from the form's icon, else the
// application's, else the stock application icon, and copied at the small icon size.
void TskSkinForm::CheckFormIcon()
{
    if (FIcon)
        return;
    HICON source = nullptr;
    if (TIcon* icon = FForm->Icon(); icon && !icon->Empty())
        source = icon->Handle();
    else if (Application && Application->Icon() && !Application->Icon()->Empty())
        source = Application->Icon()->Handle();
    else
        source = LoadIcon(nullptr, IDI_APPLICATION);
    const TSize size = GetSmallIconSize();
    FIcon = HICON(CopyImage(source, IMAGE_ICON, size.cx, size.cy, LR_COPYFROMRESOURCE));
}

void TskSkinForm::DrawFormIcon(TCanvas* Canvas, int X, int Y)
{
    CheckFormIcon();
    // CheckFormIcon runs first so FIcon exists. Zero width and height draw the icon at its own
    // size.
    DrawIconEx(Canvas->Handle(), X, Y, FIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

TRect TskSkinForm::GetDefCaptionRect()
{
    CalcDefRects();
    return NewDefCaptionRect;
}

void TskSkinForm::PaintNCDefault(HDC DC, bool useExternalDC)
{
    // Nothing is painted while the skin data is being changed.
    if (FSD && FSD->ChangeSkinDataProcess)
        return;
    // Without skin support and with no objects yet, the default objects are created before the
    // layout needs them.
    if (ObjectList.empty() && !FSkinSupport)
        CreateDefaultObjects();
    CalcDefRects();
    const HWND wnd = FForm->Handle();
    // With useExternalDC the caller owns DC. Otherwise the window DC is taken here and released at
    // the end.
    HDC dc = useExternalDC ? DC : GetWindowDC(wnd);
    if (!dc)
        return;
    const int W = FFormWidth > 0 ? FFormWidth : FForm->Width(), H = FFormHeight > 0 ? FFormHeight : FForm->Height();
    const int C = GetDefCaptionHeight();
    // The caption is drawn into an off-screen bitmap as wide as the form less both borders, then
    // copied to (kBorder, kBorder) in one blit.
    if (W > 2 * kBorder && C > 0) {
        TBitmap B(W - 2 * kBorder, C);
        TCanvas* canvas = B.Canvas();
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(Rect(0, 0, B.Width(), B.Height()));
        // x0 is the caption's left offset inside the bitmap. x1 is the distance from the bitmap's
        // right end to the caption's right edge.
        const int x0 = NewDefCaptionRect.Left - kBorder, x1 = B.Width() - NewDefCaptionRect.Right;
        // Stripes alternate between highlight and shadow, one per row from 2 to C - 4. For C = 19
        // that is rows 2 to 15, starting with highlight.
        for (int y = 2; y <= C - 4; ++y) {
            canvas->Pen()->SetColor((y - 2) % 2 == 0 ? clBtnHighlight : clBtnShadow);
            canvas->MoveTo(x0 + 2, y);
            canvas->LineTo(B.Width() - x1 - 6, y);
        }
        canvas->SetFont(GetFormActive() ? DefCaptionFont.get() : DefInActiveCaptionFont.get());
        if (TskResourceStrData* strings = FSD ? FSD->ResourceStrData() : nullptr)
            canvas->Font()->SetCharset(strings->CharSet());
        std::string text = FrameCaption();
        // An OnCaptionPaint handler replaces the default text drawing and gets the area between
        // the buttons.
        if (OnCaptionPaint) {
            OnCaptionPaint(canvas, Rect(x0, 0, B.Width() - x1 - 3, B.Height()), GetFormActive());
        } else if (!text.empty()) {
            HDC bdc = canvas->Handle();
            // The text is cut to the space between the buttons before it is measured, so the
            // centring below uses the fitted width.
            FitCaptionText(*canvas, text, B.Width() - x0 - x1);
            const int X = x0 + (B.Width() - x0 - x1) / 2 - (WideTextWidth(bdc, text) + 5) / 2;
            const int Y = C / 2 - WideTextHeight(bdc, text) / 2;
            // A zero-size rect at (X, Y) that DT_CALCRECT grows to the text's extent. The
            // clBtnFace box, 2 pixels larger on each side, then clears the stripes behind the
            // text.
            RECT r{X, Y, X, Y};
            WideDrawText(bdc, text, r, FForm->DrawTextBiDiModeFlags(DT_CALCRECT));
            canvas->Brush()->SetColor(clBtnFace);
            canvas->FillRect(Rect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2));
            SetBkMode(canvas->Handle(), TRANSPARENT);
            WideDrawText(canvas->Handle(), text, r, FForm->DrawTextBiDiModeFlags(DT_VCENTER));
        }
        // Each visible object draws into the bitmap with its rect shifted by kBorder, since the
        // bitmap starts at window (3, 3). The rect is restored afterwards, so the stored rect
        // stays in window coordinates.
        for (auto& object : ObjectList) {
            if (!object->Visible)
                continue;
            const TRect kept = object->ObjectRect;
            object->ObjectRect = {kept.Left - kBorder, kept.Top - kBorder, kept.Right - kBorder, kept.Bottom - kBorder};
            object->Draw(canvas, true);
            object->ObjectRect = kept;
        }
        // The client area is clipped out of the DC before the caption blit and the frame rings are
        // drawn.
        ExcludeClipRect(dc, kBorder, C + kBorder, W - kBorder, H - kBorder);
        BitBlt(dc, kBorder, kBorder, B.Width(), B.Height(), canvas->Handle(), 0, 0, SRCCOPY);
    }
    // A temporary canvas borrows dc for three nested one-pixel rings: 3D light over dark shadow,
    // then highlight over shadow, then flat face. Together they fill the 3-pixel border. The
    // handle is detached before the DC is released.
    TCanvas frame;
    frame.SetHandle(dc);
    TRect ring = Rect(0, 0, W, H);
    Frame3D(&frame, ring, cl3DLight, cl3DDkShadow, 1);
    Frame3D(&frame, ring, clBtnHighlight, clBtnShadow, 1);
    Frame3D(&frame, ring, clBtnFace, clBtnFace, 1);
    frame.SetHandle(nullptr);
    if (!useExternalDC)
        ReleaseDC(wnd, dc);
}

void TskSkinForm::FitCaptionText(TCanvas& Canvas, std::string& Text, int MaxWidth)
{
    WideFitTextToWidth(Canvas.Handle(), Text, MaxWidth);
}

// Flat clBtnFace fill of the client area; a null DC paints nothing.
void TskSkinForm::PaintBGDefault(HDC DC)
{
    if (DC)
        PaintFlatBG(DC, clBtnFace, FForm->ClientWidth(), FForm->ClientHeight());
}

LRESULT TskSkinForm::HitTestDefault(TPoint P) const
{
    const int W = FForm->Width(), H = FForm->Height(), C = GetDefCaptionHeight();
    // Sizing zones apply only to a resizable form that is neither maximized, minimized nor rolled
    // up. Even then, an active object takes the hit first. The left and top zones are 3 pixels
    // deep, the right and bottom 2, and corners win over edges.
    if (FWindowState != wsMaximized && !FRollUpState && CanResize() && FWindowState != wsMinimized) {
        if (ActiveObject != -1)
            return HTOBJECT;
        const bool left = P.X <= 2, top = P.Y <= 2, right = P.X >= W - 2, bottom = P.Y >= H - 2;
        if (left && top)
            return HTTOPLEFT;
        if (right && top)
            return HTTOPRIGHT;
        if (left && bottom)
            return HTBOTTOMLEFT;
        if (right && bottom)
            return HTBOTTOMRIGHT;
        if (left)
            return HTLEFT;
        if (top)
            return HTTOP;
        if (right)
            return HTRIGHT;
        if (bottom)
            return HTBOTTOM;
    }
    // Uses the caption rect from the last CalcDefRects. What is neither caption nor client, such
    // as border outside the sizing zones, reports HTOBJECT.
    if (NewDefCaptionRect.Contains(P))
        return HTCAPTION;
    if (TRect{kBorder, C + kBorder, W - kBorder, H - kBorder}.Contains(P))
        return HTCLIENT;
    return HTOBJECT;
}

// Draws one caption button off screen: a background for its state, then the command's glyph near
// the centre, then a blit to ObjectRect. An empty rect draws nothing.
void TskSkinStdButtonObject::DefaultDraw(TCanvas* Cnvs)
{
    const int w = GetRectWidth(ObjectRect), h = GetRectHeight(ObjectRect);
    if (w <= 0 || h <= 0)
        return;
    // With the icon shown, the system menu button is the form icon itself, drawn with no
    // background.
    if (Command == TskStdCommand::cmSysMenu && Parent->ShowIcon()) {
        Parent->DrawFormIcon(Cnvs, ObjectRect.Left, ObjectRect.Top);
        return;
    }
    TBitmap B(w, h);
    TCanvas* c = B.Canvas();
    TRect R = Rect(0, 0, w, h);
    // Pressed also needs the pointer inside, so a held button with the pointer dragged off it
    // looks normal.
    const bool pressed = FDown && FMouseIn;
    if (pressed || FMouseIn) {
        Frame3D(c, R, TColor(0x800000), TColor(0x800000), 1);
        c->Brush()->SetColor(pressed ? TColor(0xB59385) : TColor(0xD2BDB6));
        c->FillRect(R);
    } else {
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(R);
    }
    // The glyph moves one pixel down and right while pressed. For a 17-pixel button X = 3 and Y =
    // 4, or 4 and 5 when pressed.
    const int X = w / 2 - 5 + (pressed ? 1 : 0), Y = h / 2 - 4 + (pressed ? 1 : 0);
    const COLORREF color = ColorToRGB(Enabled ? clBtnText : clBtnShadow);
    HDC dc = c->Handle();
    switch (Command) {
    case TskStdCommand::cmClose: DrawCloseImage(dc, X, Y, color); break;
    case TskStdCommand::cmMaximize:
        (Parent->WindowState() == wsMaximized ? DrawRestoreImage : DrawMaximizeImage)(dc, X, Y, color);
        break;
    case TskStdCommand::cmMinimize:
        (Parent->WindowState() == wsMinimized ? DrawRestoreImage : DrawMinimizeImage)(dc, X, Y, color);
        break;
    case TskStdCommand::cmSysMenu: DrawSysMenuImage(dc, X, Y, color); break;
    case TskStdCommand::cmRollUp: (Parent->RollUpState() ? DrawRollDownImage : DrawRollUpImage)(dc, X, Y, color); break;
    case TskStdCommand::cmMinimizeToTray: DrawTrayImage(dc, X, Y, color); break;
    case TskStdCommand::cmDefault: break;
    }
    BitBlt(Cnvs->Handle(), ObjectRect.Left, ObjectRect.Top, w, h, dc, 0, 0, SRCCOPY);
}

} // namespace tovrel
