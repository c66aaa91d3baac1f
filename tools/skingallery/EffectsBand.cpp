/*
 * Builds a band in which a translucent drop-down list opens over a red panel, and wires the band's
 * report lines. AddLayeredEffects gives one shared TFadeWatch to both the combo box's drop-down
 * event and a 2 ms timer. Each drop-down clears the recorded opacities and starts the timer. Each
 * tick then samples the open list until it closes or reaches the target opacity. The report
 * closure reads the watch, the form's skin shadow and the places of the list and the panel
 * whenever the report is written.
 */
#include "EffectsBand.h"
#include "GalleryReportLines.h"
#include "SkinGalleryReport.h"

#include "platform/ctrls/Panel.h"
#include "platform/gdi/SysColors.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/Layered.h"
#include "platform/wm/Styles.h"
#include "platform/wm/Window.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/draw/FormShadow.h"
#include "skin/forms/SkinForm.h"

#include <memory>
#include <string>
#include <vector>

namespace tovrel::skingallery {

namespace {

// The backdrop starts 30 pixels under the band's top, below the 20-pixel combo box, so the band's
// height is 30 + kBackdropHeight = 170 pixels.
constexpr int kLeft = 10, kWidth = 250, kBackdropHeight = 140;
// The open list's target opacity; Sample stops the timer as soon as it reads this value.
constexpr std::uint8_t kListAlpha = 150;

// Reads the list's opacity every few milliseconds while it is open, so the
// report shows the steps of its fade.
struct TFadeWatch {
    TskSkinComboBox* Box = nullptr;
    std::vector<int> Seen;
    // The form's: the timer's handler holds the watch, so the watch must not
    // hold the timer, or neither is ever freed.
    TTimer* Timer = nullptr;

    void Sample()
    {
        // A closed list ends the sampling, and the next drop-down re-enables the timer.
        if (!Box->IsPopupVisible()) {
            Timer->SetEnabled(false);
            return;
        }
        BYTE alpha = 255;
        const HWND list = Box->ListBox()->Handle();
        // A list without the layered style, or whose attributes cannot be read, counts as fully
        // opaque (255).
        if (!(GetWindowLongPtr(list, GWL_EXSTYLE) & WS_EX_LAYERED) ||
            !GetLayeredWindowAttributes(list, nullptr, &alpha, nullptr))
            alpha = 255;
        // Only changes are recorded, so ticks that land on the same step add nothing: readings 40,
        // 40, 95 store 40,95.
        if (!Seen.empty() && Seen.back() == alpha)
            return;
        Seen.push_back(alpha);
        // Opaque where nothing is translucent: no fade to wait for.
        if (alpha == kListAlpha || !LayeredWindowsAvailable())
            Timer->SetEnabled(false);
        // Tells the report to rewrite its lines so the new step shows up.
        ReportChanged();
    }
    std::string Steps() const
    {
        std::string text;
        // Joins the readings with commas, so {30, 90, 150} gives "30,90,150"; an empty record
        // gives an empty string.
        for (int a : Seen)
            text += Concat({text.empty() ? "" : ",", std::to_string(a)});
        return text;
    }
};

} // namespace

// Returns the band's height so the caller can place the next band under it.
int AddLayeredEffects(TForm& form, TskSkinData* skin, int top)
{
    auto* backdrop = new TPanel(&form);
    backdrop->SetParent(&form);
    backdrop->SetBounds(kLeft, top + 30, kWidth, kBackdropHeight);
    backdrop->SetBevelOuter(bvNone);
    backdrop->SetColor(clRed);
    backdrop->SetCaption("");

    auto* box = new TskSkinComboBox(&form);
    box->SetName("translucent");
    box->SetParent(&form);
    box->SetBounds(kLeft, top, kWidth, 20);
    for (int i = 1; i <= 6; ++i)
        box->Items()->Add("Translucent row " + std::to_string(i));
    box->SetItemIndex(0);
    box->AlphaBlend = true;
    box->SetAlphaBlendAnimation(true);
    box->AlphaBlendValue = kListAlpha;
    box->SetSkinData(skin);

    // Shared by the timer's handler, the drop-down handler and the report closure, so it lives as
    // long as any of them.
    auto watch = std::make_shared<TFadeWatch>();
    watch->Box = box;
    watch->Timer = new TTimer(&form);
    watch->Timer->SetEnabled(false);
    watch->Timer->SetInterval(2);
    watch->Timer->SetOnTimer([watch](TObject*) { watch->Sample(); });
    box->SetOnDropDown([watch](TObject*) {
        // Each opening records its own fade from scratch.
        watch->Seen.clear();
        watch->Timer->SetEnabled(true);
    });

    // The form casts a shadow where a compositor runs.
    TskSkinForm* frame = GetSkinForm(&form);
    if (frame)
        frame->EnableShadow(true, false);

    // Runs each time the report is written, so the lines show the latest fade and shadow state.
    AddReportLines([&form, box, backdrop, watch, frame](std::ostream& out) {
        out << "effects.layered=" << (LayeredWindowsAvailable() ? 1 : 0) << '\n'
            << "effects.combo.at=" << CentreInWindow(form, *box) << '\n'
            << "effects.backdrop.at=" << PointInWindow(form, *backdrop, Point(backdrop->Width() - 20, 60)) << '\n'
            << "effects.fade=" << watch->Steps() << '\n'
            << "effects.shadow=" << (frame && frame->Shadow().Visible() ? 1 : 0) << '\n';
    });
    return 30 + kBackdropHeight;
}

} // namespace tovrel::skingallery
