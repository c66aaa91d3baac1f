// The menu bar control: its items built from the main menu, the painting
// pass, mouse tracking and the overflow marker.
#include "skin/forms/SkinMainMenuBar.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/MDIClient.h"
#include "platform/wm/Input.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/data/SkinViewEntries.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/ParentBackground.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/forms/DisabledTimer.h"
#include "skin/forms/MenuBarMDIButton.h"
#include "skin/forms/SkinForm.h"
#include "skin/menus/SkinMenu.h"

#include <algorithm>

namespace tovrel {

namespace {

// Windows' PtInRect: the right and bottom edges are outside.
bool PtInRect(const TRect& r, int x, int y)
{
    // Half-open test: with r = (0,0,10,10), x = 9 is inside and x = 10 is outside. The marker
    // rectangle therefore excludes its right column.
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

TskSkinMainMenuBar::TskSkinMainMenuBar(TComponent* AOwner)
    : TskSkinControl(AOwner), defItemFont_(std::make_unique<TFont>())
{
    SetAlign(alTop);
    SetHeight(FDefaultHeight);
    defItemFont_->SetName("Arial");
    defItemFont_->SetHeight(14);
    defItemFont_->SetColor(clBtnText);
    // All three timers start disabled. The mouse timer polls the cursor once it is switched on,
    // and the morph and animate timers turn themselves off after a tick that changes nothing.
    MouseTimer = DisabledTimer(this, kMenuBarMouseInterval, [this] { MouseTimerProc(); });
    MorphTimer = DisabledTimer(this, kMenuBarMorphInterval, [this] { MorphTimerProc(); });
    AnimateTimer = DisabledTimer(this, kMenuBarAnimateInterval, [this] { AnimateTimerProc(); });
    // The base control looks up this entry name in the skin data. FIndex is -1 when the skin has
    // no such entry.
    FSkinDataName = "mainmenubar";
}

TskSkinMainMenuBar::~TskSkinMainMenuBar() = default;

void TskSkinMainMenuBar::SetMainMenu(TMainMenu* Value)
{
    FMainMenu = Value;
    CreateMenu();
    Repaint();
}

void TskSkinMainMenuBar::SetSkinForm(TskSkinForm* Value)
{
    BSF = Value;
}

void TskSkinMainMenuBar::SetDefItemFont(const TFont* Value)
{
    defItemFont_->Assign(Value);
    ArrangeItems();
    // In the built-in look, the new font is repainted at once.
    if (FIndex == -1)
        Repaint();
}

void TskSkinMainMenuBar::SetDefaultWidth(int Value)
{
    FDefaultWidth = Value;
    // Zero or negative values are stored but do not resize the bar. A skinned bar (FIndex set) is
    // not resized here either.
    if (FIndex == -1 && Value > 0)
        SetWidth(Value);
}

void TskSkinMainMenuBar::SetDefaultHeight(int Value)
{
    FDefaultHeight = Value;
    if (FIndex == -1 && Value > 0)
        SetHeight(Value);
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::Item(int Index) const
{
    // Also null when the object at Index is not a menu item, such as one of the child's buttons,
    // which are the first ButtonsCount objects.
    if (Index < 0 || Index >= ItemCount())
        return nullptr;
    return dynamic_cast<TskSkinMainMenuBarItem*>(ObjectList[std::size_t(Index)].get());
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::FindItem(const std::function<bool(TskSkinMainMenuBarItem&)>& match) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (TskSkinMainMenuBarItem* item = Item(i); item && match(*item))
            return item;
    return nullptr;
}

// ---- items ----

void TskSkinMainMenuBar::CreateMenu()
{
    // The watchers go before the items because each watcher's callback holds a raw pointer to a
    // bar item. BeforeChangeSkinData clears them in the same order.
    menuItemWatch_.clear();
    ObjectList.clear();
    ButtonsCount = 0;
    itemsStale_ = false;
    // Indexes into the old list mean nothing for the new one.
    ActiveObject = OldActiveObject = MouseCaptureObject = -1;
    if (!FMainMenu)
        return;
    const TskDataSkinMainMenuItem* entry = nullptr;
    // entry stays null when the skin is empty, MenuBarItem is empty, no entry has that name, or
    // the entry is of another kind. The items then use the built-in look.
    if (TskSkinData* skin = SkinData(); skin && !skin->Empty && !MenuBarItem.empty())
        if (const int index = skin->GetIndex(MenuBarItem); index != -1)
            entry = dynamic_cast<const TskDataSkinMainMenuItem*>(skin->ObjectList[std::size_t(index)].get());
    // With a child's menu the two are merged: the main menu's groups that the
    // child has none of, then the child's items, ordered by group.
    TMenu* child = (BSF && BSF->Form()->FormStyle() == fsMDIForm) || FMergeMenu ? GetChildMainMenu() : nullptr;
    ChildMenuIn = child != nullptr;
    if (ChildMenuIn)
        ScrollMenu = false;
    std::vector<TMenuItem*> shown;
    // Drops each item whose GroupIndex equals that of any item in skipGroupsOf. A null
    // skipGroupsOf keeps every item.
    const auto add = [&shown](TMenuItem* items, const TMenuItem* skipGroupsOf) {
        for (int i = 0; i < items->Count(); ++i) {
            TMenuItem* item = items->Items(i);
            bool replaced = false;
            for (int j = 0; skipGroupsOf && j < skipGroupsOf->Count() && !replaced; ++j)
                replaced = skipGroupsOf->Items(j)->GroupIndex() == item->GroupIndex();
            if (!replaced)
                shown.push_back(item);
        }
    };
    add(FMainMenu->Items(), child ? child->Items() : nullptr);
    if (child) {
        add(child->Items(), nullptr);
        // Example: main menu File(0), Edit(1), Help(2) and child Window(1). Edit is dropped,
        // giving File, Help, Window, which sorts to File, Window, Help. The stable sort keeps the
        // child's same-group items in their own order.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const TMenuItem* a, const TMenuItem* b) { return a->GroupIndex() < b->GroupIndex(); });
    }
    for (TMenuItem* menuItem : shown) {
        // A hidden menu item gets no bar item at all, so bar indexes and menu indexes can differ.
        if (!menuItem->Visible())
            continue;
        auto item = std::make_unique<TskSkinMainMenuBarItem>(this, entry);
        item->IDName = menuItem->Name();
        item->Enabled = item->OldEnabled = menuItem->Enabled();
        item->MenuItem = menuItem;
        // When this menu item is freed, only its bar item is disabled and detached now. The full
        // rebuild waits for Paint through itemsStale_.
        menuItemWatch_.push_back(std::make_unique<TComponentRef<TMenuItem>>(*this, [this, cut = item.get()] {
            cut->MenuItem = nullptr;
            cut->Enabled = cut->OldEnabled = false;
            itemsStale_ = true;
            Invalidate();
        }));
        *menuItemWatch_.back() = menuItem;
        ObjectList.push_back(std::move(item));
    }
    ButtonsCount = 0;
    // The child's buttons exist only while a child is maximized. Its border icons then decide
    // which of them stay enabled.
    if (FMDIChildMax) {
        CreateButtons();
        if (const TskSkinForm* child = GetSkinForm(MenuBarMaximizedChild(*this)))
            CheckButtons(child->BorderIcons());
    }
    ArrangeItems();
}

TMainMenu* TskSkinMainMenuBar::GetChildMainMenu() const
{
    // An explicit merge wins over the active child's own menu.
    if (TMainMenu* merged = FMergeMenu)
        return merged;
    // The frame is the bar's own form (the main form in an MDI program).
    TCustomForm* frame = BSF ? BSF->Form() : Application->MainForm();
    const TMDIClient* client = frame ? FindMDIClient(frame) : nullptr;
    TCustomForm* active = client ? client->ActiveMDIChild() : nullptr;
    // The first TMainMenu among the active child's components is used.
    for (int i = 0; active && i < active->ComponentCount(); ++i)
        if (auto* menu = dynamic_cast<TMainMenu*>(active->Components(i)))
            return menu;
    return nullptr;
}

void TskSkinMainMenuBar::Merge(TMainMenu* Menu)
{
    FMergeMenu = Menu;
    UpDateItems();
}

void TskSkinMainMenuBar::UnMerge()
{
    FMergeMenu = nullptr;
    UpDateItems();
}

void TskSkinMainMenuBar::UpDateItems()
{
    CreateMenu();
    Repaint();
    // CreateMenu reset ActiveObject to -1, so polling starts again to make the item under the
    // cursor hot once more.
    MouseTimerOn();
}

void TskSkinMainMenuBar::UpDateEnabledItems()
{
    for (int i = 0; i < ItemCount(); ++i)
        if (TskSkinMainMenuBarItem* item = Item(i); item && item->MenuItem)
            (item->Visible ? item->Enabled : item->OldEnabled) = item->MenuItem->Enabled();
    Repaint();
}

// ---- skin ----

void TskSkinMainMenuBar::SetSkinData(TskSkinData* Value)
{
    // Watching the data lets SkinDataGone run when it is freed.
    skinWatch_ = Value;
    TskSkinControl::SetSkinData(Value);
}

void TskSkinMainMenuBar::SkinDataGone()
{
    // The items' pictures belonged to it.
    FSkinSupport = false;
    // With no entry index and no item entry name, the rebuild below makes built-in items. Picture
    // pointed into the freed data.
    FIndex = -1;
    Picture = nullptr;
    MenuBarItem.clear();
    CreateMenu();
    Invalidate();
}

const TskDataSkinControl* TskSkinMainMenuBar::BarEntry() const
{
    if (FIndex == -1 || !SkinData())
        return nullptr;
    return SkinData()->CtrlList[std::size_t(FIndex)].get();
}

void TskSkinMainMenuBar::GetSkinData()
{
    TskSkinControl::GetSkinData();
    Picture = nullptr;
    const auto* entry = dynamic_cast<const TskDataSkinMainMenuBar*>(BarEntry());
    if (!entry) {
        // The guard covers both cases: no entry at all, or an entry that is not a menu bar entry.
        FIndex = -1; // an entry of another kind is no bar entry
        return;
    }
    SkinRect = entry->SkinRect;
    ItemsRect = entry->ItemsRect;
    MenuBarItem = entry->MenuBarItem;
    CloseButton = entry->CloseButton;
    MaxButton = entry->MaxButton;
    MinButton = entry->MinButton;
    SysMenuButton = entry->SysMenuButton;
    TrackMarkColor = entry->TrackMarkColor;
    TrackMarkActiveColor = entry->TrackMarkActiveColor;
    StretchEffect = entry->StretchEffect;
    ItemTransparent = entry->ItemTransparent;
    // This may be null. DrawBar then paints the built-in face.
    Picture = SkinData()->ActivePicture(entry->PictureIndex);
}

void TskSkinMainMenuBar::BeforeChangeSkinData()
{
    // Items are built with a pointer to the current skin's item entry, so they and their watchers
    // are dropped before that skin changes.
    FSkinSupport = false;
    TskSkinControl::BeforeChangeSkinData();
    menuItemWatch_.clear();
    ObjectList.clear();
    ButtonsCount = 0;
    ActiveObject = OldActiveObject = MouseCaptureObject = -1;
}

void TskSkinMainMenuBar::ChangeSkinData()
{
    GetSkinData();
    // Skin support follows whether a bar entry was found. The items are then rebuilt against the
    // new item entry.
    FSkinSupport = FIndex != -1;
    CreateMenu();
    if (FIndex != -1)
        SetHeight(SkinRect.Height());
    else if (FDefaultHeight > 0)
        SetHeight(FDefaultHeight);
    Repaint();
}

void TskSkinMainMenuBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Read first so SkinRect is current. For example, a skin picture 24 high turns a requested
    // height of 30 into 24.
    GetSkinData();
    // A skinned bar is always as high as its picture.
    if (FIndex != -1)
        AHeight = SkinRect.Height();
    TskSkinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    ArrangeItems();
    Repaint();
}

bool TskSkinMainMenuBar::SkinEffectsOn() const
{
    return SkinData() && !SkinData()->Empty && SkinData()->EnableSkinEffects();
}

void TskSkinMainMenuBar::PrepareItemFont(TCanvas& C, const TskSkinMainMenuBarItem& AItem) const
{
    C.Font()->Assign(defItemFont_.get());
    // Only name, height and style come from the skin. The colour stays that of DefItemFont.
    if (AItem.FSkinSupport && UseSkinFont && !AItem.FontName.empty()) {
        C.Font()->SetName(AItem.FontName);
        C.Font()->SetHeight(AItem.FontHeight);
        C.Font()->SetStyle(AItem.FontStyle);
    }
}

// ---- painting ----

void TskSkinMainMenuBar::CalcNewItemsRect()
{
    if (FSkinSupport) {
        // Keeps the picture's right margin. Example: SkinRect width 200, ItemsRect 10..180, bar
        // width 500 gives 10..480, a 20-pixel margin as in the picture.
        NewItemsRect =
            Rect(ItemsRect.Left, ItemsRect.Top, Width() - (SkinRect.Width() - ItemsRect.Right), ItemsRect.Bottom);
    } else {
        NewItemsRect = Rect(2, 2, Width() - 2, Height() - 2);
    }
    // Must follow the assignment above because it shrinks NewItemsRect by the child's buttons.
    PlaceMDIButtons();
}

TRect TskSkinMainMenuBar::GetMarkerRect() const
{
    // The rightmost 5 pixels of the items area at full height. With Right 480 the marker spans
    // 475..480.
    return Rect(NewItemsRect.Right - kMenuBarMarkerWidth, NewItemsRect.Top, NewItemsRect.Right, NewItemsRect.Bottom);
}

void TskSkinMainMenuBar::ArrangeItems()
{
    // Re-read on every pass so FSkinSupport matches the current entry before the items place
    // themselves.
    GetSkinData();
    FSkinSupport = FIndex != -1;
    CalcNewItemsRect();
    // Cleared for each pass, so the marker is drawn only when this pass's arrangement sets Scroll
    // again.
    Scroll = false;
    for (int i = 0; i < ItemCount(); ++i)
        if (TskSkinMainMenuBarItem* item = Item(i))
            item->Arrange();
}

void TskSkinMainMenuBar::Paint()
{
    // A freed menu item left the items stale; they are rebuilt before drawing.
    if (itemsStale_)
        CreateMenu();
    // A zero-sized bar draws nothing and gets no zero-sized bitmap.
    if (Width() > 0 && Height() > 0)
        DrawBar(*Canvas());
}

void TskSkinMainMenuBar::DrawBar(TCanvas& Cnvs)
{
    ArrangeItems();
    // Everything is drawn into B and copied to the canvas in one step at the end.
    TBitmap B(Width(), Height());
    TCanvas& C = *B.Canvas();
    if (FSkinSupport && SkinData()->MainMenuBarTransparent) {
        PaintParentBackground(this, C.Handle());
    } else if (FSkinSupport && Picture) {
        CreateHSkinImage(ItemsRect.Left, SkinRect.Width() - ItemsRect.Right, B, *Picture, SkinRect, Width(),
                         StretchEffect);
    } else {
        // Also a skinned bar whose picture is missing: the built-in face.
        C.Brush()->SetColor(clBtnFace);
        C.FillRect(Rect(0, 0, Width(), Height()));
    }
    // Buttons and items are drawn in list order over the background.
    for (const auto& object : ObjectList)
        object->Draw(C);
    if (Scroll && ScrollMenu)
        DrawMarker(C);
    Cnvs.Draw(0, 0, &B);
}

void TskSkinMainMenuBar::DrawMarker(TCanvas& Cnvs)
{
    const TColor color = FSkinSupport ? (MarkerActive ? TrackMarkActiveColor : TrackMarkColor)
                                      : (MarkerActive ? clBtnText : clBtnShadow);
    // The same call serves both looks; only the colour chosen above differs.
    DrawArrowImage(Cnvs.Handle(), GetMarkerRect(), ColorToRGB(color), 2);
}

void TskSkinMainMenuBar::DrawObject(TskMenuBarObject& obj)
{
    // Without a window handle there is no canvas to draw on.
    if (!HandleAllocated())
        return;
    // A transparent item shows the bar through: the bar draws it.
    if (FSkinSupport && ItemTransparent && dynamic_cast<TskSkinMainMenuBarItem*>(&obj))
        Repaint();
    else
        obj.Draw(*Canvas());
}

void TskSkinMainMenuBar::StartMorphTimer()
{
    MorphTimer->SetEnabled(true);
}

void TskSkinMainMenuBar::StartAnimateTimer(int interval)
{
    // Zero or negative intervals become 1 ms.
    AnimateTimer->SetInterval(unsigned(interval > 0 ? interval : 1));
    AnimateTimer->SetEnabled(true);
}

void TskSkinMainMenuBar::MorphTimerProc()
{
    // The timer stops itself once no object has morphing left to do.
    bool changed = false;
    for (const auto& object : ObjectList)
        if (object->EnableMorphing() && object->CanMorphing()) {
            object->DoMorphing();
            changed = true;
        }
    if (!changed)
        MorphTimer->SetEnabled(false);
}

void TskSkinMainMenuBar::AnimateTimerProc()
{
    bool changed = false;
    for (int i = 0; i < ItemCount(); ++i)
        if (TskSkinMainMenuBarItem* item = Item(i); item && item->EnableAnimation())
            changed = item->AnimationStep() || changed;
    if (!changed)
        AnimateTimer->SetEnabled(false);
}

// ---- mouse ----

void TskSkinMainMenuBar::TestActive(int X, int Y)
{
    if (ObjectList.empty())
        return;
    OldActiveObject = ActiveObject;
    int hit = -1;
    // The first enabled object containing the point wins. (-1, -1) hits nothing, which clears the
    // hot object.
    for (int i = 0; i < ItemCount() && hit == -1; ++i)
        if (ObjectList[std::size_t(i)]->Enabled && PtInRect(ObjectList[std::size_t(i)]->ObjectRect, X, Y))
            hit = i;
    // In menu mode the last item stays hot while the mouse is elsewhere.
    const bool keep = hit == -1 && OldActiveObject != -1 && MenuActive && Item(OldActiveObject);
    if (!keep)
        ActiveObject = hit;
    // While a button is held on one object, no other becomes hot.
    if (MouseCaptureObject != -1 && ActiveObject >= 0 && MouseCaptureObject != ActiveObject)
        ActiveObject = -1;
    // Guards against indexes left over from a list that has since shrunk.
    if (ActiveObject >= ItemCount())
        ActiveObject = -1;
    if (OldActiveObject >= ItemCount())
        OldActiveObject = -1;
    if (ActiveObject != OldActiveObject) {
        // Leave and enter are sent only when the hot object changes, and never to a disabled
        // object.
        if (OldActiveObject != -1 && ObjectList[std::size_t(OldActiveObject)]->Enabled)
            ObjectList[std::size_t(OldActiveObject)]->MouseLeave();
        if (ActiveObject != -1 && ObjectList[std::size_t(ActiveObject)]->Enabled)
            ObjectList[std::size_t(ActiveObject)]->MouseEnter();
    }
    if (Scroll && ScrollMenu) {
        const bool inMarker = PtInRect(GetMarkerRect(), X, Y);
        if (inMarker != MarkerActive) {
            MarkerActive = inMarker;
            // Only the arrow changes colour; the rest of the bar stays as drawn.
            if (HandleAllocated())
                DrawMarker(*Canvas());
        }
    }
}

void TskSkinMainMenuBar::MouseTimerOn()
{
    MouseTimer->SetEnabled(true);
}

void TskSkinMainMenuBar::MouseTimerProc()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    const TPoint p = ScreenToClient(cursor);
    // Uses > rather than >=, so a cursor on the right or bottom edge still counts as inside.
    // Leaving stops the polling and clears the hot item.
    if (p.X < 0 || p.Y < 0 || p.X > Width() || p.Y > Height()) {
        MouseTimer->SetEnabled(false);
        TestActive(-1, -1);
    } else {
        TestActive(p.X, p.Y);
    }
}

void TskSkinMainMenuBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinControl::MouseDown(Button, Shift, X, Y);
    // Hit-tests at the press point, so the pressed object is found even if no move came first.
    TestActive(X, Y);
    if (ActiveObject != -1) {
        // Until MouseUp, TestActive lets no other object become hot.
        MouseCaptureObject = ActiveObject;
        TskMenuBarObject& object = *ObjectList[std::size_t(ActiveObject)];
        object.MouseDown(X, Y, Button);
        // A double click sends MouseDown first, then DblClick.
        if (Shift.Contains(ssDouble))
            object.DblClick();
    } else if (Scroll && ScrollMenu && PtInRect(GetMarkerRect(), X, Y)) {
        PopupMarkerMenu();
    }
}

void TskSkinMainMenuBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (MouseCaptureObject != -1 && MouseCaptureObject < ItemCount()) {
        // The capture is cleared before the object's MouseUp runs. The bound check skips objects
        // lost when the list shrank during the press.
        const int captured = std::exchange(MouseCaptureObject, -1);
        ObjectList[std::size_t(captured)]->MouseUp(X, Y, Button);
    }
    MouseCaptureObject = -1;
    TskSkinControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinMainMenuBar::MouseMove(TShiftState Shift, int X, int Y)
{
    // The timer then tracks the hot object, including leaving the bar.
    if (!MouseTimer->Enabled())
        MouseTimerOn();
    TskSkinControl::MouseMove(Shift, X, Y);
}

void TskSkinMainMenuBar::PopupMarkerMenu()
{
    TskSkinForm* form = SkinForm();
    if (!form || !FMainMenu)
        return;
    // When no item is hidden, nothing overflowed and no menu opens.
    TskSkinMainMenuBarItem* first = FindItem([](TskSkinMainMenuBarItem& item) { return !item.Visible; });
    if (!first || !first->MenuItem)
        return;
    const TRect marker = GetMarkerRect();
    const TPoint topLeft = ClientToScreen(Point(marker.Left, marker.Top));
    const TRect R = Rect(topLeft.X, topLeft.Y, topLeft.X + marker.Width(), topLeft.Y + marker.Height());
    form->SkinMenuOpen();
    // With a child's menu: the main menu's items followed by the child's,
    // from the number of items that fitted on.
    if (TMainMenu* child = ChildMenuIn ? GetChildMainMenu() : nullptr) {
        int fitted = 0;
        // The predicate always returns false, so FindItem visits every bar item and counts those
        // that fitted. Buttons are not counted because Item() skips them.
        FindItem([&fitted](TskSkinMainMenuBarItem& item) {
            fitted += item.Visible ? 1 : 0;
            return false;
        });
        form->SkinMenu()->Popup2(nullptr, SkinData(), fitted, R, FMainMenu->Items(), child->Items(), false);
        return;
    }
    // The list starts at the first hidden item, counted in the menu's own items.
    form->SkinMenu()->Popup(nullptr, SkinData(), FMainMenu->Items()->IndexOf(first->MenuItem), R, FMainMenu->Items(),
                            false);
}

bool TskSkinMainMenuBar::ShowsParentBackground() const
{
    return FSkinSupport && SkinData() && SkinData()->MainMenuBarTransparent;
}

void TskSkinMainMenuBar::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Paint draws the whole bar.
        Message.Result = 1;
        return;
    case CM_MOUSELEAVE:
        // The base control sees the leave first. Then polling stops and the hot item is cleared.
        TskSkinControl::WndProc(Message);
        MouseTimer->SetEnabled(false);
        TestActive(-1, -1);
        return;
    // After SkinMenuClosed, the message still reaches the base handler below.
    case SkinMenuClosedMessage: SkinMenuClosed(); break;
    case CheckParentBackgroundMessage:
        if (ShowsParentBackground())
            Repaint();
        break;
    case WM_MOVE:
        // A bar placed by hand shows what lies under it at its new place.
        if (Align() == alNone && ShowsParentBackground())
            Repaint();
        break;
    default: break;
    }
    // The base handler runs first, so a new size given by the parent is in place before the items
    // are arranged.
    TskSkinControl::WndProc(Message);
    if (Message.Msg == CM_MOUSEENTER)
        MouseTimerOn();
    else if (Message.Msg == WM_SIZE)
        ArrangeItems(); // the parent's alignment sizes the bar without SetBounds
}

} // namespace tovrel
