// The open dialog's form: building it and what its controls do.
#include "skin/dialogs/OpenDlgForm.h"

#include "platform/ctrls/Bevel.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/DialogGlyphs.h"
#include "skin/dialogs/OpenDialogNames.h"
#include "skin/dialogs/SkinMessage.h"
#include "skin/forms/SkinForm.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/shell/FilterComboBox.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellListView.h"

#include <sys/stat.h>

namespace tovrel {

namespace {

// Key press events deliver Enter as a carriage return.
constexpr char16_t kEnter = 13;

// A default height of 0 keeps the button's own.
TskSkinSpeedButton* InitToolButton(TskSkinSpeedButton* button, TskSkinToolBar* bar, int left, TDialogGlyph glyph,
                                   const std::string& hint, bool flat, int defaultWidth, int defaultHeight)
{
    // Left is set before the parent, so the control joins the bar at that position, which the
    // aligning uses once the bar's align is enabled again.
    button->SetLeft(left);
    button->SetParent(bar);
    button->SetAlign(alRight);
    button->SetDefaultWidth(defaultWidth);
    button->SetDefaultHeight(defaultHeight);
    button->SetSkinDataName("toolbutton");
    button->SetGlyph(MakeDialogGlyph(glyph).get());
    button->SetNumGlyphs(1);
    button->Hint = hint;
    button->SetShowHint(true);
    button->SetFlat(flat);
    return button;
}

void AddSpacer(TskSkinToolBar* bar, TAlign align, int left)
{
    // The bar's owner is the form, so the spacer is freed with the form.
    auto* bevel = new TskSkinBevel(bar->Owner());
    bevel->SetLeft(left);
    bevel->SetParent(bar);
    bevel->SetAlign(align);
    bevel->SetWidth(10);
    bevel->SetShape(bsSpacer);
}

} // namespace

TskOpenDlgForm::TskOpenDlgForm(TComponent* AOwner, bool ASaveMode, TskSkinData* ACtrlSkinData,
                               bool AToolButtonsTransparent)
    : TForm(AOwner), SaveMode(ASaveMode), CtrlSD(ACtrlSkinData)
{
    // With KeyPreview on, the form sees key presses before its controls do.
    KeyPreview = true;
    Position = poScreenCenter;
    // BSF's skin data is what the message and question boxes of this form use.
    BSF = new TskSkinForm(this);
    // The order matters. BuildFileList hands the list ShellBox, which the tool bar creates, and
    // creates BottomPanel, which BuildBottomStrip fills. FileNameEdit must exist before it becomes
    // the active control.
    BuildToolBar(AToolButtonsTransparent);
    BuildFileList();
    BuildBottomStrip();
    SetActiveControl(FileNameEdit);
}

TskOpenDlgForm::~TskOpenDlgForm() = default;

std::string TskOpenDlgForm::DialogText(std::string_view Key) const
{
    if (CtrlSD && CtrlSD->ResourceStrData())
        return CtrlSD->ResourceStrData()->GetResStr(Key);
    // A single built-in table, built with no skin data, serves every form that has no table of its
    // own.
    static const TskResourceStrData kBuiltIn(nullptr);
    return kBuiltIn.GetResStr(Key);
}

void TskOpenDlgForm::BuildToolBar(bool AToolButtonsTransparent)
{
    ToolPanel = new TskSkinToolBar(this);
    ToolPanel->SetParent(this);
    ToolPanel->SetAlign(alTop);
    ToolPanel->SetDefaultHeight(25);
    ToolPanel->SetSkinDataName("toolpanel");
    ToolPanel->SetBorderStyle(TskSkinBorderStyle::bvNone);
    // The bar is laid out once it holds every control, as when its window
    // comes into being: each keeps the place its Left and width give it.
    ToolPanel->DisableAlign();

    AddSpacer(ToolPanel, alLeft, 0);
    Drivelabel = new TskSkinStdLabel(this);
    Drivelabel->SetLeft(0);
    Drivelabel->SetParent(ToolPanel);
    Drivelabel->SetAlign(alLeft);
    Drivelabel->SetAutoSize(true);
    Drivelabel->SetLayout(tlCenter);
    Drivelabel->SetCaption(DialogText("FLV_LOOKIN"));

    // The form's width at this moment. The right-aligned buttons and spacer all start here, past
    // anything aligned left.
    const int right = Width();
    BackToolButton = InitToolButton(new TskSkinSpeedButton(this), ToolPanel, right, TDialogGlyph::Back,
                                    DialogText("MSG_BTN_BACK_HINT"), AToolButtonsTransparent, 27, 25);
    BackToolButton->OnClick = [this](TObject* s) { BackToolButtonClick(s); };
    UpToolButton = InitToolButton(new TskSkinSpeedButton(this), ToolPanel, right, TDialogGlyph::Up,
                                  DialogText("MSG_BTN_UP_HINT"), AToolButtonsTransparent, 27, 25);
    UpToolButton->OnClick = [this](TObject* s) { UpToolButtonClick(s); };
    NewFolderToolButton = InitToolButton(new TskSkinSpeedButton(this), ToolPanel, right, TDialogGlyph::NewFolder,
                                         DialogText("MSG_BTN_NEWFOLDER_HINT"), AToolButtonsTransparent, 27, 25);
    NewFolderToolButton->OnClick = [this](TObject* s) { NewFolderToolButtonClick(s); };
    AddSpacer(ToolPanel, alRight, right);

    StylePopupMenu = new TskSkinPopupMenu(this);
    // The four items are radio items; ApplyViewStyle keeps exactly one of them checked.
    const auto addItem = [this](const char* key, void (TskOpenDlgForm::*handler)(TObject*)) {
        auto* item = new TMenuItem(StylePopupMenu);
        item->SetCaption(DialogText(key));
        item->SetRadioItem(true);
        // The member pointer is captured and later called on this form.
        item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        StylePopupMenu->Items()->Add(item);
        return item;
    };
    IconMenuItem = addItem("MSG_LV_ICON", &TskOpenDlgForm::IconItemClick);
    SmallIconMenuItem = addItem("MSG_LV_SMALLICON", &TskOpenDlgForm::SmallIconItemClick);
    ListMenuItem = addItem("MSG_LV_LIST", &TskOpenDlgForm::ListItemClick);
    ReportMenuItem = addItem("MSG_LV_DETAILS", &TskOpenDlgForm::ReportItemClick);

    StyleToolButton = new TskSkinMenuSpeedButton(this);
    // A default height of 0 keeps the menu button's own height, and its 37-pixel width leaves room
    // for the drop-down part.
    InitToolButton(StyleToolButton, ToolPanel, right, TDialogGlyph::ViewStyle, DialogText("MSG_BTN_VIEWMENU_HINT"),
                   AToolButtonsTransparent, 37, 0);
    StyleToolButton->SetSkinDataName("toolmenubutton");
    StyleToolButton->SetSkinPopupMenu(StylePopupMenu);

    // The 190 is its width before aligning. Once aligned to the client area, it fills the space
    // left between the label and the buttons.
    ShellBox = new TskSkinShellComboBox(this);
    ShellBox->SetWidth(190);
    ShellBox->SetParent(ToolPanel);
    ShellBox->SetAlign(alClient);
    ShellBox->SetDropDownCount(10);
    ToolPanel->EnableAlign();
}

void TskOpenDlgForm::BuildFileList()
{
    // BottomPanel is aligned to the bottom before the client-aligned list panel exists, so the
    // list panel fills what is left above it.
    BottomPanel = new TskSkinPanel(this);
    BottomPanel->SetParent(this);
    BottomPanel->SetAlign(alBottom);
    BottomPanel->SetHeight(80);
    BottomPanel->SetBorderStyle(TskSkinBorderStyle::bvNone);

    FileListViewPanel = new TskSkinPanel(this);
    FileListViewPanel->SetParent(this);
    FileListViewPanel->SetAlign(alClient);
    FileListViewPanel->SetBorderStyle(TskSkinBorderStyle::bvFrame);

    FLVHScrollBar = new TskSkinScrollBar(this);
    FLVHScrollBar->SetParent(FileListViewPanel);
    FLVHScrollBar->SetAlign(alBottom);
    FLVHScrollBar->SetDefaultHeight(19);
    FLVHScrollBar->SetSkinDataName("hscrollbar");
    FLVHScrollBar->SetBothMarkerWidth(19);
    FLVHScrollBar->SetEnabled(false);

    FLVVScrollBar = new TskSkinScrollBar(this);
    FLVVScrollBar->SetKind(sbVertical);
    FLVVScrollBar->SetParent(FileListViewPanel);
    FLVVScrollBar->SetAlign(alRight);
    FLVVScrollBar->SetDefaultWidth(19);
    FLVVScrollBar->SetSkinDataName("vscrollbar");
    FLVVScrollBar->SetEnabled(false);

    FileListView = new TskSkinFileListView(this);
    FileListView->SetParent(FileListViewPanel);
    FileListView->SetAlign(alClient);
    FileListView->SetViewStyle(vsList);
    FileListView->SetShowColumnHeaders(true);
    FileListView->IconOptions.AutoArrange = true;
    FileListView->SetHScrollBar(FLVHScrollBar);
    FileListView->SetVScrollBar(FLVVScrollBar);
    FileListView->OnChange = [this](TObject* s, TListItem* item, TItemChange change) { FLVChange(s, item, change); };
    FileListView->SetOnPathChanged([this](TObject* s) { FLVPathChange(s); });
    FileListView->OnDblClick = [this](TObject* s) { FLVDBLClick(s); };
    FileListView->HideSelection = false;
    // The list and the folder box each point at the other, so navigating in either one updates
    // both.
    FileListView->SetShellComboBox(ShellBox);
    FileListView->OnKeyPress = [this](TObject* s, char16_t& key) { FLVKeyPress(s, key); };
    // The answer to the skinned question is returned to the list, which decides from it whether to
    // delete.
    FileListView->OnConfirmDelete = [this](TObject*, const std::string& question) {
        return AskSkinnedQuestion(BSF->SkinData(), CtrlSD, question);
    };
    ShellBox->SetShellListView(FileListView);
}

void TskOpenDlgForm::BuildBottomStrip()
{
    // Widths come from the client width at build time, and the right anchors keep the gaps when
    // the form resizes. With a width of 500, the edit spans 70 to 410 and the buttons span 420 to
    // 490.
    const int width = ClientWidth();
    FileNameEdit = new TskSkinEdit(this);
    FileNameEdit->SetParent(BottomPanel);
    FileNameEdit->SetDefaultHeight(21);
    FileNameEdit->SetBounds(70, 10, width - 160, 21);
    FileNameEdit->SetAnchors({akLeft, akTop, akRight});
    FileNameEdit->OnKeyPress = [this](TObject* s, char16_t& key) { EditKeyPress(s, key); };

    FilterComboBox = new TskSkinFilterComboBox(this);
    FilterComboBox->SetParent(BottomPanel);
    FilterComboBox->SetDefaultHeight(21);
    FilterComboBox->SetBounds(70, 45, width - 160, 21);
    FilterComboBox->SetAnchors({akLeft, akTop, akRight});
    FilterComboBox->OnChange = [this](TObject* s) { FCBChange(s); };

    const auto addButton = [this, width](int top, const char* key) {
        auto* button = new TskSkinButton(this);
        button->SetParent(BottomPanel);
        button->SetDefaultHeight(25);
        button->SetBounds(width - 80, top, 70, 25);
        button->SetAnchors({akTop, akRight});
        button->SetCaption(DialogText(key));
        button->SetCanFocused(true);
        return button;
    };
    OpenButton = addButton(10, SaveMode ? "MSG_BTN_SAVE" : "MSG_BTN_OPEN");
    OpenButton->SetName("OpenButton");
    OpenButton->OnClick = [this](TObject* s) { OpenButtonClick(s); };
    CancelButton = addButton(45, "MSG_BTN_CANCEL");
    CancelButton->SetName("CancelButton");
    // A ModalResult closes the modal form with mrCancel without a click handler, and Cancel makes
    // Escape press this button.
    CancelButton->ModalResult = mrCancel;
    CancelButton->Cancel = true;

    const auto addLabel = [this](int top, const char* key) {
        auto* label = new TskSkinStdLabel(this);
        label->SetParent(BottomPanel);
        label->SetAutoSize(true);
        // The label is placed at its current size; AutoSize then fits it to the caption that is
        // set next.
        label->SetBounds(10, top, label->Width(), label->Height());
        label->SetCaption(DialogText(key));
        return label;
    };
    OpenFileLabel = addLabel(10, "MSG_FILENAME");
    FileTypeLabel = addLabel(45, "MSG_FILETYPE");
}

std::string TskOpenDlgForm::SelectedFileName()
{
    return ExtractFileName(FileListView->GetSelectedFile());
}

// A folder is recorded only when it differs from the newest entry, so refreshing or reopening the
// same folder adds nothing. The history owns a copy of the folder's ID list.
void TskOpenDlgForm::AddHistoryEntry()
{
    TskShellFolder* shown = FileListView->RootFolder();
    if (!shown)
        return;
    if (!FolderHistory.empty() && ItemIDListsEqual(FolderHistory.back().get(), shown->AbsoluteID()))
        return;
    FolderHistory.push_back(CopyItemIDList(shown->AbsoluteID()));
}

// Needs the list to show a folder already; before that, AddHistoryEntry finds no root and records
// nothing.
void TskOpenDlgForm::InitHistory()
{
    AddHistoryEntry();
}

// The edit keeps its text when the selection becomes empty or a folder, so a typed name is not
// wiped out.
void TskOpenDlgForm::FLVChange(TObject*, TListItem*, TItemChange)
{
    const std::string name = SelectedFileName();
    if (!name.empty())
        FileNameEdit->SetText(name);
    if (OnFolderChange)
        OnFolderChange(this);
}

// StopAddToHistory is set while Back is followed, so returning to a folder does not append it
// again.
void TskOpenDlgForm::FLVPathChange(TObject*)
{
    if (!StopAddToHistory)
        AddHistoryEntry();
    if (FileListView->Items()->Count() > 0)
        FileListView->Items()->Item(0)->SetFocused(true);
    if (OnFolderChange)
        OnFolderChange(this);
}

// In save mode, choosing a new filter changes the typed name's extension: "report.txt" with
// "*.doc;*.docx" becomes "report.doc", and with "*.*" it is left alone. In open mode, a new filter
// only filters the list.
void TskOpenDlgForm::FCBChange(TObject*)
{
    const std::string mask = FilterComboBox->Mask();
    FileListView->SetMask(mask);
    const std::string extension = FilterMaskExtension(mask);
    if (!SaveMode || extension.empty() || FileNameEdit->Text().empty())
        return;
    FileNameEdit->SetText(ChangeFileExt(FileNameEdit->Text(), extension));
}

void TskOpenDlgForm::Accept(const std::string& Name)
{
    // FileName is set before the modal result, because the caller reads it once the form has
    // closed.
    FileName = Name;
    SetModalResult(mrOk);
}

bool TskOpenDlgForm::OverwriteAnswered()
{
    // The box is freed when this call returns. Any answer other than OK counts as no.
    std::unique_ptr<TskSkinMessage> box(new TskSkinMessage(this));
    box->SetSkinData(BSF->SkinData());
    box->SetCtrlSkinData(CtrlSD);
    return box->MessageDlg(DialogText("MSG_OVERWRITE"), mtWarning, {mbOK, mbCancel}, 0) == mrOk;
}

bool TskOpenDlgForm::OpenTypedFolder(const std::string& Path)
{
    if (!DirectoryExists(Path))
        return false;
    FileListView->SetPath(Path);
    // The path is gone through; a name typed next starts on an empty box.
    FileNameEdit->SetText("");
    return true;
}

// Focus and selection go back to the edit, so the next keystroke replaces the bad name.
void TskOpenDlgForm::NameNotFound(const std::string& Path)
{
    ShowSkinnedNote(BSF->SkinData(), CtrlSD, Format("文件不存在：\"%s\"", Path));
    FileNameEdit->SetFocus();
    FileNameEdit->SelectAll();
}

void TskOpenDlgForm::OpenButtonClick(TObject*)
{
    const std::string typed = FileNameEdit->Text();
    const std::string selected = FileListView->GetSelectedFile();
    // A row's name never holds a "/": a typed path is the user's choice over
    // the row selected before it was typed.
    const bool typedChoice = !typed.empty() && (selected.empty() || IsTypedPath(typed));
    // With "a.txt" typed and row "b.txt" selected, typedChoice is false and the row wins;
    // "sub/a.txt" makes it true. When nothing is typed, name resolves to the shown folder itself.
    const std::string name = TypedFileName(FileListView->GetPath(), typed);
    // The default extension is added only when the name has none: "report" with DefaultExt "txt"
    // gives "report.txt", and with no DefaultExt and mask "*.jpg;*.jpeg" it gives "report.jpg".
    const auto completed = [this](std::string name) {
        if (ExtractFileExt(name).empty())
            name += DefaultExtension(DefaultExt, FilterComboBox->Mask());
        return name;
    };
    // In open mode, a typed name that names a folder opens that folder instead of closing the
    // form.
    if (!SaveMode && typedChoice && OpenTypedFolder(name))
        return;
    std::string candidate;
    // candidate is filled only on this path, and the CheckFileExists branch below reads it back.
    if (!SaveMode && CheckFileExists && typedChoice) {
        candidate = completed(name);
        if (!FileExists(candidate)) {
            NameNotFound(candidate);
            return;
        }
    }
    // FLVChange copies a selected row's name into the edit, so the edit is usually filled whenever
    // a file is selected.
    if (typed.empty())
        return;
    if (SaveMode) {
        // A wildcard in save mode is taken as neither a file name nor a filter, and nothing
        // happens.
        if (typed.find('*') != std::string::npos)
            return;
        if (OverwritePromt && FileExists(completed(name)) && !OverwriteAnswered())
            return;
        Accept(name);
        return;
    }
    if (typedChoice && !selected.empty())
        FileListView->SetSelected(nullptr); // Files then holds the typed file alone
    // On failure FileName is cleared and the form stays open, so no stale name remains.
    if (CheckFileExists) {
        FileName = typedChoice ? candidate : selected;
        if (FileExists(FileName))
            SetModalResult(mrOk);
        else
            FileName.clear();
        return;
    }
    Accept(typedChoice ? completed(name) : selected);
}

void TskOpenDlgForm::FLVDBLClick(TObject*)
{
    const std::string selected = FileListView->GetSelectedFile();
    if (selected.empty())
        return;
    // In save mode with OverwritePromt set, the question is asked without a FileExists check
    // first.
    if (SaveMode && OverwritePromt && !OverwriteAnswered())
        return;
    Accept(selected);
}

void TskOpenDlgForm::FLVKeyPress(TObject*, char16_t& Key)
{
    // Enter on a selected file goes through the same checks as the Open button.
    if (Key == kEnter && !FileListView->GetSelectedFile().empty())
        OpenButtonClick(this);
}

void TskOpenDlgForm::EditKeyPress(TObject*, char16_t& Key)
{
    if (Key != kEnter)
        return;
    const std::string text = FileNameEdit->Text();
    // Enter in the edit does one of three things: text with '*' becomes the list's mask ("*.png"
    // filters the list); a typed path that names a folder opens it ("../" opens the parent);
    // anything else runs the Open button's checks.
    if (text.find('*') != std::string::npos)
        FileListView->SetMask(text);
    else if (!IsTypedPath(text) || !OpenTypedFolder(TypedFileName(FileListView->GetPath(), text)))
        OpenButtonClick(this);
}

void TskOpenDlgForm::UpToolButtonClick(TObject*)
{
    // Up goes through the list's own Back, while the Back button walks the form's history.
    FileListView->Back();
}

void TskOpenDlgForm::BackToolButtonClick(TObject*)
{
    // Going back needs a previous entry besides the folder shown now.
    if (FolderHistory.size() < 2)
        return;
    StopAddToHistory = true;
    // The guard clears the flag when the scope ends, even when FollowFolder throws.
    struct TClearStop {
        bool& Flag;
        ~TClearStop() { Flag = false; }
    } clear{StopAddToHistory};
    FileListView->FollowFolder(FolderHistory[FolderHistory.size() - 2].get());
    // After the pop, the last entry is again the folder shown now.
    FolderHistory.pop_back();
}

void TskOpenDlgForm::NewFolderToolButtonClick(TObject*)
{
    const std::string path = FileListView->GetPath();
    // A place without a folder on the disk (the desktop, Computer).
    if (path.find(kPathDelim) == std::string::npos)
        return;
    // The count rises even when the name turns out to be taken, so the next click tries the next
    // number: the first folder gets the plain text, and the second gets the text followed by
    // "(2)".
    ++NewFolderCount;
    std::string name = DialogText("MSG_NEWFOLDER");
    if (NewFolderCount > 1)
        name += Concat({"(", std::to_string(NewFolderCount), ")"});
    const std::string folder = PathJoin(path, name);
    if (DirectoryExists(folder))
        return;
    // On failure, EInOutError propagates out of the click handler.
    CreateDialogFolder(folder);
    FileListView->Reload();
    // Pending messages are handled so the reloaded rows exist before the search below.
    Application->ProcessMessages();
    for (int i = 0; i < FileListView->FolderCount(); ++i) {
        if (FileListView->GetFolder(i)->DisplayName() != name)
            continue;
        // The folder index i is also used as the row index, and EditCaption starts renaming that
        // row.
        FileListView->SetItemIndex(i);
        FileListView->Items()->Item(i)->EditCaption();
        break;
    }
}

void TskOpenDlgForm::ApplyViewStyle(TViewStyle Style)
{
    // Each menu item is checked only when its style is the one being applied.
    const std::pair<TMenuItem*, TViewStyle> styles[] = {
        {IconMenuItem, vsIcon}, {SmallIconMenuItem, vsSmallIcon}, {ListMenuItem, vsList}, {ReportMenuItem, vsReport}};
    for (const auto& [item, style] : styles)
        item->SetChecked(style == Style);
    FileListView->SetViewStyle(Style);
}

void TskOpenDlgForm::ReportItemClick(TObject*)
{
    ApplyViewStyle(vsReport);
}

void TskOpenDlgForm::ListItemClick(TObject*)
{
    ApplyViewStyle(vsList);
}

void TskOpenDlgForm::SmallIconItemClick(TObject*)
{
    ApplyViewStyle(vsSmallIcon);
}

void TskOpenDlgForm::IconItemClick(TObject*)
{
    ApplyViewStyle(vsIcon);
}

} // namespace tovrel
