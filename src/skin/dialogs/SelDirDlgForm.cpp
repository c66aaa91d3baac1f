/*
 * Builds the select-folder form in code and handles its events. A shell folder tree with skinned
 * bars fills the client area, OK and Cancel sit on a bottom panel, and an optional top bar holds a
 * path edit and a new-folder button. A tree selection change copies the path into the edit. Enter
 * in the edit checks the text with CheckTypedFolder, then either shows a skinned note and
 * refocuses the edit, or moves the tree there and closes with OK. The constructor only creates and
 * places controls; the caller then sets skins, fonts and the start folder, and calls FitToolBar
 * once the edit is skinned.
 */
#include "skin/dialogs/SelDirDlgForm.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/wm/Keys.h"
#include "platform/wm/Monitors.h"
#include "platform/wm/WindowPos.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/dialogs/NewFolderGlyph.h"
#include "skin/dialogs/OpenDialogNames.h"
#include "skin/dialogs/SkinMessage.h"
#include "skin/forms/SkinForm.h"
#include "skin/shell/ShellTreeView.h"

#include <algorithm>
#include <sys/stat.h>

namespace tovrel {

namespace {

// Buttons are 70x25 pixels, and each scroll bar is 19 pixels thick.
constexpr int kButtonWidth = 70, kButtonHeight = 25, kBarSize = 19;

// The path edit claims Enter while it holds a path: the form's default
// button would otherwise take it and accept the tree's folder instead of the
// typed one. An empty edit leaves Enter to the default button.
class TskFolderPathEdit : public TskSkinEdit {
public:
    using TskSkinEdit::TskSkinEdit;

protected:
    void WndProc(TMessage& message) override
    {
        // Computed once per message, from the text before the base edit handles it.
        const bool holdsPath = !Trim(Text()).empty();
        // Answering 1 for Return keeps the key in the edit rather than the form's dialog-key
        // handling; answering 0 lets the default OK button take it.
        if (message.Msg == CM_WANTSPECIALKEY && message.WParam == VK_RETURN) {
            message.Result = holdsPath ? 1 : 0;
            return;
        }
        // Enter is handed to OnKeyPress directly and then dropped, so the base edit never handles
        // the character. Changes the handler makes to key are discarded.
        if (message.Msg == WM_CHAR && message.WParam == '\r' && holdsPath) {
            char16_t key = u'\r';
            if (OnKeyPress)
                OnKeyPress(this, key);
            return;
        }
        TskSkinEdit::WndProc(message);
    }
};

// A panel that never paints over its children: the default button repaints
// itself early (its hot look while the tree has the focus), and a panel
// painting after it would cover it.
class TskDialogPanel : public TskSkinPanel {
public:
    using TskSkinPanel::TskSkinPanel;

protected:
    void CreateParams(TCreateParams& params) override
    {
        TskSkinPanel::CreateParams(params);
        // WS_CLIPCHILDREN leaves the children's areas out of the panel's own painting.
        params.Style |= WS_CLIPCHILDREN;
    }
};

// Each panel is a TskDialogPanel owned and parented by the form, so all of the form's panels clip
// their children.
TskSkinPanel* AddPanel(TForm& parent, TAlign align, TskSkinBorderStyle border)
{
    auto* panel = new TskDialogPanel(&parent);
    panel->SetParent(&parent);
    panel->SetAlign(align);
    panel->SetBorderStyle(border);
    return panel;
}

// Every control is owned by the form and freed with it.
TskSkinButton* AddButton(TForm& form, TskSkinPanel& panel, int left, const std::string& caption, TModalResult result)
{
    auto* button = new TskSkinButton(&form);
    button->SetParent(&panel);
    button->SetDefaultHeight(kButtonHeight);
    // Every button sits at y 15 on the 50-high bottom panel, which leaves 10 pixels below it. OK
    // at x 20 ends at 90, and Cancel at x 100 leaves a 10-pixel gap.
    button->SetBounds(left, 15, kButtonWidth, kButtonHeight);
    button->SetCaption(caption);
    button->SetCanFocused(true);
    button->ModalResult = result;
    return button;
}

} // namespace

// The trimmed, home-expanded text is checked in order: it must start with '/', stat must succeed,
// and it must be a directory. The first failure sets Problem and skips the rest, so an empty
// Problem means Path can be used. For example, "docs" fails at once for lacking a leading '/'.
// stat follows symbolic links, so a link to a folder passes.
TTypedFolder CheckTypedFolder(const std::string& Text)
{
    TTypedFolder typed;
    typed.Path = ExpandHomePrefix(Trim(Text));
    struct stat info {};
    if (typed.Path.empty() || typed.Path[0] != '/')
        typed.Problem = Format("请输入文件夹的完整路径（以 / 开头）：\"%s\"", typed.Path);
    else if (::stat(typed.Path.c_str(), &info) != 0)
        typed.Problem = Format("文件夹不存在：\"%s\"", typed.Path);
    else if (!S_ISDIR(info.st_mode))
        typed.Problem = Format("这不是文件夹：\"%s\"", typed.Path);
    return typed;
}

TskSelDirDlgForm::TskSelDirDlgForm(TComponent* AOwner, TskSkinData* ACtrlSkinData, bool AShowToolBar,
                                   bool AToolButtonsTransparent)
    : TForm(AOwner), CtrlSD(ACtrlSkinData), ShowToolBar(AShowToolBar)
{
    // KeyPreview lets the form see key events before the focused control does.
    KeyPreview = true;
    Position = poScreenCenter;
    BSF = new TskSkinForm(this);
    // Without the bar, ToolPanel, DirEdit and NewFolderToolButton stay nullptr; FitToolBar and
    // DirTreeViewChange check for that.
    if (AShowToolBar)
        BuildToolBar(AToolButtonsTransparent);

    DirTreeViewPanel = AddPanel(*this, alClient, TskSkinBorderStyle::bvFrame);
    DirTreeViewPanel->SetHeight(200);
    VScrollBar = new TskSkinScrollBar(this);
    VScrollBar->SetKind(sbVertical);
    VScrollBar->SetParent(DirTreeViewPanel);
    VScrollBar->SetDefaultWidth(kBarSize);
    VScrollBar->SetAlign(alRight);
    VScrollBar->SetSkinDataName("vscrollbar");
    VScrollBar->SetEnabled(false);
    HScrollBar = new TskSkinScrollBar(this);
    HScrollBar->SetParent(DirTreeViewPanel);
    HScrollBar->SetDefaultHeight(kBarSize);
    HScrollBar->SetAlign(alBottom);
    HScrollBar->SetBothMarkerWidth(kBarSize);
    HScrollBar->SetSkinDataName("hscrollbar");
    HScrollBar->SetEnabled(false);
    DirTreeView = new TskSkinDirTreeView(this);
    DirTreeView->SetName("DirTreeView");
    DirTreeView->SetParent(DirTreeViewPanel);
    DirTreeView->SetAlign(alClient);
    DirTreeView->SetHScrollBar(HScrollBar);
    DirTreeView->SetVScrollBar(VScrollBar);
    TShellObjectTypes types = DirTreeView->ObjectTypes();
    types.Include(TShellObjectType::otHidden); // hidden folders are listed too
    DirTreeView->SetObjectTypes(types);
    // Keeps the selected folder highlighted while the path edit or a button has the focus.
    DirTreeView->HideSelection = false;
    DirTreeView->OnChange = [this](TObject* sender, TTreeNode* node) { DirTreeViewChange(sender, node); };
    // The tree's delete confirmation is asked in both the frame's and the controls' skins, and the
    // answer is returned to the tree.
    DirTreeView->OnConfirmDelete = [this](TObject*, const std::string& question) {
        return AskSkinnedQuestion(BSF->SkinData(), CtrlSD, question);
    };

    // The start folder is selected before the form has its size: once shown,
    // its name is brought into view from the tree's left edge.
    OnShow = [this](TObject*) { ShowSelectedName(); };

    BottomPanel = AddPanel(*this, alBottom, TskSkinBorderStyle::bvNone);
    BottomPanel->SetHeight(50);
    OkButton = AddButton(*this, *BottomPanel, 20, Text("MSG_BTN_OK", "OK"), mrOk);
    OkButton->SetName("OkButton");
    // Default and Cancel let Enter and Escape close the modal form with mrOk or mrCancel. The
    // exception is Enter in a path edit holding text.
    OkButton->SetDefault(true);
    CancelButton = AddButton(*this, *BottomPanel, 100, Text("MSG_BTN_CANCEL", "Cancel"), mrCancel);
    CancelButton->SetName("CancelButton");
    CancelButton->Cancel = true;
}

void TskSelDirDlgForm::BuildToolBar(bool AToolButtonsTransparent)
{
    ToolPanel = AddPanel(*this, alTop, TskSkinBorderStyle::bvNone);
    ToolPanel->SetDefaultHeight(25);
    ToolPanel->SetHeight(25);
    ToolPanel->SetSkinDataName("toolpanel");

    NewFolderToolButton = new TskSkinSpeedButton(this);
    NewFolderToolButton->SetName("NewFolderToolButton");
    NewFolderToolButton->SetParent(ToolPanel);
    NewFolderToolButton->SetDefaultWidth(27);
    NewFolderToolButton->SetDefaultHeight(25);
    // Bounds are set before alRight, so the button lands at the bar's right end. The 5-pixel
    // spacer then sits left of it (27+5=32), and the edit spans 0 to width-32 until FitToolBar
    // client-aligns it.
    NewFolderToolButton->SetBounds(ToolPanel->Width() - 27, 0, 27, 25);
    NewFolderToolButton->SetAlign(alRight);
    NewFolderToolButton->SetSkinDataName("toolbutton");
    NewFolderToolButton->Hint = Text("MSG_BTN_NEWFOLDER_HINT", "Create New Folder");
    NewFolderToolButton->SetShowHint(true);
    NewFolderToolButton->SetGlyph(NewFolderGlyph().get());
    NewFolderToolButton->SetNumGlyphs(1);
    NewFolderToolButton->SetFlat(AToolButtonsTransparent);
    NewFolderToolButton->OnClick = [this](TObject* sender) { NewFolderToolButtonClick(sender); };

    auto* gap = new TskSkinBevel(this);
    gap->SetParent(ToolPanel);
    gap->SetBounds(ToolPanel->Width() - 32, 0, 5, 25);
    gap->SetAlign(alRight);
    gap->SetShape(bsSpacer);

    DirEdit = new TskFolderPathEdit(this);
    DirEdit->SetName("DirEdit");
    DirEdit->SetParent(ToolPanel);
    DirEdit->SetDefaultHeight(25);
    DirEdit->SetBounds(0, 0, ToolPanel->Width() - 32, 25);
    DirEdit->SkinDataName = "edit";
    // Also reached from TskFolderPathEdit, which forwards Enter here itself.
    DirEdit->OnKeyPress = [this](TObject* sender, char16_t& key) { DirEditKeyPress(sender, key); };
}

void TskSelDirDlgForm::ShowSelectedName()
{
    // Scrolls fully left first, so the ensure-visible step moves only as far right as the node
    // needs.
    DirTreeView->Perform(WM_HSCROLL, SB_LEFT, 0);
    if (TTreeNode* node = DirTreeView->Selected())
        DirTreeView->Perform(TVM_ENSUREVISIBLE, 0, LPARAM(node));
}

void TskSelDirDlgForm::FitToolBar()
{
    // A skinned edit keeps its skin's height, which the bar takes on:
    // stretched to the bar, the edit would show a strip below its picture.
    if (!ToolPanel)
        return;
    ToolPanel->SetHeight(DirEdit->Height());
    // Client alignment is set only after the bar has the edit's height, so the edit gains the
    // bar's width without growing taller.
    DirEdit->SetAlign(alClient);
}

std::string TskSelDirDlgForm::Text(std::string_view Key, std::string_view builtIn) const
{
    return MessageDialogText(CtrlSD, Key, builtIn);
}

void TskSelDirDlgForm::DirTreeViewChange(TObject*, TTreeNode*)
{
    // The edit exists only when the tool bar was built.
    if (ShowToolBar && DirEdit)
        DirEdit->SetText(DirTreeView->GetPath());
}

void TskSelDirDlgForm::DirEditKeyPress(TObject*, char16_t& Key)
{
    // Only Enter with non-blank text acts; every other key passes through unchanged.
    if (Key != u'\r' || Trim(DirEdit->Text()).empty())
        return;
    const TTypedFolder typed = CheckTypedFolder(DirEdit->Text());
    // A failed check keeps the form open, with the text selected for retyping.
    if (!typed.Problem.empty()) {
        ShowNote(typed.Problem);
        DirEdit->SetFocus();
        DirEdit->SelectAll();
        return;
    }
    DirTreeView->SetPath(typed.Path);
    // The form closes with OK only if the tree has a selected node after SetPath; otherwise it
    // stays open.
    if (DirTreeView->Selected())
        SetModalResult(mrOk);
}

void TskSelDirDlgForm::ShowNote(const std::string& note)
{
    ShowSkinnedNote(BSF->SkinData(), CtrlSD, note);
}

void TskSelDirDlgForm::NewFolderToolButtonClick(TObject*)
{
    TTreeNode* node = DirTreeView->Selected();
    const TskShellFolder* folder = DirTreeView->SelectedFolder();
    // Only a folder of the file system can hold a new one.
    const std::string parent = folder ? folder->FullObjectName() : std::string();
    // With no selection, or a folder without an absolute file-system name, the click does nothing.
    if (!node || parent.empty() || parent[0] != '/')
        return;
    // IncludeTrailingPathDelimiter avoids a doubled slash: "/home/u" becomes "/home/u/" plus the
    // text's new-folder name. If a folder of that name already exists, nothing is created.
    const std::string path = IncludeTrailingPathDelimiter(parent) + Text("MSG_NEWFOLDER", "New Folder");
    if (DirectoryExists(path))
        return;
    CreateDialogFolder(path);
    // Refreshing the selected node lists the new folder under it.
    DirTreeView->Refresh(node);
}

} // namespace tovrel
