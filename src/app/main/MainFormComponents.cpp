// The main window's non-visual part: the skins with their data and lists,
// the string table, the skinned frame and its hint window, the image lists.
#include "app/main/MainFormComponents.h"

#include "app/main/MainFormGeometry.h"
#include "platform/vcl/Forms.h"
#include "skin/data/PngImageList.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinData.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/TrayIcon.h"
#include "skin/hints/SkinHint.h"
#include "skin/stored/StoredIcons.h"
#include "skin/stored/StoredSkins.h"
#include "skin/stored/StoredStrings.h"

#include <string>

namespace tovrel {

namespace {

using namespace main_layout;

TskPngImageList* StoredIconList(TComponent* owner, const char* name, std::string_view icons)
{
    auto* list = new TskPngImageList(owner);
    list->SetName(name);
    AddStoredIcons(*list, icons);
    return list;
}

// A skin data object showing the stored skins of one role, from its own list.
TskSkinData* StoredSkinData(TComponent* owner, const char* name, TskCompressedSkinList*& list, const char* listName,
                            TStoredSkinRole role)
{
    list = new TskCompressedSkinList(owner);
    list->SetName(listName);
    AddStoredSkins(*list, role);
    auto* skin = new TskSkinData(owner);
    skin->SetName(name);
    skin->SetSkinList(list);
    return skin;
}

} // namespace

void TMainFormComponents::BuildSkins()
{
    TComponent* owner = &Window();
    skSkinData1 =
        StoredSkinData(owner, "skSkinData1", skCompressedSkinList1, "skCompressedSkinList1", TStoredSkinRole::User);
    // The tool bar and the category and format boxes keep their look
    // whichever skin the user picks.
    skSkinData2 =
        StoredSkinData(owner, "skSkinData2", skCompressedSkinList2, "skCompressedSkinList2", TStoredSkinRole::Tools);
    // Message boxes and dialogs show their buttons in the interface's language.
    skResourceStrData1 = CreateStoredStringTable(owner);
    skResourceStrData1->SetName("skResourceStrData1");
    skSkinData1->SetResourceStrData(skResourceStrData1);
    skSkinForm1 = new TskSkinForm(owner);
    skSkinForm1->SetName("skSkinForm1");
    skSkinForm1->SetBorderIcons({TskBorderIcon::biMinimize});
    // A skin's frame is thicker than the native one: without this the bottom
    // of the settings tabs and the list would be cut off, by a different amount per skin.
    skSkinForm1->ClientWidth = kClientWidth;
    skSkinForm1->ClientHeight = kClientHeight;
    skSkinForm1->SetSkinData(skSkinData1);
    skSkinForm1->SetMenusSkinData(skSkinData1);
    // Every hint of the window shows in the skin's hint window; "@" breaks a line.
    skSkinHint1 = new TskSkinHint(owner);
    skSkinHint1->SetName("skSkinHint1");
    skSkinHint1->LineSeparator = std::string("@"); // a literal assignment trips a false -Wrestrict at -O3
    skSkinHint1->SetSkinData(skSkinData1);
    skSkinForm1->SetSkinHint(skSkinHint1);
    // Held for the frame's minimize-to-tray command, which this window's
    // border icons leave out: no icon shows and its clicks go nowhere.
    auto* trayIcon = new TskTrayIcon(owner);
    trayIcon->SetName("skTrayIcon1");
    trayIcon->Enabled = false;
    trayIcon->SetIconVisible(false);
    skSkinForm1->SetTrayIcon(trayIcon);
}

void TMainFormComponents::BuildImageLists()
{
    TComponent* owner = &Window();
    skPngImageList1 = StoredIconList(owner, "skPngImageList1", "toolbar40");
    skPngImageList3 = StoredIconList(owner, "skPngImageList3", "buttons18");
    skPngImageList4 = StoredIconList(owner, "skPngImageList4", "categories48");
    skPngImageList5 = StoredIconList(owner, "skPngImageList5", "categories32");
}

} // namespace tovrel
