#pragma once
// The common start of the program's small skinned dialogs: loading, name,
// caption, a dialog border drawn by the skin with the close button and the
// caption buttons of `icons` (none by default), centred on the main window.
#include "platform/vcl/Forms.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

// Begins loading the form (the caller ends it) and gives its skinned frame.
TskSkinForm* BeginSkinnedDialog(TForm& form, const char* name, const char* caption, int clientWidth, int clientHeight,
                                TskSkinData* skin, TskBorderIcons icons = {});

} // namespace tovrel
