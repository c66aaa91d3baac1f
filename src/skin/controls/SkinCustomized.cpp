/*
 * Implements the skinned layer shared by windowed and non-windowed bases. Each time skin data is
 * fetched, it copies the entry into the geometry G. SetBounds and ChangeSkinData fit requested
 * sizes to that entry, and a default font and size are kept for the unskinned look. After a size
 * change the region is set again and the control repainted. The two explicit instantiations at the
 * end provide the code for the windowed and the graphic base.
 */
#include "skin/controls/SkinCustomized.h"

#include "platform/gdi/SysColors.h"
#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinToolBar.h"

namespace tovrel {

template <class Base>
TskSkinCustomized<Base>::TskSkinCustomized(TComponent* AOwner) : Base(AOwner), FDefaultFont(std::make_unique<TFont>())
{
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
    // DefaultFontChanged runs on every change, but a repaint follows only when there is no entry.
    FDefaultFont->OnChange = [this](TObject*) {
        DefaultFontChanged();
        if (this->FIndex == -1)
            this->Repaint();
    };
}

template <class Base> void TskSkinCustomized<Base>::SetDefaultWidth(int Value)
{
    FDefaultWidth = Value;
    if (this->FIndex == -1 && Value > 0)
        this->SetBounds(this->Left(), this->Top(), Value, this->Height());
}

template <class Base> void TskSkinCustomized<Base>::SetDefaultHeight(int Value)
{
    FDefaultHeight = Value;
    if (this->FIndex == -1 && Value > 0)
        this->SetBounds(this->Left(), this->Top(), this->Width(), Value);
}

template <class Base> void TskSkinCustomized<Base>::GetSkinData()
{
    Base::GetSkinData();
    if (this->FIndex != -1)
        G.CopyEntry(*this->SkinData(), this->FIndex);
}

template <class Base> void TskSkinCustomized<Base>::ChangeSkinData()
{
    GetSkinData();
    const int oldWidth = this->Width(), oldHeight = this->Height();
    // Without an entry each default size is applied on its own, and only when it is positive.
    if (this->FIndex == -1) {
        if (FDefaultWidth > 0)
            this->SetBounds(this->Left(), this->Top(), FDefaultWidth, this->Height());
        if (FDefaultHeight > 0)
            this->SetBounds(this->Left(), this->Top(), this->Width(), FDefaultHeight);
    } else {
        int w = oldWidth, h = oldHeight;
        CalcSize(w, h);
        // These calls go through the overriding SetBounds, which fits the size to the entry again.
        if (w != oldWidth)
            this->SetBounds(this->Left(), this->Top(), w, this->Height());
        if (h != oldHeight)
            this->SetBounds(this->Left(), this->Top(), this->Width(), h);
    }
    // After a resize with an entry, SetBounds has already set the region and repainted, so that is
    // done here only in the other cases.
    if (this->FIndex == -1 || (this->Width() == oldWidth && this->Height() == oldHeight)) {
        SetControlRegion();
        this->Repaint();
    }
}

template <class Base> void TskSkinCustomized<Base>::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    GetSkinData();
    // Only a real size change with an entry is fitted; a pure move keeps the size as given.
    const bool resized = (AWidth != this->Width() || AHeight != this->Height()) && this->FIndex != -1;
    if (resized)
        CalcSize(AWidth, AHeight);
    // Centring on a tool bar uses the already fitted height.
    ATop = ToolBarCentredTop(*this, ATop, AHeight);
    Base::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (resized) {
        SetControlRegion();
        this->Repaint();
    }
    // This runs on every SetBounds while the entry stretches, moves included.
    if (this->FIndex != -1 && G.Stretch.StretchEffect)
        StretchedResize();
}

template <class Base> void TskSkinCustomized<Base>::CreateControlDefaultImage(TBitmap& B)
{
    B.Canvas()->Brush()->SetColor(clBtnFace);
    B.Canvas()->FillRect(this->ClientRect());
}

template <class Base> void TskSkinCustomized<Base>::CreateControlSkinImage(TBitmap& B)
{
    CreateResizedImage(B, G.Picture, G.SkinRect);
}

template class TskSkinCustomized<TskSkinControl>;
template class TskSkinCustomized<TskGraphicSkinControl>;

} // namespace tovrel
