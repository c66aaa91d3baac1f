/*
 * Lists the mounted volumes as combo rows, each with a picture chosen by the volume's kind and
 * text built from its mount path and its label or source. volumes_ is rebuilt together with the
 * rows, so a row index maps back to a volume's mount path. SetDrive finds the row by mount path,
 * moves a linked directory list box to that volume and calls Change. FDrive starts as the volume
 * of the process's current folder and is applied again whenever the rows are rebuilt, after
 * CreateWnd and SetTextCase.
 */
#include "skin/shell/DriveComboBox.h"

#include "platform/rtl/Text.h"
#include "platform/vcl/Bitmap.h"
#include "skin/data/SkinGeometry.h"
#include "skin/shell/DirectoryListBox.h"
#include "skin/shell/FileControlPaths.h"
#include "skin/shell/FileControlPictures.h"
#include "skin/shell/FileControlVolumes.h"
#include "skin/shell/UpdateScope.h"

namespace tovrel {

TskSkinDriveComboBox::TskSkinDriveComboBox(TComponent* AOwner) : TskSkinComboBox(AOwner)
{
    // A choice made in the box goes through DriveSelected to SetDrive.
    OnChange = [this](TObject* sender) { DriveSelected(sender); };
    // One drawing routine serves both the drop-down list and the edit part.
    const auto draw = [this](TCanvas& c, int index, int, int, TRect r, TOwnerDrawState) { DrawDriveItem(c, index, r); };
    SetOnListBoxDrawItem(draw);
    SetOnComboBoxDrawItem(draw);
    LoadDriveBitmaps();
    const std::string current = CurrentFolder();
    // With no readable current folder FDrive stays "", so no row is selected.
    if (!current.empty())
        FDrive = VolumeRootOf(current, FileControlVolumes());
}

void TskSkinDriveComboBox::LoadDriveBitmaps()
{
    FloppyBMP = MakeFileControlPicture(VolumePicture(TVolumeKind::vkRemovable));
    FixedBMP = MakeFileControlPicture(VolumePicture(TVolumeKind::vkFixed));
    NetworkBMP = MakeFileControlPicture(VolumePicture(TVolumeKind::vkNetwork));
    CDROMBMP = MakeFileControlPicture(VolumePicture(TVolumeKind::vkOptical));
    RAMBMP = MakeFileControlPicture(VolumePicture(TVolumeKind::vkRam));
}

TBitmap* TskSkinDriveComboBox::DriveBitmap(TVolumeKind kind) const
{
    switch (kind) {
    case TVolumeKind::vkRemovable: return FloppyBMP.get();
    case TVolumeKind::vkNetwork: return NetworkBMP.get();
    case TVolumeKind::vkOptical: return CDROMBMP.get();
    case TVolumeKind::vkRam: return RAMBMP.get();
    // Fixed volumes and any kind not named above share the fixed picture.
    default: return FixedBMP.get();
    }
}

TskSkinDriveComboBox::~TskSkinDriveComboBox()
{
    SetDirList(nullptr);
}

void TskSkinDriveComboBox::CreateWnd()
{
    TskSkinComboBox::CreateWnd();
    ListDrives();
    // Selects FDrive's row in the freshly built rows and moves a linked list there.
    SetDrive(FDrive);
}

void TskSkinDriveComboBox::SetDirList(TskSkinDirectoryListBox* Value)
{
    if (TskSkinDirectoryListBox* old = FDirList; old && old != Value)
        old->FDriveCombo = nullptr;
    FDirList = Value;
    if (Value)
        Value->FDriveCombo = this;
}

void TskSkinDriveComboBox::SetTextCase(TTextCase Value)
{
    FTextCase = Value;
    ListDrives();
    SetDrive(FDrive);
}

std::string TskSkinDriveComboBox::InTextCase(const std::string& text) const
{
    // Any case other than tcUpperCase gives lower case.
    return FTextCase == tcUpperCase ? UpperCase(text) : LowerCase(text);
}

std::string TskSkinDriveComboBox::VolumeLabelText(const TVolume& volume) const
{
    // Appending, not prepending a literal: GCC 12 warns falsely (-Wrestrict) at -O3.
    std::string text = "[";
    text += InTextCase(VolumeLabel(volume));
    text += ']';
    return text;
}

std::string TskSkinDriveComboBox::NetworkShareText(const TVolume& volume) const
{
    // A network volume with no source shows its bracketed label instead, for example "[data]".
    return volume.Source.empty() ? VolumeLabelText(volume) : InTextCase(volume.Source);
}

std::string TskSkinDriveComboBox::RowText(const TVolume& volume) const
{
    switch (volume.Kind) {
    // A removable medium is not asked for its label: it may be slow or gone.
    case TVolumeKind::vkRemovable: return volume.MountPath;
    case TVolumeKind::vkNetwork: return volume.MountPath + " " + NetworkShareText(volume);
    default: return volume.MountPath + " " + VolumeLabelText(volume);
    }
}

void TskSkinDriveComboBox::ListDrives()
{
    // volumes_ and the rows are refilled together so row i always stands for volumes_[i].
    volumes_ = FileControlVolumes();
    TStrings& rows = *Items();
    TUpdateScope<TStrings> update(rows);
    rows.Clear();
    for (const TVolume& volume : volumes_)
        rows.AddObject(RowText(volume), DriveBitmap(volume.Kind));
}

void TskSkinDriveComboBox::SetDrive(const std::string& newDrive)
{
    // The early return needs a selected row, so after a rebuild the same drive is selected again.
    if (ItemIndex() >= 0 && newDrive == FDrive)
        return;
    FDrive = newDrive;
    int row = -1;
    // An empty drive or an unknown mount path leaves row at -1: nothing is selected, though FDrive
    // is still set and the list still told.
    for (std::size_t i = 0; !newDrive.empty() && i < volumes_.size() && row < 0; ++i)
        if (volumes_[i].MountPath == newDrive)
            row = int(i);
    SetItemIndex(row);
    if (FDirList)
        FDirList->ChangeToDrive(FDrive);
    Change();
}

void TskSkinDriveComboBox::DriveSelected(TObject*)
{
    const int row = ItemIndex();
    // A row outside volumes_ (none selected) is ignored.
    if (row >= 0 && row < int(volumes_.size()))
        SetDrive(volumes_[std::size_t(row)].MountPath);
}

void TskSkinDriveComboBox::DrawDriveItem(TCanvas& Cnvs, int Index, TRect textRect)
{
    int width = 0;
    // Width stays 0 for a missing or empty picture, so the text then starts 6 pixels from the
    // left.
    if (Index >= 0 && Index < Items()->Count())
        if (auto* picture = dynamic_cast<TBitmap*>(Items()->Objects(Index)); picture && !picture->Empty()) {
            width = picture->Width();
            const int top = (textRect.Top + textRect.Bottom - picture->Height()) / 2;
            Cnvs.BrushCopy(Rect(textRect.Left, top, textRect.Left + width, top + picture->Height()), picture,
                           Rect(0, 0, width, picture->Height()), picture->TransparentColor());
        }
    if (Index < 0 || Index >= Items()->Count())
        return;
    // Written with the brush the box hands over (a clear one on its skins).
    Cnvs.TextOut(textRect.Left + width + 6, textRect.Top + GetRectHeight(textRect) / 2 - Cnvs.TextHeight("Wg") / 2,
                 Items()->Strings(Index));
}

} // namespace tovrel
