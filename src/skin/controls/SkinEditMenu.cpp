// The skinned edit's own context menu: a skinned popup menu built on each
// request, whose texts come from the string table of the form's skin. Each
// item sends the message the edit answers (WM_UNDO, WM_CUT ...) to its window,
// so a command chosen after the edit went away does nothing.
#include "platform/rtl/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Monitors.h"
#include "skin/controls/SkinInnerEdit.h"
#include "skin/data/ResourceStrData.h"
#include "skin/menus/SkinMenuHost.h"
#include "skin/menus/SkinPopupMenu.h"

#include <utility>

namespace tovrel {

namespace {

struct TSysMenuState {
    bool CanUndo;
    bool HasSelection;
    bool AllSelected;
    bool ReadOnly;
    bool ClipboardHasText;
};

struct TSysMenuRow {
    const char* Key; // null: a separator line
    const char* BuiltIn;
    UINT Message;
    LPARAM LParam;
    bool (*Enabled)(const TSysMenuState&);
};

constexpr TSysMenuRow kSysMenu[] = {
    {"EDIT_UNDO", "Undo", WM_UNDO, 0, [](const TSysMenuState& s) { return s.CanUndo; }},
    {nullptr, "-", 0, 0, nullptr},
    {"EDIT_CUT", "Cut", WM_CUT, 0, [](const TSysMenuState& s) { return s.HasSelection && !s.ReadOnly; }},
    {"EDIT_COPY", "Copy", WM_COPY, 0, [](const TSysMenuState& s) { return s.HasSelection; }},
    {"EDIT_PASTE", "Paste", WM_PASTE, 0, [](const TSysMenuState& s) { return s.ClipboardHasText && !s.ReadOnly; }},
    {"EDIT_DELETE", "Delete", WM_CLEAR, 0, [](const TSysMenuState& s) { return s.HasSelection && !s.ReadOnly; }},
    {nullptr, "-", 0, 0, nullptr},
    {"EDIT_SELECTALL", "Select All", EM_SETSEL, -1, [](const TSysMenuState& s) { return !s.AllSelected; }},
};

} // namespace

TskSkinMenuHost* TskCustomEdit::FindSkinForm()
{
    return ::tovrel::FindSkinForm(GetParentForm(this));
}

void TskCustomEdit::FreeSysPopupMenu()
{
    if (TskSkinPopupMenu* menu = std::exchange(FSysPopupMenu, nullptr))
        TObject::Free(menu);
}

void TskCustomEdit::CreateSysPopupMenu()
{
    FreeSysPopupMenu();
    FSysPopupMenu = new TskSkinPopupMenu(this);
    auto* form = dynamic_cast<TForm*>(GetParentForm(this));
    if (form && form->FormStyle() == fsMDIChild && Application->MainForm())
        form = dynamic_cast<TForm*>(Application->MainForm());
    FSysPopupMenu->SetComponentForm(form);

    const TskSkinMenuHost* skinForm = FindSkinForm();
    const TskSkinData* skin = skinForm ? skinForm->SkinData() : nullptr;
    const TskResourceStrData* strings = skin ? skin->ResourceStrData() : nullptr;
    const int start = SelStart(), end = start + SelLength();
    const TSysMenuState state{CanUndo(), start < end, start == 0 && end == int(Utf8ToUtf16(Text()).size()), ReadOnly(),
                              IsClipboardTextAvailable() != 0};
    const HWND window = HandleAllocated() ? Handle() : nullptr;
    for (const TSysMenuRow& row : kSysMenu) {
        auto* item = new TMenuItem(FSysPopupMenu);
        // A table that lacks a key gives an empty text, not the built-in one.
        item->SetCaption(row.Key && strings ? strings->GetResStr(row.Key) : std::string(row.BuiltIn));
        if (row.Enabled) {
            item->SetEnabled(row.Enabled(state));
            item->OnClick = [window, row](TObject*) { SendMessage(window, row.Message, 0, row.LParam); };
        }
        FSysPopupMenu->Items()->Add(item);
    }
}

void TskCustomEdit::ShowSysPopupMenu(LPARAM where)
{
    TPoint at = Point(short(LOWORD(where)), short(HIWORD(where)));
    // From the keyboard: at the centre of the edit.
    if (at.X < 0 || at.Y < 0)
        at = ClientToScreen(Point(Width() / 2, Height() / 2));
    CreateSysPopupMenu();
    FSysPopupMenu->Popup2(this, at.X, at.Y);
}

} // namespace tovrel
