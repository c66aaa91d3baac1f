/*
 * Runs the select-folder dialog. Execute fires OnShow, creates a form owned by Application,
 * publishes it through Form(), and hands it to Run. Run has PrepareForm apply the component's
 * skins, fonts, start folder and size, shows the form modally, and copies the size and, on OK, the
 * folder back. OnClose fires whether the run returns or throws, and the form is freed before
 * Form() returns nullptr again.
 */
#include "skin/dialogs/SelectDirectoryDialog.h"

#include "platform/rtl/Files.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canvas.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/dialogs/SelDirDlgForm.h"
#include "skin/forms/SkinForm.h"
#include "skin/shell/ShellTreeView.h"

#include <algorithm>

namespace tovrel {

namespace {

// The client width and height used when DialogWidth or DialogHeight is 0 or less.
constexpr int kDefaultClientSize = 280;

} // namespace

TskSkinSelectDirectoryDialog::TskSkinSelectDirectoryDialog(TComponent* AOwner)
    : TComponent(AOwner), FDefaultFont(std::make_unique<TFont>())
{
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
}

TskSkinSelectDirectoryDialog::~TskSkinSelectDirectoryDialog() = default;

void TskSkinSelectDirectoryDialog::SetDefaultFont(const TFont* Value)
{
    FDefaultFont->Assign(Value);
}

void TskSkinSelectDirectoryDialog::PrepareForm(TskSelDirDlgForm& form)
{
    form.SetCaption(Title);
    TskSkinForm& frame = *form.BSF;
    frame.SetBorderIcons({});
    frame.SetSkinData(SkinData());
    frame.SetMenusSkinData(CtrlSkinData());
    frame.MinWidth = DialogMinWidth;
    frame.MinHeight = DialogMinHeight;
    frame.SetAlphaBlend(AlphaBlend);
    frame.AlphaBlendAnimation = AlphaBlendAnimation;
    frame.SetAlphaBlendValue(AlphaBlendValue);

    form.DirTreeViewPanel->SetSkinData(CtrlSkinData());
    form.DirTreeView->SetDefaultFont(DefaultFont());
    form.DirTreeView->SetSkinData(CtrlSkinData());
    if (!Directory.empty() && DirectoryExists(Directory))
        form.DirTreeView->SetPath(Directory);
    else
        form.DirTreeView->ExpandMyComputer();

    form.HScrollBar->SetSkinData(CtrlSkinData());
    form.VScrollBar->SetSkinData(CtrlSkinData());
    form.OkButton->SetSkinData(CtrlSkinData());
    form.CancelButton->SetSkinData(CtrlSkinData());
    form.BottomPanel->SetSkinData(CtrlSkinData());
    form.OkButton->SetDefaultFont(DefaultFont());
    form.CancelButton->SetDefaultFont(DefaultFont());
    if (form.ShowToolBar) {
        form.ToolPanel->SetSkinData(CtrlSkinData());
        form.NewFolderToolButton->SetSkinData(CtrlSkinData());
        form.DirEdit->SetSkinData(CtrlSkinData());
        // Copied after the tree's start path is set above, so the edit shows the same folder as
        // the tree.
        form.DirEdit->SetText(form.DirTreeView->GetPath());
        // Called only after the edit has its skin, because FitToolBar takes the skinned edit's
        // height.
        form.FitToolBar();
    }

    int width = DialogWidth > 0 ? DialogWidth : kDefaultClientSize;
    int height = DialogHeight > 0 ? DialogHeight : kDefaultClientSize;
    // With a non-empty frame skin, each size is raised to the frame's minimum. For example,
    // DialogWidth 0 with a minimum of 320 gives 320, while 400 stays 400.
    if (SkinData() && !SkinData()->Empty) {
        width = std::max(width, frame.GetMinWidth());
        height = std::max(height, frame.GetMinHeight());
    }
    form.SetClientSize(width, height);
    form.SetActiveControl(form.DirTreeView);
}

bool TskSkinSelectDirectoryDialog::Execute()
{
    if (OnShow)
        OnShow(this);
    // However the run ends: OnClose, then the form goes, and only then is
    // FDlgFrm cleared (declared first, so cleared last).
    struct TRunEnd {
        TskSelDirDlgForm*& Form;
        ~TRunEnd() { Form = nullptr; }
    } runEnd{FDlgFrm};
    std::unique_ptr<TskSelDirDlgForm> form =
        std::make_unique<TskSelDirDlgForm>(Application, CtrlSkinData(), ShowToolBar, ToolButtonsTransparent);
    FDlgFrm = form.get();
    bool accepted = false;
    try {
        accepted = Run(*form);
    } catch (...) {
        if (OnClose)
            OnClose(this);
        throw;
    }
    if (OnClose)
        OnClose(this);
    return accepted;
}

bool TskSkinSelectDirectoryDialog::Run(TskSelDirDlgForm& form)
{
    PrepareForm(form);
    const bool accepted = form.ShowModal() == mrOk;
    // The size is stored whether or not the run was accepted.
    DialogWidth = form.ClientWidth();
    DialogHeight = form.ClientHeight();
    if (accepted) {
        Directory = form.DirTreeView->GetPath();
        // FOnChange already sees the new Directory.
        if (FOnChange)
            FOnChange(this);
    }
    return accepted;
}

} // namespace tovrel
