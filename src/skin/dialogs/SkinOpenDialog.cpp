/*
 * Runs one open dialog per Execute call: the virtual CreateForm makes the form, the dialog copies
 * its settings, skins and fonts onto it, sizes it, fills the name edit and shows it modally. After
 * the modal loop, every run writes the filter index, client size and view style back into the
 * public fields, and only an accepted run stores the names and raises FOnChange. A guard object
 * frees the form and clears FDlgFrm on every exit, including an exception, after raising OnClose.
 * Derived dialogs hook in at fixed points: FilterApplied, SizeApplied, BeforeNameShown and
 * ReadBack.
 */
#include "skin/dialogs/SkinOpenDialog.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Paths.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/StringList.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/dialogs/OpenDialogNames.h"
#include "skin/dialogs/OpenDlgForm.h"
#include "skin/forms/SkinForm.h"
#include "skin/shell/FilterComboBox.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellListView.h"

#include <algorithm>

namespace tovrel {

// The default font, Arial at height 14, is what the buttons, shell box and file list receive in
// PrepareForm until SetDefaultFont replaces its settings.
TskCustomOpenDialog::TskCustomOpenDialog(TComponent* AOwner)
    : TComponent(AOwner), FDefaultFont(std::make_unique<TFont>()), files_(std::make_unique<TStringList>())
{
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
}

TskCustomOpenDialog::~TskCustomOpenDialog() = default;

void TskCustomOpenDialog::SetDefaultFont(const TFont* Value)
{
    // The owned font takes Value's settings through Assign; the pointer itself is not kept, so
    // later changes to Value do not reach the dialog.
    FDefaultFont->Assign(Value);
}

TskOpenDlgForm* TskCustomOpenDialog::CreateForm()
{
    // Overridden by the picture dialogs to build their form with the preview pane; Execute holds
    // the result in a unique_ptr and frees it when the run ends.
    return new TskOpenDlgForm(Application, FSaveMode, ctrlSkinData_, ToolButtonsTransparent);
}

void TskCustomOpenDialog::SetStartFolder(TskOpenDlgForm& form)
{
    // A remembered folder that is gone, or one the shell cannot show, falls
    // back to the next choice: the dialog always opens.
    const std::string choices[] = {DialogStartFolder(FFileName, InitialDir), DialogFallbackFolder(InitialDir),
                                   ProgramFolder()};
    // Tries the choices in order: the folder derived from FileName and InitialDir, then the
    // fallback for InitialDir, then the program folder. The first SetRoot that does not throw
    // wins. For example, a FileName whose folder was deleted makes the first call throw, and the
    // InitialDir fallback is tried next.
    for (const std::string& folder : choices) {
        try {
            form.FileListView->SetRoot(folder);
            return;
        } catch (const Exception&) {}
    }
    // This last root is outside any try, so an exception here leaves Execute, and the guard there
    // still frees the form.
    form.FileListView->SetRoot("rfDesktop");
}

void TskCustomOpenDialog::PrepareForm(TskOpenDlgForm& form)
{
    form.SetCaption(Title);
    TskSkinForm& frame = *form.BSF;
    // An empty set of border icons gives the frame no caption buttons.
    frame.SetBorderIcons({});
    frame.SetSkinData(skinData_);
    frame.SetMenusSkinData(ctrlSkinData_);
    frame.MinWidth = DialogMinWidth;
    frame.MinHeight = DialogMinHeight;
    frame.SetAlphaBlend(AlphaBlend);
    frame.AlphaBlendAnimation = AlphaBlendAnimation;
    frame.SetAlphaBlendValue(AlphaBlendValue);
    frame.SetMenusAlphaBlend(CtrlAlphaBlend);
    frame.SetMenusAlphaBlendValue(CtrlAlphaBlendValue);
    frame.SetMenusAlphaBlendAnimation(CtrlAlphaBlendAnimation);
    // Both boxes are upcast to their common base so one loop sets the same drop-down blending on
    // each.
    for (TskSkinCustomComboBox* box : {static_cast<TskSkinCustomComboBox*>(form.ShellBox),
                                       static_cast<TskSkinCustomComboBox*>(form.FilterComboBox)}) {
        box->AlphaBlend = CtrlAlphaBlend;
        box->AlphaBlendValue = CtrlAlphaBlendValue;
        box->SetAlphaBlendAnimation(CtrlAlphaBlendAnimation);
    }

    form.OpenButton->SetDefaultFont(FDefaultFont.get());
    form.CancelButton->SetDefaultFont(FDefaultFont.get());
    form.ShellBox->SetDefaultFont(FDefaultFont.get());
    form.FileListView->SetDefaultFont(FDefaultFont.get());

    // Applies the view style remembered from the previous run before the list is given its root
    // folder.
    form.ApplyViewStyle(ListViewStyle);
    SetStartFolder(form);
    form.FileListView->SetMask(form.FilterComboBox->Text());
    form.FileListView->HeaderSkinDataName = LVHeaderSkinDataName;
    form.FileListView->SetSkinData(ctrlSkinData_);
    form.FileListView->SetMultiSelect(MultiSelection);
    // Hidden files are added to the list's current object types rather than replacing them.
    if (ShowHiddenFiles) {
        TShellObjectTypes types = form.FileListView->ObjectTypes();
        types.Include(TShellObjectType::otHidden);
        form.FileListView->SetObjectTypes(types);
    }
    form.FilterComboBox->SetFilter(Filter);
    // The box lists the filter once its window exists.
    form.FilterComboBox->HandleNeeded();
    // FilterIndex is 1-based and the box's index is 0-based: FilterIndex 3 selects item 2.
    form.FilterComboBox->SetItemIndex(FilterIndex - 1);
    FilterApplied(form);

    TskSkinData* ctrl = ctrlSkinData_;
    form.FileListViewPanel->SetSkinData(ctrl);
    form.BottomPanel->SetSkinData(ctrl);
    form.ToolPanel->SetSkinData(ctrl);
    form.Drivelabel->SetSkinData(ctrl);
    form.UpToolButton->SetSkinData(ctrl);
    form.BackToolButton->SetSkinData(ctrl);
    form.StyleToolButton->SetSkinData(ctrl);
    form.NewFolderToolButton->SetSkinData(ctrl);
    form.FLVHScrollBar->SetSkinData(ctrl);
    form.FLVVScrollBar->SetSkinData(ctrl);
    form.FileNameEdit->SetSkinData(ctrl);
    form.FilterComboBox->SetSkinData(ctrl);
    form.OpenButton->SetSkinData(ctrl);
    form.CancelButton->SetSkinData(ctrl);
    form.OpenFileLabel->SetSkinData(ctrl);
    form.FileTypeLabel->SetSkinData(ctrl);
    form.ShellBox->SetSkinData(ctrl);
    form.ShellBox->SetSkinDataName("combobox");
}

void TskCustomOpenDialog::SetClientSize(TskOpenDlgForm& form)
{
    // When no size is set, the width is DefaultClientWidth (450 here, 550 for the picture dialogs)
    // and the height is 290. With a non-empty skin, each side is raised to the frame's minimum;
    // for example, a width of 450 under a skin minimum of 500 becomes 500.
    int width = DialogWidth > 0 ? DialogWidth : DefaultClientWidth();
    int height = DialogHeight > 0 ? DialogHeight : 290;
    if (skinData_ && !skinData_->Empty) {
        width = std::max(width, form.BSF->GetMinWidth());
        height = std::max(height, form.BSF->GetMinHeight());
    }
    form.SetClientSize(width, height);
}

void TskCustomOpenDialog::StoreResults(TskOpenDlgForm& form)
{
    FFileName = form.FileName;
    const std::string mask = form.FilterComboBox->Mask();
    const std::string maskExtension = FilterMaskExtension(mask);
    // In save mode, the chosen filter's extension is tried first, and DefaultExt is added only if
    // the name still has no extension afterwards.
    if (FSaveMode && !maskExtension.empty() && ExtractFileExt(FFileName).empty())
        FFileName += maskExtension;
    form.FileListView->GetSelectedFiles(files_.get());
    if (FSaveMode && ExtractFileExt(FFileName).empty() && !DefaultExt.empty())
        FFileName += "." + DefaultExt;
    // A typed name with no file row selected is the choice: callers walk Files.
    if (files_->Count() == 0)
        files_->Add(FFileName);
    // Raised only after an accepted run, once FileName and Files hold the results.
    if (FOnChange)
        FOnChange(this);
}

bool TskCustomOpenDialog::Execute()
{
    if (OnShow)
        OnShow(this);
    std::unique_ptr<TskOpenDlgForm> form(CreateForm());
    // Lets SetFileName and GetSelectedFile reach the running form; the guard clears this pointer
    // again.
    FDlgFrm = form.get();
    form->OverwritePromt = OverwritePromt;
    form->OnFolderChange = OnFolderChange;
    form->CheckFileExists = CheckFileExists;
    form->DefaultExt = DefaultExt;
    struct TGuard {
        TskCustomOpenDialog& Dialog;
        std::unique_ptr<TskOpenDlgForm>& Form;
        // Runs on every exit from Execute. OnClose sees the form still alive through FDlgFrm, and
        // the pointer is cleared only after the form is destroyed.
        ~TGuard()
        {
            if (Dialog.OnClose)
                Dialog.OnClose(&Dialog);
            Form.reset();
            Dialog.FDlgFrm = nullptr;
        }
    } guard{*this, form};

    // The order matters for derived dialogs: skins and filter first, then the client size, then
    // the SizeApplied hook that relies on that size.
    PrepareForm(*form);
    SetClientSize(*form);
    SizeApplied(*form);
    // Creates the form's window before the list's items are inspected, so the first item can be
    // focused.
    form->HandleNeeded();
    if (form->FileListView->Items()->Count() > 0)
        form->FileListView->Items()->Item(0)->SetFocused(true);
    BeforeNameShown(*form);
    // The edit shows only the name part of FileName; the folder came from SetStartFolder.
    form->FileNameEdit->SetText(ExtractFileName(FFileName));
    form->InitHistory();

    const bool accepted = form->ShowModal() == mrOk;
    // Reading back happens whether or not the run was accepted. An item index of -1 with no filter
    // selected stores FilterIndex 0.
    ReadBack(*form);
    FilterIndex = form->FilterComboBox->ItemIndex() + 1;
    DialogWidth = form->ClientWidth();
    DialogHeight = form->ClientHeight();
    ListViewStyle = form->FileListView->ViewStyle();
    if (accepted)
        StoreResults(*form);
    return accepted;
}

void TskSkinOpenDialog::SetFileName(const std::string& Value)
{
    FFileName = Value;
    // Unlike Execute, which shows only the file name part, this writes the whole value into the
    // running form's edit.
    if (FDlgFrm)
        FDlgFrm->FileNameEdit->SetText(Value);
}

std::string TskSkinOpenDialog::GetSelectedFile() const
{
    return FDlgFrm ? FDlgFrm->FileListView->GetSelectedFile() : std::string();
}

} // namespace tovrel
