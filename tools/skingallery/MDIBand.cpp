/*
 * Adds a button that opens an MDI frame with a skinned menu bar, a tab bar and three document
 * children, and records their state through NoteGalleryState. The first click builds the frame,
 * and later clicks show the same one. A shared TMDIGallery holds the frame's parts for the
 * Window-menu commands and for NoteMDI. NoteMDI is chained onto each child's maximize, restore and
 * minimize events, onto the client's active-child change, onto tab clicks and onto the frame's
 * show, so the recorded state follows each of those changes.
 */
#include "MDIBand.h"

#include "GalleryReportLines.h"
#include "SkinGalleryReport.h"
#include "platform/vcl/MDIClient.h"
#include "platform/vcl/Menus.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinButton.h"
#include "skin/forms/MenuBarItem.h"
#include "skin/forms/MenuBarMDIButton.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMDITabsBar.h"
#include "skin/forms/SkinMainMenuBar.h"

#include <sstream>
#include <string>

namespace tovrel::skingallery {

namespace {

constexpr int kLeft = 10, kWidth = 140, kHeight = 25;

// Takes the centre of r, given in control's client coordinates, and converts it to screen
// coordinates; for example, (10,4,30,20) gives client point (20,12) before conversion.
std::string ScreenPoint(TControl& control, TRect r)
{
    std::ostringstream out;
    out << control.ClientToScreen(Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    return out.str();
}

// Null means the child has no skin form attached.
std::string StateName(const TskSkinForm* f)
{
    if (!f)
        return "none";
    return f->WindowState() == wsMaximized ? "maximized" : f->WindowState() == wsMinimized ? "minimized" : "normal";
}

// The MDI frame's parts, filled by BuildMDIFrame and read by the Window-menu handlers and by
// NoteMDI.
struct TMDIGallery {
    TForm* Frame = nullptr;
    TMDIClient* Client = nullptr;
    TskSkinForm* MDI = nullptr;
    TskSkinMainMenuBar* Bar = nullptr;
    TskSkinMDITabsBar* Tabs = nullptr;
    TMenuItem* Window = nullptr;
};

void NoteMDI(TForm& gallery, const TMDIGallery& g)
{
    const TCustomForm* active = g.Client->ActiveMDIChild();
    const TCustomForm* maximized = g.MDI->GetMaximizedMDIChild();
    NoteGalleryState(gallery, "mdi.active", active ? active->Name() : "none");
    NoteGalleryState(gallery, "mdi.maximized", maximized ? maximized->Name() : "none");
    // Recomputes the bar's item rectangles first, so the button count and rectangles read below
    // match the current maximized child.
    g.Bar->CalcNewItemsRect();
    NoteGalleryState(gallery, "mdi.buttons", std::to_string(g.Bar->ButtonsCount));
    // With exactly four bar buttons, the third object's centre is recorded as the restore point;
    // any other count records none.
    if (g.Bar->ButtonsCount == 4)
        NoteGalleryState(gallery, "mdi.restore.screen", ScreenPoint(*g.Bar, g.Bar->Objects()[2]->ObjectRect));
    // The Window menu's place is recorded only while its bar item is visible.
    for (int i = 0; i < g.Bar->ItemCount(); ++i)
        if (const TskSkinMainMenuBarItem* item = g.Bar->Item(i); item && item->MenuItem == g.Window && item->Visible)
            NoteGalleryState(gallery, "mdi.window.screen", ScreenPoint(*g.Bar, item->ObjectRect));
    // Tab rectangles are recomputed first so each tab's centre matches the current tab order.
    g.Tabs->CalcTabRects();
    for (int i = 0; i < g.Tabs->TabCount(); ++i) {
        TskMDITab& tab = *g.Tabs->Tabs(i);
        NoteGalleryState(gallery, "mdi.tab" + std::to_string(i), tab.Child->Name());
        NoteGalleryState(gallery, "mdi.tab" + std::to_string(i) + ".screen", ScreenPoint(*g.Tabs, tab.ObjectRect));
    }
    for (int i = 0; i < g.Client->MDIChildCount(); ++i) {
        TCustomForm* child = g.Client->MDIChildren(i);
        const TskSkinForm* skinForm = GetSkinForm(child);
        NoteGalleryState(gallery, "mdi." + child->Name() + ".state", StateName(skinForm));
        // Children without a skin form or a window handle still get a state line, but no maximize
        // point.
        if (!skinForm || !child->HandleAllocated())
            continue;
        RECT window{};
        GetWindowRect(child->Handle(), &window);
        // Button rectangles here are offset from the window's top-left corner, so adding the
        // window rectangle's origin gives screen coordinates.
        for (const auto& object : skinForm->Objects())
            if (auto* b = dynamic_cast<const TskSkinStdButtonObject*>(object.get());
                b && b->Visible && b->Command == TskStdCommand::cmMaximize) {
                const TRect r = b->ObjectRect;
                std::ostringstream at;
                at << Point(window.Left + (r.Left + r.Right) / 2, window.Top + (r.Top + r.Bottom) / 2);
                NoteGalleryState(gallery, "mdi." + child->Name() + ".maximize.screen", at.str());
            }
    }
}

// Appends a new item owned by parent; onClick may be left empty, as it is for the "-" separator.
TMenuItem* AddItem(TMenuItem* parent, const std::string& caption, TNotifyEvent onClick = {})
{
    auto* item = new TMenuItem(parent);
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    parent->Add(item);
    return item;
}

// Builds the frame, owned by the gallery form, and returns it; the caller shows it.
TForm* BuildMDIFrame(TForm& gallery, TskSkinData* skin)
{
    auto* frame = new TForm(&gallery);
    frame->SetFormStyle(fsMDIForm);
    frame->SetCaption("MDI frame");
    frame->SetBounds(120, 80, 720, 520);
    auto* skinForm = new TskSkinForm(frame);
    skinForm->SetSkinData(skin);
    // Captured by each Window-menu handler and by the note closures, which keeps the parts
    // reachable from all of them.
    auto g = std::make_shared<TMDIGallery>();
    g->Frame = frame;
    auto* menu = new TMainMenu(frame);
    TMenuItem* window = AddItem(menu->Items(), "&Window");
    g->Window = window;
    g->Bar = new TskSkinMainMenuBar(frame);
    g->Bar->SetAlign(alTop);
    g->Bar->SetParent(frame);
    g->Bar->SetSkinForm(skinForm);
    skinForm->SetMainMenuBar(g->Bar);
    g->Bar->SetSkinData(skin);
    g->Bar->SetMainMenu(menu);
    g->Tabs = new TskSkinMDITabsBar(frame);
    g->Tabs->SetAlign(alTop);
    g->Tabs->SetTop(100);
    g->Tabs->SetShowCloseButtons(true);
    g->Tabs->SetParent(frame);
    g->Tabs->SetSkinData(skin);
    g->Client = new TMDIClient(frame);
    g->Client->SetParent(frame);
    g->MDI = skinForm;
    g->Client->SetWindowMenu(window);
    skinForm->SetMDITabsBar(g->Tabs);
    AddItem(window, "&Tile", [g](TObject*) { g->MDI->Tile(); });
    AddItem(window, "&Cascade", [g](TObject*) { g->MDI->Cascade(); });
    AddItem(window, "Mi&nimize all", [g](TObject*) { g->MDI->MinimizeAll(); });
    AddItem(window, "Ma&ximize all", [g](TObject*) { g->MDI->MaximizeAll(); });
    AddItem(window, "&Restore all", [g](TObject*) { g->MDI->RestoreAll(); });
    AddItem(window, "-");
    // The report follows every change the frame sees.
    auto note = [&gallery, g] { NoteMDI(gallery, *g); };
    // Wraps whatever handler the event holds at this moment, so that handler still runs and
    // NoteMDI follows it. The earlier handler is kept inside the new one, so assigning the event
    // again later replaces the whole chain.
    auto chain = [note](TNotifyEvent& event) {
        event = [previous = event, note](TObject* sender) {
            if (previous)
                previous(sender);
            note();
        };
    };
    for (int i = 1; i <= 3; ++i) {
        auto* child = new TForm(frame);
        child->SetName("Doc" + std::to_string(i));
        child->SetCaption("Document " + std::to_string(i));
        child->SetBounds(0, 0, 320, 220);
        // caFree frees a closed child, so it leaves the client's child list and the tabs.
        child->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        auto* childSkin = new TskSkinForm(child);
        childSkin->SetSkinData(skin);
        if (i == 2) {
            // Its menu joins the frame's bar while it is the active child.
            auto* childMenu = new TMainMenu(child);
            TMenuItem* chart = AddItem(childMenu->Items(), "&Chart");
            chart->SetGroupIndex(5);
            AddItem(chart, "&Redraw");
        }
        g->Client->AddChild(child);
        chain(childSkin->OnMaximize);
        chain(childSkin->OnRestore);
        chain(childSkin->OnMinimize);
        child->Show();
    }
    // A change of active child also updates the report, covering the tab bar's order and the menu
    // merge.
    chain(g->Client->OnActiveChildChange);
    g->MDI->OnSkinMenuOpen = [&gallery](TObject*) { NoteGalleryState(gallery, "mdi.menu", "open"); };
    g->MDI->OnSkinMenuClose = [&gallery](TObject*) { NoteGalleryState(gallery, "mdi.menu", "closed"); };
    g->Tabs->OnTabMouseUp = [note](TMouseButton, TShiftState, TskMDITab*) { note(); };
    // Arranges the three children in a cascade before the frame is first shown.
    g->MDI->Cascade();
    // Records the state once the frame shows, after its bars have been laid out.
    frame->OnShow = [note](TObject*) { note(); };
    return frame;
}

} // namespace

int AddMDIButton(TForm& form, TskSkinData* skin, int top)
{
    auto* button = new TskSkinButton(&form);
    button->SetParent(&form);
    button->SetBounds(kLeft, top, kWidth, kHeight);
    // The report gives its place as button.MDI.at.
    button->SetCaption("MDI");
    button->SetSkinData(skin);
    // frame starts as null in the mutable capture and keeps the built frame across clicks, so only
    // the first click builds it.
    button->OnClick = [&form, skin, frame = static_cast<TForm*>(nullptr)](TObject*) mutable {
        if (!frame)
            frame = BuildMDIFrame(form, skin);
        frame->Show();
        NoteGalleryState(form, "mdi.open", "1");
    };
    // Recorded up front so the report has mdi.open before any click.
    NoteGalleryState(form, "mdi.open", "0");
    return kHeight;
}

} // namespace tovrel::skingallery
