/*
 * Writes the gallery form's state to a key=value file that an outside script reads to find and
 * check controls. The file holds the form and frame geometry, caption buttons, hint, buttons,
 * check boxes, combo and office boxes, edits, menus, the menu bar, the first list view and the
 * bands' notes. ReportGalleryState makes one TReport, which walks the controls and wraps their
 * handlers so each handled event rewrites the file. It also wraps the form, list view, hint and
 * frame-menu handlers; size and hint changes share one queued write. Bands add lines through
 * NoteGalleryState.
 */
#include "SkinGalleryReport.h"

#include "GalleryReportLines.h"

#include "platform/ctrls/Edit.h"
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Messages.h"
#include "platform/wm/ModalLoop.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tovrel::skingallery {

namespace {

// Any state other than checked or grayed reads as "unchecked".
const char* StateName(TCheckBoxState state)
{
    switch (state) {
    case cbChecked: return "checked";
    case cbGrayed: return "grayed";
    default: return "unchecked";
    }
}

// The first point from `from` in steps of `step` whose hit test answers
// `code`, relative to the form's window; (-1, -1) when none does.
TPoint FindHit(TForm& form, TPoint from, TPoint step, LRESULT code)
{
    // The walk stays inside the window in window coordinates. Each point is turned into a screen
    // point for WM_NCHITTEST. From (200, 15) with step (1, 0), it tries (200, 15), (201, 15), and
    // so on.
    const TRect b = form.BoundsRect();
    for (TPoint p = from; p.X >= 0 && p.Y >= 0 && p.X < b.Width() && p.Y < b.Height();
         p = Point(p.X + step.X, p.Y + step.Y))
        if (SendMessage(form.Handle(), WM_NCHITTEST, 0, LParamFromPoint(Point(b.Left + p.X, b.Top + p.Y))) == code)
            return p;
    return Point(-1, -1);
}

// The caption of the bar's first item that matches; "none" when none does.
std::string BarItemWhere(const TskSkinMainMenuBar& bar, bool (*match)(const TskSkinMainMenuBarItem&))
{
    // Skips null items and items without a menu item; the hotkey marker is stripped from the
    // caption.
    for (int i = 0; i < bar.ItemCount(); ++i)
        if (const TskSkinMainMenuBarItem* item = bar.Item(i); item && item->MenuItem && match(*item))
            return StripHotkey(item->MenuItem->Caption());
    return "none";
}

// What a script reads of the list view: its top row and its vertical bar.
struct TListState {
    // -1 when there is no top row, 0 when there is no vertical bar.
    int Top = -1, BarPosition = 0;
    // The defaulted comparison lets ListMessageHandled tell whether either value moved since the
    // last write.
    bool operator==(const TListState&) const = default;
};

TListState ListState(TskSkinListView& list)
{
    TListState state;
    state.Top = list.TopItem() ? list.TopItem()->Index() : -1;
    state.BarPosition = list.VScrollBar() ? list.VScrollBar()->Position() : 0;
    return state;
}

// The bands' own lines, kept with the form.
class TNotes : public TComponent {
public:
    using TComponent::TComponent;
    // Keyed and sorted by name, so notes appear in key order; a repeated key replaces its value.
    std::map<std::string, std::string> Lines;
    // Set by ReportGalleryState and called after each note is stored.
    std::function<void()> OnChange;
};

// Found by type among the form's components, or made on first use with the form as owner. The next
// call then finds the same one.
TNotes& NotesOf(TForm& form)
{
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* notes = dynamic_cast<TNotes*>(form.Components(i)))
            return *notes;
    return *new TNotes(&form);
}

const char* WindowStateName(TWindowState state)
{
    switch (state) {
    case wsMaximized: return "maximized";
    case wsMinimized: return "minimized";
    default: return "normal";
    }
}

// The window state and the caption buttons' centres of the skinned frame.
void WriteFrame(std::ostream& out, TForm& form)
{
    // A form without a skinned frame writes none of these lines.
    const TskSkinForm* frame = GetSkinForm(&form);
    if (!frame)
        return;
    out << "windowstate=" << WindowStateName(frame->WindowState()) << '\n';
    out << "rolledup=" << (frame->RollUpState() ? 1 : 0) << '\n';
    // The system menu's rows by their names, while it is open.
    const TskSkinMenu* engine = frame->SkinMenu();
    // Zero levels when the frame's menu is absent or not visible.
    const int levels = engine && engine->Visible() ? engine->LevelCount() : 0;
    out << "sysmenu.levels=" << levels << '\n';
    for (int i = 0; i < levels; ++i) {
        const TskSkinPopupWindow& level = *engine->Level(i);
        // Only visible rows whose menu item has a name are written. Each point is the level's
        // position plus the centre of the row's rect.
        for (const auto& row : level.ItemList)
            if (row->FVisible && !row->MenuItem->Name().empty())
                out << "sysmenu.item." << row->MenuItem->Name() << ".at="
                    << Point(level.Left() + row->ObjectRect.Left + row->ObjectRect.Width() / 2,
                             level.Top() + row->ObjectRect.Top + row->ObjectRect.Height() / 2)
                    << '\n';
    }
    // Only these three caption commands are written; all other frame objects are skipped.
    const struct {
        TskStdCommand Command;
        const char* Name;
    } buttons[] = {{TskStdCommand::cmClose, "close"},
                   {TskStdCommand::cmMaximize, "maximize"},
                   {TskStdCommand::cmMinimize, "minimize"}};
    // Centres come straight from each button's ObjectRect, with no offset added.
    for (const auto& object : frame->Objects())
        if (auto* button = dynamic_cast<const TskSkinStdButtonObject*>(object.get()); button && button->Visible)
            for (const auto& b : buttons)
                if (button->Command == b.Command)
                    out << "caption." << b.Name << ".at="
                        << Point((button->ObjectRect.Left + button->ObjectRect.Right) / 2,
                                 (button->ObjectRect.Top + button->ObjectRect.Bottom) / 2)
                        << '\n';
}

// Where the application's hint window shows, or "none".
void WriteHint(std::ostream& out)
{
    // The hint counts only when its window has a handle and that window is visible; otherwise
    // "hint=none".
    const THintWindow* hint = Application->HintWindow();
    out << "hint=";
    if (hint && hint->HandleAllocated() && IsWindowVisible(const_cast<THintWindow*>(hint)->Handle()))
        out << hint->BoundsRect() << '\n';
    else
        out << "none\n";
}

// Holds the hooked controls and the counts their wrapped handlers keep, and writes them all in one
// pass. It is shared so that queued writes can check, through a weak pointer, that it still
// exists.
class TReport : public std::enable_shared_from_this<TReport> {
public:
    // The form's window procedure keeps the report alive, and the other hooks hold weak pointers.
    // The form is held by reference.
    TReport(TForm& form, std::string path) : form_(form), path_(std::move(path)) {}

    // Lines come in a fixed order: form, size moves, client, frame parts, hint, buttons, check
    // boxes, office boxes, edits, menu, menu bar, list view, notes, combo boxes, then band lines.
    // A failed open or write throws.
    void Write()
    {
        // Renamed into place, so a script that sees the file finds it complete.
        const std::string partial = path_ + ".part";
        {
            // trunc overwrites any partial file left by an earlier failed write.
            std::ofstream out(partial, std::ios::trunc);
            const TRect b = form_.BoundsRect();
            out << "form=" << b.Left << ',' << b.Top << ',' << b.Width() << 'x' << b.Height() << '\n';
            out << "sizemoves=" << sizeMoves_ << '\n';
            // Where a script finds the frame's parts, relative to the window.
            const TPoint client = form_.ClientToScreen(Point(0, 0));
            // The client area's top-left relative to the window's top-left, which is the frame's
            // left and top thickness. Example: window at (100, 100) with client at (108, 131)
            // gives origin (8, 31).
            const TPoint origin = Point(client.X - b.Left, client.Y - b.Top);
            out << "client=" << origin << ',' << form_.ClientWidth() << 'x' << form_.ClientHeight() << '\n';
            // Starts a quarter of the way across and halfway down the caption band, then steps
            // right until the hit test says caption.
            out << "caption.at=" << FindHit(form_, Point(b.Width() / 4, origin.Y / 2), Point(1, 0), HTCAPTION) << '\n';
            // Steps left from the middle of the right edge until the hit test says HTRIGHT.
            out << "rightedge.at=" << FindHit(form_, Point(b.Width() - 1, b.Height() / 2), Point(-1, 0), HTRIGHT)
                << '\n';
            WriteFrame(out, form_);
            WriteHint(out);
            // clicks_ is read with operator[], so a button never clicked reads 0.
            for (const auto& [caption, button] : buttons_)
                out << "button." << caption << ".at=" << CentreInWindow(form_, *button) << '\n'
                    << "button." << caption << ".clicks=" << clicks_[caption] << '\n';
            for (const auto& [caption, box] : boxes_)
                out << "checkbox." << caption << ".at=" << CentreInWindow(form_, *box) << '\n'
                    << "checkbox." << caption << '=' << StateName(box->State()) << '\n';
            for (const auto& [name, box] : offices_)
                WriteOffice(out, name, *box);
            for (const auto& [name, edit] : edits_)
                out << "edit." << name << ".at=" << CentreInWindow(form_, *edit) << '\n'
                    << "edit." << name << '=' << edit->Text() << '\n';
            WriteMenu(out);
            if (bar_)
                WriteMenuBar(out);
            if (list_)
                WriteList(out, *list_);
            for (const auto& [key, value] : NotesOf(form_).Lines)
                out << key << '=' << value << '\n';
            for (const auto& [name, combo] : combos_)
                WriteComboBox(out, name, *combo);
            WriteBandLines(out);
            if (!out)
                throw std::runtime_error("cannot write " + partial);
        }
        // A failed rename throws too.
        if (std::rename(partial.c_str(), path_.c_str()) != 0)
            throw std::runtime_error("cannot write " + path_);
    }

    // Registers a control by type, wraps its events so each one rewrites the report, then recurses
    // into windowed children. Buttons and check boxes are keyed by caption; office boxes, edits
    // and combo boxes by name. Two controls with the same key keep the last one hooked. Only the
    // first skinned list view is kept.
    void Hook(TControl& control)
    {
        if (auto* list = dynamic_cast<TskSkinListView*>(&control); list && !list_)
            list_ = list;
        if (auto* button = dynamic_cast<TskSkinButton*>(&control)) {
            const std::string caption = button->Caption();
            buttons_[caption] = button;
            Chain(button->OnClick, [this, caption] { ++clicks_[caption]; });
        } else if (auto* combo = dynamic_cast<TskSkinCustomComboBox*>(&control)) {
            HookComboBox(*combo);
        } else if (auto* box = dynamic_cast<TskSkinCheckRadioBox*>(&control); box && !box->Radio()) {
            boxes_[box->Caption()] = box;
            // The note is empty, but the chain still writes the report after the box's own
            // handler.
            Chain(box->OnClick, [] {});
        } else if (auto* office = dynamic_cast<TskSkinCustomOfficeComboBox*>(&control)) {
            offices_[office->Name()] = office;
            Chain(office->OnChange, [] {});
            // Once the list is shown, with its rows where a script finds them.
            Chain(office->OnDropDown, [this] { TMainThread::Post([this] { Write(); }); });
            Chain(office->OnCloseUp, [] {});
        } else if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) {
            edits_[edit->Name()] = edit;
            Chain(edit->OnChange, [] {});
        } else if (auto* bar = dynamic_cast<TskSkinMainMenuBar*>(&control)) {
            HookMenuBar(*bar);
        }
        // Controls on panels and other windowed parents are hooked too.
        if (auto* windowed = dynamic_cast<TWinControl*>(&control))
            for (int i = 0; i < windowed->ControlCount(); ++i)
                Hook(*windowed->Controls(i));
    }

    // Every item of the form's popup menus reports its pick; the skinned
    // engine's open levels are written while a menu waits for input.
    void HookMenus()
    {
        // Only the form's own components are checked; the last skinned menu met becomes engine_.
        for (int i = 0; i < form_.ComponentCount(); ++i) {
            if (auto* menu = dynamic_cast<TPopupMenu*>(form_.Components(i)))
                HookItems(*menu->Items());
            else if (auto* engine = dynamic_cast<TskSkinMenu*>(form_.Components(i)))
                engine_ = engine;
        }
    }

    // Counts finished size or move loops; called on WM_EXITSIZEMOVE.
    void CountSizeMove() { ++sizeMoves_; }

    // The bar's items and open menu, and every command picked from its menus.
    void HookMenuBar(TskSkinMainMenuBar& bar)
    {
        // One bar only: a later call replaces it.
        bar_ = &bar;
        if (bar.MainMenu())
            HookCommands(bar.MainMenu()->Items(), "");
        // Menus open and switch without a click: their state is watched.
        auto* watch = new TTimer(&bar);
        // Every 50 ms the bar's state is compared with the last one seen, and only a change
        // writes. The timer is owned by the bar.
        watch->SetInterval(50);
        watch->SetOnTimer([this](TObject*) {
            const std::string state = MenuBarState();
            if (state != barState_) {
                barState_ = state;
                Write();
            }
        });
    }

    void WriteOffice(std::ostream& out, const std::string& name, TskSkinCustomOfficeComboBox& box)
    {
        const std::string key = "office." + name;
        const int index = box.ItemIndex(), count = box.Items()->Count();
        out << key << ".at=" << CentreInWindow(form_, box) << '\n'
            << key << ".index=" << index << '\n'
            << key << ".count=" << count << '\n'
            << key << ".open=" << box.IsPopupVisible() << '\n';
        // Title and caption are read only for an index within 0..count-1, so with no selection
        // (-1) they are omitted.
        if (index >= 0 && index < count)
            out << key << ".title=" << box.Items()->Items(index)->Title() << '\n'
                << key << ".caption=" << box.Items()->Items(index)->Caption() << '\n';
        // Row centres are turned into points relative to the form's left and top.
        for (const auto& [i, p] : box.ShownRowCentres())
            out << key << ".row" << i << ".at=" << Point(p.X - form_.Left(), p.Y - form_.Top()) << '\n';
    }

    // The first skinned list view met, if any.
    TskSkinListView* List() const { return list_; }
    // Written again whenever its top row or its bar moved.
    void ListMessageHandled()
    {
        // Messages handled while the list is being destroyed do not write. Only a change of top
        // row or bar position since the last written state does.
        if (list_ && !list_->ComponentState().Contains(csDestroying) && ListState(*list_) != written_)
            Write();
    }

private:
    // Recurses into submenus. Only leaf items are wrapped, each counting a pick and keeping its
    // caption without the hotkey.
    void HookItems(TMenuItem& parent)
    {
        for (int i = 0; i < parent.Count(); ++i) {
            TMenuItem& item = *parent.Items(i);
            if (item.Count() > 0) {
                HookItems(item);
                continue;
            }
            Chain(item.OnClick, [this, caption = StripHotkey(item.Caption())] {
                ++picks_;
                picked_ = caption;
            });
        }
    }

    // Rows as screen points, which is where a script moves the pointer.
    void WriteMenu(std::ostream& out) const
    {
        out << "menu.picks=" << picks_ << '\n' << "menu.picked=" << picked_ << '\n';
        // Zero levels when the form has no skinned menu.
        const int levels = engine_ ? engine_->LevelCount() : 0;
        out << "menu.levels=" << levels << '\n';
        for (int i = 0; i < levels; ++i) {
            const TskSkinPopupWindow& level = *engine_->Level(i);
            for (const auto& row : level.ItemList)
                if (row->FVisible)
                    out << "menu.item." << StripHotkey(row->MenuItem->Caption()) << ".at="
                        << Point(level.Left() + row->ObjectRect.Left + row->ObjectRect.Width() / 2,
                                 level.Top() + row->ObjectRect.Top + row->ObjectRect.Height() / 2)
                        << '\n';
        }
    }

    void WriteList(std::ostream& out, TskSkinListView& list)
    {
        // Stored here so ListMessageHandled compares against what was actually written.
        written_ = ListState(list);
        out << "listview.at=" << CentreInWindow(form_, list) << '\n'
            << "listview.rows=" << list.Items()->Count() << '\n'
            << "listview.perpage=" << list.VisibleRowCount() << '\n'
            << "listview.top=" << written_.Top << '\n';
        if (TskSkinScrollBar* bar = list.VScrollBar()) {
            // Recalculates the parts so the thumb rect matches the current position.
            bar->CalcRects();
            const TRect thumb = bar->Part(TskSkinScrollBar::kThumb).R;
            const TPoint p = bar->ClientToScreen(Point((thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2));
            out << "listview.vbar.position=" << written_.BarPosition << '\n'
                << "listview.vbar.thumb.at=" << Point(p.X - form_.Left(), p.Y - form_.Top()) << '\n';
        }
    }

    // Its text whenever it changes and, while its list is open, where the
    // list's first row is on the screen (the list is shown after OnDropDown).
    void HookComboBox(TskSkinCustomComboBox& combo)
    {
        combos_[combo.Name()] = &combo;
        Chain(combo.OnChange, [] {});
        // The close-up handler is reached through accessors, so it is copied out, chained, and set
        // back.
        TNotifyEvent closeUp = combo.OnCloseUp();
        Chain(closeUp, [] {});
        combo.SetOnCloseUp(std::move(closeUp));
        // The original drop-down handler runs first. The posted write is skipped if the report is
        // gone by then.
        combo.SetOnDropDown([this, old = combo.OnDropDown()](TObject* sender) {
            if (old)
                old(sender);
            TMainThread::Post([weak = weak_from_this()] {
                if (auto alive = weak.lock())
                    alive->Write();
            });
        });
    }
    void WriteComboBox(std::ostream& out, const std::string& name, TskSkinCustomComboBox& combo)
    {
        out << "combo." << name << ".at=" << CentreInWindow(form_, combo) << '\n'
            << "combo." << name << '=' << combo.Text() << '\n'
            << "combo." << name << ".dropped=" << (combo.IsPopupVisible() ? 1 : 0) << '\n';
        // List rows are written only while the popup is shown.
        if (!combo.IsPopupVisible())
            return;
        TskListBox& rows = *combo.ListBox()->ListBox;
        // The first visible row gives the row height, and its centre gives the screen point.
        const TRect first = rows.ItemRect(rows.TopIndex());
        out << "combo." << name << ".list.top=" << rows.TopIndex() << '\n'
            << "combo." << name << ".list.rowheight=" << first.Height() << '\n'
            << "combo." << name << ".list.firstrow.screen="
            << rows.ClientToScreen(Point(first.Left + first.Width() / 2, (first.Top + first.Bottom) / 2)) << '\n';
    }

    // The control's own handler first, then the note and the report.
    void Chain(TNotifyEvent& event, std::function<void()> note)
    {
        // The current handler is captured by value and runs first. A second Chain on the same
        // event wraps the first, so the report is written twice.
        event = [this, old = event, note = std::move(note)](TObject* sender) {
            if (old)
                old(sender);
            note();
            Write();
        };
    }

    std::string MenuBarState() const
    {
        // "open item/active item": "File/File" while File is open, "none/Edit" when Edit is only
        // highlighted, "none/none" when idle.
        return BarItemWhere(*bar_, [](const TskSkinMainMenuBarItem& i) { return i.FDown; }) + '/' +
               BarItemWhere(*bar_, [](const TskSkinMainMenuBarItem& i) { return i.Active || i.FDown; });
    }

    void WriteMenuBar(std::ostream& out)
    {
        for (int i = 0; i < bar_->ItemCount(); ++i) {
            // An item pushed off a narrow bar is hidden and takes no click.
            if (!bar_->Item(i)->MenuItem || !bar_->Item(i)->Visible)
                continue;
            const TRect r = bar_->Item(i)->ObjectRect;
            const TPoint p = bar_->ClientToScreen(Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
            out << "menubar." << StripHotkey(bar_->Item(i)->MenuItem->Caption())
                << ".at=" << Point(p.X - form_.Left(), p.Y - form_.Top()) << '\n';
        }
        out << "menubar.open=" << BarItemWhere(*bar_, [](const TskSkinMainMenuBarItem& i) { return i.FDown; }) << '\n';
        // Every command picked so far is written in pick order; the list is never cleared.
        for (const std::string& command : commands_)
            out << "menu.command=" << command << '\n';
    }

    // Paths join stripped captions with '/', as in "File/Open". Separator lines are skipped.
    void HookCommands(TMenuItem* parent, const std::string& path)
    {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Items(i);
            const std::string itemPath = path + StripHotkey(item->Caption());
            if (item->Count() > 0)
                HookCommands(item, itemPath + '/');
            else if (!item->IsLine())
                Chain(item->OnClick, [this, itemPath] { commands_.push_back(itemPath); });
        }
    }

    TForm& form_;
    std::string path_;
    // Null until a bar is hooked; WriteMenuBar and the timer rely on it once set.
    TskSkinMainMenuBar* bar_ = nullptr;
    // The bar state seen by the timer at its last change.
    std::string barState_;
    std::vector<std::string> commands_;
    int sizeMoves_ = 0;
    std::map<std::string, TskSkinButton*> buttons_;
    std::map<std::string, int> clicks_;
    std::map<std::string, TskSkinCheckRadioBox*> boxes_;
    std::map<std::string, TskSkinCustomOfficeComboBox*> offices_;
    std::map<std::string, TCustomEdit*> edits_;
    TskSkinMenu* engine_ = nullptr;
    int picks_ = 0;
    std::string picked_;
    TskSkinListView* list_ = nullptr;
    // The list state at the last write.
    TListState written_;
    std::map<std::string, TskSkinCustomComboBox*> combos_;
};

} // namespace

void ReportGalleryState(TForm& form, const std::string& path, std::function<void()> afterChange)
{
    // Each top-level control is hooked, then the menus. The list view's window procedure is
    // wrapped, the change hooks are set, and one report is written at once.
    auto report = std::make_shared<TReport>(form, path);
    for (int i = 0; i < form.ControlCount(); ++i)
        report->Hook(*form.Controls(i));
    report->HookMenus();
    std::weak_ptr<TReport> weak = report;
    if (TskSkinListView* list = report->List())
        list->WindowProc = [weak, old = list->WindowProc](TMessage& message) {
            // The original procedure runs first, so the list has already scrolled when its state
            // is compared.
            old(message);
            if (auto alive = weak.lock())
                alive->ListMessageHandled();
        };
    // Once the change has been painted and that has reached the display.
    // The form may be gone by then. Changes that come before a queued write
    // starts share it: a skin change sizes the form many times, and a grab
    // each (the whole screen, as PNG) would keep a loaded machine busy for
    // long. Taken at its start, so a modal loop entered while it pumps
    // (a dialog the change opened) still writes what happens inside.
    auto writeQueued = std::make_shared<bool>(false);
    // Example: three WM_SIZE messages during a skin change. The first sets the flag and posts; the
    // next two return. The posted task clears the flag, pumps, grabs, and writes once.
    const auto writeLater = [weak, writeQueued, afterChange = std::move(afterChange)] {
        if (*writeQueued)
            return;
        *writeQueued = true;
        TMainThread::Post([weak, writeQueued, afterChange] {
            *writeQueued = false;
            PumpWaitingMessages();
            if (auto alive = weak.lock()) {
                // The grab first: a script that sees the new report finds it in place.
                if (afterChange)
                    afterChange();
                alive->Write();
            }
        });
    };
    // Notes write at once rather than through the queued write.
    NotesOf(form).OnChange = [weak] {
        if (auto alive = weak.lock())
            alive->Write();
    };
    // WM_SIZE inside a drag loop is ignored; the single write comes at WM_EXITSIZEMOVE.
    auto inSizeMove = std::make_shared<bool>(false);
    // This procedure holds the report strongly, so the report lasts as long as the form's window
    // procedure.
    form.WindowProc = [report, old = form.WindowProc, writeLater, inSizeMove](TMessage& message) {
        old(message);
        switch (message.Msg) {
        case WM_ENTERIDLE:
            // A skinned menu waits for input: where its rows are.
            if (message.WParam == MSGF_MENU)
                report->Write();
            break;
        case WM_ENTERSIZEMOVE: *inSizeMove = true; break;
        case WM_EXITSIZEMOVE:
            *inSizeMove = false;
            report->CountSizeMove();
            writeLater();
            break;
        case WM_SIZE:
            // Maximized or restored from the frame's buttons, outside the size loop.
            if (!*inSizeMove)
                writeLater();
            break;
        default: break;
        }
    };
    // Only a hint that will show queues a write.
    Application->OnShowHint = [old = Application->OnShowHint, writeLater](std::string& hint, bool& canShow,
                                                                          THintInfo& info) {
        if (old)
            old(hint, canShow, info);
        if (canShow)
            writeLater();
    };
    // The frame's system menu opens and closes without a modal loop.
    if (TskSkinForm* frame = GetSkinForm(&form))
        for (TNotifyEvent* event : {&frame->OnSkinMenuOpen, &frame->OnSkinMenuClose})
            *event = [old = *event, writeLater](TObject* sender) {
                if (old)
                    old(sender);
                writeLater();
            };
    // Writes made through the registered writer happen only while the report exists.
    SetReportWriter([weak] {
        if (auto alive = weak.lock())
            alive->Write();
    });
    report->Write();
}

// Stores or replaces the value under the key, then calls OnChange. After ReportGalleryState has
// run, that rewrites the report; before then, the note is only stored.
void NoteGalleryState(TForm& form, const std::string& key, const std::string& value)
{
    TNotes& notes = NotesOf(form);
    notes.Lines[key] = value;
    if (notes.OnChange)
        notes.OnChange();
}

} // namespace tovrel::skingallery
