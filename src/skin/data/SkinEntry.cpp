/*
 * Holds the key tables and section readers of the base entry classes. A control or object entry
 * reads and writes the INI section named by its IDName, using its own ReadOrder table. The custom
 * control table adds the eight-piece frame geometry and the stretch settings. Saving erases the
 * section first, so after these writers the section holds only the keys the table lists.
 */
#include "skin/data/SkinEntry.h"

#include <array>

namespace tovrel {

std::span<const TskKey<TskDataSkinControl>> TskDataSkinControl::ReadOrder()
{
    using E = TskDataSkinControl;
    // Both picture indices default to -1 when their key is missing.
    static const std::array<TskKey<E>, 3> kKeys{{
        {"pictureindex", &E::PictureIndex, -1},
        {"maskpictureindex", &E::MaskPictureIndex, -1},
        {"skinrect", &E::SkinRect},
    }};
    return kKeys;
}

void TskDataSkinControl::LoadFromFile(const TskIniFile& IniFile)
{
    ReadSkinKeys(*this, IniFile, IDName, ReadOrder());
}

void TskDataSkinControl::SaveToFile(TskIniFile& IniFile)
{
    // Erasing first removes any key this table does not write, including keys left by an earlier
    // entry with the same IDName.
    IniFile.EraseSection(IDName);
    WriteSkinKeys(*this, IniFile, IDName, ReadOrder());
}

std::span<const TskKey<TskDataSkinCustomControl>> TskDataSkinCustomControl::ReadOrder()
{
    using E = TskDataSkinCustomControl;
    // The four corner points and the client rectangle of the frame, then the four edge stretch
    // flags and the stretch effect and type.
    static const std::array<TskKey<E>, 11> kKeys{{
        {"lefttoppoint", &E::LTPoint},
        {"righttoppoint", &E::RTPoint},
        {"leftbottompoint", &E::LBPoint},
        {"rightbottompoint", &E::RBPoint},
        {"clientrect", &E::ClRect},
        {"leftstretch", &E::LeftStretch},
        {"topstretch", &E::TopStretch},
        {"rightstretch", &E::RightStretch},
        {"bottomstretch", &E::BottomStretch},
        {"stretcheffect", &E::StretchEffect},
        {"stretchtype", &E::StretchType},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinObject>> TskDataSkinObject::ReadOrder()
{
    using E = TskDataSkinObject;
    // All four picture indices default to -1, and the glow alpha value defaults to 255, when their
    // keys are missing.
    static const std::array<TskKey<E>, 14> kKeys{{
        {"hint", &E::Hint},
        {"activepictureindex", &E::ActivePictureIndex, -1},
        {"activemaskpictureindex", &E::ActiveMaskPictureIndex, -1},
        {"skinrectinapicture", &E::SkinRectInAPicture},
        {"skinrect", &E::SkinRect},
        {"activeskinrect", &E::ActiveSkinRect},
        {"inactiveskinrect", &E::InActiveSkinRect},
        {"morphing", &E::Morphing},
        {"morphkind", &E::MorphKind},
        {"glowlayerpictureindex", &E::GlowLayerPictureIndex, -1},
        {"glowlayermaskpictureindex", &E::GlowLayerMaskPictureIndex, -1},
        {"glowlayeroffsetx", &E::GlowLayerOffsetX},
        {"glowlayeroffsety", &E::GlowLayerOffsetY},
        {"glowlayeralphablendvalue", &E::GlowLayerAlphaBlendValue, 255},
    }};
    return kKeys;
}

void TskDataSkinObject::LoadFromFile(const TskIniFile& IniFile)
{
    ReadSkinKeys(*this, IniFile, IDName, ReadOrder());
}

void TskDataSkinObject::SaveToFile(TskIniFile& IniFile)
{
    IniFile.EraseSection(IDName);
    WriteSkinKeys(*this, IniFile, IDName, ReadOrder());
}

} // namespace tovrel
