// The skinned form's menu settings: its popup engine keeps them, so every
// menu the form opens follows them at once.
#include "platform/vcl/GraphicsObjects.h"
#include "skin/forms/SkinForm.h"
#include "skin/menus/SkinMenu.h"

namespace tovrel {

// Every accessor below dereferences skinMenu_ without a check, so none may run before
// InstallSystemMenu has created the engine. Values are read from and written to the engine itself,
// so the form keeps no copy of them.
int TskSkinForm::MaxMenuItemsInWindow() const
{
    return skinMenu_->MaxMenuItemsInWindow;
}

void TskSkinForm::SetMaxMenuItemsInWindow(int Value)
{
    // A negative value is ignored and the engine keeps its limit; zero is passed on.
    if (Value >= 0)
        skinMenu_->MaxMenuItemsInWindow = Value;
}

bool TskSkinForm::MenusAlphaBlend() const
{
    return skinMenu_->AlphaBlend;
}

void TskSkinForm::SetMenusAlphaBlend(bool Value)
{
    skinMenu_->AlphaBlend = Value;
}

std::uint8_t TskSkinForm::MenusAlphaBlendValue() const
{
    return skinMenu_->AlphaBlendValue;
}

void TskSkinForm::SetMenusAlphaBlendValue(std::uint8_t Value)
{
    skinMenu_->AlphaBlendValue = Value;
}

bool TskSkinForm::MenusAlphaBlendAnimation() const
{
    return skinMenu_->AlphaBlendAnimation;
}

void TskSkinForm::SetMenusAlphaBlendAnimation(bool Value)
{
    skinMenu_->AlphaBlendAnimation = Value;
}

bool TskSkinForm::UseSkinFontInMenu() const
{
    return skinMenu_->UseSkinFont();
}

void TskSkinForm::SetUseSkinFontInMenu(bool Value)
{
    skinMenu_->SetUseSkinFont(Value);
}

int TskSkinForm::DefMenuItemHeight() const
{
    return skinMenu_->DefaultMenuItemHeight();
}

void TskSkinForm::SetDefMenuItemHeight(int Value)
{
    // A height of zero or less is ignored, and the current height stays.
    if (Value > 0)
        skinMenu_->SetDefaultMenuItemHeight(Value);
}

TFont* TskSkinForm::DefMenuItemFont() const
{
    return skinMenu_->DefaultMenuItemFont();
}

void TskSkinForm::SetDefMenuItemFont(const TFont* Value)
{
    // Assign copies the font's properties into the engine's own font, so the caller keeps Value; a
    // null font changes nothing.
    if (Value)
        skinMenu_->DefaultMenuItemFont()->Assign(Value);
}

} // namespace tovrel
