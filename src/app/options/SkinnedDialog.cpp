/*
 * Sets up a skinned dialog form's shared properties while it loads, then gives it a skinned frame;
 * the caller must end the loading.
 */
#include "app/options/SkinnedDialog.h"

#include "skin/forms/SkinForm.h"

namespace tovrel {

TskSkinForm* BeginSkinnedDialog(TForm& form, const char* name, const char* caption, int clientWidth, int clientHeight,
                                TskSkinData* skin, TskBorderIcons icons)
{
    form.BeginLoading();
    form.SetName(name);
    form.SetCaption(caption);
    form.SetBorderStyle(bsDialog);
    // The form's own caption buttons are cleared, because the frame's `icons` decide which ones
    // show.
    form.BorderIcons = {};
    form.Position = poMainFormCenter;
    form.SetClientSize(clientWidth, clientHeight);
    auto* frame = new TskSkinForm(&form);
    frame->SetBorderIcons(icons);
    frame->SetSkinData(skin);
    return frame;
}

} // namespace tovrel
