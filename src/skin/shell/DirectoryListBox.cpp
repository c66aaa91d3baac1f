/*
 * Shows a folder as list rows: the path from the root, one row per level, then its sub-folders
 * read from disk. Each row carries one of three pictures, and GetItemPath and RowIndent read the
 * picture to tell what kind of row it is. SetDirectory resolves the target against Directory and
 * switches volume first, through a linked drive combo box if there is one. It then enters the
 * folder, relists it and reports to the file list, the label and OnChange. ListFolders reads the
 * volume's case rules, which later decide how paths compare and display.
 */
#include "skin/shell/DirectoryListBox.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Errors.h"
#include "skin/controls/SkinFlagGuard.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/draw/TextHelpers.h"
#include "skin/shell/DriveComboBox.h"
#include "skin/shell/FileControlPaths.h"
#include "skin/shell/FileControlPictures.h"
#include "skin/shell/FileControlVolumes.h"
#include "skin/shell/FileListBox.h"
#include "skin/shell/UpdateScope.h"

#include <algorithm>
#include <dirent.h>

namespace tovrel {

namespace {

// Carriage return, the key code ListBoxKeyPress treats as opening the selected row.
constexpr char16_t kEnter = 13;

// The visible sub-folders of Parent, without regard to case (bytes break
// ties); dot names are hidden. A folder that cannot be read has none.
std::vector<std::string> ReadSubfolderNames(const std::string& Parent)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(Parent.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.starts_with('.'))
            continue;
        // d_type may be DT_UNKNOWN on some file systems, and a link may point anywhere, so those
        // two are checked with stat through FolderExists; a link to a folder is listed.
        if (entry->d_type == DT_DIR ||
            ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) && FolderExists(JoinPath(Parent, name))))
            names.push_back(name);
    }
    ::closedir(dir);
    // CompareText ignores case, so the byte comparison only orders names equal but for case:
    // "Docs" comes before "docs" because 'D' sorts before 'd'.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int byText = CompareText(a, b);
        return byText != 0 ? byText < 0 : a < b;
    });
    return names;
}

// The folder names of an absolute path, root first.
std::vector<std::string> PathLevels(const std::string& path)
{
    std::vector<std::string> levels;
    // Starting at 1 skips the leading slash; "/usr/lib" gives {"usr", "lib"} and "/" gives none.
    std::size_t start = 1;
    while (start < path.size()) {
        // npos is clamped to the size so the last level, with no slash after it, is still taken.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        // Doubled or trailing slashes make empty pieces, which are skipped.
        if (slash > start)
            levels.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return levels;
}

} // namespace

// Rows are not filled here; CreateWnd lists FDirectory once the window exists.
TskSkinDirectoryListBox::TskSkinDirectoryListBox(TComponent* AOwner)
    : TskSkinListBox(AOwner), FDirectory(CurrentFolder())
{
    LoadFolderBitmaps();
    SetOnDrawItem([this](TCanvas& c, int index, int, int, TRect r, TOwnerDrawState) { DrawFolderItem(c, index, r); });
    SetWidth(145);
    // Row order carries meaning (path levels, then sub-folders), and GetItemPath and RowIndent
    // depend on it, so the box must not re-sort.
    SetSorted(false);
}

void TskSkinDirectoryListBox::LoadFolderBitmaps()
{
    ClosedBMP = MakeFileControlPicture(TFileControlPicture::ClosedFolder);
    OpenedBMP = MakeFileControlPicture(TFileControlPicture::OpenFolder);
    CurrentBMP = MakeFileControlPicture(TFileControlPicture::CurrentFolder);
}

TskSkinDirectoryListBox::~TskSkinDirectoryListBox()
{
    // Both links are cleared so neither the combo box nor the file list keeps a pointer to this
    // list.
    if (FDriveCombo)
        FDriveCombo->SetDirList(nullptr);
    SetFileList(nullptr);
}

void TskSkinDirectoryListBox::CreateWnd()
{
    TskSkinListBox::CreateWnd();
    ListFolders();
}

void TskSkinDirectoryListBox::SetFileList(TskSkinFileListBox* Value)
{
    // The old list is cleared only when it differs from the new one, so linking the same list
    // again keeps its back pointer.
    if (TskSkinFileListBox* old = FFileList; old && old != Value)
        old->FDirList = nullptr;
    FFileList = Value;
    if (Value)
        Value->FDirList = this;
}

void TskSkinDirectoryListBox::SetDirLabel(TskSkinStdLabel* Value)
{
    FDirLabel = Value;
    UpdateDirLabel();
}

std::string TskSkinDirectoryListBox::Drive() const
{
    return VolumeRootOf(FDirectory, FileControlVolumes());
}

void TskSkinDirectoryListBox::ListFolders()
{
    const std::vector<TVolume> volumes = FileControlVolumes();
    const std::string root = VolumeRootOf(FDirectory, volumes);
    const auto volume =
        std::find_if(volumes.begin(), volumes.end(), [&](const TVolume& v) { return v.MountPath == root; });
    // A folder on no known volume gets the default TVolumeCase rules.
    const TVolumeCase rules = volume == volumes.end() ? TVolumeCase{} : VolumeCaseOf(volume->FileSystem);
    FPreserveCase = rules.PreserveCase;
    FCaseSensitive = rules.CaseSensitive;

    TStrings& rows = *Items();
    int current = 0;
    {
        TskFlagGuard filling(FStopUpDateHScrollBar);
        TUpdateScope<TStrings> update(rows);
        rows.Clear();
        const std::vector<std::string> levels = PathLevels(FDirectory);
        // The root row gets the current-folder picture only when Directory is "/" itself.
        rows.AddObject("/", levels.empty() ? CurrentBMP.get() : OpenedBMP.get());
        for (std::size_t i = 0; i < levels.size(); ++i)
            rows.AddObject(levels[i], i + 1 == levels.size() ? CurrentBMP.get() : OpenedBMP.get());
        // The last path row is Directory itself: for "/usr/lib" the rows are "/", "usr", "lib", so
        // current is 2.
        current = rows.Count() - 1;
        for (const std::string& name : ReadSubfolderNames(FDirectory))
            rows.AddObject(name, ClosedBMP.get());
    }
    // Selection and scroll bar need the window; without one, CreateWnd lists again later.
    if (HandleAllocated()) {
        SetItemIndex(current);
        UpDateScrollBar();
    }
}

std::string TskSkinDirectoryListBox::GetItemPath(int Index)
{
    if (Index < 0)
        ListIndexError(Index);
    if (Index >= Items()->Count())
        return {};
    // The row's picture tells whether it is a sub-folder, Directory itself or a level of the path.
    TObject* picture = Items()->Objects(Index);
    if (picture == ClosedBMP.get())
        return JoinPath(FDirectory, Items()->Strings(Index));
    if (picture == CurrentBMP.get())
        return FDirectory;
    // A level of the path: the path up to it.
    std::string path;
    // For Directory "/usr/lib", row 1 gives "/usr" and row 0 gives "/".
    const std::vector<std::string> levels = PathLevels(FDirectory);
    for (int i = 0; i < Index && i < int(levels.size()); ++i)
        path += "/" + levels[std::size_t(i)];
    return path.empty() ? "/" : path;
}

void TskSkinDirectoryListBox::SetDirectory(const std::string& Value)
{
    // Empty text, or a folder equal to Directory under the volume's case rules, changes nothing.
    if (Value.empty() || FileCompareText(Value, FDirectory) == 0)
        return;
    const TEditPath target = ResolveEditPath(Value, FDirectory);
    // While FInSetDir is set, ChangeToDrive, reached directly or through the combo box's SetDrive,
    // only moves FDirectory; EnterFolder below then lists and reports once.
    if (target.Drive != Drive()) {
        TskFlagGuard inSetDir(FInSetDir);
        if (FDriveCombo)
            FDriveCombo->SetDrive(target.Drive);
        else
            ChangeToDrive(target.Drive);
    }
    EnterFolder(target.DirPart);
}

void TskSkinDirectoryListBox::SetDrive(const std::string& Value)
{
    if (Value != Drive())
        SetDirectory(Value);
}

void TskSkinDirectoryListBox::ChangeToDrive(const std::string& newDrive)
{
    if (newDrive == Drive())
        return;
    // A volume that cannot be entered (gone, no medium) keeps the folder.
    if (!newDrive.empty()) {
        // ResolveFolder throws before the assignment, so a failed volume leaves FDirectory as it
        // was.
        try {
            FDirectory = ResolveFolder(FDirectory, newDrive);
        } catch (const EInOutError&) {}
    }
    if (!FInSetDir) {
        ListFolders();
        DirectoryChanged();
    }
}

void TskSkinDirectoryListBox::EnterFolder(const std::string& newDir)
{
    // An unenterable folder throws here, before FDirectory, the rows or any listener change.
    FDirectory = ResolveFolder(FDirectory, newDir);
    ListFolders();
    DirectoryChanged();
}

void TskSkinDirectoryListBox::DirectoryChanged()
{
    // The file list follows first, so the label and OnChange see it already in the new folder.
    if (TskSkinFileListBox* files = FFileList)
        files->EnterFolder(FDirectory);
    UpdateDirLabel();
    if (OnChange)
        OnChange(this);
}

void TskSkinDirectoryListBox::OpenCurrent()
{
    SetDirectory(GetItemPath(ItemIndex()));
}

void TskSkinDirectoryListBox::ReloadFolders()
{
    ListFolders();
    DirectoryChanged();
}

std::string TskSkinDirectoryListBox::DisplayCase(const std::string& S) const
{
    // Names are lowered only on volumes that neither keep nor distinguish case.
    return FPreserveCase || FCaseSensitive ? S : LowerCase(S);
}

int TskSkinDirectoryListBox::FileCompareText(const std::string& A, const std::string& B) const
{
    if (FCaseSensitive)
        return A.compare(B);
    return CompareText(A, B);
}

void TskSkinDirectoryListBox::UpdateDirLabel()
{
    TskSkinStdLabel* label = FDirLabel;
    if (!label)
        return;
    TCanvas& canvas = *label->Canvas();
    canvas.SetFont(label->Font());
    // An auto-sized label is fitted to this list's width instead of its own.
    label->SetCaption(FitPathToWidth(FDirectory, canvas, label->AutoSize() ? Width() : label->Width()));
}

void TskSkinDirectoryListBox::RowIndent(int Index, int& Indent, int& Width) const
{
    Width = 16;
    // Path rows step right 4 pixels per index, 16 wide by default: row 2 is indented 10.
    Indent = 4 * Index + 2;
    auto* picture = dynamic_cast<TBitmap*>(const_cast<TskSkinDirectoryListBox*>(this)->Items()->Objects(Index));
    if (!picture)
        return;
    if (picture == ClosedBMP.get())
        Indent = 4 * (BackslashCount(FDirectory) + 1) + 2;
    Width = picture->Width();
}

void TskSkinDirectoryListBox::DrawFolderItem(TCanvas& Cnvs, int Index, TRect R)
{
    if (Index < 0 || Index >= Items()->Count())
        return;
    // The same x0 is taken off both picture and text so they stay aligned.
    const int x0 = ListBox->HorizontalExtentValue();
    int indent = 0, width = 0;
    RowIndent(Index, indent, width);
    if (auto* picture = dynamic_cast<TBitmap*>(Items()->Objects(Index))) {
        // The picture is centred vertically in the row.
        const int left = R.Left + indent - x0, top = (R.Top + R.Bottom - picture->Height()) / 2;
        Cnvs.BrushCopy(Rect(left, top, left + picture->Width(), top + picture->Height()), picture,
                       Rect(0, 0, picture->Width(), picture->Height()), picture->TransparentColor());
    }
    Cnvs.Brush()->SetStyle(bsClear);
    const RECT r = R;
    // The text starts 4 pixels after the picture, the same gap GetItemWidth adds.
    DrawItemTextIndent(Cnvs.Handle(), Items()->Strings(Index), r, width + indent + 4 - x0);
}

int TskSkinDirectoryListBox::GetItemWidth(int Index, TCanvas& Cnvs)
{
    int indent = 0, width = 0;
    RowIndent(Index, indent, width);
    // Indent, picture and the 4-pixel gap are added so the width matches what DrawFolderItem
    // draws.
    return TskSkinListBox::GetItemWidth(Index, Cnvs) + indent + width + 4;
}

void TskSkinDirectoryListBox::ListBoxDblClick()
{
    TskSkinListBox::ListBoxDblClick();
    OpenCurrent();
}

void TskSkinDirectoryListBox::ListBoxKeyPress(char16_t& Key)
{
    TskSkinListBox::ListBoxKeyPress(Key);
    if (Key == kEnter)
        OpenCurrent();
}

} // namespace tovrel
