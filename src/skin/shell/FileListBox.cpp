#include "skin/shell/FileListBox.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSearch.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "skin/shell/BusyCursor.h"
#include "skin/shell/DirectoryListBox.h"
#include "skin/shell/FileControlPaths.h"
#include "skin/shell/FileControlVolumes.h"
#include "skin/shell/FileMaskPatterns.h"
#include "skin/shell/FilterComboBox.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tovrel {

namespace {

// Rows from this position on show the hourglass while a long folder is read.
constexpr int kHourglassRow = 100;

constexpr int kAttributeBits[] = {faReadOnly, faHidden, faSysFile, faVolumeID, faDirectory, faArchive};

std::string AbsoluteFolder(const std::string& base, const std::string& dir)
{
    const std::string path = !dir.empty() && dir[0] == kPathDelim ? dir : PathJoin(base, dir);
    return ExcludeTrailingPathDelimiter(ExpandFileName(path));
}

} // namespace

TskSkinFileListBox::TskSkinFileListBox(TComponent* AOwner)
    : TskSkinListBox(AOwner), FDirectory(ExcludeTrailingPathDelimiter(ExpandFileName(".")))
{
    SetWidth(145);
    SetMultiSelect(false);
    SetSorted(true);
    SetTabStop(false);
}

void TskSkinFileListBox::CreateWnd()
{
    TskSkinListBox::CreateWnd();
    // A folder gone by now shows as an empty list; the error is for whoever
    // sets the folder, not for the window being made.
    try {
        ListFiles();
    } catch (const EInOutError&) {}
}

void TskSkinFileListBox::EnterFolder(const std::string& newDir)
{
    if (AbsoluteFolder(FDirectory, newDir) == FDirectory)
        return;
    // Kept as the system names it, links resolved, as the directory list keeps
    // it; a folder that cannot be entered raises and leaves the list as it was.
    FDirectory = ResolveFolder(FDirectory, newDir);
    ListFiles();
}

void TskSkinFileListBox::CheckFolderCanBeEntered(const std::string& folder)
{
    if (!DirectoryExists(folder))
        throw EInOutError(ENOENT, "The folder \"" + folder + "\" does not exist");
    if (::access(folder.c_str(), X_OK) != 0) {
        const int error = errno;
        throw EInOutError(error, "Cannot enter \"" + folder + "\": " + std::strerror(error));
    }
}

void TskSkinFileListBox::SetMask(const std::string& Value)
{
    if (Value == FMask)
        return;
    FMask = Value;
    ListFiles();
}

void TskSkinFileListBox::SetFileType(TskFileType Value)
{
    if (Value == FFileType)
        return;
    FFileType = Value;
    ListFiles();
}

void TskSkinFileListBox::SetFileEdit(TEdit* Value)
{
    FFileEdit = Value;
    if (Value) {
        const std::string name = SelectedName();
        Value->SetText(name.empty() ? FMask : name);
    }
}

void TskSkinFileListBox::SetFilterComboLink(TskSkinFilterComboBox* Value)
{
    FFilterCombo = Value;
}

std::string TskSkinFileListBox::Drive() const
{
    return VolumeRootOf(FDirectory, FileControlVolumes());
}

void TskSkinFileListBox::SetDrive(const std::string& Value)
{
    if (Value != Drive())
        ApplyFilePath(Value);
}

void TskSkinFileListBox::ApplyFilePath(const std::string& editText)
{
    // Names differing only in case are two files here, so the text is
    // compared as it stands.
    if (editText.empty() || editText == FileName())
        return;
    const TEditPath target = ResolveEditPath(editText, FDirectory);
    // The linked directory list takes the whole path, so it reads its folder
    // again (and reports) also for a name or mask of the folder it shows.
    if (TskSkinDirectoryListBox* dirList = FDirList)
        dirList->SetDirectory(target.FilePart.empty() ? target.DirPart : JoinPath(target.DirPart, target.FilePart));
    // Just linked, the directory list may already show the folder.
    EnterFolder(target.DirPart);
    if (IsFileMask(target.FilePart)) {
        SetMask(target.FilePart);
        return;
    }
    if (target.FilePart.empty())
        return;
    SelectName(target.FilePart);
    if (ItemIndex() < 0 && FileExists(JoinPath(FDirectory, target.FilePart))) {
        // A file the mask hides is shown by making its name the mask.
        SetMask(target.FilePart);
        SelectName(target.FilePart);
    }
}

int TskSkinFileListBox::SearchAttributes() const
{
    int attr = 0;
    for (int member = skftReadOnly; member < skftNormal; ++member)
        if (FFileType.Contains(TskFileAttr(member)))
            attr |= kAttributeBits[member];
    return attr;
}

void TskSkinFileListBox::ListFiles()
{
    if (!HandleAllocated())
        return;
    const int attr = SearchAttributes();
    // Raised before the rows go: a folder that cannot be entered leaves them.
    CheckFolderCanBeEntered(FDirectory);
    Clear();
    {
        // The cursor as it was comes back however the listing ends.
        TBusyCursor cursor(true);
        ReadFolder(attr, cursor);
    }
    SelectionChanged();
}

void TskSkinFileListBox::ReadFolder(int attr, TBusyCursor& cursor)
{
    // A folder's own entries, which the search never returns.
    if (attr & faDirectory)
        for (const char* name : {".", ".."})
            if (MatchesFileMask(name, FMask))
                Items()->Add(std::string("[") + name + "]");
    TSearchRec rec;
    // One pass over the folder and the mask's patterns as a whole: an entry
    // two patterns match is listed once. A folder that cannot be searched
    // only gives fewer rows.
    int found = FindFirst(JoinPath(FDirectory, "*"), attr, rec);
    for (; found == 0; found = FindNext(rec)) {
        if (!FFileType.Contains(skftNormal) && (rec.Attr & attr) == 0)
            continue;
        if (!MatchesFileMask(rec.Name, FMask))
            continue;
        const int row = Items()->Add((rec.Attr & faDirectory) ? "[" + rec.Name + "]" : rec.Name);
        if (row == kHourglassRow)
            cursor.Start();
    }
    FindClose(rec);
}

std::string TskSkinFileListBox::SelectedName()
{
    const int index = ItemIndex();
    return index >= 0 && index < Items()->Count() ? Items()->Get(index) : std::string();
}

std::string TskSkinFileListBox::FileName()
{
    const std::string name = SelectedName();
    return name.empty() ? std::string() : JoinPath(FDirectory, name);
}

void TskSkinFileListBox::SelectName(const std::string& Name)
{
    if (Name == SelectedName())
        return;
    // Names differing only in case are two files here: the exact one wins.
    int index = -1;
    for (int i = 0; i < Items()->Count() && index < 0; ++i)
        if (Items()->Get(i) == Name)
            index = i;
    // Else the list's own search without regard to case: from the second
    // row to the last, then the first.
    const int count = Items()->Count();
    for (int n = 1; n <= count && index < 0; ++n)
        if (LowerCase(Items()->Get(n % count)) == LowerCase(Name))
            index = n % count;
    SetItemIndex(index);
    SelectionChanged();
}

void TskSkinFileListBox::SelectionChanged()
{
    FLastSel = ItemIndex();
    if (TEdit* edit = FFileEdit) {
        const std::string name = SelectedName();
        edit->SetText(name.empty() ? FMask : name);
        edit->SelectAll();
    }
    if (OnChange)
        OnChange(this);
}

void TskSkinFileListBox::ListBoxClick()
{
    TskSkinListBox::ListBoxClick();
    if (ItemIndex() != FLastSel)
        SelectionChanged();
}

} // namespace tovrel
