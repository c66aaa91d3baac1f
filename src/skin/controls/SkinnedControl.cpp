/*
 * Binds a windowed or non-windowed control to one skin entry. The skin data setter triggers a
 * lookup and repaint, and Paint repeats the lookup before building a single control-sized bitmap
 * through the default-look or skin-image hook, then draws it. Mouse enter and leave events run
 * after the base handling.
 */
#include "skin/controls/SkinnedControl.h"

#include "platform/vcl/CustomControls.h"
#include "skin/controls/SkinEntryLookup.h"

namespace tovrel {

template <class Base> TskSkinned<Base>::TskSkinned(TComponent* AOwner) : Base(AOwner) {}

template <class Base> void TskSkinned<Base>::SetSkinData(TskSkinData* Value)
{
    FSD = Value;
    // A null or empty skin only replaces the reference and leaves the current look until the next
    // paint.
    if (Value && !Value->Empty)
        ChangeSkinData();
}

template <class Base> void TskSkinned<Base>::GetSkinData()
{
    FIndex = FindSkinEntry(FSD, FSkinDataName);
}

template <class Base> void TskSkinned<Base>::ChangeSkinData()
{
    GetSkinData();
    this->Repaint();
}

template <class Base> void TskSkinned<Base>::Paint()
{
    // A zero or negative size paints nothing and allocates no bitmap.
    if (this->Width() <= 0 || this->Height() <= 0)
        return;
    GetSkinData();
    TBitmap B(this->Width(), this->Height());
    if (FIndex == -1)
        CreateControlDefaultImage(B);
    else
        CreateControlSkinImage(B);
    this->Canvas()->Draw(0, 0, &B);
}

template <class Base> void TskSkinned<Base>::WndProc(TMessage& message)
{
    Base::WndProc(message);
    // In the designer the enter and leave events are not fired.
    if (this->ComponentState().Contains(csDesigning))
        return;
    if (message.Msg == CM_MOUSEENTER && FOnMouseEnter)
        FOnMouseEnter(this);
    else if (message.Msg == CM_MOUSELEAVE && FOnMouseLeave)
        FOnMouseLeave(this);
}

// These are the only instantiations, because the template bodies live in this file.
template class TskSkinned<TCustomControl>;
template class TskSkinned<TGraphicControl>;

} // namespace tovrel
