/*
 * Loads or saves a whole description by calling each part's reader or writer in turn, from the
 * texts through to the two entry lists.
 */
#include "skin/data/SkinDescriptionText.h"

namespace tovrel {

void TskSkinDescription::LoadFromIniFile(const TskIniFile& IniFile)
{
    TskSkinVersionInfo::LoadFromFile(IniFile);
    TskSkinPictureNames::LoadFromFile(IniFile);
    // A non-empty mask name turns on the mask-area and hit-test completion in LoadFormInfo.
    LoadFormInfo(IniFile, !FMaskName.empty());
    PopupWindow.LoadFromFile(IniFile);
    LayerFrame.LoadFromFile(IniFile);
    HintWindow.LoadFromFile(IniFile);
    FSkinColors.LoadFromFile(IniFile);
    // Both lists are cleared here because the list readers append to what they are given.
    ObjectList.clear();
    CtrlList.clear();
    ReadSkinObjects(IniFile, ObjectList);
    ReadSkinControls(IniFile, CtrlList);
}

void TskSkinDescription::SaveToIniFile(TskIniFile& IniFile)
{
    TskSkinVersionInfo::SaveToFile(IniFile);
    TskSkinPictureNames::SaveToFile(IniFile);
    TskFormInfo::SaveToFile(IniFile);
    PopupWindow.SaveToFile(IniFile);
    LayerFrame.SaveToFile(IniFile);
    HintWindow.SaveToFile(IniFile);
    // The colours' own writer keeps what the section holds; the description does not.
    IniFile.EraseSection(TskSkinColors::kSection);
    FSkinColors.SaveToFile(IniFile);
    WriteSkinObjects(IniFile, ObjectList);
    WriteSkinControls(IniFile, CtrlList);
}

} // namespace tovrel
