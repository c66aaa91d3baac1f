/*
 * Implements a text label drawn on its parent's canvas. Paint fills the background unless the
 * label is transparent, moves the text down for non-top layouts, and then draws it through
 * DoDrawText. Setters store the new value and then resize through AdjustBounds, repaint, or both.
 * AdjustBounds measures with the same DoDrawText in DT_CALCRECT mode on a screen DC, so measuring
 * and painting share the flags from DrawTextFlags.
 */
#include "platform/ctrls/Label.h"

#include "platform/ctrls/ControlNotify.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/wm/Paint.h"

#include <algorithm>

namespace tovrel {

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner)
{
    ControlStyle.Include(csReplicatable);
    ControlStyle.Exclude(csCaptureMouse);
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

void TCustomLabel::SetAutoSize(bool value)
{
    // Turning AutoSize on resizes at once; turning it off leaves the current bounds as they are.
    autoSize_ = value;
    AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value)
{
    layout_ = value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value)
{
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value)
{
    showAccelChar_ = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value)
{
    // Transparency is kept only as the absence of csOpaque in ControlStyle.
    if (value)
        ControlStyle.Exclude(csOpaque);
    else
        ControlStyle.Include(csOpaque);
    Invalidate();
}

UINT TCustomLabel::DrawTextFlags() const
{
    UINT flags = DT_EXPANDTABS;
    if (wordWrap_)
        flags |= DT_WORDBREAK;
    if (!showAccelChar_)
        flags |= DT_NOPREFIX;
    // Any alignment other than right or centre draws left-aligned.
    flags |= alignment_ == taRightJustify ? DT_RIGHT : alignment_ == taCenter ? DT_CENTER : DT_LEFT;
    return flags;
}

void TCustomLabel::DoDrawText(TRect& rect, UINT flags)
{
    std::string text = Caption();
    RECT r = rect;
    if (flags & DT_CALCRECT) {
        // An empty caption still measures one line; measuring needs no parent.
        if (text.empty() || (showAccelChar_ && text == "&"))
            text.assign(1, ' ');
        // The text is measured on a screen DC with the label's font selected, and the old object
        // is restored before the DC is released.
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, Font()->Handle());
        DrawText(screen, text, &r, flags);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        rect = r;
        return;
    }
    TCanvas& canvas = *Canvas();
    canvas.SetFont(Font());
    canvas.Brush()->SetStyle(bsClear);
    if (!Enabled()) {
        // Embossed: a light copy one pixel down and right, the shadow on top.
        RECT light = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
        canvas.Font()->SetColor(clBtnHighlight);
        DrawText(canvas.Handle(), text, &light, flags);
        // The shadow colour stays set for the main draw below, which lands on the original
        // rectangle.
        canvas.Font()->SetColor(clBtnShadow);
    }
    DrawText(canvas.Handle(), text, &r, flags);
    rect = r;
}

void TCustomLabel::Paint()
{
    TCanvas& canvas = *Canvas();
    if (!Transparent()) {
        canvas.Brush()->SetColor(Color());
        canvas.Brush()->SetStyle(bsSolid);
        canvas.FillRect(ClientRect());
    }
    TRect r = ClientRect();
    UINT flags = DrawTextFlags();
    // The top is moved by the spare height: all of it for tlBottom, half for any other non-top
    // layout. For example, a client 40 high with text 16 high moves the top by 24 or by 12. Text
    // taller than the client gives a negative offset.
    if (layout_ != tlTop) {
        TRect measured = r;
        DoDrawText(measured, flags | DT_CALCRECT);
        const int offset = r.Height() - measured.Height();
        r.Top += layout_ == tlBottom ? offset : offset / 2;
    }
    DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds()
{
    // Nothing happens when AutoSize is off, while the component is loading, or while this method's
    // own SetBounds is running.
    if (!autoSize_ || adjusting_ || ComponentState().Contains(csLoading))
        return;
    // The client width bounds the measurement, which matters for wrapped text.
    TRect r = ClientRect();
    DoDrawText(r, DrawTextFlags() | DT_CALCRECT);
    int left = Left();
    // Right-aligned text keeps its right edge.
    if (alignment_ == taRightJustify)
        left += Width() - r.Width();
    adjusting_ = true;
    // With word wrap the width stays and only the height follows the text; otherwise both follow
    // it.
    SetBounds(left, Top(), wordWrap_ ? Width() : r.Width(), r.Height());
    adjusting_ = false;
}

void TCustomLabel::TextChanged()
{
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_DIALOGCHAR:
        // The message is marked handled only when the caption's accelerator can move focus to
        // FocusControl. Otherwise it goes on to the base class.
        if (FocusControl && Enabled() && showAccelChar_ && IsAccelChar(message.WParam, Caption()) &&
            FocusControl->CanFocus()) {
            FocusControl->SetFocus();
            message.Result = 1;
            return;
        }
        break;
    // A font change re-measures the label and still passes the message on.
    case CM_FONTCHANGED: AdjustBounds(); break;
    default: break;
    }
    TGraphicControl::WndProc(message);
}

} // namespace tovrel
