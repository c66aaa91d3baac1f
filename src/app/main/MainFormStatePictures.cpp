// The state pictures of the run and row command buttons: each shows the
// picture of one hidden image while it is enabled and of another while it
// is disabled, swapped whenever the workflow changes their state.
#include "app/main/MainFormStatePictures.h"

#include "app/main/StoredPicture.h"
#include "platform/ctrls/Image.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Forms.h"
#include "skin/controls/SkinButton.h"

namespace tovrel {

namespace {

// The pictures Image4 to Image17 are rows 0 to 13 of the stored "states"
// pictures: at the tool bar's size for the run commands (Image4 to Image11),
// at the list buttons' size for the row commands.
constexpr int kFirstStatePicture = 4, kFirstRowPicture = 12, kLastStatePicture = 17;

} // namespace

void TMainFormStatePictures::BuildStatePictures()
{
    TImage** pictures[] = {&Image4,  &Image5,  &Image6,  &Image7,  &Image8,  &Image9,  &Image10,
                           &Image11, &Image12, &Image13, &Image14, &Image15, &Image16, &Image17};
    for (int n = kFirstStatePicture; n <= kLastStatePicture; ++n) {
        auto* image = new TImage(&Window());
        image->SetName(Concat({"Image", std::to_string(n)}));
        image->SetVisible(false);
        ShowStoredIconBitmap(*image, n < kFirstRowPicture ? "states40" : "states18", n - kFirstStatePicture);
        *pictures[n - kFirstStatePicture] = image;
    }
}

void TMainFormStatePictures::ShowStatePictures()
{
    struct TPair {
        TskSkinButton* Button;
        TImage* Enabled;
        TImage* Disabled;
        bool RunCommand;
    };
    const TStateButtons buttons = StateButtons();
    const TPair pairs[] = {
        {buttons.Start, Image5, Image4, true},     {buttons.Stop, Image11, Image10, true},
        {buttons.Pause, Image7, Image6, true},     {buttons.Resume, Image9, Image8, true},
        {buttons.Remove, Image15, Image14, false}, {buttons.Rename, Image16, Image17, false},
        {buttons.Clear, Image13, Image12, false},
    };
    for (const TPair& pair : pairs) {
        if (!pair.Button || !pair.Enabled || !pair.Disabled)
            continue;
        pair.Button->SetGlyph((pair.Button->Enabled() ? pair.Enabled : pair.Disabled)->Picture()->Bitmap());
        if (pair.RunCommand)
            pair.Button->RefreshButton();
    }
}

} // namespace tovrel
