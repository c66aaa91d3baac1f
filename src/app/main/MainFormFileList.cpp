// The main window's file list with the picture over it while it is empty,
// and its row buttons.
#include "app/main/MainFormRows.h"

#include "app/batch/FileBatch.h"
#include "app/main/FileListColumns.h"
#include "app/main/FileListView.h"
#include "app/main/MainFormGeometry.h"
#include "app/main/StoredPicture.h"
#include "app/options/PlacedControl.h"
#include "platform/ctrls/Image.h"
#include "platform/vcl/Forms.h"
#include "platform/wm/Input.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinPanel.h"
#include "skin/data/PngImageList.h"
#include "skin/data/SkinData.h"

namespace tovrel {

using namespace main_layout;

// Defined here, where FileListView.h is included, so the unique_ptr in fileListView_ is destroyed
// with TFileListView as a complete type.
TMainFormRows::TMainFormRows() = default;
TMainFormRows::~TMainFormRows() = default;

// The list's panel takes Bounds(8, 84, 530, 262), since kListTop is 22 + 56 + 6. The list fills
// that panel. The empty-list panel then takes the same rectangle.
void TMainFormRows::BuildFileList()
{
    TForm& window = Window();
    TskSkinData* skin = SkinData();
    const TRect bounds = Bounds(kMargin, kListTop, kLeftWidth, kListHeight);
    fileListPanel_ = Placed<TskSkinPanel>(&window, window, bounds, "skSkinPanel2");
    fileListPanel_->SetSkinData(skin);
    lvFiles = Placed<TskSkinListView>(&window, *fileListPanel_, Rect(0, 0, bounds.Width(), bounds.Height()), "lvFiles");
    lvFiles->SetAlign(alClient);
    lvFiles->SetViewStyle(vsReport);
    lvFiles->SetRowSelect(true);
    lvFiles->ReadOnly = true;
    lvFiles->SetGridLines(true);
    lvFiles->SetMultiSelect(false);
    AddFileListColumns(*lvFiles);
    lvFiles->SetSkinData(skin);
    // fileListView_ owns the view and the batch gets only its address, so the view has to stay
    // alive while the batch reports row changes to it.
    fileListView_ = std::make_unique<TFileListView>(Batch(), *lvFiles);
    Batch().SetView(fileListView_.get());

    // The empty-list picture lies exactly over the list while it has no rows.
    skSkinPanel5 = Placed<TskSkinPanel>(&window, window, bounds, "skSkinPanel5");
    skSkinPanel5->SetSkinData(skin);
    auto* image = Placed<TImage>(&window, *skSkinPanel5, Rect(0, 0, bounds.Width(), bounds.Height()), "Image1");
    image->SetAlign(alClient);
    image->SetCenter(true);
    ShowStoredIcon(*image, "categories48", 0);
    // A new window has no rows yet, so the picture starts out shown.
    ShowEmptyListPicture(true);
}

// Each picture button draws from ButtonImages() and uses its caption as its hint. An image index
// of -1 leaves the button with no picture from this list.
TskSkinButton* TMainFormRows::AddImageButton(TWinControl& parent, const char* name, const char* caption, int image,
                                             TRect bounds)
{
    auto* button = Placed<TskSkinButton>(&Window(), parent, bounds, name);
    button->SetCaption(caption);
    button->SetImageList(ButtonImages());
    button->SetImageIndex(image);
    button->Hint = caption;
    button->SetShowHint(true);
    button->SetSkinData(SkinData());
    return button;
}

void TMainFormRows::BuildListButtons()
{
    TForm& window = Window();
    skSkinPanel1 = Placed<TskSkinPanel>(
        &window, window, Bounds(kMargin, kListButtonsTop, kLeftWidth, kListButtonsHeight), "skSkinPanel1");
    skSkinPanel1->SetSkinData(SkinData());
    // Buttons are 84 px wide on a 90 px step, starting at x = 6. With kListButtonsHeight 32, at(2)
    // is Bounds(186, 3, 84, 26), which leaves 3 px above and below. The fifth button ends at 6 + 4
    // * 90 + 84 = 450, inside the 530 px panel.
    const auto at = [](int i) { return Bounds(6 + i * 90, 3, 84, kListButtonsHeight - 6); };
    skSkinButton3 = AddImageButton(*skSkinPanel1, "skSkinButton3", "上移", 0, at(0));
    skSkinButton4 = AddImageButton(*skSkinPanel1, "skSkinButton4", "下移", 1, at(1));
    // The row commands show their state pictures (ShowStatePictures).
    skSkinButton21 = AddImageButton(*skSkinPanel1, "skSkinButton21", "重命名", -1, at(2));
    skSkinButton7 = AddImageButton(*skSkinPanel1, "skSkinButton7", "删除", -1, at(3));
    skSkinButton8 = AddImageButton(*skSkinPanel1, "skSkinButton8", "清空", -1, at(4));
}

// False until BuildFileList has run, and also false while the list cannot take the focus.
bool TMainFormRows::FileListTakesFocus() const
{
    return lvFiles && lvFiles->TabStop() && lvFiles->CanFocus();
}

void TMainFormRows::FocusFileList()
{
    // Before BuildFileList the list does not exist, so nothing is focused.
    if (!lvFiles)
        return;
    // An empty list lies under its picture, where its focus would not show:
    // the window itself takes the focus then, so no control is left lit.
    if (FileListTakesFocus())
        lvFiles->SetFocus();
    else if (Window().Active())
        ::tovrel::SetFocus(Window().Handle());
}

} // namespace tovrel
