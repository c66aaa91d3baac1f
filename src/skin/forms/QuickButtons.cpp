/*
 * Keeps a skinned form's quick buttons as a collection owned by the form component. Each item
 * setter stores its value and reports a change. The collection's Update turns any change into a
 * repaint of the form's non-client area. Assign copies the image index, hint and switches from
 * another quick button item and passes any other source to the base class.
 */
#include "skin/forms/QuickButtons.h"

#include "platform/wm/MessageLoop.h"
#include "platform/wm/Messages.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

TskQuickButtonItem::TskQuickButtonItem(TCollection* Collection) : TCollectionItem(Collection) {}

void TskQuickButtonItem::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TskQuickButtonItem*>(Source);
    if (!other) {
        TCollectionItem::Assign(Source);
        return;
    }
    FImageIndex = other->FImageIndex;
    Hint = other->Hint;
    FEnabled = other->FEnabled;
    FVisible = other->FVisible;
}

void TskQuickButtonItem::SetImageIndex(int Value)
{
    FImageIndex = Value;
    Changed(false);
}

void TskQuickButtonItem::SetEnabled(bool Value)
{
    FEnabled = Value;
    Changed(false);
}

void TskQuickButtonItem::SetVisible(bool Value)
{
    FVisible = Value;
    Changed(false);
}

// The factory makes Add and Insert create quick button items, which the typed casts in the header
// rely on.
TskQuickButtonItems::TskQuickButtonItems(TskSkinForm* bsf)
    : TCollection([](TCollection* c) { return new TskQuickButtonItem(c); }), BSF(bsf)
{}

TPersistent* TskQuickButtonItems::GetOwner() const
{
    return BSF;
}

// Skipped while loading or designing, and until the form has a window, since WM_NCPAINT is sent to
// its handle.
void TskQuickButtonItems::Update(TCollectionItem*)
{
    if (!BSF || BSF->ComponentState().Contains(csLoading) || BSF->ComponentState().Contains(csDesigning))
        return;
    TCustomForm* form = BSF->Form();
    if (form && form->HandleAllocated())
        SendMessage(form->Handle(), WM_NCPAINT, 0, 0);
}

} // namespace tovrel
