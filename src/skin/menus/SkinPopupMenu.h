#pragma once
// TskSkinPopupMenu: a popup menu that opens through the skinned popup engine
// of its form instead of the plain popup menu. The "2" variants name the
// control that hears SkinMenuClosedMessage and SkinMenuCommandDoneMessage.
#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Menus.h"
#include "skin/data/SkinData.h"

#include <utility>

namespace tovrel {

class TForm;
class TskSkinMenuHost;

class TskSkinPopupMenu : public TPopupMenu {
public:
    explicit TskSkinPopupMenu(TComponent* AOwner);

    TskSkinData* SkinData() const { return FSD; }
    void SetSkinData(TskSkinData* Value) { FSD = Value; }
    // The form component whose engine shows the menu; without one, that of
    // ComponentForm; without that, that of the owner's form.
    TComponent* SkinComponent() const { return FSkinComponent; }
    void SetSkinComponent(TComponent* Value) { FSkinComponent = Value; }
    TForm* ComponentForm() const { return FComponentForm; }
    void SetComponentForm(TForm* Value) { FComponentForm = Value; }
    // Fired once when the menu shown next closes.
    const TNotifyEvent& OnMenuClose() const { return FOnMenuClose; }
    void SetOnMenuClose(TNotifyEvent Value) { FOnMenuClose = std::move(Value); }

    // Points and rectangles are in screen coordinates. Each answers whether a
    // menu opened: nothing opens without a form component to show it or
    // without items.
    void Popup(int X, int Y) override;
    bool PopupFromRect(TRect R, bool popupUp);
    bool Popup2(TControl* ACtrl, int X, int Y);
    bool PopupFromRect2(TControl* ACtrl, TRect R, bool popupUp);

private:
    TskSkinMenuHost* FindHost() const;
    // needsSkin: nothing opens without skin data (the point variant for a control).
    bool Show(TControl* ACtrl, TRect R, bool popupUp, bool needsSkin);

    TComponentRef<TskSkinData> FSD{*this};
    TComponentRef<TForm> FComponentForm{*this};
    TComponentRef<TComponent> FSkinComponent{*this};
    TNotifyEvent FOnMenuClose;
};

} // namespace tovrel
