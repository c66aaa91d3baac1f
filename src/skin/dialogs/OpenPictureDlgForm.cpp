/*
 * Extends the open-file dialog form with a picture preview. The constructor runs after the base
 * form's, builds a framed right-hand pane holding a scroll box with the image and a hidden message
 * label, adds a stretch toggle to the tool panel and pins the name edit, filter box and buttons at
 * fixed coordinates. A file chosen in the list is loaded through ShowPicture, while the start file
 * goes through ShowStartPicture, which turns a load error into the pane's message. The image is
 * either sized to its picture inside the scroll box or aligned to fill it, and every change ends
 * by refreshing the scroll box's range so its skinned bars match.
 */
#include "skin/dialogs/OpenPictureDlgForm.h"

#include "platform/ctrls/Image.h"
#include "platform/rtl/Paths.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Picture.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinScrollBox.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/dialogs/DialogGlyphs.h"
#include "skin/shell/FilterComboBox.h"
#include "skin/shell/ShellListView.h"

#include <exception>

namespace tovrel {

TskOpenPictureDlgForm::TskOpenPictureDlgForm(TComponent* AOwner, bool ASaveMode, TskSkinData* ACtrlSkinData,
                                             bool AToolButtonsTransparent)
    : TskOpenDlgForm(AOwner, ASaveMode, ACtrlSkinData, AToolButtonsTransparent)
{
    BuildPreviewPane();
    AddStretchButton(AToolButtonsTransparent);
    // Runs last, so its anchors and bounds replace whatever the base constructor gave these four
    // controls.
    FixBottomStrip();
}

void TskOpenPictureDlgForm::BuildPreviewPane()
{
    ImagePanel = new TskSkinPanel(this);
    ImagePanel->SetBorderStyle(TskSkinBorderStyle::bvFrame);
    // Starting at the form's current width puts the pane beyond any control already aligned right,
    // so alignment keeps it at the outer edge.
    ImagePanel->SetLeft(Width());
    ImagePanel->SetWidth(200);
    ImagePanel->SetParent(this);
    ImagePanel->SetAlign(alRight);

    // Just left of the pane: the splitter sizes the control on its right.
    Splitter = new TskSkinSplitter(this);
    Splitter->SetLeft(ImagePanel->Left() - 1);
    Splitter->SetWidth(10);
    Splitter->DefaultSize = 10;
    Splitter->SetBeveled(false);
    Splitter->SetParent(this);
    Splitter->SetAlign(alRight);

    SBVScrollBar = new TskSkinScrollBar(this);
    SBVScrollBar->SetKind(sbVertical);
    SBVScrollBar->SetParent(ImagePanel);
    SBVScrollBar->SetAlign(alRight);
    SBVScrollBar->SetDefaultWidth(19);
    SBVScrollBar->SetEnabled(false);
    SBVScrollBar->SetSkinDataName("vscrollbar");

    SBHScrollBar = new TskSkinScrollBar(this);
    SBHScrollBar->SetParent(ImagePanel);
    SBHScrollBar->SetAlign(alBottom);
    SBHScrollBar->SetDefaultHeight(19);
    SBHScrollBar->SetEnabled(false);
    SBHScrollBar->SetBothMarkerWidth(19);
    SBHScrollBar->SetSkinDataName("hscrollbar");

    ScrollBox = new TskSkinScrollBox(this);
    ScrollBox->SetParent(ImagePanel);
    ScrollBox->SetAlign(alClient);
    ScrollBox->SetBorderStyle(TskSkinBorderStyle::bvNone);
    // The scroll box drives these two skinned bars, and UpDateScrollRange later sets their range
    // from the image's bounds.
    ScrollBox->SetHScrollBar(SBHScrollBar);
    ScrollBox->SetVScrollBar(SBVScrollBar);

    Image = new TImage(this);
    Image->SetParent(ScrollBox);
    // Zero-sized until a picture is shown, so the scroll box starts with no range.
    Image->SetBounds(0, 0, 0, 0);

    PreviewMessage = new TskSkinStdLabel(this);
    PreviewMessage->SetParent(ImagePanel);
    PreviewMessage->SetAlign(alTop);
    PreviewMessage->SetWordWrap(true);
    // Word wrap lets a long reader message fit the 200-pixel pane. Only ShowStartPicture makes the
    // label visible.
    PreviewMessage->SetVisible(false);
}

void TskOpenPictureDlgForm::AddStretchButton(bool AToolButtonsTransparent)
{
    StretchButton = new TskSkinSpeedButton(this);
    // Just left of the view-style button.
    StretchButton->SetLeft(StyleToolButton->Left() - 1);
    StretchButton->SetParent(ToolPanel);
    StretchButton->SetAlign(alRight);
    StretchButton->SetDefaultWidth(27);
    // Group 2 with AllowAllUp makes the button a toggle that stays down until clicked again.
    // StretchButtonClick reads Down() to pick the mode.
    StretchButton->SetGroupIndex(2);
    StretchButton->AllowAllUp = true;
    StretchButton->SetSkinDataName("toolbutton");
    StretchButton->SetGlyph(MakeDialogGlyph(TDialogGlyph::Stretch).get());
    StretchButton->SetNumGlyphs(1);
    StretchButton->Hint = DialogText("MSG_BTN_STRETCH_HINT");
    StretchButton->SetShowHint(true);
    StretchButton->SetFlat(AToolButtonsTransparent);
    StretchButton->OnClick = [this](TObject* s) { StretchButtonClick(s); };
}

void TskOpenPictureDlgForm::FixBottomStrip()
{
    // Left/top anchors keep the controls from moving or stretching when the form is resized. The
    // height stays each control's own.
    const auto place = [](TControl* control, int left, int top, int width) {
        control->SetAnchors({akLeft, akTop});
        control->SetBounds(left, top, width, control->Height());
    };
    // The edit and filter box span x 70 to 350, the buttons start at 370 with a 20-pixel gap, and
    // the two rows sit at y 10 and 45.
    place(FileNameEdit, 70, 10, 280);
    place(FilterComboBox, 70, 45, 280);
    place(OpenButton, 370, 10, 70);
    place(CancelButton, 370, 45, 70);
}

void TskOpenPictureDlgForm::ClearPicture()
{
    Image->Picture()->Assign(nullptr);
}

void TskOpenPictureDlgForm::FitImageToPicture()
{
    // Stretched, the image is client-aligned and sized by the box. Unstretched, it takes the
    // picture's size: a 640x480 picture gives bounds 0,0,640,480, and the range follows.
    if (!Image->Stretch())
        Image->SetBounds(0, 0, Image->Picture()->Width(), Image->Picture()->Height());
    ScrollBox->UpDateScrollRange();
}

void TskOpenPictureDlgForm::ShowPicture(const std::string& FileName)
{
    // Read into a local picture first, so a failed read leaves Image's current picture in place.
    TPicture loaded;
    try {
        loaded.LoadFromFile(FileName);
    } catch (...) {
        // Refit before rethrowing, so the scroll range matches the picture still shown.
        FitImageToPicture();
        throw;
    }
    // Only a successful load replaces the shown picture and hides any earlier message.
    Image->Picture()->Assign(&loaded);
    PreviewMessage->SetVisible(false);
    FitImageToPicture();
}

void TskOpenPictureDlgForm::ShowStartPicture(const std::string& FileName)
{
    try {
        ShowPicture(FileName);
    } catch (const std::exception& error) {
        // The dialog still opens; the pane says why it shows nothing.
        ClearPicture();
        // After clearing, the refit shrinks an unstretched image to 0x0 and resets the scroll
        // range.
        FitImageToPicture();
        PreviewMessage->SetCaption(error.what());
        PreviewMessage->SetVisible(true);
    }
}

// Sender, Item and Change are unused; the list's current selection alone decides what the preview
// shows.
void TskOpenPictureDlgForm::FLVChange(TObject*, TListItem*, TItemChange)
{
    FileNameEdit->SetText(SelectedFileName());
    PreviewMessage->SetVisible(false);
    if (!FileNameEdit->Text().empty()) {
        // The selected file's own path: the folder's and the name's, but
        // also right in a place without a path of its own (the trash).
        // A file that cannot be read is the application's error to show,
        // however the row was chosen; the dialog stays open.
        try {
            ShowPicture(FileListView->GetSelectedFile());
        } catch (const std::exception& error) {
            Application->HandleException(error);
        }
        // ShowPicture has already refit the image, so the empty-selection steps below are skipped.
        return;
    }
    // With no file selected, the last picture stays in Image. Unstretched, it is hidden by a 0x0
    // size; stretched, it still fills the box.
    if (!Image->Stretch())
        Image->SetBounds(0, 0, 0, 0);
    ScrollBox->UpDateScrollRange();
}

void TskOpenPictureDlgForm::StretchPicture()
{
    // Hidden while its layout changes; the range is refreshed before the image is set to fill the
    // box.
    Image->SetVisible(false);
    ScrollBox->UpDateScrollRange();
    Image->SetStretch(true);
    Image->SetAlign(alClient);
    Image->SetVisible(true);
}

void TskOpenPictureDlgForm::StretchButtonClick(TObject*)
{
    if (StretchButton->Down()) {
        StretchPicture();
        return;
    }
    // The reverse of StretchPicture: alignment is dropped and the bounds are set to the picture's
    // size. The range is updated after the image shows again, so the bars cover the whole picture.
    Image->SetVisible(false);
    Image->SetAlign(alNone);
    Image->SetBounds(0, 0, Image->Picture()->Width(), Image->Picture()->Height());
    Image->SetStretch(false);
    Image->SetVisible(true);
    ScrollBox->UpDateScrollRange();
}

} // namespace tovrel
