#pragma once
// Frame objects: the parts of a skinned form's frame that react to the mouse
// or change their look (caption buttons, the caption, user objects). Each
// knows its rectangle in the frame (window coordinates), draws its state
// image, tests hits against its mask and carries out its click.
#include <functional>
#include <string>

#include "platform/rtl/Types.h"
#include "platform/vcl/ControlTypes.h"
#include "platform/vcl/Object.h"
#include "skin/data/SkinTypes.h"

namespace tovrel {

class TBitmap;
class TCanvas;
class TskSkinData;
class TskSkinForm;
class TskDataSkinObject;
class TMenuItem;
class TskEffectBmp;
struct TskCommandButton;

using TskPaintEvent = std::function<void(const std::string& IDName, TCanvas* Canvas, TRect ObjectRect)>;
using TskMouseEnterEvent = std::function<void(const std::string& IDName)>;
using TskMouseLeaveEvent = std::function<void(const std::string& IDName)>;
using TskMouseDownEvent =
    std::function<void(const std::string& IDName, int X, int Y, TRect ObjectRect, TMouseButton Button)>;
using TskMouseUpEvent =
    std::function<void(const std::string& IDName, int X, int Y, TRect ObjectRect, TMouseButton Button)>;
using TskMouseMoveEvent = std::function<void(const std::string& IDName, int X, int Y, TRect ObjectRect)>;

// The skin's look of an inactive form, applied to a picture of it.
void ApplyInActiveEffect(TskEffectBmp& e, TskInActiveEffect effect);

class TskActiveSkinObject : public TObject {
public:
    TskActiveSkinObject(TskSkinForm* parent, TskDataSkinObject* dataObject);

    virtual bool PointInObject(int X, int Y);
    // The entry's glow picture around the object, where a compositor runs and
    // the skin shows caption-button glow frames.
    virtual void ShowLayer();
    virtual void HideLayer();
    virtual bool CanMorphing();
    virtual void Draw(TCanvas* Cnvs, bool upDate);
    virtual void DblClick() {}
    virtual void MouseDown(int X, int Y, TMouseButton Button);
    virtual void MouseUp(int X, int Y, TMouseButton Button);
    virtual void MouseMove(int X, int Y);
    virtual void MouseEnter();
    virtual void MouseLeave();

    bool EnableMorphing() const;
    void DoMorphing();
    // The caption-button part of a std button or an animate object; null otherwise.
    virtual TskCommandButton* CommandButton() { return nullptr; }
    // The menu this object opened has closed: back to its ordinary look.
    // False when it had opened none.
    virtual bool ReleaseFromMenu() { return false; }

    TskSkinForm* Parent;
    double FMorphKf = 0;
    bool FMouseIn = false;
    TBitmap* Picture = nullptr;
    TBitmap* ActivePicture = nullptr;
    TBitmap* ActiveMaskPicture = nullptr;
    TskSkinData* SD = nullptr;
    std::string IDName;
    std::string Hint;
    TRect SkinRect, ActiveSkinRect, InActiveSkinRect;
    TRect ObjectRect;
    bool Active = false;
    bool Morphing = false;
    TskMorphKind MorphKind = TskMorphKind::mkDefault;
    bool Enabled = true;
    bool Visible = true;
    bool SkinRectInAPicture = false;
    int GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1;
    int GlowLayerOffsetX = 0, GlowLayerOffsetY = 0;
    int GlowLayerAlphaBlendValue = 255;

protected:
    bool HasSkin() const;
    // A glow picture and its mask are in the skin and may show.
    bool CanGlow() const;
    // While a menu it opened is up, its glow is the menu's (hidden when the menu closes).
    virtual bool GlowsForMenu() const { return false; }
    // Drops Item's menu below (or above) the object, the hot glow handed to
    // the menu's layer. The system menu goes through the form component, so
    // that an MDI child's opens in its frame's engine.
    void PopupLinkedMenu(TMenuItem* Item, bool PopupUp);
    // Enter (In) or leave: hot state, redraw or morph, event, glow.
    void Hover(bool in);
    void RedrawOrMorph();
    void SetMorphValue(double Value);
    // Copies rectangle R of the picture onto Cnvs at ObjectRect.
    void CopyImage(TCanvas* Cnvs, TBitmap* from, TRect R) const;
    // Draws the blend of the normal and hot images by FMorphKf.
    void DrawMorph(TCanvas* Cnvs, TBitmap* normalFrom, TRect normal, TRect hot) const;
    bool MorphUnderWay() const;
};

// Drawn only by the application's OnPaintEvent.
class TskUserObject : public TskActiveSkinObject {
public:
    using TskActiveSkinObject::TskActiveSkinObject;
    void Draw(TCanvas* Cnvs, bool upDate) override;
};

class TskSkinButtonObject : public TskActiveSkinObject {
public:
    TskSkinButtonObject(TskSkinForm* parent, TskDataSkinObject* dataObject);

    bool CanMorphing() override;
    void Draw(TCanvas* Cnvs, bool upDate) override;
    void MouseDown(int X, int Y, TMouseButton Button) override;
    void MouseUp(int X, int Y, TMouseButton Button) override;
    void MouseEnter() override;
    void MouseLeave() override;

    bool ReleaseFromMenu() override;

    bool FDown = false;
    // Its menu opens upward.
    bool FPopupUp = false;
    TRect DisableSkinRect;
    TRect DownRect;
    // The linked menu, dropped on a press; the button stays down until it closes.
    TMenuItem* MenuItem = nullptr;

protected:
    bool GlowsForMenu() const override { return MenuItem != nullptr; }
    void SetButtonDown(bool Value);
    void TrackMenu();
};

// What a caption button does, and its images and hint while the form is in
// the state its command leads to (maximized, minimized, rolled up).
struct TskCommandButton {
    TskStdCommand Command = TskStdCommand::cmClose;
    TRect RestoreRect, RestoreActiveRect, RestoreInActiveRect, RestoreDownRect;
    std::string RestoreHint;
    std::string FTempHint;

    template <class TData> void LoadCommand(const TData& Data)
    {
        Command = Data.Command;
        RestoreRect = Data.RestoreRect;
        RestoreActiveRect = Data.RestoreActiveRect;
        RestoreInActiveRect = Data.RestoreInActiveRect;
        RestoreDownRect = Data.RestoreDownRect;
        RestoreHint = Data.RestoreHint;
        FTempHint = Data.Hint;
    }
    bool CommandInRestoreState(const TskSkinForm& skinForm) const;
    // The hint for the form's state, for every command but cmDefault.
    void ChooseHint(const TskSkinForm& skinForm, std::string& Hint) const;
    // Close, maximize, minimize, roll up, minimize to tray; the others do nothing.
    void ExecuteCommand(TskSkinForm& skinForm) const;
};

class TskSkinStdButtonObject : public TskSkinButtonObject, public TskCommandButton {
public:
    TskSkinStdButtonObject(TskSkinForm* parent, TskDataSkinObject* dataObject);
    TskCommandButton* CommandButton() override { return this; }

    bool PointInObject(int X, int Y) override;
    // No glow while the button shows the form's icon.
    void ShowLayer() override;
    void HideLayer() override;
    bool CanMorphing() override;
    void Draw(TCanvas* Cnvs, bool upDate) override;
    void DblClick() override;
    void MouseDown(int X, int Y, TMouseButton Button) override;
    void MouseUp(int X, int Y, TMouseButton Button) override;
    void MouseEnter() override;
    // The look of a caption button without a skin.
    void DefaultDraw(TCanvas* Cnvs);

    bool FSkinSupport = false;

private:
    bool InRestoreState() const { return CommandInRestoreState(*Parent); }
    bool ShowsFormIcon() const;
};

} // namespace tovrel
