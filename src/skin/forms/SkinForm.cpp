// The component itself: construction, the skinned/native switch, applying a
// skin to the form, and the frame objects built from the skin.
#include "skin/forms/SkinForm.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/rtl/InvalidCast.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/MDIClient.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/draw/FormShadow.h"
#include "skin/draw/LayerManager.h"
#include "skin/draw/SkinBitmap.h"
#include "skin/forms/AnimateObject.h"
#include "skin/forms/DisabledTimer.h"
#include "skin/forms/LayerBorder.h"
#include "skin/forms/SkinChangeWalk.h"

namespace tovrel {

namespace {

// The default frame's caption font; only its colour differs between the active and the inactive
// font.
std::unique_ptr<TFont> CaptionFont(TColor color)
{
    auto font = std::make_unique<TFont>();
    font->SetName("Arial");
    font->SetHeight(14);
    font->SetStyle(TFontStyles{fsBold});
    font->SetColor(color);
    return font;
}

// Any owner other than a form makes the constructor throw EInvalidCast.
TCustomForm* OwnerForm(TComponent* owner)
{
    auto* form = dynamic_cast<TCustomForm*>(owner);
    if (!form)
        throw EInvalidCast();
    return form;
}

} // namespace

TskSkinForm::TskSkinForm(TComponent* AOwner)
    : TComponent(AOwner), LogoBitMap(std::make_unique<TBitmap>()), DefCaptionFont(CaptionFont(clBtnText)),
      DefInActiveCaptionFont(CaptionFont(clBtnShadow)), FForm(OwnerForm(AOwner)),
      quickButtons_(std::make_unique<TskQuickButtonItems>(this))
{
    borderIcons_ = {TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize, TskBorderIcon::biMaximize,
                    TskBorderIcon::biRollUp};
    FIsVistaOs = IsWindowsVistaOrLater();
    FIsLayerEnabled = IsWindows2000OrLater();
    RMTop = std::make_unique<TskBitmap>();
    RMLeft = std::make_unique<TskBitmap>();
    RMRight = std::make_unique<TskBitmap>();
    RMBottom = std::make_unique<TskBitmap>();
    // All timers start off. ChangeSkinData switches the mouse timer on, and StartAnimateTimer
    // switches on the animation timer.
    mouseTimer_ = DisabledTimer(this, 50, [this] { MouseTimerProc(); });
    morphTimer_ = DisabledTimer(this, 25, [this] { MorphTimerProc(); });
    animateTimer_ = DisabledTimer(this, kAnimateTick, [this] { AnimateTimerProc(); });
    FBorderLayer = std::make_unique<TskFormLayerBorder>(this);
    shadow_ = std::make_unique<TskFormShadow>();
    FLayerManager = std::make_unique<TskLayerManager>();
    FMenuLayerManager = std::make_unique<TskLayerManager>();
    // The default frame shows a caption font's change at once.
    for (TFont* font : {DefCaptionFont.get(), DefInActiveCaptionFont.get()})
        font->OnChange = [this](TObject*) {
            if (!FSkinSupport && !ComponentState().Contains(csLoading))
                SendNCPaint();
        };
    // The layer's own caption buttons are never used while the frame is skinned.
    FForm->BorderIcons = {};
    FFormActive = FForm->Active();
    InstallSystemMenu();
    // The form's procedure is kept before it is replaced, so the destructor can put it back.
    OldWindowProc = FForm->WindowProc;
    InstallWindowProc();
    if (FForm->HandleAllocated())
        FForm->RecreateWnd();
    // An older system would still draw an MDI window's caption of its own.
    if (!FIsVistaOs && (IsMDIFrame() || IsMDIChild()) && FForm->HandleAllocated()) {
        const HWND wnd = FForm->Handle();
        SetWindowLongPtr(wnd, GWL_STYLE, GetWindowLongPtr(wnd, GWL_STYLE) & ~LONG_PTR(WS_CAPTION));
    }
}

// FIcon and FRgn are GDI handles this component owns. The form's procedure and OnShortCut are put
// back only when the form lives on.
TskSkinForm::~TskSkinForm()
{
    ClearObjects();
    UnHookApp();
    ReleaseMDIClient();
    if (FIcon)
        DestroyIcon(FIcon);
    if (FRgn)
        DeleteObject(FRgn);
    // A form being destroyed frees its components after its own parts.
    if (!FForm->ComponentState().Contains(csDestroying)) {
        FForm->WindowProc = OldWindowProc;
        FForm->OnShortCut = OnShortCut;
    }
}

void TskSkinForm::InstallWindowProc()
{
    FForm->WindowProc = [this](TMessage& message) { NewWindowProc(message); };
}

// An MDI child keeps its own skinnable setting; other forms take it from the new skin.
void TskSkinForm::SetSkinData(TskSkinData* Value)
{
    FSD = Value;
    if (Value && FForm->FormStyle() != fsMDIChild)
        FSkinnableForm = Value->SkinnableForm();
    ChangeSkinData();
    FSysTrayMenu->SetSkinData(Value);
}

// The buttons' enabled and visible states follow the new icons through CheckObjects, and then the
// frame repaints.
void TskSkinForm::SetBorderIcons(TskBorderIcons Value)
{
    borderIcons_ = Value;
    CheckObjects();
    SendNCPaint();
}

// FFormActive is refreshed first, even at design time and in a frame that still has children.
void TskSkinForm::SetSkinnableForm(bool Value)
{
    FFormActive = GetFormActive();
    if (ComponentState().Contains(csDesigning))
        return;
    // A frame keeps its frame while it has children to show in it.
    const TMDIClient* client = IsMDIFrame() ? FindMDIClient(FForm) : nullptr;
    if (client && client->MDIChildCount() > 0)
        return;
    // A maximized form is switched at its normal bounds, out of sight, and
    // maximized again in the new frame's way (a frame stays in sight).
    const bool shown = FForm->Visible() && !IsMDIFrame();
    bool wasMaximized = false;
    // Example: a maximized skinned form is hidden, restored through ApplyWindowState, switched,
    // and then maximized again by the form's own SetWindowState when the new frame is native.
    if (FWindowState == wsMaximized && FSkinnableForm) {
        if (shown)
            FForm->Hide();
        ApplyWindowState(wsNormal);
        wasMaximized = true;
    } else if (FForm->WindowState() == wsMaximized && !FSkinnableForm) {
        FForm->SetWindowState(wsNormal);
        if (shown)
            FForm->Hide();
        wasMaximized = true;
    }
    // The ribbon rules out the skinned frame whatever Value asks.
    FSkinnableForm = Value && !useRibbon_;
    ChangeSkinData();
    // Every control looks up its entry again; null skin data matches any control.
    WalkAfterSkinChange(*FForm, nullptr);
    // The procedure goes back on top of the form's; a native frame is made
    // anew by the window itself.
    if (IsMDIFrame()) {
        SubclassMDIClient();
    } else {
        InstallWindowProc();
        if (!FSkinnableForm && FIsVistaOs && FForm->HandleAllocated())
            FForm->RecreateWnd();
    }
    if (wasMaximized) {
        if (FSkinnableForm)
            ApplyWindowState(wsMaximized);
        else
            FForm->SetWindowState(wsMaximized);
        if (shown)
            FForm->Show();
    }
}

// Turning the ribbon on drops the skinned frame at once. Turning it off leaves the frame as it is
// until SetSkinnableForm is called.
void TskSkinForm::SetUseRibbon(bool Value)
{
    useRibbon_ = Value;
    if (Value && !ComponentState().Contains(csDesigning))
        SetSkinnableForm(false);
}

void TskSkinForm::SetShowIcon(bool Value)
{
    showIcon_ = Value;
    SendNCPaint();
}

void TskSkinForm::SetStatusBar(TskSkinStatusBar* Value)
{
    statusBar_ = Value;
}

void TskSkinForm::SetQuickButtons(const TskQuickButtonItems* Value)
{
    quickButtons_->Assign(Value);
}

void TskSkinForm::SetFormBorderStyle(TFormBorderStyle BS)
{
    FForm->SetBorderStyle(BS);
    WalkAfterSkinChange(*FForm, nullptr);
}

void TskSkinForm::SetFormStyle(TFormStyle FS)
{
    // Only normal and stay-on-top are taken; any other style is ignored.
    if (FS != fsNormal && FS != fsStayOnTop)
        return;
    FForm->SetFormStyle(FS);
    WalkAfterSkinChange(*FForm, nullptr);
}

// The activation the frame was last told by WM_NCACTIVATE: the layer changes
// its active window only after the deactivation messages, so the form's own
// Active would still answer true while the frame repaints inactive.
bool TskSkinForm::GetFormActive() const
{
    return PreviewMode || FFormActive;
}

bool TskSkinForm::IsMainForm() const
{
    return Application && Application->MainForm() == FForm;
}

bool TskSkinForm::Bordered() const
{
    return FForm->BorderStyle() != bsNone;
}

void TskSkinForm::SendNCPaint() const
{
    // A form being torn down frees its image lists after its window part.
    if (FForm->ComponentState().Contains(csDestroying))
        return;
    // Only a visible window with a handle gets the repaint message.
    if (FForm->HandleAllocated() && IsWindowVisible(FForm->Handle()))
        SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
}

void TskSkinForm::SkinDataRemoved()
{
    // The objects are cleared before the native frame is rebuilt.
    FSkinSupport = false;
    ClearObjects();
    // Not while the form itself goes (it may own the skin data).
    if (!ComponentState().Contains(csDestroying) && !FForm->ComponentState().Contains(csDestroying))
        ChangeSkinData();
}

// A skin whose form picture is missing cannot cut a frame: the default frame
// stands in for it, as for no skin at all.
bool TskSkinForm::UsableSkin() const
{
    return FSD && !FSD->Empty && FSD->FPicture && !FSD->FPicture->Empty();
}

void TskSkinForm::ChangeSkinData()
{
    if (useRibbon_)
        FSkinnableForm = false;
    // The indexes are reset before the list is rebuilt, so none points into the old list.
    OldActiveObject = ActiveObject = MouseCaptureObject = -1;
    FSkinSupport = UsableSkin();
    // The objects that showed them go now.
    HideGlowLayers();
    FBorderLayer->Hide();
    // Held back until the form has its new frame and client size.
    FHoldBorderLayer = true;
    // Frame objects are made only for a usable skin on a skinnable form. Otherwise the list is
    // emptied, the size recorded and the region set for the default frame.
    if (FSkinSupport && FSkinnableForm) {
        CreateObjects();
        CheckObjects();
    } else {
        ClearObjects();
        FFormWidth = FForm->Width();
        FFormHeight = FForm->Height();
        SetFormRegion(true);
    }
    if (FSkinnableForm)
        FForm->BorderIcons = {};
    else
        SetDefaultBorderIcons();
    // Stays set through the frame change, the resizing and OnChangeSkinData, and is cleared before
    // ClientWidth and ClientHeight are applied.
    FInChangeSkinData = true;
    // The client rectangle follows the new frame sizes.
    if (FForm->HandleAllocated())
        SetWindowPos(FForm->Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int w = GetMinWidth(), h = GetMinHeight();
    // The form grows to the frame's minimum size: both sides at once through SetBounds when both
    // are short, else only the short side. CheckFormSize runs only when neither side is short.
    // Example: a 200 by 100 minimum and a 150 by 300 form sets the width alone to 200.
    if (FForm->Width() < w && FForm->Height() < h)
        FForm->SetBounds(FForm->Left(), FForm->Top(), w, h);
    else if (FForm->Height() < h)
        FForm->SetHeight(h);
    else if (FForm->Width() < w)
        FForm->SetWidth(w);
    else
        CheckFormSize();
    // A rolled-up or minimized form is held at exactly the minimum height, and a minimized one at
    // the minimum width as well.
    if ((FRollUpState || FWindowState == wsMinimized) && FForm->Height() != h)
        FForm->SetHeight(h);
    if (FWindowState == wsMinimized && FForm->Width() != w)
        FForm->SetWidth(w);
    // The size is recorded after every resize above, so it matches the new frame.
    FFormWidth = FForm->Width();
    FFormHeight = FForm->Height();
    if (FSkinSupport)
        UpdateFrame(true);
    FForm->Repaint();
    // A frame's maximized children fit its client in the new skin.
    RefreshMDIChildren();
    SendNCPaint();
    UpdateCaptionActive(!IsMaxMDIChild());
    mouseTimer_->SetEnabled(true);
    if (OnChangeSkinData)
        OnChangeSkinData(this);
    FInChangeSkinData = false;
    // The set client sizes are applied again after the frame change, except while rolled up, where
    // the height must stay at the minimum.
    if (!FRollUpState) {
        if (ClientWidth > 0)
            FForm->SetClientWidth(ClientWidth);
        if (ClientHeight > 0)
            FForm->SetClientHeight(ClientHeight);
    }
    // The border layer, held back since the start, is built for the new skin only now that frame
    // and size are settled.
    FHoldBorderLayer = false;
    FBorderLayer->InitFrame(FSD, FForm);
    UpdateBorderLayer();
}

// The native frame shows the caption buttons the component's border icons allow.
void TskSkinForm::SetDefaultBorderIcons()
{
    // The system menu icon stays unless HideCaptionButtons is set; minimize and maximize follow
    // the component's own icons.
    TBorderIcons icons;
    if (!HideCaptionButtons)
        icons.Include(biSystemMenu);
    if (borderIcons_.Contains(TskBorderIcon::biMinimize))
        icons.Include(biMinimize);
    if (borderIcons_.Contains(TskBorderIcon::biMaximize))
        icons.Include(biMaximize);
    FForm->BorderIcons = icons;
}

// ---- frame objects ----

void TskSkinForm::ClearObjects()
{
    // The indexes are reset together with the list, so none points past its end.
    ObjectList.clear();
    ActiveObject = OldActiveObject = MouseCaptureObject = -1;
}

void TskSkinForm::CreateObjects()
{
    ClearObjects();
    for (const auto& entry : FSD->ObjectList) {
        TskDataSkinObject* data = entry.get();
        std::unique_ptr<TskActiveSkinObject> object;
        // Menu item and menu bar button entries belong to the menu bar and the menus, not to the
        // frame, and are skipped.
        if (dynamic_cast<TskDataSkinMainMenuItem*>(data) || dynamic_cast<TskDataSkinMenuItem*>(data) ||
            dynamic_cast<TskDataSkinMainMenuBarButton*>(data))
            continue;
        // The first class that matches decides, so the order of these tests matters for an entry
        // class derived from another in the list. An entry of no listed class makes no object.
        if (dynamic_cast<TskDataSkinStdButton*>(data))
            object = std::make_unique<TskSkinStdButtonObject>(this, data);
        else if (dynamic_cast<TskDataSkinButton*>(data))
            object = std::make_unique<TskSkinButtonObject>(this, data);
        else if (dynamic_cast<TskDataSkinCaption*>(data))
            object = std::make_unique<TskSkinCaptionObject>(this, data);
        else if (auto* animate = dynamic_cast<TskDataSkinAnimate*>(data))
            object = std::make_unique<TskSkinAnimateObject>(this, animate);
        else if (dynamic_cast<TskDataUserObject*>(data))
            object = std::make_unique<TskUserObject>(this, data);
        if (object)
            ObjectList.push_back(std::move(object));
    }
}

// Standard buttons without skin data, each with a 1 by 1 rectangle. Because SkinRectInAPicture is
// set, CheckObjects hides the disabled ones.
void TskSkinForm::CreateDefaultObjects()
{
    ClearObjects();
    struct TDefault {
        const char* Name;
        TskStdCommand Command;
    };
    static constexpr TDefault kDefaults[] = {
        {"closebutton", TskStdCommand::cmClose},     {"maxbutton", TskStdCommand::cmMaximize},
        {"minbutton", TskStdCommand::cmMinimize},    {"rollupbutton", TskStdCommand::cmRollUp},
        {"sysmenubutton", TskStdCommand::cmSysMenu}, {"traybutton", TskStdCommand::cmMinimizeToTray},
    };
    for (const TDefault& d : kDefaults) {
        auto button = std::make_unique<TskSkinStdButtonObject>(this, nullptr);
        button->SkinRectInAPicture = true;
        button->SkinRect = button->ActiveSkinRect = button->DownRect = Rect(0, 0, 1, 1);
        button->Command = d.Command;
        button->IDName = d.Name;
        ObjectList.push_back(std::move(button));
    }
    CheckObjects();
}

// The first object with that name, or -1; a later duplicate is never found.
int TskSkinForm::GetIndex(const std::string& AIDName) const
{
    for (std::size_t i = 0; i < ObjectList.size(); ++i)
        if (ObjectList[i]->IDName == AIDName)
            return int(i);
    return -1;
}

void TskSkinForm::SetEnabled(const std::string& AIDName, bool Value)
{
    if (const int i = GetIndex(AIDName); i >= 0)
        ObjectList[std::size_t(i)]->Enabled = Value;
}

// With HideCaptionButtons every command button is disabled, and those cut from the picture are
// hidden. Otherwise each command's enabled state follows its border icon, and the system menu also
// needs DisableSystemMenu off. Close is left as it is.
void TskSkinForm::CheckObjects()
{
    if (ObjectList.empty())
        return;
    for (auto& object : ObjectList) {
        TskCommandButton* command = object->CommandButton();
        if (!command)
            continue;
        TskActiveSkinObject& button = *object;
        if (HideCaptionButtons) {
            button.Enabled = false;
            button.Visible = !button.SkinRectInAPicture;
            continue;
        }
        // An animate object that is no button keeps its settings.
        if (auto* animate = dynamic_cast<TskSkinAnimateObject*>(object.get()); animate && !animate->ButtonStyle)
            continue;
        const auto enabledBy = [this](TskBorderIcon icon) { return borderIcons_.Contains(icon); };
        switch (command->Command) {
        case TskStdCommand::cmMaximize: button.Enabled = enabledBy(TskBorderIcon::biMaximize); break;
        case TskStdCommand::cmMinimize: button.Enabled = enabledBy(TskBorderIcon::biMinimize); break;
        case TskStdCommand::cmRollUp: button.Enabled = enabledBy(TskBorderIcon::biRollUp); break;
        case TskStdCommand::cmMinimizeToTray: button.Enabled = enabledBy(TskBorderIcon::biMinimizeToTray); break;
        case TskStdCommand::cmSysMenu:
            button.Enabled = enabledBy(TskBorderIcon::biSystemMenu) && !DisableSystemMenu;
            break;
        case TskStdCommand::cmDefault: {
            // Without a handler a custom object stays hidden; the handler may set visible to show
            // it.
            bool visible = false;
            if (OnActivateCustomObject)
                OnActivateCustomObject(button.IDName, visible);
            button.Visible = visible;
            continue;
        }
        case TskStdCommand::cmClose: continue;
        }
        // A button cut from the picture shows only when enabled; any other stays visible.
        button.Visible = button.SkinRectInAPicture ? button.Enabled : true;
    }
    UpdateObjectHints();
}

void TskSkinForm::LinkMenu(const std::string& AIDName, TMenu* menu, bool popupUp)
{
    // An unknown name, or an object of another class, links nothing; a null menu unlinks. An
    // animate object takes the menu only in button style.
    const int i = GetIndex(AIDName);
    TskActiveSkinObject* object = i >= 0 ? ObjectList[std::size_t(i)].get() : nullptr;
    TMenuItem* items = menu ? menu->Items() : nullptr;
    if (auto* button = dynamic_cast<TskSkinButtonObject*>(object)) {
        button->MenuItem = items;
        button->FPopupUp = popupUp;
    } else if (auto* animate = dynamic_cast<TskSkinAnimateObject*>(object); animate && animate->ButtonStyle) {
        animate->MenuItem = items;
        animate->FPopupUp = popupUp;
    }
}

void TskSkinForm::StartAnimateTimer()
{
    // Switched on only when stopped, so a running timer is left as it is.
    if (!animateTimer_->Enabled())
        animateTimer_->SetEnabled(true);
}

void TskSkinForm::SetQuickImageList(TCustomImageList* Value)
{
    quickImageList_ = Value;
    SendNCPaint();
}

void TskSkinForm::UpdateObjectHints()
{
    // Nothing without UseDefaultObjectHint or skin data. cmDefault objects keep their hints, and
    // every command button gets the restore text in RestoreHint and a copy of its hint in
    // FTempHint.
    if (!UseDefaultObjectHint || !FSD)
        return;
    const TskResourceStrData* strings = FSD->ResourceStrData();
    // With a table, its text even when empty; the built-in one only without a table.
    const auto text = [strings](const char* name, const char* builtIn) {
        return strings ? strings->GetResStr(name) : std::string(builtIn);
    };
    for (auto& object : ObjectList) {
        TskCommandButton* button = object->CommandButton();
        if (!button)
            continue;
        std::string& hint = object->Hint;
        switch (button->Command) {
        case TskStdCommand::cmClose: hint = text("CLOSEBUTTON_HINT", "Close"); break;
        case TskStdCommand::cmMaximize: hint = text("MAXBUTTON_HINT", "Maximize"); break;
        case TskStdCommand::cmMinimize: hint = text("MINBUTTON_HINT", "Minimize"); break;
        case TskStdCommand::cmSysMenu: hint = text("MENUBUTTON_HINT", "System menu"); break;
        case TskStdCommand::cmRollUp: hint = text("ROLLUPBUTTON_HINT", "Roll Up"); break;
        case TskStdCommand::cmMinimizeToTray: hint = text("TRAYBUTTON_HINT", "Minimize to Tray"); break;
        case TskStdCommand::cmDefault: break;
        }
        button->FTempHint = hint;
        button->RestoreHint = text("RESTORE_HINT", "Restore");
    }
}

} // namespace tovrel
