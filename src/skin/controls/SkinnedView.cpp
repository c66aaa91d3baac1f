/*
 * The common part of the skinned list and tree views. ChangeSkinData looks up the view entry, sets
 * the colour, font and charset, then calls the subclass's UpDateScrollBars and realigns the bars.
 * AssignBar wires an external bar's OnChange to ScrollBarChanged. SyncBars wraps each bar update
 * and realigns the parent when a bar appears or disappears, while FInCheckScrollBars blocks the
 * re-entrant updates caused by those realignments and by Loaded.
 */
#include "skin/controls/SkinnedView.h"

#include "platform/ctrls/ListView.h"
#include "platform/ctrls/ScrollState.h"
#include "platform/ctrls/TreeView.h"
#include "platform/gdi/SysColors.h"
#include "platform/wm/Wm.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinViewEntries.h"

namespace tovrel {

template <class Base, class Entry>
TskSkinnedView<Base, Entry>::TskSkinnedView(TComponent* AOwner, std::string skinDataName)
    : Base(AOwner), SkinDataName(std::move(skinDataName)), FDefaultFont(std::make_unique<TFont>()),
      FDefaultColor(clWindow)
{
    // The default font is used whenever no entry is found, and when UseSkinFont is off.
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
}

template <class Base, class Entry> TskSkinnedView<Base, Entry>::~TskSkinnedView()
{
    // The bars outlive the view: they must not call back into it.
    for (TskSkinScrollBar* bar : {FVScrollBar.Get(), FHScrollBar.Get()})
        if (bar)
            bar->OnChange = nullptr;
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::SetSkinData(TskSkinData* Value)
{
    FSD = Value;
    if (Value && !Value->Empty)
        ChangeSkinData();
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::SetDefaultFont(const TFont* Value)
{
    FDefaultFont->Assign(Value);
    // Default font and colour changes are visible only while the view has no entry.
    if (FIndex == -1)
        this->SetFont(FDefaultFont.get());
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::SetDefaultColor(TColor Value)
{
    FDefaultColor = Value;
    if (FIndex == -1)
        this->SetColor(Value);
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::ChangeSkinData()
{
    // While loading, Loaded applies the skin once loading ends.
    if (this->ComponentState().Contains(csLoading))
        return;
    FIndex = FindSkinEntry(FSD, SkinDataName);
    if (FIndex == -1) {
        this->SetColor(FDefaultColor);
        this->SetFont(FDefaultFont.get());
    } else if (const auto* e = dynamic_cast<const Entry*>(FSD->CtrlList[std::size_t(FIndex)].get())) {
        if (UseSkinFont) {
            this->Font()->SetName(e->FontName);
            this->Font()->SetStyle(e->FontStyle);
            this->Font()->SetHeight(e->FontHeight);
        } else {
            this->SetFont(FDefaultFont.get());
        }
        this->Font()->SetColor(e->FontColor);
        this->SetColor(e->BGColor);
    }
    // The charset comes from the skin's resource strings when they exist, otherwise from the
    // default font.
    this->Font()->SetCharset(FSD && FSD->ResourceStrData() ? FSD->ResourceStrData()->CharSet()
                                                           : FDefaultFont->Charset());
    UpDateScrollBars();
    RealignBars();
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::RealignBars()
{
    for (TskSkinScrollBar* bar : {FVScrollBar.Get(), FHScrollBar.Get()})
        if (bar && bar->Align() != alNone && bar->Parent())
            bar->Parent()->Realign();
}

template <class Base, class Entry>
void TskSkinnedView<Base, Entry>::AssignBar(TComponentRef<TskSkinScrollBar>& ref, TskSkinScrollBar* Value,
                                            bool Vertical)
{
    // A bar given up no longer scrolls this view.
    if (ref && ref != Value)
        ref->OnChange = nullptr;
    ref = Value;
    if (Value) {
        Value->SetEnabled(true);
        Value->SetVisible(false);
        // The handler captures this, so the destructor and reassignment clear it before the view
        // goes away.
        Value->OnChange = [this, Vertical](TObject*) { ScrollBarChanged(Vertical); };
    }
    UpDateScrollBars();
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::SetVScrollBar(TskSkinScrollBar* Value)
{
    AssignBar(FVScrollBar, Value, true);
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::SetHScrollBar(TskSkinScrollBar* Value)
{
    AssignBar(FHScrollBar, Value, false);
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::Loaded()
{
    {
        // The guard makes UpDateScrollBars return while the base class finishes loading;
        // ChangeSkinData then syncs the bars once.
        TskFlagGuard guard(FInCheckScrollBars);
        Base::Loaded();
    }
    ChangeSkinData();
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::CreateParams(TWinControl::TCreateParams& params)
{
    Base::CreateParams(params);
    // The native bars are removed, and the external bars show the scroll state instead.
    params.Style &= ~(WS_HSCROLL | WS_VSCROLL);
}

template <class Base, class Entry> bool TskSkinnedView<Base, Entry>::ShowBar(TskSkinScrollBar* bar, bool Visible)
{
    if (!bar || bar->Visible() == Visible)
        return false;
    // Showing or hiding a bar can realign and resize the view, and the guard stops that resize
    // from syncing again.
    TskFlagGuard guard(FInCheckScrollBars);
    bar->SetVisible(Visible);
    return true;
}

template <class Base, class Entry> TskNativeScroll TskSkinnedView<Base, Entry>::NativeScroll(int bar)
{
    TskNativeScroll s;
    GetScrollRange(this->Handle(), bar, &s.Min, &s.Max);
    s.Pos = GetScrollPos(this->Handle(), bar);
    return s;
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::SyncBars(const std::function<void()>& sync)
{
    // Visibility before the sync, used to detect whether a bar appeared or disappeared.
    const bool vWas = FVScrollBar && FVScrollBar->Visible(), hWas = FHScrollBar && FHScrollBar->Visible();
    sync();
    // Example: once the vertical bar is shown, SetBoth(true) is passed to the horizontal bar,
    // keeping the corner free.
    if (FVScrollBar && FHScrollBar && FHScrollBar->Both() != FVScrollBar->Visible())
        FHScrollBar->SetBoth(FVScrollBar->Visible());
    const bool changed =
        (FVScrollBar && FVScrollBar->Visible() != vWas) || (FHScrollBar && FHScrollBar->Visible() != hWas);
    // Only an aligned view with a parent needs its siblings rearranged.
    if (changed && this->Align() != alNone && this->Parent()) {
        TskFlagGuard guard(FInCheckScrollBars);
        this->Parent()->Realign();
    }
}

template <class Base, class Entry> void TskSkinnedView<Base, Entry>::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        // No frame and no native bars.
        message.Result = 0;
        return;
    // This request is answered as done without painting anything.
    case SkinPaintToMessage: message.Result = SkinPaintDoneResult; return;
    case CM_VISIBLECHANGED:
        Base::WndProc(message);
        for (TskSkinScrollBar* bar : {FVScrollBar.Get(), FHScrollBar.Get()})
            if (bar)
                bar->SetVisible(this->Visible());
        return;
    default: Base::WndProc(message); return;
    }
}

// These are the only instantiations, for the list and tree views.
template class TskSkinnedView<TCustomListView, TskDataSkinListView>;
template class TskSkinnedView<TCustomTreeView, TskDataSkinTreeView>;

} // namespace tovrel
