#pragma once
// The main window's non-visual part: the skins and their data, the image
// lists and the windows it makes after itself (options, about box, output
// format dialog).
#include "app/main/MainFormJob.h"

namespace tovrel {

class TForm6;
class TskCompressedSkinList;
class TskPngImageList;
class TskResourceStrData;
class TskSkinData;
class TskSkinForm;
class TskSkinHint;

class TMainFormComponents : public TMainFormJob {
public:
    TskSkinData* ToolsSkinData() const override { return skSkinData2; }
    TskPngImageList* ToolBarImages() const { return skPngImageList1; }
    TskPngImageList* ButtonImages() const override { return skPngImageList3; }
    TskPngImageList* CategoryImages() const { return skPngImageList4; }
    TskPngImageList* FormatImages() const { return skPngImageList5; }
    TForm6* OutputFormatDialog() const { return Form6; }

protected:
    // The user's and the tools' skins with their lists, the string table,
    // the frame and its hint window.
    void BuildSkins();
    void BuildImageLists();

    TskSkinForm* skSkinForm1 = nullptr;
    TskSkinHint* skSkinHint1 = nullptr;
    TskSkinData *skSkinData1 = nullptr, *skSkinData2 = nullptr;
    TskResourceStrData* skResourceStrData1 = nullptr;
    TskCompressedSkinList *skCompressedSkinList1 = nullptr, *skCompressedSkinList2 = nullptr;
    TskPngImageList *skPngImageList1 = nullptr, *skPngImageList3 = nullptr, *skPngImageList4 = nullptr,
                    *skPngImageList5 = nullptr;
    TForm6* Form6 = nullptr;
};

} // namespace tovrel
