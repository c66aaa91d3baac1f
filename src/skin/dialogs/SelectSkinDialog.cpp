/*
 * Runs the skin-selection dialog in two modes. Execute(int) picks from the assigned compressed
 * skin list and stores the chosen index. Execute(TskCompressedStoredSkin*) starts from a stored
 * skin and stores the selected skin. Each mode builds a form, lets ShowForm apply skins, fonts and
 * size and show it modally, and frees the form on return. TFormField keeps FDlgFrm naming the form
 * only while it exists.
 */
#include "skin/dialogs/SelectSkinDialog.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/GraphicsObjects.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinListBox.h"
#include "skin/data/SkinCompressedSkin.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/SelectSkinDlgForm.h"
#include "skin/forms/SkinForm.h"

#include <algorithm>

namespace tovrel {

namespace {

// A fixed client size, raised to the frame skin's minimum when that skin is not empty.
constexpr int kClientWidth = 420, kClientHeight = 240;

// Names the dialog's form in `Field` from its building until it is freed
// (declared before the form, so it lets go after it).
struct TFormField {
    TskSelectSkinDlgForm*& Field;
    ~TFormField() { Field = nullptr; }
};

} // namespace

TskSelectSkinDialog::TskSelectSkinDialog(TComponent* AOwner) : TComponent(AOwner), FDefaultFont(new TFont)
{
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
}

TskSelectSkinDialog::~TskSelectSkinDialog() = default;

void TskSelectSkinDialog::SetSkinList(TskCompressedSkinList* Value)
{
    FSkinList = Value;
}

void TskSelectSkinDialog::SetSkinData(TskSkinData* Value)
{
    skinData_ = Value;
}

void TskSelectSkinDialog::SetCtrlSkinData(TskSkinData* Value)
{
    ctrlSkinData_ = Value;
}

void TskSelectSkinDialog::SetDefaultFont(const TFont* Value)
{
    FDefaultFont->Assign(Value);
}

bool TskSelectSkinDialog::Execute(int SkinIndex)
{
    // Without a skin list, list mode returns false at once and leaves the previous results.
    if (!FSkinList)
        return false;
    const TFormField field{FDlgFrm};
    std::unique_ptr<TskSelectSkinDlgForm> form(
        TskSelectSkinDlgForm::CreateEx2(Application, FSkinList, SkinIndex, ctrlSkinData_));
    if (!ShowForm(form.get(), true))
        return false;
    // The form's preview skin data holds the index the user ended on.
    selectedSkinIndex_ = form->PreviewSkinData->SkinIndex();
    return true;
}

bool TskSelectSkinDialog::Execute(TskCompressedStoredSkin* DefaultCompressedSkin)
{
    const TFormField field{FDlgFrm};
    std::unique_ptr<TskSelectSkinDlgForm> form(
        TskSelectSkinDlgForm::CreateEx(Application, Owner(), DefaultCompressedSkin, ctrlSkinData_));
    if (!ShowForm(form.get(), false))
        return false;
    selectedSkin_ = form->GetSelectedSkin();
    return true;
}

bool TskSelectSkinDialog::ShowForm(TskSelectSkinDlgForm* form, bool listMode)
{
    FDlgFrm = form;

    form->SetCaption(Title);
    TskSkinForm& frame = *form->BSF;
    frame.SetBorderIcons({});
    frame.SetSkinData(skinData_);
    frame.SetMenusSkinData(ctrlSkinData_);
    frame.SetAlphaBlend(AlphaBlend);
    frame.AlphaBlendAnimation = AlphaBlendAnimation;
    frame.SetAlphaBlendValue(AlphaBlendValue);

    for (TskSkinButton* button : {form->OpenButton, form->CancelButton}) {
        button->SetDefaultFont(FDefaultFont.get());
        button->SetSkinData(ctrlSkinData_);
    }
    form->SkinsListBox->SetDefaultFont(FDefaultFont.get());
    form->SkinsListBox->SetSkinData(ctrlSkinData_);

    // For example, with a frame minimum of 500x200 the client becomes 500x240, each side taking
    // the larger value.
    if (!skinData_ || skinData_->Empty)
        form->SetClientSize(kClientWidth, kClientHeight);
    else
        form->SetClientSize(std::max(kClientWidth, frame.GetMinWidth()), std::max(kClientHeight, frame.GetMinHeight()));
    // Cleared only once the form stands: a run that fails while building it
    // leaves the last choice.
    selectedSkin_ = nullptr;
    // selectedSkin_ is cleared in both modes but the index only in list mode, so a cancelled list
    // run leaves nullptr and -1.
    if (listMode)
        selectedSkinIndex_ = -1;
    return form->ShowModal() == mrOk;
}

} // namespace tovrel
