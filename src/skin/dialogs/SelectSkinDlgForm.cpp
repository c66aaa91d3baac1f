/*
 * Builds the skin selection form in code and fills it in one of two modes. List mode names the
 * items of a compressed skin list and previews by index. Owner-form mode collects a form's stored
 * skin components into SkinList and previews by pointer. Each factory constructs, fills, then
 * calls ShowPreview; every selection change passes through SLBOnChange into PreviewSkinData, where
 * GetSelectedSkin reads the choice back.
 */
#include "skin/dialogs/SelectSkinDlgForm.h"

#include "platform/vcl/Errors.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinListBox.h"
#include "skin/data/SkinCompressedSkin.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/SkinMessageForm.h"
#include "skin/forms/SkinForm.h"

#include <memory>

namespace tovrel {

namespace {

// A stored skin is listed by its description, else by its name.
const std::string& ListedName(const std::string& Description, const std::string& Name)
{
    // Returns a reference to one of the arguments, so the result is only good while both strings
    // live; each call below hands it straight to Add.
    return Description.empty() ? Name : Description;
}

// The button belongs to owner but is drawn inside parent, so the preview's sample button is owned
// by the dialog while it sits in the preview window.
TskSkinButton* AddButton(TWinControl& parent, TComponent& owner, std::string_view name, TRect bounds)
{
    auto* button = new TskSkinButton(&owner);
    button->SetName(name);
    button->SetParent(&parent);
    button->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return button;
}

} // namespace

TskSelectSkinDlgForm::TskSelectSkinDlgForm(TComponent* AOwner, TskCompressedSkinList* ASkinList, int ASkinIndex,
                                           TskSkinData* ACtrlSkinData, bool ownerFormMode)
    : TForm(AOwner), FCSkinList(ASkinList), FCSkinIndex(ASkinIndex), ownerFormMode_(ownerFormMode)
{
    Position = poScreenCenter;
    SetBorderStyle(bsSingle);
    KeyPreview = true;
    BSF = new TskSkinForm(this);

    // The preview is a disabled child window: it shows a skin, it takes no input.
    PreviewForm = new TForm(this);
    PreviewForm->SetName("PreviewForm");
    PreviewForm->SetParent(this);
    PreviewForm->SetBounds(190, 10, 220, 170);
    PreviewForm->SetCaption(MessageDialogText(ACtrlSkinData, "MSG_PREVIEWSKIN", "Preview"));
    PreviewForm->SetEnabled(false);

    // The preview has its own skin data, so previewing never loads a skin into the caller's; it
    // shares ACtrlSkinData's string table when there is one.
    PreviewSkinData = new TskSkinData(this);
    if (ACtrlSkinData && ACtrlSkinData->ResourceStrData())
        PreviewSkinData->SetResourceStrData(ACtrlSkinData->ResourceStrData());

    PreviewButton = AddButton(*PreviewForm, *this, "PreviewButton", Rect(20, 20, 120, 45));
    PreviewButton->SetCaption(MessageDialogText(ACtrlSkinData, "MSG_PREVIEWBUTTON", "Button"));
    PreviewButton->SetSkinData(PreviewSkinData);

    PreviewBSF = new TskSkinForm(PreviewForm);
    PreviewBSF->PreviewMode = true;
    PreviewBSF->SetSkinData(PreviewSkinData);

    OpenButton = AddButton(*this, *this, "OpenButton", Rect(260, 200, 330, 225));
    OpenButton->SetCaption(MessageDialogText(ACtrlSkinData, "MSG_BTN_OK", "OK"));
    OpenButton->SetDefaultHeight(25);
    // Default plus mrOk lets Enter close with OK.
    OpenButton->SetDefault(true);
    OpenButton->SetCanFocused(true);
    OpenButton->ModalResult = mrOk;

    CancelButton = AddButton(*this, *this, "CancelButton", Rect(340, 200, 410, 225));
    CancelButton->SetCaption(MessageDialogText(ACtrlSkinData, "MSG_BTN_CANCEL", "Cancel"));
    CancelButton->SetDefaultHeight(25);
    CancelButton->SetCanFocused(true);
    CancelButton->ModalResult = mrCancel;
    // The Cancel flag lets Esc close with mrCancel.
    CancelButton->Cancel = true;

    SkinsListBox = new TskSkinListBox(this);
    SkinsListBox->SetName("SkinsListBox");
    SkinsListBox->SetParent(this);
    SkinsListBox->SetBounds(10, 10, 170, 170);
    SkinsListBox->SetOnListBoxClick([this](TObject* sender) { SLBOnChange(sender); });
    SkinsListBox->SetOnListBoxDblClick([this](TObject* sender) { SLBOnDblClick(sender); });
}

TskSelectSkinDlgForm* TskSelectSkinDlgForm::CreateEx2(TComponent* AOwner, TskCompressedSkinList* ASkinList,
                                                      int ASkinIndex, TskSkinData* ACtrlSkinData)
{
    // The unique_ptr frees the half-built form if filling raises, as with an owner form holding no
    // stored skins; the caller owns the form only after release.
    std::unique_ptr<TskSelectSkinDlgForm> form(
        new TskSelectSkinDlgForm(AOwner, ASkinList, ASkinIndex, ACtrlSkinData, false));
    form->FillFromList();
    form->ShowPreview();
    return form.release();
}

TskSelectSkinDlgForm* TskSelectSkinDlgForm::CreateEx(TComponent* AOwner, TComponent* AForm,
                                                     TskCompressedStoredSkin* ADefaultSkin, TskSkinData* ACtrlSkinData)
{
    std::unique_ptr<TskSelectSkinDlgForm> form(new TskSelectSkinDlgForm(AOwner, nullptr, -1, ACtrlSkinData, true));
    form->FillFromOwnerForm(AForm, ADefaultSkin);
    form->ShowPreview();
    return form.release();
}

void TskSelectSkinDlgForm::FillFromList()
{
    if (FCSkinList) {
        TskSkinListItems& skins = *FCSkinList->Skins();
        for (int i = 0; i < skins.Count(); ++i)
            SkinsListBox->Items()->Add(ListedName(skins.Items(i)->Description(), skins.Items(i)->Name()));
    }
    // The default -1 leaves nothing selected, and the preview gets the same index.
    SkinsListBox->SetItemIndex(FCSkinIndex);
    // The index first, the list second: exactly one load.
    PreviewSkinData->SetSkinIndex(FCSkinIndex);
    PreviewSkinData->SetSkinList(FCSkinList);
}

void TskSelectSkinDlgForm::FillFromOwnerForm(TComponent* AForm, TskCompressedStoredSkin* ADefaultSkin)
{
    // Stays 0 when ADefaultSkin is null or not on AForm, so the first stored skin is selected.
    // With components [label, skinA, button, skinB] and skinB as default, selected becomes 1, the
    // size of SkinList when skinB is reached.
    int selected = 0;
    for (int i = 0; AForm && i < AForm->ComponentCount(); ++i) {
        auto* stored = dynamic_cast<TskCompressedStoredSkin*>(AForm->Components(i));
        if (!stored)
            continue;
        if (stored == ADefaultSkin)
            selected = int(SkinList.size());
        SkinList.push_back(stored);
        SkinsListBox->Items()->Add(ListedName(stored->Description(), stored->Name()));
    }
    SkinsListBox->SetItemIndex(selected);
    // Called directly to load the first preview; an index outside SkinList raises there.
    SLBOnChange(SkinsListBox);
}

void TskSelectSkinDlgForm::ShowPreview()
{
    // Puts the preview back at 190, 10 and keeps its current size.
    PreviewForm->SetBounds(190, 10, PreviewForm->Width(), PreviewForm->Height());
    // Shown without Show, which would activate the dialog while it is still hidden.
    PreviewForm->SetVisible(true);
    SetActiveControl(SkinsListBox->ListBox);
}

TskCompressedStoredSkin* TskSelectSkinDlgForm::GetSelectedSkin() const
{
    return PreviewSkinData->CompressedStoredSkin();
}

void TskSelectSkinDlgForm::SLBOnChange(TObject*)
{
    const int index = SkinsListBox->ItemIndex();
    // List mode passes the index on, and the skin data resolves it against its own list.
    // Owner-form mode indexes SkinList, so any index outside 0 to size-1 raises the list index
    // error first.
    if (!ownerFormMode_) {
        PreviewSkinData->SetSkinIndex(index);
        return;
    }
    if (index < 0 || index >= int(SkinList.size()))
        ListIndexError(index);
    PreviewSkinData->SetCompressedStoredSkin(SkinList[std::size_t(index)]);
}

void TskSelectSkinDlgForm::SLBOnDblClick(TObject*)
{
    // The same result as OK, so the caller cannot tell a double click from the button.
    SetModalResult(mrOk);
}

} // namespace tovrel
