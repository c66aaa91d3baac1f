/*
 * Puts into action the frame objects of a skinned form. Each object copies its images, hint and
 * glow settings from a skin entry, then draws whichever image its state calls for: disabled,
 * pressed, inactive, hot, normal, or a blend of normal and hot. The blend is stepped by DoMorphing
 * while the parent's morph timer runs. The parent form passes mouse traffic in as enter, down, up
 * and leave calls, and these drive Active, FMouseIn and FDown. Buttons may drop a linked menu and
 * stay down until ReleaseFromMenu. Standard buttons also show restore images while the form is in
 * their command's state, and run that command on release.
 */
#include "skin/forms/FrameObjects.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/EffectBmp.h"
#include "skin/draw/LayerManager.h"
#include "skin/draw/SkinBitmap.h"
#include "skin/forms/SkinForm.h"
#include "skin/menus/SkinMainMenu.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupMenu.h"

namespace tovrel {

// Each kind uses a fixed strength. A kind not listed in the switch leaves the picture as it is.
void ApplyInActiveEffect(TskEffectBmp& e, TskInActiveEffect effect)
{
    switch (effect) {
    case TskInActiveEffect::ieBrightness: e.ChangeBrightness(0.5); break;
    case TskInActiveEffect::ieDarkness: e.ChangeDarkness(0.3); break;
    case TskInActiveEffect::ieGrayScale: e.GrayScale(); break;
    case TskInActiveEffect::ieNoise: e.AddMonoNoise(50); break;
    case TskInActiveEffect::ieSplitBlur: e.SplitBlur(1); break;
    case TskInActiveEffect::ieInvert: e.Invert(); break;
    }
}

// ---- the base object ----

TskActiveSkinObject::TskActiveSkinObject(TskSkinForm* parent, TskDataSkinObject* dataObject)
    : Parent(parent), SD(parent->SkinData())
{
    // Without an entry, every rect stays null and every picture stays null except Picture, so such
    // an object draws nothing from the skin.
    if (dataObject) {
        IDName = dataObject->IDName;
        Hint = dataObject->Hint;
        SkinRectInAPicture = dataObject->SkinRectInAPicture;
        SkinRect = dataObject->SkinRect;
        InActiveSkinRect = dataObject->InActiveSkinRect;
        Morphing = dataObject->Morphing;
        MorphKind = dataObject->MorphKind;
        if (SD)
            ActivePicture = SD->ActivePicture(dataObject->ActivePictureIndex);
        // The entry itself loses its hot image when the picture is missing.
        if (!ActivePicture)
            dataObject->ActiveSkinRect = NullRect();
        // This is read after the clear above, so a missing hot picture always leaves a null hot
        // rect.
        ActiveSkinRect = dataObject->ActiveSkinRect;
        if (SD)
            ActiveMaskPicture = SD->ActivePicture(dataObject->ActiveMaskPictureIndex);
        // A blend needs a hot image to move toward, so morphing is turned off when there is none.
        if (Morphing && IsNullRect(ActiveSkinRect))
            Morphing = false;
        GlowLayerPictureIndex = dataObject->GlowLayerPictureIndex;
        GlowLayerMaskPictureIndex = dataObject->GlowLayerMaskPictureIndex;
        GlowLayerOffsetX = dataObject->GlowLayerOffsetX;
        GlowLayerOffsetY = dataObject->GlowLayerOffsetY;
        GlowLayerAlphaBlendValue = dataObject->GlowLayerAlphaBlendValue;
    }
    // The object sits in the frame at the same place its normal image has in the skin picture.
    ObjectRect = SkinRect;
    if (SD)
        Picture = SD->FPicture.get();
}

bool TskActiveSkinObject::HasSkin() const
{
    // SD is null when the parent form has no skin data, and Empty marks skin data with nothing
    // loaded.
    return SD && !SD->Empty;
}

bool TskActiveSkinObject::CanGlow() const
{
    // A glow picture without its alpha mask is not shown.
    return HasSkin() && SD->ShowCaptionButtonGlowFrames() && LayeredWindowsAvailable() &&
           SD->ActivePicture(GlowLayerPictureIndex) && SD->ActivePicture(GlowLayerMaskPictureIndex);
}

void TskActiveSkinObject::ShowLayer()
{
    // GetWindowRect needs a real window, so the glow waits until the form has its handle.
    if (!CanGlow() || !Parent->Form()->HandleAllocated())
        return;
    RECT window{};
    GetWindowRect(Parent->Form()->Handle(), &window);
    TskBitmap image, alpha;
    image.Assign(SD->ActivePicture(GlowLayerPictureIndex));
    alpha.Assign(SD->ActivePicture(GlowLayerMaskPictureIndex));
    // A button with a linked menu uses the menu's glow layer, so the glow stays up while the menu
    // is open.
    TskLayerManager& layer = Parent->GlowLayer(GlowsForMenu());
    layer.TopMostMode = Parent->Form()->FormStyle() == fsStayOnTop;
    // The glow's screen position is the window origin plus the object's frame offset, less the
    // glow offset. For example, a window at (100, 50), an object at (20, 5) and offsets (8, 8) put
    // the glow at (112, 47).
    layer.Show(window.Left + ObjectRect.Left - GlowLayerOffsetX, window.Top + ObjectRect.Top - GlowLayerOffsetY, image,
               alpha, GlowLayerAlphaBlendValue);
}

void TskActiveSkinObject::HideLayer()
{
    if (CanGlow())
        Parent->GlowLayer(GlowsForMenu()).Hide();
}

void TskActiveSkinObject::PopupLinkedMenu(TMenuItem* Item, bool PopupUp)
{
    // Both layers are hidden first, so no old glow stays on screen. The glow is then shown again,
    // into the menu's layer when the object glows for a menu.
    for (bool forMenu : {false, true})
        if (Parent->GlowLayer(forMenu).IsVisible())
            Parent->GlowLayer(forMenu).Hide();
    if (FMouseIn)
        ShowLayer();
    RECT window{};
    GetWindowRect(Parent->Form()->Handle(), &window);
    // The menu is placed against the object's rectangle in screen coordinates.
    const TRect r{window.Left + ObjectRect.Left, window.Top + ObjectRect.Top, window.Left + ObjectRect.Right,
                  window.Top + ObjectRect.Bottom};
    // A menu owned by a skinned popup menu drops itself from the rectangle, and no other route is
    // taken.
    if (auto* popup = dynamic_cast<TskSkinPopupMenu*>(Item->GetParentMenu())) {
        popup->PopupFromRect(r, PopupUp);
        return;
    }
    if (TskCommandButton* button = CommandButton(); button && button->Command == TskStdCommand::cmSysMenu) {
        Parent->PopupSystemItems(Item, r);
        return;
    }
    Parent->SkinMenuOpen();
    // The form's menu skin is used when it is set. Otherwise the form's own skin is used.
    TskSkinData* skin = Parent->MenusSkinData() ? Parent->MenusSkinData() : Parent->SkinData();
    // A skinned main menu names the skin of its own menus.
    if (auto* mainMenu = dynamic_cast<TskSkinMainMenu*>(Item->GetParentMenu()))
        skin = mainMenu->SkinData();
    Parent->SkinMenu()->Popup(nullptr, skin, 0, r, Item, PopupUp);
}

bool TskActiveSkinObject::EnableMorphing() const
{
    return Morphing && HasSkin() && SD->EnableSkinEffects();
}

bool TskActiveSkinObject::CanMorphing()
{
    // True while FMorphKf can still move toward its target: up to 1 while hot, down to 0 while
    // not.
    return (Active && FMorphKf < 1) || (!Active && FMorphKf > 0);
}

void TskActiveSkinObject::SetMorphValue(double Value)
{
    // Clamps to the range 0 to 1.
    FMorphKf = Value < 0 ? 0 : Value > 1 ? 1 : Value;
}

void TskActiveSkinObject::DoMorphing()
{
    // Each tick moves 0.2, so a full change takes five ticks. For example, 0.9 + 0.2 = 1.1 is
    // clamped to 1.
    SetMorphValue(Active ? FMorphKf + 0.2 : FMorphKf - 0.2);
    Parent->DrawSkinObject(*this);
}

void TskActiveSkinObject::RedrawOrMorph()
{
    // With morphing on, the parent's timer steps the blend. Otherwise the new image is drawn at
    // once.
    if (EnableMorphing())
        Parent->MorphTimer()->SetEnabled(true);
    else
        Parent->DrawSkinObject(*this);
}

bool TskActiveSkinObject::PointInObject(int X, int Y)
{
    // With no mask, every point inside the rectangle counts as a hit.
    if (!HasSkin() || !ActiveMaskPicture)
        return true;
    if (X < 0 || Y < 0 || X >= ActiveMaskPicture->Width() || Y >= ActiveMaskPicture->Height())
        return false;
    // Only black mask pixels belong to the object. The top byte is ignored, so only the RGB value
    // decides.
    return (ActiveMaskPicture->Canvas()->Pixels(X, Y) & 0xFFFFFF) == 0;
}

void TskActiveSkinObject::CopyImage(TCanvas* Cnvs, TBitmap* from, TRect R) const
{
    // A missing picture or a null source rect draws nothing, which leaves what the frame already
    // shows.
    if (from && !IsNullRect(R))
        Cnvs->CopyRect(ObjectRect, from->Canvas(), R);
}

bool TskActiveSkinObject::MorphUnderWay() const
{
    return (Active && FMorphKf != 1) || (!Active && FMorphKf != 0);
}

void TskActiveSkinObject::DrawMorph(TCanvas* Cnvs, TBitmap* normalFrom, TRect normal, TRect hot) const
{
    // Both images are copied into bitmaps of the object's size, and then the normal one is blended
    // toward the hot one by MorphKind.
    const int w = GetRectWidth(ObjectRect), h = GetRectHeight(ObjectRect);
    if (w <= 0 || h <= 0 || !normalFrom || !ActivePicture)
        return;
    TBitmap n(w, h), a(w, h);
    n.Canvas()->CopyRect(Rect(0, 0, w, h), normalFrom->Canvas(), normal);
    a.Canvas()->CopyRect(Rect(0, 0, w, h), ActivePicture->Canvas(), hot);
    TskEffectBmp en = TskEffectBmp::CreateFromhWnd(n.Handle());
    const TskEffectBmp ea = TskEffectBmp::CreateFromhWnd(a.Handle());
    en.MorphByKind(MorphKind, ea, FMorphKf);
    en.Draw(Cnvs->Handle(), ObjectRect.Left, ObjectRect.Top);
}

void TskActiveSkinObject::Draw(TCanvas* Cnvs, bool upDate)
{
    if (!HasSkin())
        return;
    // For an enabled object, the inactive image wins over the hot and morph images while the form
    // is inactive.
    if (Enabled && !Parent->GetFormActive() && !IsNullRect(InActiveSkinRect)) {
        CopyImage(Cnvs, ActivePicture, InActiveSkinRect);
        return;
    }
    // Normal images kept in the active picture come from there. Others come from the main skin
    // picture.
    TBitmap* normalFrom = SkinRectInAPicture ? ActivePicture : Picture;
    if (EnableMorphing() && MorphUnderWay()) {
        DrawMorph(Cnvs, normalFrom, SkinRect, ActiveSkinRect);
        return;
    }
    // The normal image is copied only on a forced update or when it lives in the active picture.
    // Otherwise it is skipped, since it comes from the main skin picture.
    if (Active && !IsNullRect(ActiveSkinRect))
        CopyImage(Cnvs, ActivePicture, ActiveSkinRect);
    else if (upDate || SkinRectInAPicture)
        CopyImage(Cnvs, normalFrom, SkinRect);
}

void TskActiveSkinObject::MouseDown(int X, int Y, TMouseButton Button)
{
    if (Parent->OnMouseDownEvent)
        Parent->OnMouseDownEvent(IDName, X, Y, ObjectRect, Button);
}

void TskActiveSkinObject::MouseUp(int X, int Y, TMouseButton Button)
{
    // Releasing outside the object sends no up event.
    if (FMouseIn && Parent->OnMouseUpEvent)
        Parent->OnMouseUpEvent(IDName, X, Y, ObjectRect, Button);
}

void TskActiveSkinObject::MouseMove(int X, int Y)
{
    if (Parent->OnMouseMoveEvent)
        Parent->OnMouseMoveEvent(IDName, X, Y, ObjectRect);
}

void TskActiveSkinObject::Hover(bool in)
{
    FMouseIn = in;
    Active = in;
    // Objects without a hot image are not redrawn on hover.
    if (!IsNullRect(ActiveSkinRect))
        RedrawOrMorph();
    const TskMouseEnterEvent& event = in ? Parent->OnMouseEnterEvent : Parent->OnMouseLeaveEvent;
    if (event)
        event(IDName);
    if (in)
        ShowLayer();
    else
        HideLayer();
}

void TskActiveSkinObject::MouseEnter()
{
    Hover(true);
}

void TskActiveSkinObject::MouseLeave()
{
    Hover(false);
}

// ---- user object ----

void TskUserObject::Draw(TCanvas* Cnvs, bool)
{
    // Nothing is drawn unless the application handles OnPaintEvent.
    if (Parent->OnPaintEvent)
        Parent->OnPaintEvent(IDName, Cnvs, ObjectRect);
}

// ---- caption button ----

TskSkinButtonObject::TskSkinButtonObject(TskSkinForm* parent, TskDataSkinObject* dataObject)
    : TskActiveSkinObject(parent, dataObject)
{
    // Only button entries carry pressed and disabled images.
    if (auto* data = dynamic_cast<TskDataSkinButton*>(dataObject)) {
        DownRect = data->DownRect;
        DisableSkinRect = data->DisableSkinRect;
    }
}

bool TskSkinButtonObject::CanMorphing()
{
    // No blending while the button is held down by its open menu.
    return TskActiveSkinObject::CanMorphing() && !(MenuItem && FDown);
}

void TskSkinButtonObject::Draw(TCanvas* Cnvs, bool upDate)
{
    if (!HasSkin())
        return;
    // Precedence: the disabled image first, then the pressed image (only while the mouse is
    // inside), then the base images.
    if (!Enabled && !IsNullRect(DisableSkinRect))
        CopyImage(Cnvs, ActivePicture, DisableSkinRect);
    else if (FDown && FMouseIn && !IsNullRect(DownRect))
        CopyImage(Cnvs, ActivePicture, DownRect);
    else
        TskActiveSkinObject::Draw(Cnvs, upDate);
}

void TskSkinButtonObject::SetButtonDown(bool Value)
{
    FDown = Value;
    // A press while hot jumps the blend to fully hot, so the pressed state never shows a half
    // blend.
    if (EnableMorphing() && Active)
        FMorphKf = 1;
    Parent->DrawSkinObject(*this);
    // On release, the blend continues from the current value through the timer.
    if (EnableMorphing() && !FDown)
        RedrawOrMorph();
}

bool TskSkinButtonObject::ReleaseFromMenu()
{
    // Returns true only for a menu button that was still down, and draws it back up.
    if (!MenuItem || !FDown)
        return false;
    SetButtonDown(false);
    return true;
}

void TskSkinButtonObject::TrackMenu()
{
    if (MenuItem && MenuItem->Count() > 0)
        PopupLinkedMenu(MenuItem, FPopupUp);
}

void TskSkinButtonObject::MouseDown(int X, int Y, TMouseButton Button)
{
    if (!Enabled)
        return;
    // Repeated presses are ignored. The button is drawn pressed before its menu drops.
    if (Button == mbLeft && !FDown) {
        SetButtonDown(true);
        TrackMenu();
    }
    TskActiveSkinObject::MouseDown(X, Y, Button);
}

void TskSkinButtonObject::MouseUp(int X, int Y, TMouseButton Button)
{
    if (!Enabled)
        return;
    // A button with a menu stays down until the menu closes.
    if (Button == mbLeft && !MenuItem && FDown)
        SetButtonDown(false);
    TskActiveSkinObject::MouseUp(X, Y, Button);
}

void TskSkinButtonObject::MouseEnter()
{
    FMouseIn = true;
    Active = true;
    // With no pressed image, or when not pressed, the button shows its hot look. A held menu
    // button with a pressed image redraws pressed at full hot instead.
    if (IsNullRect(DownRect) || !FDown) {
        if (!IsNullRect(ActiveSkinRect))
            RedrawOrMorph();
        if (MenuItem)
            ShowLayer();
    } else {
        if (EnableMorphing())
            FMorphKf = 1;
        Parent->DrawSkinObject(*this);
    }
    if (Parent->OnMouseEnterEvent)
        Parent->OnMouseEnterEvent(IDName);
    // A button without a menu shows its glow after the enter event. A menu button's glow is shown
    // only in the branch above.
    if (!MenuItem)
        ShowLayer();
}

void TskSkinButtonObject::MouseLeave()
{
    FMouseIn = false;
    Active = false;
    // While its menu is open the button keeps its pressed image and glow.
    if (!MenuItem || !FDown) {
        if (MenuItem)
            HideLayer();
        Parent->DrawSkinObject(*this);
        // The button is drawn at once, and then the blend back to normal is started.
        RedrawOrMorph();
    }
    if (Parent->OnMouseLeaveEvent)
        Parent->OnMouseLeaveEvent(IDName);
    if (!MenuItem)
        HideLayer();
}

// ---- standard caption button ----

TskSkinStdButtonObject::TskSkinStdButtonObject(TskSkinForm* parent, TskDataSkinObject* dataObject)
    : TskSkinButtonObject(parent, dataObject)
{
    // Only standard-button entries load a command and turn on skin drawing. Otherwise DefaultDraw
    // is used.
    if (auto* data = dynamic_cast<TskDataSkinStdButton*>(dataObject)) {
        LoadCommand(*data);
        FSkinSupport = true;
    }
}

void TskSkinStdButtonObject::ShowLayer()
{
    if (!ShowsFormIcon())
        TskSkinButtonObject::ShowLayer();
}

void TskSkinStdButtonObject::HideLayer()
{
    if (!ShowsFormIcon())
        TskSkinButtonObject::HideLayer();
}

bool TskSkinStdButtonObject::ShowsFormIcon() const
{
    // The system-menu button shows the form icon instead of skin images when the form shows its
    // icon.
    return Command == TskStdCommand::cmSysMenu && Parent->ShowIcon() && FSkinSupport && SkinRectInAPicture;
}

bool TskCommandButton::CommandInRestoreState(const TskSkinForm& skinForm) const
{
    // True when the form is already in the state the command leads to, so the button should act as
    // "restore".
    switch (Command) {
    case TskStdCommand::cmMaximize: return skinForm.WindowState() == wsMaximized;
    case TskStdCommand::cmMinimize: return skinForm.WindowState() == wsMinimized;
    case TskStdCommand::cmRollUp: return skinForm.RollUpState();
    default: return false;
    }
}

void TskCommandButton::ChooseHint(const TskSkinForm& skinForm, std::string& Hint) const
{
    // For example, a maximize button over a maximized form shows RestoreHint when it is set, and
    // FTempHint (the entry's hint) otherwise.
    if (Command != TskStdCommand::cmDefault)
        Hint = !RestoreHint.empty() && CommandInRestoreState(skinForm) ? RestoreHint : FTempHint;
}

bool TskSkinStdButtonObject::PointInObject(int X, int Y)
{
    // While it shows the icon, the whole rectangle counts as a hit and the mask is not checked.
    return ShowsFormIcon() || TskSkinButtonObject::PointInObject(X, Y);
}

bool TskSkinStdButtonObject::CanMorphing()
{
    // The icon is drawn without blending. This check does not need FSkinSupport, unlike
    // ShowsFormIcon.
    if (Command == TskStdCommand::cmSysMenu && Parent->ShowIcon() && SkinRectInAPicture)
        return false;
    return TskSkinButtonObject::CanMorphing();
}

void TskSkinStdButtonObject::Draw(TCanvas* Cnvs, bool upDate)
{
    if (!FSkinSupport) {
        DefaultDraw(Cnvs);
        return;
    }
    if (!HasSkin())
        return;
    if (ShowsFormIcon()) {
        Parent->DrawFormIcon(Cnvs, ObjectRect.Left, ObjectRect.Top);
        // The blend is kept at 0, so the icon never counts as mid-morph.
        FMorphKf = 0;
        return;
    }
    // The base images are used unless the button is enabled, in its restore state and has a
    // restore image. They are also used when the form is inactive and has a plain inactive image.
    const bool restore = InRestoreState();
    if (!Enabled || (!Parent->GetFormActive() && !IsNullRect(InActiveSkinRect) && !restore) ||
        IsNullRect(RestoreRect) || !restore) {
        TskSkinButtonObject::Draw(Cnvs, upDate);
        return;
    }
    // Restore images follow the same precedence as the base ones: inactive, pressed, blend, hot,
    // then normal.
    if (!Parent->FormActiveFlag() && !IsNullRect(RestoreInActiveRect))
        CopyImage(Cnvs, ActivePicture, RestoreInActiveRect);
    else if (FDown && FMouseIn && !IsNullRect(RestoreDownRect))
        CopyImage(Cnvs, ActivePicture, RestoreDownRect);
    else if (EnableMorphing() && MorphUnderWay())
        DrawMorph(Cnvs, ActivePicture, RestoreRect, RestoreActiveRect);
    else if (Active && !IsNullRect(RestoreActiveRect))
        CopyImage(Cnvs, ActivePicture, RestoreActiveRect);
    else
        CopyImage(Cnvs, ActivePicture, RestoreRect);
}

void TskSkinStdButtonObject::MouseEnter()
{
    // The hint is chosen before the enter is handled, so it matches the form's state at hover
    // time.
    ChooseHint(*Parent, Hint);
    TskSkinButtonObject::MouseEnter();
}

void TskSkinStdButtonObject::MouseDown(int, int, TMouseButton Button)
{
    // Standard buttons send no OnMouseDownEvent. Only a left press on an enabled, raised button
    // counts.
    if (!Enabled || Button != mbLeft || FDown)
        return;
    SetButtonDown(true);
    // The system menu drops below the button on the press.
    if (Command == TskStdCommand::cmSysMenu) {
        // The system items are fetched again on each press.
        MenuItem = Parent->GetSystemMenuItems();
        TrackMenu();
    }
}

void TskSkinStdButtonObject::MouseUp(int X, int Y, TMouseButton Button)
{
    // This is computed before the base MouseUp, which clears FDown on a button without a menu.
    const bool run = Active && Button == mbLeft && Enabled && FDown;
    // Close runs after the button is released and the up event is sent. The other commands run
    // first, while the button is still down.
    if (Command == TskStdCommand::cmClose) {
        TskSkinButtonObject::MouseUp(X, Y, Button);
        if (run)
            ExecuteCommand(*Parent);
        return;
    }
    if (run)
        ExecuteCommand(*Parent);
    TskSkinButtonObject::MouseUp(X, Y, Button);
}

void TskSkinStdButtonObject::DblClick()
{
    // Double-clicking the system-menu button closes the form.
    if (Command == TskStdCommand::cmSysMenu)
        Parent->Form()->Close();
}

void TskCommandButton::ExecuteCommand(TskSkinForm& skinForm) const
{
    TskSkinForm* form = &skinForm;
    // Testing the point (-1, -1) clears the hot object before the form's state changes.
    const auto leaveAll = [form] { form->TestActive(-1, -1, false); };
    switch (Command) {
    case TskStdCommand::cmClose:
        leaveAll();
        form->Form()->Close();
        break;
    case TskStdCommand::cmMaximize:
        leaveAll();
        // Maximize toggles between maximized and normal.
        form->ApplyWindowState(form->WindowState() == wsMaximized ? wsNormal : wsMaximized);
        break;
    case TskStdCommand::cmMinimize:
        leaveAll();
        // With AlwaysMinimizeToTray, minimize goes to the tray. Otherwise it toggles between
        // minimized and normal.
        if (form->AlwaysMinimizeToTray)
            form->MinimizeToTray();
        else
            form->ApplyWindowState(form->WindowState() == wsMinimized ? wsNormal : wsMinimized);
        break;
    // Roll up flips the current state and keeps the hover.
    case TskStdCommand::cmRollUp: form->ApplyRollUpState(!form->RollUpState()); break;
    case TskStdCommand::cmMinimizeToTray:
        leaveAll();
        form->MinimizeToTray();
        break;
    // These commands act through the mouse handlers, not here.
    case TskStdCommand::cmSysMenu:
    case TskStdCommand::cmDefault: break;
    }
}

} // namespace tovrel
