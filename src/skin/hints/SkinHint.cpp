/*
 * Routes the application's hints through the current skinned hint component and shows hints on a
 * timer. Every component joins a registry. A single handler installed on Application looks up
 * Current at each hint and gives it the hinted skinned control's title and image. The
 * ActivateHint2 family stores what to show and starts a timer. The first tick shows the hint, and
 * the same timer hides it after HintHidePause.
 */
#include "skin/hints/SkinHint.h"

#include "platform/wm/Backend.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Application.h"
#include "platform/wm/Input.h"
#include "platform/wm/MessageLoop.h"
#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinControl.h"
#include "skin/hints/SkinHintWindow.h"

#include <algorithm>
#include <vector>

namespace tovrel {

namespace {

// The living hint components, oldest first (main thread only).
std::vector<TskSkinHint*>& Registry()
{
    // Filled in construction order, so the first active match in Current is the oldest.
    static std::vector<TskSkinHint*> hints;
    return hints;
}

// The skinned control's hint title and image, when it has them.
template <class C> bool TakeHintOf(TControl* control, TskSkinHint& hint)
{
    auto* skinned = dynamic_cast<C*>(control);
    if (!skinned)
        return false;
    // The title, image index and image list are copied from the control's own properties.
    hint.FHintTitle = skinned->HintTitle;
    hint.FHintImageIndex = skinned->HintImageIndex;
    hint.FHintImageList = skinned->HintImageList.Get();
    return true;
}

} // namespace

TskSkinHint::TskSkinHint(TComponent* AOwner) : TComponent(AOwner), FDefaultFont(std::make_unique<TFont>())
{
    FDefaultFont->SetName("MS Sans Serif");
    FDefaultFont->SetHeight(-11);
    FDefaultFont->SetColor(clWindowText);
    // HW is created with this component as its owner.
    HW = new TskSkinHintWindow(this);
    Registry().push_back(this);
    // While designing, the component registers itself but leaves the application's hint handling
    // alone.
    if (ComponentState().Contains(csDesigning))
        return;
    // Handlers without a captured component: they look the current one up,
    // so none of them outlives what it refers to.
    Application->SetHintWindowClass([](TComponent* owner) { return new TskSkinHintWindow(owner); });
    Application->OnShowHint = ApplicationShowHint;
    Application->HintShortPause = 100;
    SetActive(true);
}

TskSkinHint::~TskSkinHint()
{
    auto& hints = Registry();
    hints.erase(std::remove(hints.begin(), hints.end(), this), hints.end());
}

TskSkinHint* TskSkinHint::Current()
{
    const auto& hints = Registry();
    TCustomForm* main = Application->MainForm();
    // An active component owned by the main form comes first. Otherwise the oldest active one
    // answers, and with none active no skinned hint is used.
    for (TskSkinHint* hint : hints)
        if (hint->FActive && main && hint->Owner() == main)
            return hint;
    for (TskSkinHint* hint : hints)
        if (hint->FActive)
            return hint;
    return nullptr;
}

void TskSkinHint::SetActive(bool Value)
{
    FActive = Value;
    if (!Value)
        return;
    // The main form's components answer for the application's hints: only one of them is active.
    TCustomForm* main = Application->MainForm();
    // Nothing is deactivated while there is no main form.
    for (TskSkinHint* other : Registry())
        if (other != this && main && other->Owner() == main)
            other->FActive = false;
    if (!ComponentState().Contains(csDesigning))
        Application->OnShowHint = ApplicationShowHint;
}

void TskSkinHint::ApplicationShowHint(std::string& hintStr, bool& canShow, THintInfo& hintInfo)
{
    TskSkinHint* hint = Current();
    if (!hint)
        return;
    // The title and image are cleared first, so a control without them does not show the previous
    // control's. TskSkinControl is tried before TskGraphicSkinControl.
    hint->ClearTitleAndImage();
    if (!TakeHintOf<TskSkinControl>(hintInfo.HintControl, *hint))
        TakeHintOf<TskGraphicSkinControl>(hintInfo.HintControl, *hint);
    if (hint->OnShowHint)
        hint->OnShowHint(hintStr, canShow, hintInfo);
}

void TskSkinHint::ClearTitleAndImage()
{
    FHintTitle.clear();
    FHintImageIndex = 0;
    FHintImageList = nullptr;
}

void TskSkinHint::ActivateHint(TPoint P, const std::string& AHint)
{
    ClearTitleAndImage();
    // The zero-size rectangle at P places the hint at that point.
    HW->ActivateHint(Rect(P.X, P.Y, P.X, P.Y), AHint);
}

void TskSkinHint::ActivateHintEx(TPoint P, const std::string& hintTitle, const std::string& AHint, int AImageIndex,
                                 TCustomImageList* imageList)
{
    FHintTitle = hintTitle;
    FHintImageIndex = AImageIndex;
    FHintImageList = imageList;
    HW->ActivateHintEx(Rect(P.X, P.Y, P.X, P.Y), hintTitle, AHint, AImageIndex, imageList);
}

void TskSkinHint::ActivateHint2(const std::string& AHint)
{
    ClearTitleAndImage();
    StartTimer(TPending::AtCursor, AHint);
}

void TskSkinHint::ActivateHintEx2(const std::string& hintTitle, const std::string& AHint, int AImageIndex,
                                  TCustomImageList* imageList)
{
    FHintTitle = hintTitle;
    FHintImageIndex = AImageIndex;
    FHintImageList = imageList;
    StartTimer(TPending::AtCursorEx, AHint);
}

void TskSkinHint::ActivateHint3(TRect fromRect, const std::string& AHint, bool ATop)
{
    ClearTitleAndImage();
    FromRect = fromRect;
    Top = ATop;
    StartTimer(TPending::AtRect, AHint);
}

void TskSkinHint::StartTimer(TPending pending, std::string hint)
{
    pending_ = pending;
    HintText = std::move(hint);
    // Clearing showing_ makes the next tick show the hint rather than hide it. Disabling and then
    // enabling restarts the wait when a hint is already pending.
    showing_ = false;
    if (!HintTimer) {
        HintTimer = std::make_unique<TTimer>(nullptr);
        HintTimer->SetOnTimer([this](TObject*) { TimerFired(); });
    }
    HintTimer->SetEnabled(false);
    // A HintPause of 0 or less is raised to 1.
    HintTimer->SetInterval(PauseLeftSinceMessage(unsigned(std::max(1, Application->HintPause))));
    HintTimer->SetEnabled(true);
}

void TskSkinHint::TimerFired()
{
    // The second tick, after HintHidePause, hides the hint.
    if (showing_) {
        HideHint();
        return;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    const TRect at = Rect(cursor.X, cursor.Y + GetCursorHeightMargin(), 0, 0);
    switch (pending_) {
    case TPending::AtCursor: HW->ActivateHint(at, HintText); break;
    case TPending::AtCursorEx: HW->ActivateHintEx(at, FHintTitle, HintText, FHintImageIndex, FHintImageList); break;
    case TPending::AtRect: HW->ActivateHintFromRect(FromRect, HintText, Top); break;
    }
    showing_ = true;
    HintTimer->SetEnabled(false);
    HintTimer->SetInterval(unsigned(std::max(1, Application->HintHidePause)));
    HintTimer->SetEnabled(true);
}

void TskSkinHint::HideHint()
{
    // Stopped, not freed: this may run from the timer's own handler.
    if (HintTimer)
        HintTimer->SetEnabled(false);
    showing_ = false;
    if (!IsVisible())
        return;
    HW->HideWindow();
    ClearTitleAndImage();
}

bool TskSkinHint::IsVisible() const
{
    return HW->Visible();
}

int TskSkinHint::GetCursorHeightMargin()
{
    // Down to the last row the pointer's picture shows anything in; without a
    // picture (or a blank one), the cursor's whole height.
    TCursorImage image;
    // The size check makes sure the pixel count covers Width x Height before indexing. The top
    // byte of each pixel is read as alpha.
    if (Backend().CursorImage(image) && int(image.Pixels.size()) >= image.Width * image.Height)
        for (int y = image.Height - 1; y >= 0; --y)
            for (int x = 0; x < image.Width; ++x)
                if (image.Pixels[std::size_t(y * image.Width + x)] >> 24)
                    return y + 1 - image.HotSpot.Y;
    return GetSystemMetrics(SM_CYCURSOR);
}

} // namespace tovrel
