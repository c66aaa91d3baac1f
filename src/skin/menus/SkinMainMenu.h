#pragma once
// TskSkinMainMenu: a main menu that names the skin its menus pop up in when
// a frame object of the skinned form opens one of its items.
#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/Menus.h"
#include "skin/data/SkinData.h"

namespace tovrel {

class TskSkinMainMenu : public TMainMenu {
public:
    using TMainMenu::TMainMenu;

    TskSkinData* SkinData() const { return FSD; }
    void SetSkinData(TskSkinData* Value) { FSD = Value; }

private:
    // Cleared when the skin data goes.
    TComponentRef<TskSkinData> FSD{*this};
};

} // namespace tovrel
