#pragma once
// The main window's file list: the list, the picture over it while it is
// empty, its row buttons (move, rename, remove, clear) and the rename edit.

namespace tovrel {

class TskSkinButton;
class TskSkinEdit;
class TskSkinListView;
class TskSkinPanel;

class TMainFormListControls {
public:
    TskSkinListView* FileList() const { return lvFiles; }
    TskSkinPanel* EmptyListPanel() const { return skSkinPanel5; }
    TskSkinEdit* RenameEdit() const { return edt; }

protected:
    TskSkinPanel* fileListPanel_ = nullptr;
    TskSkinListView* lvFiles = nullptr;
    TskSkinPanel* skSkinPanel5 = nullptr;
    TskSkinPanel* skSkinPanel1 = nullptr;
    TskSkinButton *skSkinButton3 = nullptr, *skSkinButton4 = nullptr, *skSkinButton21 = nullptr,
                  *skSkinButton7 = nullptr, *skSkinButton8 = nullptr;
    TskSkinEdit* edt = nullptr;
};

} // namespace tovrel
