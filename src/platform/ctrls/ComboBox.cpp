/*
 * A combo box built from two child parts: a TComboList that holds the items and a TComboEdit that
 * shows editable text; the combo itself draws the drop button and, in csDropDownList style, the
 * chosen text. HandleComboMessage turns CB_* messages into the matching LB_* messages on the list,
 * so the list's selection answers CB_GETCURSEL. committed_ is the index whose text is shown.
 * Selected updates it, pushes the item's text through ShowText into the edit and the combo's own
 * text, and can send CBN_SELCHANGE, which DefaultHandler receives as CN_COMMAND and turns into
 * Click and Select. syncingText_ stops the edit from reporting text that the combo set itself.
 */
#include "platform/ctrls/ComboBox.h"

#include "platform/ctrls/ArrowGlyph.h"
#include "platform/ctrls/ControlNotify.h"
#include "platform/ctrls/ListBoxStrings.h"
#include "platform/ctrls/TextMeasure.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/wm/Input.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Paint.h"

#include <algorithm>

namespace tovrel {

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TItemStrings>(*this, kComboBoxItemMessages))
{
    // The list must exist before SetBounds below, because FixedHeight reads the list's item
    // height.
    list_ = new TComboList(*this);
    edit_ = new TComboEdit(*this);
    SetTabStop(true);
    SetColor(clWindow);
    // The combo takes and keeps the capture itself while its list is open.
    ControlStyle.Exclude(csClickEvents);
    ControlStyle.Exclude(csCaptureMouse);
    // 145 wide. The height comes from FixedHeight, which the overridden SetBounds also enforces
    // for the drop-down styles.
    SetBounds(0, 0, 145, FixedHeight());
}

TCustomComboBox::~TCustomComboBox()
{
    // Runs before DestroyHandle, so the csDestroying checks in ListSelected and EditChanged ignore
    // notifications the parts send while they are torn down.
    Destroying();
    // The popup list has no parent: it goes with the combo, which owns it.
    dropped_ = false;
    DestroyHandle();
}

void TCustomComboBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // Any style other than csSimple and csDropDown maps to CBS_DROPDOWNLIST.
    params.Style |= style_ == csSimple ? CBS_SIMPLE : style_ == csDropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
    // Keeps the combo's own painting off the edit and list children.
    params.Style |= WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomComboBox::CreateWnd()
{
    TWinControl::CreateWnd();
    // Positions the parts within the client area of the newly created window.
    LayoutParts();
}

int TCustomComboBox::FixedHeight() const
{
    // One text line plus padding and both edges, e.g. item height 16 and SM_CYEDGE 2 give 16 + 6 +
    // 4 = 26.
    return list_->ItemHeight() + 6 + 2 * GetSystemMetrics(SM_CYEDGE);
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height)
{
    // csSimple keeps the caller's height because its list sits inside the control; the drop-down
    // styles are always one line high.
    TWinControl::SetBounds(left, top, width, style_ == csSimple ? height : FixedHeight());
}

void TCustomComboBox::BoundsChanged()
{
    TWinControl::BoundsChanged();
    LayoutParts();
}

TRect TCustomComboBox::ButtonRect() const
{
    const TRect client = ClientRect();
    // csSimple has no button: an empty rect at the right edge lets TextRect span the full width.
    if (style_ == csSimple)
        return Rect(client.Right, client.Top, client.Right, client.Top);
    // One scroll bar wide and one text line high, e.g. client right 141 and SM_CXVSCROLL 17 give
    // left 124.
    return Rect(client.Right - GetSystemMetrics(SM_CXVSCROLL), client.Top, client.Right,
                client.Top + FixedHeight() - 2 * GetSystemMetrics(SM_CYEDGE));
}

TRect TCustomComboBox::TextRect() const
{
    const TRect button = ButtonRect();
    const int lineBottom = ClientRect().Top + FixedHeight() - 2 * GetSystemMetrics(SM_CYEDGE);
    // Inset by 2 and ending 1 pixel short of the button, e.g. button left 124 and line bottom 22
    // give (2,2)-(123,20); the max calls keep the rect from inverting when the control is very
    // small.
    return Rect(2, 2, std::max(2, button.Left - 1), std::max(2, lineBottom - 2));
}

void TCustomComboBox::LayoutParts()
{
    if (edit_) {
        const TRect r = TextRect();
        // The edit is hidden in csDropDownList style, where PaintWindow draws the text, but it
        // still gets the text rectangle.
        edit_->SetVisible(style_ != csDropDownList);
        edit_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }
    // Only in csSimple is the list a fixed child under the text line, filling the rest of the
    // client area. In the other styles it is a popup (see SetPopup in SetStyle) and is not laid
    // out here.
    if (style_ == csSimple) {
        const int top = FixedHeight() - 2 * GetSystemMetrics(SM_CYEDGE);
        list_->SetBounds(0, top, ClientWidth(), std::max(0, ClientHeight() - top));
    }
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    if (style_ == value)
        return;
    // The list is closed before its popup mode changes.
    SetDroppedDown(false);
    style_ = value;
    list_->SetPopup(style_ != csSimple);
    // csSimple needs room for its list, at least four lines, e.g. 4 × 26 = 104 pixels. The other
    // styles shrink back to one line.
    SetBounds(Left(), Top(), Width(), style_ == csSimple ? std::max(Height(), FixedHeight() * 4) : FixedHeight());
    // The CBS_* style bits are set only in CreateParams, so the window is recreated to pick them
    // up.
    RecreateWnd();
    LayoutParts();
    Invalidate();
}

int TCustomComboBox::ItemIndex()
{
    // Goes through HandleComboMessage, which answers from the list's LB_GETCURSEL.
    return int(Perform(CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int index)
{
    // CB_SETCURSEL checks the range and does not send CBN_SELCHANGE.
    Perform(CB_SETCURSEL, WPARAM(index), 0);
}

void TCustomComboBox::Notify(WORD code)
{
    NotifyCommand(*this, code);
}

void TCustomComboBox::ShowText(const std::string& text)
{
    // While this is set, EditChanged ignores the edit's change, so text set here is not reported
    // as user editing.
    syncingText_ = true;
    if (edit_ && style_ != csDropDownList) {
        edit_->SetText(text);
        edit_->SelectAll();
    }
    syncingText_ = false;
    // Updates the combo's own text. While this runs, WndProc drops CM_TEXTCHANGED and WM_SETTEXT
    // skips its list lookup.
    SetTextQuietly(*this, text);
    Invalidate();
}

void TCustomComboBox::Selected(int index, bool notify)
{
    // Choosing the same index again does nothing, so it is not reported twice. Index -1 clears the
    // text.
    if (index == committed_)
        return;
    committed_ = index;
    ShowText(index >= 0 ? items_->Strings(index) : std::string());
    if (notify)
        Notify(CBN_SELCHANGE);
}

void TCustomComboBox::ListSelected()
{
    if (ComponentState().Contains(csDestroying))
        return;
    // A pick in the list is a user selection, so it is reported.
    Selected(int(list_->Perform(LB_GETCURSEL, 0, 0)), true);
}

void TCustomComboBox::EditChanged()
{
    if (syncingText_ || ComponentState().Contains(csDestroying))
        return;
    // The combo's text follows the edit quietly. CBN_EDITCHANGE later reaches Change through
    // CN_COMMAND.
    SetTextQuietly(*this, edit_->Text());
    Notify(CBN_EDITUPDATE);
    Notify(CBN_EDITCHANGE);
}

void TCustomComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::Select()
{
    // When OnSelect is set, it replaces OnChange for selections. Without it, a selection still
    // reaches OnChange.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

bool TCustomComboBox::HandleComboMessage(TMessage& message)
{
    const WPARAM w = message.WParam;
    const LPARAM l = message.LParam;
    // Passes WParam and LParam through unchanged and returns the list's result as the combo's.
    auto forward = [&](UINT listMessage) {
        message.Result = list_->Perform(listMessage, w, l);
        return true;
    };
    switch (message.Msg) {
    case CB_ADDSTRING: return forward(LB_ADDSTRING);
    case CB_INSERTSTRING: return forward(LB_INSERTSTRING);
    case CB_GETCOUNT: return forward(LB_GETCOUNT);
    case CB_GETLBTEXT: return forward(LB_GETTEXT);
    case CB_GETLBTEXTLEN: return forward(LB_GETTEXTLEN);
    case CB_GETITEMDATA: return forward(LB_GETITEMDATA);
    case CB_SETITEMDATA: return forward(LB_SETITEMDATA);
    case CB_FINDSTRING: return forward(LB_FINDSTRING);
    case CB_FINDSTRINGEXACT: return forward(LB_FINDSTRINGEXACT);
    case CB_GETITEMHEIGHT: return forward(LB_GETITEMHEIGHT);
    case CB_SETITEMHEIGHT: return forward(LB_SETITEMHEIGHT);
    case CB_GETCURSEL: message.Result = list_->Perform(LB_GETCURSEL, 0, 0); return true;
    case CB_DELETESTRING: {
        // The selection is read before deleting so the code can tell whether it was affected.
        const int selected = int(list_->Perform(LB_GETCURSEL, 0, 0));
        forward(LB_DELETESTRING);
        // committed_ is read again from the list only if the deleted item was the selected one, or
        // if the selection now lies past the end. For example, with 3 items selected at 2,
        // deleting item 2 matches w == selected.
        if (int(w) == selected || selected >= list_->Count())
            committed_ = int(list_->Perform(LB_GETCURSEL, 0, 0));
        return true;
    }
    case CB_RESETCONTENT:
        list_->Perform(LB_RESETCONTENT, 0, 0);
        // The selection and text are cleared directly rather than through Selected, so no
        // CBN_SELCHANGE is sent.
        committed_ = -1;
        ShowText("");
        return true;
    case CB_SETCURSEL: {
        // An out-of-range index, -1 included, clears the selection and returns CB_ERR. For
        // example, with 3 items, w = 5 sends LB_SETCURSEL -1 and sets committed_ to -1.
        const bool valid = int(w) >= 0 && int(w) < list_->Count();
        list_->Perform(LB_SETCURSEL, valid ? w : WPARAM(-1), 0);
        // A selection made by code is not reported as CBN_SELCHANGE.
        Selected(valid ? int(w) : -1, false);
        message.Result = valid ? LRESULT(w) : CB_ERR;
        return true;
    }
    case CB_SELECTSTRING: {
        // w is the start index and l the prefix string, passed as they are. A hit is applied
        // through CB_SETCURSEL so it gets the same checks. A miss returns the list's negative
        // result.
        const LRESULT found = list_->Perform(LB_FINDSTRING, w, l);
        if (found >= 0)
            Perform(CB_SETCURSEL, WPARAM(found), 0);
        message.Result = found;
        return true;
    }
    case CB_SHOWDROPDOWN:
        SetDroppedDown(w != 0);
        message.Result = 1;
        return true;
    case CB_GETDROPPEDSTATE: message.Result = dropped_; return true;
    case CB_LIMITTEXT:
        if (edit_)
            edit_->SetMaxLength(int(w));
        message.Result = 1;
        return true;
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
        if (edit_ && style_ != csDropDownList) {
            // For CB_SETEDITSEL, l packs the start into its low word and the end into its high
            // word, each sign-extended. For example, l = 0xFFFF0000 reaches EM_SETSEL as start 0,
            // end -1.
            message.Result =
                message.Msg == CB_GETEDITSEL
                    ? edit_->Perform(EM_GETSEL, w, l)
                    : edit_->Perform(EM_SETSEL, WPARAM(SHORT(LOWORD(ULONG_PTR(l)))), SHORT(HIWORD(ULONG_PTR(l))));
        } else {
            // csDropDownList has no editable text, so both messages fail.
            message.Result = CB_ERR;
        }
        return true;
    default: return false;
    }
}

void TCustomComboBox::WndProc(TMessage& message)
{
    // Text set through ShowText or other quiet paths is not reported as a text change.
    if (message.Msg == CM_TEXTCHANGED && SettingTextQuietly(*this))
        return;
    TWinControl::WndProc(message);
}

void TCustomComboBox::DefaultHandler(TMessage& message)
{
    // CB_* messages are handled before any of the cases below.
    if (HandleComboMessage(message))
        return;
    switch (message.Msg) {
    case WM_SETTEXT:
        if (!SettingTextQuietly(*this)) {
            // A null LParam counts as empty text.
            const std::string text = message.LParam ? FromLParam<const char>(message.LParam) : "";
            if (style_ == csDropDownList) {
                // In csDropDownList style the text must match an item exactly. Start -1 searches
                // from the first item, and a miss gives a negative index that clears the
                // selection.
                const int found = int(list_->Perform(LB_FINDSTRINGEXACT, WPARAM(-1), ToLParam(text.c_str())));
                list_->Perform(LB_SETCURSEL, WPARAM(found), 0);
                committed_ = found;
            } else {
                // The other styles put the text into the edit without it reporting an edit change.
                syncingText_ = true;
                edit_->SetText(text);
                syncingText_ = false;
            }
            Invalidate();
        }
        break;
    case WM_SETFOCUS:
        // Focus moves on to the edit when one is shown, so typing goes there.
        if (edit_ && style_ != csDropDownList && edit_->HandleAllocated()) {
            edit_->SetFocus();
            edit_->SelectAll();
        }
        Invalidate();
        Notify(CBN_SETFOCUS);
        break;
    case WM_KILLFOCUS: {
        const HWND to = reinterpret_cast<HWND>(message.WParam);
        // WParam is the window gaining focus. The WM_SETFOCUS case hands focus to the combo's own
        // edit, and that move must not close an open list.
        if (dropped_ && !(edit_ && edit_->HandleAllocated() && to == edit_->Handle()))
            CloseDropDown(false);
        Invalidate();
        Notify(CBN_KILLFOCUS);
        break;
    }
    // While the list is open, every key is wanted so Enter and Escape reach ComboKey instead of
    // the dialog.
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ ? DLGC_WANTALLKEYS : 0); return;
    case WM_KEYDOWN: ComboKey(WORD(message.WParam)); return;
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up reach ComboKey as F4.
        if (message.WParam == VK_DOWN || message.WParam == VK_UP) {
            ComboKey(VK_F4);
            return;
        }
        break;
    case WM_CHAR:
        // The fixed style searches its items by prefix, as its list would.
        if (style_ == csDropDownList && message.WParam >= 32)
            list_->Perform(WM_CHAR, message.WParam, message.LParam);
        // Enter (13) and Escape (27) stop here instead of reaching the default handling.
        if (message.WParam == 13 || message.WParam == 27)
            return;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    // The mouse is handled here, then still passed to the base handler.
    case WM_CAPTURECHANGED: HandleMouse(message); break;
    case CN_COMMAND:
        // The high word of WParam is the notification code.
        switch (HIWORD(message.WParam)) {
        case CBN_SELCHANGE:
            Click();
            Select();
            break;
        case CBN_EDITCHANGE: Change(); break;
        case CBN_DROPDOWN: DropDown(); break;
        case CBN_CLOSEUP: CloseUp(); break;
        case CBN_DBLCLK: DblClick(); break;
        default: break;
        }
        return;
    default: break;
    }
    TWinControl::DefaultHandler(message);
}

void TCustomComboBox::PaintWindow(HDC dc)
{
    // In the editable styles focus moves to the edit, so only csDropDownList normally finds itself
    // focused here.
    const bool focused = HandleAllocated() && GetFocus() == Handle();
    if (style_ == csDropDownList) {
        const TRect r = TextRect();
        HGDIOBJ oldFont = SelectObject(dc, Font()->Handle());
        SetBkMode(dc, OPAQUE);
        // The text is highlighted only when the combo is focused and the list is closed.
        // ETO_OPAQUE fills the whole text rect with that colour.
        SetBkColor(dc, focused && !dropped_ ? GetSysColor(COLOR_HIGHLIGHT) : ColorToRGB(Color()));
        SetTextColor(dc, focused && !dropped_ ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ColorToRGB(Font()->Color()));
        ExtTextOut(dc, r.Left + 1, r.Top, ETO_OPAQUE | ETO_CLIPPED, &r, Text());
        SelectObject(dc, oldFont);
        if (focused && !dropped_)
            DrawFocusRect(dc, &r);
    }
    // csSimple has no drop button.
    if (style_ == csSimple)
        return;
    RECT button = ButtonRect();
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    // The button looks pressed while the list is open.
    DrawEdge(dc, &button, dropped_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    DrawArrowGlyph(dc, button, TArrowDirection::Down, Enabled());
}

} // namespace tovrel
