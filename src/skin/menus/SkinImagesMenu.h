#pragma once
// TskSkinImagesMenu: a menu that shows its items as a grid of images in one
// popup window, for picking one image (a colour, a style, a symbol). Items
// may also be full-width buttons with a caption beside their image, and
// header bands that title groups of cells. Unlike the popup menu engine it
// has one level, holds the mouse capture and hooks the application's
// messages itself while open.
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Collection.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/CustomControls.h"
#include "platform/vcl/ImageIndex.h"
#include "skin/draw/DropShadow.h"

#include <memory>
#include <string>
#include <vector>

namespace tovrel {

class TCustomImageList;
class TFont;
class TskSkinData;
class TskSkinImagesMenu;
class TskPopupFade;
class TskMenuItemHint;

class TskImagesMenuItem : public TCollectionItem {
public:
    explicit TskImagesMenuItem(TCollection* Collection) : TCollectionItem(Collection) {}

    TImageIndex ImageIndex() const { return FImageIndex; }
    virtual void SetImageIndex(TImageIndex Value) { FImageIndex = Value; }
    const std::string& Caption() const { return FCaption; }
    virtual void SetCaption(const std::string& Value) { FCaption = Value; }
    // Sender is the images menu.
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
    // A full-width row: image at the left, caption beside it.
    bool Button() const { return FButton; }
    void SetButton(bool Value) { FButton = Value; }
    // A full-width band; never hot, never chosen.
    bool Header() const { return FHeader; }
    void SetHeader(bool Value) { FHeader = Value; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    // The item's rectangle in the grid window, set by the layout.
    TRect ItemRect;
    // From another item: ImageIndex, Caption, Button and Hint.
    void Assign(const TPersistent* Source) override;

protected:
    // A colour for whoever fills the items; the menu draws only images.
    TColor FColor{};

private:
    TImageIndex FImageIndex = -1;
    std::string FCaption;
    TNotifyEvent FOnClick;
    bool FButton = false;
    bool FHeader = false;
    std::string FHint;
};

class TskImagesMenuItems : public TCollection {
public:
    explicit TskImagesMenuItems(TskSkinImagesMenu* AImagesMenu);
    TskImagesMenuItem* Items(int Index) const { return static_cast<TskImagesMenuItem*>(TCollection::Items(Index)); }
    TskImagesMenuItem* Add() { return static_cast<TskImagesMenuItem*>(TCollection::Add()); }
    // The images menu.
    TPersistent* GetOwner() const override;

    TskSkinImagesMenu* ImagesMenu;
};

// The grid's rectangles: cells of image size + 10 touching in rows of
// `columns`, rows 1 px apart; headers (headerHeight high) and buttons take a
// whole row of their own.
void CalcItemRects(TskImagesMenuItems& items, TSize imageSize, int columns, TPoint origin, int headerHeight);

class TskSkinImagesMenuPopupWindow : public TCustomControl {
public:
    explicit TskSkinImagesMenuPopupWindow(TskSkinImagesMenu* imagesMenu);
    ~TskSkinImagesMenuPopupWindow() override;

    void Show(TRect popupRect);
    // Closes the grid, choosing the hot item when processEvents.
    void Hide(bool processEvents);
    // Hides and lets go of everything without telling the menu; frees itself later.
    void Abandon();
    void ProcessKey(WORD Key);
    int MouseInItem = -1;
    // The hot item the mouse last made: the hint changes only when it does.
    int OldMouseInItem = -1;
    bool FSkinSupport = false;
    // Its drop shadow shows (only where a compositor runs).
    bool HasShadow() const { return shadow_.Visible(); }

protected:
    bool IsTopLevel() const override { return true; }
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    void CalcSize();
    void CalcPopupPosition(TRect R);
    int ItemAtPos(TPoint P) const;
    void SetHot(int index);
    // The mouse made the item at (X, Y) hot: the hint follows it.
    void TrackMouse(int X, int Y);
    void HideItemHint();
    void DrawItems(TCanvas& C, int hot, int selected);
    void DrawItemFrame(TCanvas& C, TRect r, bool pressed);
    void DrawItemText(TCanvas& C, const std::string& text, TRect r, bool pressed, bool hot);
    void DrawHeader(TCanvas& C, TRect r, const std::string& text);
    // The application's messages go to NewAppMessage while the grid is open.
    void HookApp();
    void NewAppMessage(MSG& msg, bool& handled);
    void UnHookApp();

    TskSkinImagesMenu* ImagesMenu;
    TBitmap* WindowPicture = nullptr;
    TBitmap* MaskPicture = nullptr;
    TRect NewItemsRect;
    std::unique_ptr<TskPopupFade> fade_;
    bool FDown = false;
    bool FItemDown = false;
    bool hooked_ = false;
    bool FClosed = false;
    TskDropShadow shadow_;
};

class TskSkinImagesMenu : public TComponent {
public:
    explicit TskSkinImagesMenu(TComponent* AOwner);
    ~TskSkinImagesMenu() override;

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value) { FImages = Value; }
    TskSkinData* SkinData() const { return skinData_; }
    void SetSkinData(TskSkinData* Value) { skinData_ = Value; }
    TskImagesMenuItems* ImagesItems() const { return FImagesItems.get(); }
    void SetImagesItems(const TskImagesMenuItems* Value) { FImagesItems->Assign(Value); }
    int ItemIndex = -1;
    int ColumnsCount() const { return columnsCount_; }
    // Only 1..50 are taken.
    void SetColumnsCount(int Value);
    bool UseSkinFont = true;
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    bool ShowSelectedItem = true;
    // Where the desktop has layered windows: the grid at AlphaBlendValue,
    // fading in from clear with AlphaBlendAnimation.
    bool AlphaBlend = false;
    std::uint8_t AlphaBlendValue = 200;
    bool AlphaBlendAnimation = false;
    // Item hints through SkinHint (a TskSkinHint), shown while the pointer rests on an item.
    bool ShowHints = true;
    TskMenuItemHint* SkinHint() const;
    // Value is a component that offers item hints (null clears it).
    void SetSkinHint(TComponent* Value) { skinHint_ = Value; }
    TNotifyEvent OnItemClick, OnChange, OnMenuPopup, OnMenuClose, OnInternalChange, OnInternalMenuClose;

    // The item at ItemIndex, or null.
    TskImagesMenuItem* SelectedItem() const;
    void Popup(int X, int Y);
    void PopupFromRect(TRect R);
    // Closes an open grid without choosing.
    void Hide();
    TskSkinImagesMenuPopupWindow* PopupWindow() const { return FPopupWindow; }

private:
    friend class TskSkinImagesMenuPopupWindow;
    // The grid has gone: events, and the chosen item's command when choosing.
    void CloseUp(bool processEvents);

    TComponentRef<TCustomImageList> FImages{*this, [this] { Hide(); }};
    TComponentRef<TskSkinData> skinData_{*this};
    TComponentRef<TComponent> skinHint_{*this};
    std::unique_ptr<TskImagesMenuItems> FImagesItems;
    int columnsCount_ = 1;
    std::unique_ptr<TFont> FDefaultFont;
    TskSkinImagesMenuPopupWindow* FPopupWindow = nullptr;
    int FOldItemIndex = -1;
    std::shared_ptr<bool> alive_;
};

} // namespace tovrel
