// The skinned edit's properties, geometry, non-client frame and input.
#include "skin/controls/SkinEdit.h"

#include "platform/ctrls/CommonControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/wm/Caret.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Paint.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinDataMessages.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel {

// The default font is copied from the font just set up, so both start out the same. Later changes
// to the default font reach Font only while there is no entry.
TskSkinCustomEdit::TskSkinCustomEdit(TComponent* AOwner) : TskCustomEdit(AOwner)
{
    ControlStyle.Include(csOpaque);
    Font()->SetName("Arial");
    Font()->SetColor(clBlack);
    Font()->SetStyle(TFontStyles{});
    Font()->SetHeight(14);
    SetBorderStyle(bsNone);
    SetEditTransparent(true);
    SetHeight(20);
    FDefaultFont = std::make_unique<TFont>();
    FDefaultFont->Assign(Font());
    FDefaultFont->OnChange = [this](TObject*) {
        if (!HasEntry())
            Font()->Assign(FDefaultFont.get());
    };
}

void TskSkinCustomEdit::SetSkinData(TskSkinData* Value)
{
    FSD = Value;
    // Empty skin data is stored but not applied.
    if (Value && !Value->Empty)
        ChangeSkinData();
}

void TskSkinCustomEdit::SetDefaultColor(TColor Value)
{
    FDefaultColor = Value;
    if (!HasEntry())
        Invalidate();
}

void TskSkinCustomEdit::SetDefaultFont(const TFont* Value)
{
    FDefaultFont->Assign(Value);
}

void TskSkinCustomEdit::SetDefaultWidth(int Value)
{
    FDefaultWidth = Value;
    if (!HasEntry() && Value > 0)
        SetWidth(Value);
}

void TskSkinCustomEdit::SetDefaultHeight(int Value)
{
    FDefaultHeight = Value;
    // Without an entry, the default height applies only while UseSkinFont is set. In every other
    // case the height is left to AdjustHeightToFont, which acts only when UseSkinFont is false.
    if (!HasEntry() && Value > 0 && UseSkinFont)
        SetHeight(Value);
    else
        AdjustHeightToFont();
}

void TskSkinCustomEdit::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    TskCustomEdit::SetAlignment(Value);
    // The alignment is part of the window style set in CreateParams, so the window has to be made
    // again.
    RemakeWindow();
}

void TskSkinCustomEdit::RemakeWindow()
{
    if (!HandleAllocated())
        return;
    // The focus is read before the window is recreated and taken back after, since the new window
    // does not have it.
    const bool focused = Focused();
    RecreateWnd();
    if (focused)
        SetFocus();
}

void TskSkinCustomEdit::SetButtonMode(bool Value)
{
    FButtonMode = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TskSkinCustomEdit::CreateParams(TCreateParams& params)
{
    TskCustomEdit::CreateParams(params);
    // The skin background is painted under the text here, not by the parent.
    params.ExStyle &= ~DWORD(WS_EX_TRANSPARENT);
    params.Style &= ~DWORD(WS_BORDER);
    params.Style |= FAlignment == taRightJustify ? ES_RIGHT : FAlignment == taCenter ? ES_CENTER : ES_LEFT;
}

void TskSkinCustomEdit::GetSkinData()
{
    // The index is -1 when there is no skin data, when it is empty, or when it has no entry named
    // SkinDataName.
    FIndex = FSD && !FSD->Empty ? FSD->GetControlIndex(SkinDataName) : -1;
    if (FIndex == -1)
        return;
    // An entry of another kind keeps its index but leaves every copied field as it was.
    const auto* e = dynamic_cast<const TskDataSkinEditControl*>(FSD->CtrlList[std::size_t(FIndex)].get());
    if (!e)
        return;
    Picture = FSD->ActivePicture(e->PictureIndex);
    SkinRect = e->SkinRect;
    ActiveSkinRect = RectOr(e->ActiveSkinRect, SkinRect);
    // LOffset and ROffset are the widths of the fixed left and right pieces. For example, SkinRect
    // 120 wide with RTPoint.X 100 gives ROffset 20.
    LOffset = e->LTPoint.X;
    ROffset = SkinRect.Width() - e->RTPoint.X;
    ClRect = e->ClRect;
    FontName = e->FontName;
    FontStyle = e->FontStyle;
    FontHeight = e->FontHeight;
    FontColor = e->FontColor;
    DisabledFontColor = e->DisabledFontColor;
    ActiveFontColor = e->ActiveFontColor;
    ButtonRect = e->ButtonRect;
    ActiveButtonRect = e->ActiveButtonRect;
    DownButtonRect = RectOr(e->DownButtonRect, ActiveButtonRect);
    UnEnabledButtonRect = e->UnEnabledButtonRect;
    StretchEffect = e->StretchEffect;
}

void TskSkinCustomEdit::CalcEditRects()
{
    const int w = Width(), h = Height();
    if (!HasEntry()) {
        if (FButtonMode) {
            // The unskinned button is a square as high as the control, at its right end. For
            // example, 100 x 20 gives a button from 80 to 100 and a text area from 2 to 78.
            FButtonRect = Rect(w - h, 0, w, h);
            FEditRect = Rect(2, 2, FButtonRect.Left - 2, h - 2);
        } else {
            FEditRect = Rect(2, 2, w - 2, h - 2);
        }
        return;
    }
    // With an entry, the text area's right edge and a right-side button move by the width change.
    // For example, SkinRect 120 wide, ClRect.Right 110 and Width 200 give a text right edge of
    // 190.
    const int grow = w - SkinRect.Width();
    FEditRect = ClRect;
    FEditRect.Right = w + ClRect.Right - SkinRect.Width();
    FButtonRect = ButtonRect;
    // A button in the fixed right piece follows the right edge.
    if (ButtonRect.Left >= SkinRect.Width() - ROffset)
        FButtonRect = Rect(FButtonRect.Left + grow, FButtonRect.Top, FButtonRect.Right + grow, FButtonRect.Bottom);
    // Only a font-sized edit can differ from the skin's height, so only then are the bottoms moved
    // by the difference.
    if (!UseSkinFont) {
        const int dh = h - SkinRect.Height();
        FEditRect.Bottom += dh;
        FButtonRect.Bottom += dh;
    }
}

int TskSkinCustomEdit::CalcFontHeight()
{
    // The font is measured on a screen DC, and the old object is selected back before the DC is
    // released.
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, Font()->Handle());
    TEXTMETRIC tm{};
    GetTextMetrics(screen, &tm);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    // The frame's height is added to the font's: the skin's top and bottom margins, or 4 without
    // an entry. For example, tmHeight 16 with SkinRect 24 high and ClRect 16 high gives 24.
    return tm.tmHeight + (HasEntry() ? SkinRect.Height() - ClRect.Height() : 4);
}

void TskSkinCustomEdit::AdjustHeightToFont()
{
    if (!UseSkinFont)
        SetHeight(CalcFontHeight());
}

void TskSkinCustomEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    GetSkinData();
    // The height is replaced only on a real resize, and not in the unskinned UseSkinFont case. A
    // font-sized edit takes its height from the font, and a skinned one takes the skin's height.
    // The width is kept as given.
    if ((AWidth != Width() || AHeight != Height()) && !(!HasEntry() && UseSkinFont)) {
        if (!UseSkinFont)
            AHeight = CalcFontHeight();
        else if (HasEntry())
            AHeight = SkinRect.Height();
    }
    // An aligned edit on a tool bar that arranges its controls sits in the bar's middle.
    if (auto* bar = dynamic_cast<TskSkinToolBar*>(Parent()); bar && Align() != alNone && bar->AdjustControls) {
        // The edit is centred in the bar's skin client area, using the height settled above.
        const TRect r = bar->GetSkinClientRect();
        ATop = r.Top + r.Height() / 2 - AHeight / 2;
    }
    TskCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The rectangles are computed after the base holds the new size, since CalcEditRects reads
    // Width and Height.
    CalcEditRects();
    Invalidate();
    RepaintFrame();
}

void TskSkinCustomEdit::Invalidate()
{
    if (!Parent())
        return;
    // Whatever the last erase drew is stale now.
    FStopDraw = false;
    // RDW_ERASE brings a WM_ERASEBKGND, whose handler draws the background, buttons and text
    // together.
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
}

void TskSkinCustomEdit::RepaintFrame()
{
    if (Parent() && HandleAllocated())
        SendMessage(Handle(), WM_NCPAINT, 0, 0);
}

TFontCharset TskSkinCustomEdit::SkinTextCharset() const
{
    if (FSD && FSD->ResourceStrData())
        return FSD->ResourceStrData()->CharSet();
    return FDefaultFont->Charset();
}

void TskSkinCustomEdit::Loaded()
{
    TskCustomEdit::Loaded();
    // A font streamed after the skin data takes the skin's character set again.
    if (FSD && FSD->ResourceStrData())
        Font()->SetCharset(FSD->ResourceStrData()->CharSet());
}

void TskSkinCustomEdit::ApplyFontColor()
{
    // Only a skinned edit changes colour. It takes the active colour while focused or under the
    // pointer.
    if (HasEntry())
        Font()->SetColor(Focused() || FMouseIn ? ActiveFontColor : FontColor);
}

void TskSkinCustomEdit::ChangeSkinData()
{
    GetSkinData();
    if (!HasEntry()) {
        Font()->Assign(FDefaultFont.get());
        if (FDefaultWidth > 0)
            SetWidth(FDefaultWidth);
        if (FDefaultHeight > 0)
            SetHeight(FDefaultHeight);
    } else if (UseSkinFont) {
        Font()->SetName(FontName);
        Font()->SetStyle(FontStyle);
        // The skin's height is set before the font height. SetBounds would hold a skinned
        // UseSkinFont edit at that height anyway.
        SetHeight(SkinRect.Height());
        Font()->SetHeight(FontHeight);
    } else {
        Font()->Assign(FDefaultFont.get());
    }
    Font()->SetCharset(SkinTextCharset());
    // Recreating the window makes NcCalcSize measure the frame again for the new entry.
    if (HandleAllocated())
        RecreateWnd();
    ApplyFontColor();
    if (!UseSkinFont)
        AdjustHeightToFont();
    // The rectangles are computed only once the height is final, since they read the control's
    // size.
    CalcEditRects();
    RepaintFrame();
    LayoutImageButtons(true);
    Invalidate();
}

void TskSkinCustomEdit::NcCalcSize(TMessage& message)
{
    GetSkinData();
    // With WParam set, the first rectangle of NCCALCSIZE_PARAMS is the proposed window rectangle,
    // and it is shrunk in place to the client area.
    RECT* r =
        message.WParam ? &FromLParam<NCCALCSIZE_PARAMS>(message.LParam)->rgrc[0] : FromLParam<RECT>(message.LParam);
    if (!r)
        return;
    if (!HasEntry()) {
        // Without an entry the frame is 2 pixels wide, plus a square as wide as the window is high
        // on the right in ButtonMode. For example, a 20-high window loses 22 on the right.
        const int right = FButtonMode ? (r->Bottom - r->Top) + 2 : 2;
        *r = Rect(r->Left + 2, r->Top + 2, r->Right - right, r->Bottom - 2);
    } else {
        *r = Rect(r->Left + ClRect.Left, r->Top + ClRect.Top, r->Right - (SkinRect.Width() - ClRect.Right),
                  r->Bottom - (SkinRect.Height() - ClRect.Bottom));
    }
    // A control smaller than its frame gets an empty client rather than an inverted one.
    if (r->Right < r->Left)
        r->Right = r->Left;
    if (r->Bottom < r->Top)
        r->Bottom = r->Top;
    // Result 0 lets the system keep the client's old content at the top left of the new client
    // area.
    message.Result = 0;
}

LRESULT TskSkinCustomEdit::NcHitTest(TPoint screen)
{
    RECT window;
    GetWindowRect(Handle(), &window);
    // The screen point is made relative to the window, the space in which FButtonRect and
    // FEditRect are held.
    const TPoint p{screen.X - window.Left, screen.Y - window.Top};
    CalcEditRects();
    // The button answers HTHSCROLL and the rest of the frame HTVSCROLL, so NcMouse can tell them
    // apart by the hit code.
    if (FButtonRect.Contains(p))
        return HTHSCROLL;
    if (!FEditRect.Contains(p))
        return HTVSCROLL;
    return HTCLIENT;
}

void TskSkinCustomEdit::MouseInChanged(bool in)
{
    FMouseIn = in;
    // A focused edit already has the hot look, so the pointer restyles it only while it is
    // unfocused.
    if (!Focused() && HasEntry()) {
        ApplyFontColor();
        LayoutImageButtons(true);
        RepaintFrame();
        Invalidate();
    }
    // Leaving clears the button's hot and pressed states, so a press dragged out and back does not
    // click.
    if (!in && (FButtonDown || FButtonActive)) {
        FButtonDown = FButtonActive = false;
        RepaintFrame();
        Invalidate();
    }
    const TNotifyEvent& event = in ? FOnMouseEnter : FOnMouseLeave;
    if (event)
        event(this);
}

void TskSkinCustomEdit::NcMouse(TMessage& message)
{
    // Only the button's hit code counts, and only in ButtonMode.
    const bool onButton = FButtonMode && message.WParam == WPARAM(HTHSCROLL);
    switch (message.Msg) {
    case WM_NCMOUSEMOVE:
        if (onButton) {
            if (!FButtonActive) {
                FButtonActive = true;
                RepaintFrame();
            }
            // Moves over the button are handled here and not passed to the base edit.
            return;
        }
        if (FButtonActive) {
            FButtonActive = false;
            RepaintFrame();
        }
        break;
    // A double click on the button counts as a press.
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (onButton) {
            FButtonDown = true;
            RepaintFrame();
            return;
        }
        // Off the button the frame is the edit's border, pressed like one.
        if (FButtonMode && message.WParam == WPARAM(HTVSCROLL))
            message.WParam = HTBORDER;
        break;
    case WM_NCLBUTTONUP:
        // A click needs both the press and the release on the button. The focus is taken first,
        // then OnButtonClick fires.
        if (onButton && FButtonDown) {
            FButtonDown = false;
            RepaintFrame();
            if (!Focused() && CanFocus())
                SetFocus();
            if (FOnButtonClick)
                FOnButtonClick(this);
            return;
        }
        if (FButtonDown) {
            // Released off the button: no click.
            FButtonDown = false;
            RepaintFrame();
        }
        break;
    default: break;
    }
    // Everything not consumed goes to the base edit, with HTVSCROLL rewritten to HTBORDER off the
    // button.
    TskCustomEdit::WndProc(message);
}

void TskSkinCustomEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCCALCSIZE: NcCalcSize(message); return;
    case WM_NCPAINT: {
        // The frame is painted on the window DC with the text area left out. The client is then
        // invalidated so that it is drawn to match.
        HDC dc = GetWindowDC(Handle());
        PaintFrame(dc, true);
        ReleaseDC(Handle(), dc);
        Invalidate();
        message.Result = 0;
        return;
    }
    case WM_ERASEBKGND:
        // The erase lays down background, buttons and text in one go, so the
        // paint that follows it has nothing left to draw.
        PaintEditBackground(reinterpret_cast<HDC>(message.WParam));
        // WM_PAINT is sent with the erase DC, so the edit draws its text into it. FStopDraw then
        // makes the paint that follows only validate.
        Perform(WM_PAINT, message.WParam, 0);
        FStopDraw = true;
        if (Focused())
            ShowCaret(Handle());
        message.Result = 1;
        return;
    case WM_PAINT:
        if (FStopDraw) {
            // A paint with no DC still needs BeginPaint and EndPaint to validate the update
            // region; otherwise WM_PAINT would keep arriving.
            if (!message.WParam) {
                PAINTSTRUCT ps;
                BeginPaint(Handle(), &ps);
                EndPaint(Handle(), &ps);
            }
            FStopDraw = false;
            message.Result = 0;
            return;
        }
        // The erase this paint sets off must not draw the text a second time.
        FStopDraw = true;
        TskCustomEdit::WndProc(message);
        // This is cleared even when an erase inside the base paint set it, so the next WM_PAINT
        // draws.
        FStopDraw = false;
        return;
    case WM_NCHITTEST:
        // The image buttons are tested first. ButtonMode's own test answers only for the frame,
        // and HTCLIENT goes on to the base.
        if (ImageButtonHitTest(message))
            return;
        if (FButtonMode) {
            message.Result = NcHitTest(PointFromLParam(message.LParam));
            if (message.Result != HTCLIENT)
                return;
        }
        break;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP:
        // Non-client mouse messages go to the image buttons first, and otherwise to NcMouse, which
        // passes the rest to the base.
        if (!ImageButtonMouse(message))
            NcMouse(message);
        return;
    case WM_MOUSEMOVE:
        TskCustomEdit::WndProc(message);
        // A move in the client means the pointer left the button through the text area.
        if (FButtonActive) {
            FButtonActive = false;
            RepaintFrame();
        }
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskCustomEdit::WndProc(message);
        // While the pointer is in, the colour is already the active one. The frame and client
        // repaint for the focus look either way.
        if (!FMouseIn)
            ApplyFontColor();
        RepaintFrame();
        Invalidate();
        // A new font colour resets the edit's margins and with them the
        // text rectangle between the image buttons.
        LayoutImageButtons(true);
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TskCustomEdit::WndProc(message);
        // The image buttons lose their hot state before MouseInChanged fires OnMouseLeave.
        if (message.Msg == CM_MOUSELEAVE)
            ImageButtonsLeft();
        MouseInChanged(message.Msg == CM_MOUSEENTER);
        return;
    case WM_SIZE:
        TskCustomEdit::WndProc(message);
        // The image buttons are laid out before the rectangles are computed, and the frame is then
        // repainted for the new size.
        LayoutImageButtons(true);
        CalcEditRects();
        RepaintFrame();
        return;
    case CM_ENABLEDCHANGED:
        TskCustomEdit::WndProc(message);
        Invalidate();
        return;
    case CM_FONTCHANGED:
        TskCustomEdit::WndProc(message);
        if (!UseSkinFont) {
            AdjustHeightToFont();
            // Without a skin entry the window is made anew, so that its frame and
            // text area are measured again for the new font.
            if (!HasEntry())
                RemakeWindow();
        }
        return;
    case SkinPaintToMessage:
        if (message.WParam) {
            // The frame and the text area are painted into the given DC for a caller that draws
            // the control elsewhere. With no DC nothing is drawn and Result is left unchanged.
            PaintFrame(reinterpret_cast<HDC>(message.WParam), false);
            message.Result = SkinPaintDoneResult;
        }
        return;
    case SkinPaintFrameToMessage:
        // Any other key falls through to the base edit.
        if (message.LParam != SkinPaintKey)
            break;
        // The frame alone: the text area is left as the DC holds it.
        if (message.WParam)
            PaintFrame(reinterpret_cast<HDC>(message.WParam), true);
        message.Result = SkinPaintKey;
        return;
    default: break;
    }
    TskCustomEdit::WndProc(message);
}

} // namespace tovrel
