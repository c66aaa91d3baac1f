// The hints of the frame's objects and quick buttons, shown through the
// component's hint component.
#include "skin/forms/SkinForm.h"
#include "skin/hints/SkinHint.h"

namespace tovrel {

void TskSkinForm::SetSkinHint(TskSkinHint* Value)
{
    skinHint_ = Value;
}

void TskSkinForm::ShowFrameHint(const std::string& Hint)
{
    if (skinHint_ && !Hint.empty())
        skinHint_->ActivateHint2(Hint);
}

void TskSkinForm::HideFrameHint()
{
    if (skinHint_)
        skinHint_->HideHint();
}

} // namespace tovrel
