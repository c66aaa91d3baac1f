/*
 * Adds a "Skins" button that opens a skin-selection dialog over the user's stored skins and, when
 * the dialog is accepted, switches the shared skin data to the chosen skin. The skin list, the
 * dialog and the button are all owned by the form, and the button's click handler ties them
 * together. Each step of a click is noted as gallery state under "skindialog." keys: the start
 * index, whether the dialog is showing, its result, the chosen index and the skin now in use. A
 * script reading the report can follow the dialog from these keys.
 */
#include "SkinDialogBand.h"

#include "SkinGalleryReport.h"
#include "skin/controls/SkinButton.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/SelectSkinDialog.h"
#include "skin/stored/StoredSkins.h"

#include <string>

namespace tovrel::skingallery {

namespace {

// Button position and size; the height is also what the band returns to the form's layout.
constexpr int kLeft = 10, kWidth = 140, kHeight = 25;

// The list position of the skin the gallery shows; -1 without a skin.
int CurrentSkinIndex(const TskSkinData* skin, TskCompressedSkinList& list)
{
    // An absent or empty skin has no position in any list.
    if (!skin || skin->Empty)
        return -1;
    // Skin data that already loads from this list knows its own index. Otherwise the skin is
    // matched by name: a SkinName equal to item 2's Name gives 2.
    if (skin->SkinList() == &list)
        return skin->SkinIndex();
    for (int i = 0; i < list.Skins()->Count(); ++i)
        if (list.Skins()->Items(i)->Name() == skin->SkinName)
            return i;
    return -1;
}

// Switches the gallery's skin data to the list's item; every form using it follows.
void ApplySkin(TskSkinData& skin, TskCompressedSkinList& list, int index)
{
    // Already on this list, so only the index changes.
    if (skin.SkinList() == &list) {
        skin.SetSkinIndex(index);
        return;
    }
    // Index first, list second: one load.
    skin.SetSkinIndex(index);
    skin.SetSkinList(&list);
}

void NoteSkin(TForm& form, const TskSkinData* skin)
{
    // Records the skin's name, or "none" when there is no skin or it is empty.
    NoteGalleryState(form, "skindialog.skin", skin && !skin->Empty ? skin->SkinName : "none");
}

} // namespace

int AddSkinDialogButton(TForm& form, TskSkinData* skin, int top)
{
    // The list is owned by the form, so it lives as long as the dialog and button that use it.
    auto* list = new TskCompressedSkinList(&form);
    AddStoredSkins(*list, TStoredSkinRole::User);
    // Each stored skin's name is noted in list order as skindialog.item0, skindialog.item1, and so
    // on.
    for (int i = 0; i < list->Skins()->Count(); ++i)
        NoteGalleryState(form, "skindialog.item" + std::to_string(i), list->Skins()->Items(i)->Name());
    auto* dialog = new TskSelectSkinDialog(&form);
    dialog->SetSkinList(list);
    dialog->SetSkinData(skin);
    dialog->SetCtrlSkinData(skin);

    auto* button = new TskSkinButton(&form);
    button->SetParent(&form);
    button->SetBounds(kLeft, top, kWidth, kHeight);
    // The report gives its place as button.Skins.at.
    button->SetCaption("Skins");
    button->SetSkinData(skin);
    button->OnClick = [&form, skin, list, dialog](TObject*) {
        // start is -1 when there is no skin or no match. The dialog then opens at 0, but
        // skindialog.start still reports -1.
        const int start = CurrentSkinIndex(skin, *list);
        NoteGalleryState(form, "skindialog.start", std::to_string(start));
        // A report written while Execute runs sees showing=1; the value goes back to 0 once the
        // dialog closes.
        NoteGalleryState(form, "skindialog.showing", "1");
        const bool accepted = dialog->Execute(start < 0 ? 0 : start);
        NoteGalleryState(form, "skindialog.showing", "0");
        NoteGalleryState(form, "skindialog.result", accepted ? "ok" : "cancel");
        // The selected index is noted even when the dialog was cancelled.
        NoteGalleryState(form, "skindialog.index", std::to_string(dialog->SelectedSkinIndex()));
        if (accepted && skin)
            ApplySkin(*skin, *list, dialog->SelectedSkinIndex());
        NoteSkin(form, skin);
    };
    // Sets the keys before any click, so the first report already has them.
    NoteGalleryState(form, "skindialog.showing", "0");
    NoteSkin(form, skin);
    return kHeight;
}

} // namespace tovrel::skingallery
