/*
 * Adapts the base dialog's run through its hooks. It builds the picture form, skins the preview
 * pane's controls after the filter is set, applies the stretch state once the size is known,
 * previews the starting file before the name is shown, and saves the stretch state and pane width
 * when the run ends. The save variant changes only the title and save mode.
 */
#include "skin/dialogs/SkinOpenPictureDialog.h"

#include "platform/rtl/Files.h"
#include "platform/vcl/Application.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinScrollBox.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/dialogs/OpenPictureDlgForm.h"

namespace tovrel {

namespace {

// Valid only for forms made by this class's CreateForm; every hook below receives the form that
// Execute obtained from that call.
TskOpenPictureDlgForm& PictureForm(TskOpenDlgForm& form)
{
    return static_cast<TskOpenPictureDlgForm&>(form);
}

} // namespace

TskSkinOpenPictureDialog::TskSkinOpenPictureDialog(TComponent* AOwner) : TskCustomOpenDialog(AOwner)
{
    // Picture dialogs default to a blend value of 200 instead of the base value of 225.
    AlphaBlendValue = 200;
    Title = "Open picture";
    Filter = "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
             "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
}

TskOpenDlgForm* TskSkinOpenPictureDialog::CreateForm()
{
    return new TskOpenPictureDlgForm(Application, FSaveMode, CtrlSkinData(), ToolButtonsTransparent);
}

void TskSkinOpenPictureDialog::FilterApplied(TskOpenDlgForm& base)
{
    TskOpenPictureDlgForm& form = PictureForm(base);
    // ReadBack rewrites ImagePanelWidth, so a splitter drag made in one run sets the pane width at
    // the start of the next.
    form.ImagePanel->SetWidth(ImagePanelWidth);
    TskSkinData* ctrl = CtrlSkinData();
    form.ImagePanel->SetSkinData(ctrl);
    form.ScrollBox->SetSkinData(ctrl);
    form.SBHScrollBar->SetSkinData(ctrl);
    form.SBVScrollBar->SetSkinData(ctrl);
    form.StretchButton->SetSkinData(ctrl);
    form.Splitter->SetSkinData(ctrl);
    form.PreviewMessage->SetSkinData(ctrl);
}

void TskSkinOpenPictureDialog::SizeApplied(TskOpenDlgForm& base)
{
    TskOpenPictureDlgForm& form = PictureForm(base);
    // The button is down if StretchPicture is set or if the last run closed stretched. With
    // StretchPicture false, each run inherits the previous run's closing state.
    form.StretchButton->SetDown(StretchPicture || DialogStretch);
    if (form.StretchButton->Down())
        form.StretchPicture();
}

void TskSkinOpenPictureDialog::BeforeNameShown(TskOpenDlgForm& base)
{
    // A file that is no picture only shows its message in the pane: the
    // dialog still opens.
    if (FileExists(FFileName))
        PictureForm(base).ShowStartPicture(FFileName);
}

void TskSkinOpenPictureDialog::ReadBack(TskOpenDlgForm& base)
{
    TskOpenPictureDlgForm& form = PictureForm(base);
    DialogStretch = form.StretchButton->Down();
    ImagePanelWidth = form.ImagePanel->Width();
}

TskSkinSavePictureDialog::TskSkinSavePictureDialog(TComponent* AOwner) : TskSkinOpenPictureDialog(AOwner)
{
    Title = "Save file";
    // Must be set before Execute, since CreateForm passes FSaveMode to the form's constructor.
    FSaveMode = true;
}

} // namespace tovrel
