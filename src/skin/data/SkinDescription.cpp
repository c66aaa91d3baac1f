/*
 * Reads and writes the VERSION, PICTURES and FORMINFO sections by walking key tables. Each
 * ReadOrder returns a static table that pairs an INI key with a member of its struct, and the
 * shared ReadSkinKeys and WriteSkinKeys visit the rows in that order. LoadFromFile runs
 * CheckSkinFile before any of these readers. Every writer erases its section before writing, so a
 * key outside its table does not survive a save. LoadFormInfo adds a step after reading: it fills
 * in the mask area and the hit-test points and clamps the corner points to the client rectangle.
 */
#include "skin/data/SkinDescription.h"

#include <algorithm>
#include <array>

#include "skin/data/SkinGeometry.h"

namespace tovrel {

bool CheckSkinFile(const TskIniFile& IniFile)
{
    static constexpr std::array<std::string_view, 5> kRequired{"VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS",
                                                               "SKINCONTROLS"};
    // Stops at the first missing section, so all five must be present.
    return std::all_of(kRequired.begin(), kRequired.end(),
                       [&](std::string_view section) { return IniFile.SectionExists(section); });
}

std::span<const TskKey<TskSkinVersionInfo>> TskSkinVersionInfo::ReadOrder()
{
    using E = TskSkinVersionInfo;
    static const std::array<TskKey<E>, 5> kKeys{{
        {"skinname", &E::SkinName},
        {"skinauthor", &E::SkinAuthor},
        {"authoremail", &E::AuthorEmail},
        {"authorurl", &E::AuthorURL},
        {"skincomments", &E::SkinComments},
    }};
    // The table is static, so the returned span stays valid after the call. Where a row has a
    // third value, that value is the reader's default for a missing key.
    return kKeys;
}

void TskSkinVersionInfo::LoadFromFile(const TskIniFile& IniFile)
{
    ReadSkinKeys(*this, IniFile, kSection, ReadOrder());
}

void TskSkinVersionInfo::SaveToFile(TskIniFile& IniFile) const
{
    IniFile.EraseSection(kSection);
    // "ver" is written outside the key table, so loading never reads it back into a field.
    IniFile.WriteInteger(kSection, "ver", 1);
    WriteSkinKeys(*this, IniFile, kSection, ReadOrder());
}

std::span<const TskKey<TskSkinPictureNames>> TskSkinPictureNames::ReadOrder()
{
    using E = TskSkinPictureNames;
    static const std::array<TskKey<E>, 3> kKeys{{
        {"picture", &E::FPictureName},
        {"inactivepicture", &E::FInActivePictureName},
        {"mask", &E::FMaskName},
    }};
    return kKeys;
}

void TskSkinPictureNames::LoadFromFile(const TskIniFile& IniFile)
{
    ReadSkinKeys(*this, IniFile, kSection, ReadOrder());
    // Cleared first so the list holds only the names this text gives.
    FActivePicturesNames.clear();
    ReadStrings(IniFile, kSection, "activepictures", FActivePicturesNames);
}

void TskSkinPictureNames::SaveToFile(TskIniFile& IniFile) const
{
    IniFile.EraseSection(kSection);
    WriteSkinKeys(*this, IniFile, kSection, ReadOrder());
    WriteStrings(IniFile, kSection, "activepictures", FActivePicturesNames);
}

std::span<const TskKey<TskFormInfo>> TskFormInfo::ReadOrder()
{
    using E = TskFormInfo;
    static const std::array<TskKey<E>, 31> kKeys{{
        {"lefttoppoint", &E::LTPoint},
        {"righttoppoint", &E::RTPoint},
        {"leftbottompoint", &E::LBPoint},
        {"rightbottompoint", &E::RBPoint},
        {"clientrect", &E::ClRect},
        {"bgpictureindex", &E::BGPictureIndex, -1},
        {"mdibgpictureindex", &E::MDIBGPictureIndex, -1},
        {"leftstretch", &E::LeftStretch},
        {"rightstretch", &E::RightStretch},
        {"topstretch", &E::TopStretch},
        {"bottomstretch", &E::BottomStretch},
        {"stretcheffect", &E::StretchEffect},
        {"stretchtype", &E::StretchType},
        {"mdibgstretcheffect", &E::MDIBGStretchEffect},
        {"mdibgstretchtype", &E::MDIBGStretchType},
        {"maskrectarea", &E::MaskRectArea},
        {"hittestlefttoppoint", &E::HitTestLTPoint},
        {"hittestrighttoppoint", &E::HitTestRTPoint},
        {"hittestleftbottompoint", &E::HitTestLBPoint},
        {"hittestrightbottompoint", &E::HitTestRBPoint},
        {"buttonsrect", &E::ButtonsRect},
        {"captionrect", &E::CaptionRect},
        {"buttonsoffset", &E::ButtonsOffset},
        {"buttonsinleft", &E::CapButtonsInLeft},
        {"mainmenupopupup", &E::MainMenuPopupUp},
        {"borderwidth", &E::BorderW},
        {"autorenderinginactiveimage", &E::AutoRenderingInActiveImage},
        {"inactiveeffect", &E::InActiveEffect},
        {"formminwidth", &E::FormMinWidth},
        {"mditabstransparent", &E::MDITabsTransparent},
        {"mainmenubartransparent", &E::MainMenuBarTransparent},
    }};
    return kKeys;
}

void TskFormInfo::LoadFormInfo(const TskIniFile& IniFile, bool hasMask)
{
    ReadSkinKeys(*this, IniFile, kSection, ReadOrder());
    if (hasMask) {
        // If the mask area read is null, it becomes the client rectangle. Otherwise it grows to
        // the bounding box of both: mask (0,0,50,20) and client (5,10,100,80) give (0,0,100,80).
        if (IsNullRect(MaskRectArea))
            MaskRectArea = ClRect;
        else
            MaskRectArea =
                TRect{std::min(MaskRectArea.Left, ClRect.Left), std::min(MaskRectArea.Top, ClRect.Top),
                      std::max(MaskRectArea.Right, ClRect.Right), std::max(MaskRectArea.Bottom, ClRect.Bottom)};
        // Each pair carries a copy of the corner, so a null hit-test point takes the corner value
        // as read from the file.
        for (auto [hitTest, corner] : {std::pair{&HitTestLTPoint, LTPoint}, std::pair{&HitTestRTPoint, RTPoint},
                                       std::pair{&HitTestLBPoint, LBPoint}, std::pair{&HitTestRBPoint, RBPoint}})
            if (IsNullPoint(*hitTest))
                *hitTest = corner;
    }
    // Skipped when the bottom-right point shares an X or a Y with the top-left point, as when both
    // are (0,0). Otherwise each corner is pulled inside the client rectangle: with client
    // (10,20,90,70), LTPoint (4,30) becomes (10,30) and RBPoint (95,60) becomes (90,60).
    if (RBPoint.X != LTPoint.X && RBPoint.Y != LTPoint.Y) {
        LTPoint.X = std::max(LTPoint.X, ClRect.Left);
        LBPoint.X = std::max(LBPoint.X, ClRect.Left);
        LTPoint.Y = std::max(LTPoint.Y, ClRect.Top);
        RTPoint.Y = std::max(RTPoint.Y, ClRect.Top);
        RTPoint.X = std::min(RTPoint.X, ClRect.Right);
        RBPoint.X = std::min(RBPoint.X, ClRect.Right);
        LBPoint.Y = std::min(LBPoint.Y, ClRect.Bottom);
        RBPoint.Y = std::min(RBPoint.Y, ClRect.Bottom);
    }
}

void TskFormInfo::SaveToFile(TskIniFile& IniFile) const
{
    // Erasing first removes any key this table does not write.
    IniFile.EraseSection(kSection);
    WriteSkinKeys(*this, IniFile, kSection, ReadOrder());
}

} // namespace tovrel
