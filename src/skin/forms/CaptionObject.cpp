/*
 * Paints a skinned form caption. The constructor copies the caption's style from its data entry.
 * Draw chooses between an animation frame, plain text, a morph between the normal and active
 * caption images, or one of those images. Each image comes from CreateCaptionImage: a three-piece
 * stretch of the skin rectangle with the text drawn over it by DrawCaptionText. Quick buttons run
 * along the caption's left edge: DrawQuickButtons lays out their rectangles, TestQuickButtons
 * follows the hot button on mouse moves and repaints the frame, PressQuickButton sets Down, and
 * MouseUp fires the click.
 */
#include "skin/forms/CaptionObject.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Messages.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/EffectBmp.h"
#include "skin/draw/GlowText.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/draw/TextHelpers.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

namespace {

// The rectangle text drawn at (x, y) takes.
RECT TextRectAt(HDC dc, std::string_view text, int x, int y, UINT format)
{
    // Starts from an empty rectangle at (x, y); DT_CALCRECT grows it to the text's extent, so a
    // later draw into it lands at that point.
    RECT r{x, y, x, y};
    WideDrawText(dc, text, r, format | DT_CALCRECT);
    return r;
}

void DrawTextCopy(HDC dc, std::string_view text, int x, int y, UINT format, TColor color)
{
    // SetTextColor returns the previous colour, which is put back afterwards so the caller's text
    // colour is unchanged.
    const COLORREF kept = SetTextColor(dc, ColorToRGB(color));
    RECT r = TextRectAt(dc, text, x, y, format);
    WideDrawText(dc, text, r, format);
    SetTextColor(dc, kept);
}

} // namespace

TskSkinCaptionObject::TskSkinCaptionObject(TskSkinForm* parent, TskDataSkinObject* data)
    : TskActiveSkinObject(parent, data)
{
    const auto* d = dynamic_cast<TskDataSkinCaption*>(data);
    // If the data is not a caption entry, every caption field keeps its default value.
    if (!d)
        return;
    FontName = d->FontName;
    FontStyle = d->FontStyle;
    FontHeight = d->FontHeight;
    FontColor = d->FontColor;
    ActiveFontColor = d->ActiveFontColor;
    ShadowColor = d->ShadowColor;
    ActiveShadowColor = d->ActiveShadowColor;
    Shadow = d->Shadow;
    LightColor = d->LightColor;
    ActiveLightColor = d->ActiveLightColor;
    Light = d->Light;
    Alignment = d->Alignment;
    TextRct = d->TextRct;
    FrameRect = d->FrameRect;
    ActiveFrameRect = d->ActiveFrameRect;
    FrameLeftOffset = d->FrameLeftOffset;
    FrameRightOffset = d->FrameRightOffset;
    FrameTextRect = d->FrameTextRect;
    StretchEffect = d->StretchEffect;
    FullFrame = d->FullFrame;
    AnimateSkinRect = d->AnimateSkinRect;
    FrameCount = d->FrameCount;
    AnimateInterval = d->AnimateInterval;
    InActiveAnimation = d->InActiveAnimation;
    VistaGlowEffect = d->VistaGlowEffect;
    VistaGlowInActiveEffect = d->VistaGlowInActiveEffect;
    GlowEffect = d->GlowEffect;
    GlowInActiveEffect = d->GlowInActiveEffect;
    GlowSize = d->GlowSize;
    GlowColor = d->GlowColor;
    GlowActiveColor = d->GlowActiveColor;
    GlowOffset = d->GlowOffset;
    ReflectionEffect = d->ReflectionEffect;
    ReflectionColor = d->ReflectionColor;
    ReflectionActiveColor = d->ReflectionActiveColor;
    ReflectionOffset = d->ReflectionOffset;
}

bool TskSkinCaptionObject::EnableAnimation() const
{
    return HasSkin() && SD->EnableSkinEffects() && !IsNullRect(AnimateSkinRect);
}

bool TskSkinCaptionObject::HasQuickButtons() const
{
    return Parent->QuickButtons()->Count() > 0 && Parent->QuickImageList();
}

TRect TskSkinCaptionObject::TextRect() const
{
    TRect tr = TextRct;
    if (!IsNullRect(TextRct)) {
        // The text area grows on the right by as much as the object is wider than the skin
        // rectangle: with TextRct.Right 100, an object 300 wide and a skin 200 wide, Right becomes
        // 200. Quick buttons push the left edge along by the same width plus 8 step that
        // DrawQuickButtons uses.
        tr.Right = TextRct.Right + GetRectWidth(ObjectRect) - GetRectWidth(SkinRect);
        if (HasQuickButtons())
            tr.Left += Parent->QuickButtons()->Count() * (Parent->QuickImageList()->Width() + 8);
    }
    if (!IsNullRect(FrameRect)) {
        // Inside a label frame, the text is inset by FrameTextRect's left and top, and on the
        // right by the frame width minus FrameTextRect.Right.
        tr.Top += FrameTextRect.Top;
        tr.Left += FrameTextRect.Left;
        tr.Right -= GetRectWidth(FrameRect) - FrameTextRect.Right;
    }
    return tr;
}

TRect TskSkinCaptionObject::GetAnimateFrameRect() const
{
    const TRect& a = AnimateSkinRect;
    const int n = CurrentFrame;
    if (FrameCount <= 0)
        return a;
    // A strip taller than the skin rectangle holds its frames stacked downward; otherwise they sit
    // side by side, each one FrameCount-th of the strip. For a 300-wide strip with 3 frames, frame
    // 2 covers x 100 to 200. A FrameCount of zero or less returns the whole strip.
    if (a.Height() > SkinRect.Height()) {
        const int h = a.Height() / FrameCount;
        return {a.Left, a.Top + h * (n - 1), a.Right, a.Top + h * n};
    }
    const int w = a.Width() / FrameCount;
    return {a.Left + w * (n - 1), a.Top, a.Left + w * n, a.Bottom};
}

void TskSkinCaptionObject::RepaintFrame() const
{
    if (Parent->Form()->HandleAllocated())
        SendMessage(Parent->Form()->Handle(), WM_NCPAINT, 0, 0);
}

void TskSkinCaptionObject::SetCaptionFont(TCanvas* C, TColor Color) const
{
    TFont* font = C->Font();
    font->SetName(FontName);
    font->SetStyle(FontStyle);
    font->SetHeight(FontHeight);
    font->SetColor(Color);
    const TskResourceStrData* strings = SD ? SD->ResourceStrData() : nullptr;
    // The charset comes from the skin's resource strings when there are any, otherwise from the
    // form's default caption font.
    font->SetCharset(strings ? strings->CharSet() : Parent->DefCaptionFont->Charset());
}

void TskSkinCaptionObject::DrawCaptionText(TCanvas* C, int DX, int dy, bool AActive) const
{
    // A caption painted by the application is painted once, over the finished caption.
    if (Parent->OnCaptionPaint)
        return;
    std::string T = Parent->FrameCaption();
    if (T.empty() || IsNullRect(TextRct))
        return;
    const TRect tr = TextRect();
    HDC dc = C->Handle();
    // The text is shortened with "..." to the width of the text area before it is measured, so w
    // and h describe the text that is actually drawn.
    WideFitTextToWidth(dc, T, GetRectWidth(tr));
    const int w = WideTextWidth(dc, T), h = WideTextHeight(dc, T);
    const int Y = tr.Top + GetRectHeight(tr) / 2 - h / 2 + dy;
    int X = tr.Left;
    // Quick buttons force centring, whatever Alignment says.
    if (HasQuickButtons() || Alignment == TAlignment::taCenter)
        X = tr.Left + GetRectWidth(tr) / 2 - w / 2;
    else if (Alignment == TAlignment::taRightJustify)
        X = tr.Right - w;
    X += DX;
    SetBkMode(dc, TRANSPARENT);
    if (!IsNullRect(FrameRect) && ActivePicture) {
        const TRect S = AActive && !IsNullRect(ActiveFrameRect) ? ActiveFrameRect : FrameRect;
        // A full frame spans the object less ButtonsOffset on each side. Otherwise the frame
        // widens with the text: a frame 40 wide with FrameTextRect 20 wide and text 60 wide gives
        // W = 80.
        const int W = FullFrame ? GetRectWidth(ObjectRect) - 2 * SD->ButtonsOffset
                                : GetRectWidth(FrameRect) + w - GetRectWidth(FrameTextRect);
        if (W > 0) {
            TBitmap label;
            CreateHSkinImage(FrameLeftOffset, FrameRightOffset, label, *ActivePicture, S, W, false);
            // The label is placed so that FrameTextRect's left and top offsets fall on the text
            // origin.
            const int at = FullFrame ? DX + SD->ButtonsOffset : X - FrameTextRect.Left;
            C->Draw(at, Y - FrameTextRect.Top, &label);
        }
        dc = C->Handle();
        SetBkMode(dc, TRANSPARENT);
    }
    const UINT F = Parent->Form()->DrawTextBiDiModeFlags(DT_VCENTER);
    // The light copy sits one pixel up and to the left and the shadow one pixel down and to the
    // right; both are drawn before the main text, so they stay underneath it.
    if (Light)
        DrawTextCopy(dc, T, X - 1, Y - 1, F, AActive ? ActiveLightColor : LightColor);
    if (Shadow)
        DrawTextCopy(dc, T, X + 1, Y + 1, F, AActive ? ActiveShadowColor : ShadowColor);
    RECT R = TextRectAt(dc, T, X, Y, F);
    SetTextColor(dc, ColorToRGB(AActive ? ActiveFontColor : FontColor));
    // Reflection comes first, then the Vista glow (drawn when the caption is active or inactive
    // glow is allowed), then the plain glow (only when the Vista glow is off), and plain text
    // otherwise. A Vista glow that is disallowed while inactive therefore falls through to plain
    // text.
    if (ReflectionEffect)
        DrawReflectionText(dc, R, T, AActive ? ReflectionActiveColor : ReflectionColor, ReflectionOffset, F);
    else if (VistaGlowEffect && (AActive || VistaGlowInActiveEffect))
        WideDrawVistaGlowText(dc, R, T, AActive ? GlowActiveColor : GlowColor, F);
    else if (!VistaGlowEffect && GlowEffect && (AActive || GlowInActiveEffect))
        WideDrawGlowText(dc, R, T, GlowSize, AActive ? GlowActiveColor : GlowColor, GlowOffset, F);
    else
        WideDrawText(dc, T, R, F);
}

std::unique_ptr<TBitmap> TskSkinCaptionObject::CreateCaptionImage(TRect Src, TBitmap* pic, bool AActive) const
{
    const int w = GetRectWidth(ObjectRect), h = GetRectHeight(ObjectRect);
    auto image = std::make_unique<TBitmap>(w, h);
    // L and rw are the widths of the left and right caption corners in the skin, clamped at 0; for
    // example, LTPoint.X 110 with SkinRect.Left 100 gives L = 10. With no corners, Src is copied
    // straight in at the object's size.
    const int L = std::max(0, SD->LTPoint.X - SkinRect.Left);
    const int rw = std::max(0, SkinRect.Right - SD->RTPoint.X);
    if (L > 0 || rw > 0)
        CreateHSkinImage(L, rw, *image, *pic, Src, w, StretchEffect);
    else
        image->Canvas()->CopyRect(Rect(0, 0, w, h), pic->Canvas(), Src);
    SetCaptionFont(image->Canvas(), AActive ? ActiveFontColor : FontColor);
    // Offsets are 0 because the text goes into image coordinates, whereas Draw passes ObjectRect's
    // left and top when it draws text directly on the form canvas.
    DrawCaptionText(image->Canvas(), 0, 0, AActive);
    return image;
}

void TskSkinCaptionObject::DrawImage(TCanvas* Cnvs, TBitmap& Image, bool InActiveEffect) const
{
    if (!InActiveEffect) {
        Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &Image);
        return;
    }
    // For the inactive look, the bitmap is wrapped in an effect bitmap, the skin's inactive effect
    // is applied, and the result is drawn through the canvas's DC.
    TskEffectBmp e = TskEffectBmp::CreateFromhWnd(Image.Handle());
    ApplyInActiveEffect(e, SD->InActiveEffect);
    e.Draw(Cnvs->Handle(), ObjectRect.Left, ObjectRect.Top);
}

void TskSkinCaptionObject::Draw(TCanvas* Cnvs, bool)
{
    if (!HasSkin())
        return;
    if (HasQuickButtons())
        DrawQuickButtons(Cnvs);
    SetCaptionFont(Cnvs, Active ? ActiveFontColor : FontColor);
    // autoInActive means the inactive image is made from the normal image with the skin's inactive
    // effect.
    const bool autoInActive = SD->AutoRenderingInActiveImage && !Active;
    const bool noRoom = GetRectWidth(ObjectRect) <= 0 || GetRectHeight(ObjectRect) <= 0 || !ActivePicture;
    const bool noImages = noRoom || !Picture || IsNullRect(ActiveSkinRect);
    // The frames need no active image of the caption's own.
    if (EnableAnimation() && CurrentFrame >= 1 && CurrentFrame <= FrameCount && !noRoom) {
        // The frame carries the text in the look of the state being left.
        DrawImage(Cnvs, *CreateCaptionImage(GetAnimateFrameRect(), ActivePicture, !Active), false);
    } else if (noImages || (!Active && !EnableMorphing() && !StretchEffect && !EnableAnimation())) {
        // Text alone is drawn when there are no images, or when the caption is inactive and no
        // morph, stretch effect or animation applies.
        DrawCaptionText(Cnvs, ObjectRect.Left, ObjectRect.Top, Active);
    } else if (EnableMorphing() && ((FMorphKf > 0 && !Active) || (FMorphKf < 1 && Active))) {
        auto n = CreateCaptionImage(SkinRect, Picture, false);
        auto a = CreateCaptionImage(ActiveSkinRect, ActivePicture, true);
        TskEffectBmp en = TskEffectBmp::CreateFromhWnd(n->Handle());
        const TskEffectBmp ea = TskEffectBmp::CreateFromhWnd(a->Handle());
        en.MorphByKind(MorphKind, ea, FMorphKf);
        if (autoInActive)
            ApplyInActiveEffect(en, SD->InActiveEffect);
        en.Draw(Cnvs->Handle(), ObjectRect.Left, ObjectRect.Top);
    } else if (!Active) {
        DrawImage(Cnvs, *CreateCaptionImage(SkinRect, Picture, false), autoInActive);
    } else {
        DrawImage(Cnvs, *CreateCaptionImage(ActiveSkinRect, ActivePicture, true), false);
    }
    if (Parent->OnCaptionPaint)
        Parent->OnCaptionPaint(Cnvs, ObjectRect, Active);
}

// ---- quick buttons ----

void TskSkinCaptionObject::DrawQuickButtons(TCanvas* Cnvs)
{
    TCustomImageList& images = *Parent->QuickImageList();
    const int iw = images.Width(), ih = images.Height();
    int X = ObjectRect.Left;
    // Buttons are centred vertically and raised by 2 pixels. Each ItemRect is the image size plus
    // 4, and the next button starts 8 further along, which leaves a 4-pixel gap.
    const int Y = ObjectRect.Top + GetRectHeight(ObjectRect) / 2 - ih / 2 - 2;
    TskQuickButtonItems& items = *Parent->QuickButtons();
    for (int i = 0; i < items.Count(); ++i) {
        TskQuickButtonItem& item = *items.Items(i);
        // Hidden buttons take no room, and their ItemRect keeps its previous value.
        if (!item.Visible())
            continue;
        item.ItemRect = {X, Y, X + iw + 4, Y + ih + 4};
        DrawQuickButton(Cnvs, item);
        X += iw + 8;
    }
}

void TskSkinCaptionObject::DrawQuickButton(TCanvas* Cnvs, const TskQuickButtonItem& Item) const
{
    const TRect& r = Item.ItemRect;
    if (Item.Active) {
        // The hot face comes from the "officequickbutton" control, falling back to
        // "resizetoolbutton"; without either control only the icon is drawn.
        int index = SD->GetControlIndex("officequickbutton");
        if (index < 0)
            index = SD->GetControlIndex("resizetoolbutton");
        const auto* face = index >= 0
                               ? dynamic_cast<const TskDataSkinButtonControl*>(SD->CtrlList[std::size_t(index)].get())
                               : nullptr;
        TBitmap* picture = face ? SD->ActivePicture(face->PictureIndex) : nullptr;
        const TRect from = face ? (Item.Down ? face->DownSkinRect : face->ActiveSkinRect) : TRect{};
        if (picture && !IsNullRect(from) && GetRectWidth(r) > 0 && GetRectHeight(r) > 0) {
            TBitmap image(GetRectWidth(r), GetRectHeight(r));
            CreateStretchImage(image, *picture, from, face->ClRect, true);
            Cnvs->Draw(r.Left, r.Top, &image);
        }
    }
    TCustomImageList& images = *Parent->QuickImageList();
    // The icon is centred in ItemRect and drawn in the state that the item's Enabled flag gives.
    images.Draw(Cnvs, r.Left + GetRectWidth(r) / 2 - images.Width() / 2,
                r.Top + GetRectHeight(r) / 2 - images.Height() / 2, Item.ImageIndex(), Item.Enabled());
}

void TskSkinCaptionObject::TestQuickButtons(int X, int Y)
{
    TskQuickButtonItems& items = *Parent->QuickButtons();
    if (items.Count() == 0)
        return;
    OldActiveQuickButton = ActiveQuickButton;
    ActiveQuickButton = -1;
    // The first enabled, visible button whose rectangle contains the point becomes the hot one.
    for (int i = 0; i < items.Count() && ActiveQuickButton < 0; ++i) {
        const TskQuickButtonItem& item = *items.Items(i);
        if (item.Enabled() && item.Visible() && item.ItemRect.Contains({X, Y}))
            ActiveQuickButton = i;
    }
    bool changed = false;
    for (int i = 0; i < items.Count(); ++i) {
        TskQuickButtonItem& item = *items.Items(i);
        const bool hot = i == ActiveQuickButton;
        changed = changed || item.Active != hot;
        item.Active = hot;
    }
    // The frame is repainted only when some button's Active flag or the hot index has changed.
    if (changed || ActiveQuickButton != OldActiveQuickButton)
        RepaintFrame();
    if (Parent->QuickButtonsShowHint) {
        // The hint is shown when a different button becomes hot, and hidden once none is hot and
        // some flag has changed.
        if (ActiveQuickButton >= 0 && ActiveQuickButton != OldActiveQuickButton)
            Parent->ShowFrameHint(items.Items(ActiveQuickButton)->Hint);
        else if (ActiveQuickButton < 0 && changed)
            Parent->HideFrameHint();
    }
}

void TskSkinCaptionObject::MouseEnter()
{
    FMouseIn = true;
    if (Parent->OnMouseEnterEvent)
        Parent->OnMouseEnterEvent(IDName);
}

void TskSkinCaptionObject::MouseLeave()
{
    FMouseIn = false;
    if (Parent->OnMouseLeaveEvent)
        Parent->OnMouseLeaveEvent(IDName);
    if (HasQuickButtons()) {
        // Both indices are cleared before the test with (-1, -1), so the test starts with
        // OldActiveQuickButton at -1.
        ActiveQuickButton = -1;
        OldActiveQuickButton = -1;
        TestQuickButtons(-1, -1);
    }
}

void TskSkinCaptionObject::MouseMove(int X, int Y)
{
    TskActiveSkinObject::MouseMove(X, Y);
    if (HasQuickButtons())
        TestQuickButtons(X, Y);
}

bool TskSkinCaptionObject::PressQuickButton(int X, int Y, bool press)
{
    if (!HasQuickButtons())
        return false;
    // The hit test runs first, so the pressed button is the one under the point. A press sets Down
    // on that button and makes Active match Down; a release clears Down everywhere and leaves
    // Active unchanged.
    TestQuickButtons(X, Y);
    if (ActiveQuickButton < 0)
        return false;
    TskQuickButtonItems& items = *Parent->QuickButtons();
    for (int i = 0; i < items.Count(); ++i) {
        TskQuickButtonItem& item = *items.Items(i);
        item.Down = press && i == ActiveQuickButton;
        if (press)
            item.Active = item.Down;
    }
    RepaintFrame();
    return true;
}

void TskSkinCaptionObject::MouseDown(int X, int Y, TMouseButton Button)
{
    if (Parent->OnMouseDownEvent)
        Parent->OnMouseDownEvent(IDName, X, Y, ObjectRect, Button);
    // The press result is not used here, and when quick-button hints are on the hint is hidden on
    // every press.
    PressQuickButton(X, Y, true);
    if (Parent->QuickButtonsShowHint)
        Parent->HideFrameHint();
}

void TskSkinCaptionObject::MouseUp(int X, int Y, TMouseButton Button)
{
    if (Parent->OnMouseUpEvent)
        Parent->OnMouseUpEvent(IDName, X, Y, ObjectRect, Button);
    // Returns false when there are no quick buttons or the point is on none of them, and in that
    // case no click fires.
    if (!PressQuickButton(X, Y, false))
        return;
    // The click may free the form: nothing of it is used after.
    if (TNotifyEvent click = Parent->QuickButtons()->Items(ActiveQuickButton)->OnClick)
        click(this);
}

} // namespace tovrel
