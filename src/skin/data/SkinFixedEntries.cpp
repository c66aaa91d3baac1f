/*
 * Loads and saves the skin's single-instance entries by handing ReadSkinKeys and WriteSkinKeys a
 * per-class key table. Each ReadOrder returns a span over a function-local static array, built on
 * its first call and kept for the rest of the run, that pairs INI key names with member pointers
 * and defaults. LoadFromFile and SaveToFile pass that table together with the class's kSection.
 * Saving erases the section before writing, except for the colours, which are written over what
 * the section already holds.
 */
#include "skin/data/SkinFixedEntries.h"

#include <array>

namespace tovrel {
namespace {

template <class E> void LoadFixedEntry(E& entry, const TskIniFile& ini)
{
    // The same table drives loading and saving, so a key added to ReadOrder is both read and
    // written.
    ReadSkinKeys(entry, ini, E::kSection, E::ReadOrder());
}

template <class E> void SaveFixedEntry(const E& entry, TskIniFile& ini)
{
    // Erasing first drops keys that are no longer in the table. A section the writes then create
    // is appended by the store, so it moves to the end of the saved text.
    ini.EraseSection(E::kSection);
    WriteSkinKeys(entry, ini, E::kSection, E::ReadOrder());
}

} // namespace

std::span<const TskKey<TskDataSkinPopupWindow>> TskDataSkinPopupWindow::ReadOrder()
{
    using E = TskDataSkinPopupWindow;
    // The array size must equal the number of rows. With fewer rows, the remaining keys are
    // value-initialized; with more, the code does not compile. The -1 defaults match the members'
    // initializers in the header.
    static const std::array<TskKey<E>, 15> kKeys{{
        {"windowpictureindex", &E::WindowPictureIndex, -1},
        {"maskpictureindex", &E::MaskPictureIndex, -1},
        {"lefttoppoint", &E::LTPoint},
        {"righttoppoint", &E::RTPoint},
        {"leftbottompoint", &E::LBPoint},
        {"rightbottompoint", &E::RBPoint},
        {"itemsrect", &E::ItemsRect},
        {"scrollmarkercolor", &E::ScrollMarkerColor},
        {"scrollmarkeractivecolor", &E::ScrollMarkerActiveColor},
        {"leftstretch", &E::LeftStretch},
        {"rightstretch", &E::RightStretch},
        {"topstretch", &E::TopStretch},
        {"bottomstretch", &E::BottomStretch},
        {"stretcheffect", &E::StretchEffect},
        {"stretchtype", &E::StretchType},
    }};
    return kKeys;
}

void TskDataSkinPopupWindow::LoadFromFile(const TskIniFile& IniFile)
{
    LoadFixedEntry(*this, IniFile);
}
void TskDataSkinPopupWindow::SaveToFile(TskIniFile& IniFile) const
{
    SaveFixedEntry(*this, IniFile);
}

std::span<const TskKey<TskDataSkinLayerFrame>> TskDataSkinLayerFrame::ReadOrder()
{
    using E = TskDataSkinLayerFrame;
    // Both alpha values default to 255 here, as their initializers in the header do.
    static const std::array<TskKey<E>, 13> kKeys{{
        {"pictureindex", &E::PictureIndex, -1},
        {"maskpictureindex", &E::MaskPictureIndex, -1},
        {"inactivepictureindex", &E::InActivePictureIndex, -1},
        {"inactivemaskpictureindex", &E::InActiveMaskPictureIndex, -1},
        {"lefttoppoint", &E::LTPoint},
        {"righttoppoint", &E::RTPoint},
        {"leftbottompoint", &E::LBPoint},
        {"rightbottompoint", &E::RBPoint},
        {"clientrect", &E::ClRect},
        {"alphablendvalue", &E::AlphaBlendValue, 255},
        {"inactivealphablendvalue", &E::InActiveAlphaBlendValue, 255},
        {"borderrect", &E::BorderRect},
        {"hittestenable", &E::HitTestEnable},
    }};
    return kKeys;
}

void TskDataSkinLayerFrame::LoadFromFile(const TskIniFile& IniFile)
{
    LoadFixedEntry(*this, IniFile);
}
void TskDataSkinLayerFrame::SaveToFile(TskIniFile& IniFile) const
{
    SaveFixedEntry(*this, IniFile);
}

std::span<const TskKey<TskDataSkinHintWindow>> TskDataSkinHintWindow::ReadOrder()
{
    using E = TskDataSkinHintWindow;
    static const std::array<TskKey<E>, 17> kKeys{{
        {"windowpictureindex", &E::WindowPictureIndex, -1},
        {"maskpictureindex", &E::MaskPictureIndex, -1},
        {"lefttoppoint", &E::LTPoint},
        {"righttoppoint", &E::RTPoint},
        {"leftbottompoint", &E::LBPoint},
        {"rightbottompoint", &E::RBPoint},
        {"clientrect", &E::ClRect},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"leftstretch", &E::LeftStretch},
        {"rightstretch", &E::RightStretch},
        {"topstretch", &E::TopStretch},
        {"bottomstretch", &E::BottomStretch},
        {"stretcheffect", &E::StretchEffect},
        {"stretchtype", &E::StretchType},
    }};
    return kKeys;
}

void TskDataSkinHintWindow::LoadFromFile(const TskIniFile& IniFile)
{
    LoadFixedEntry(*this, IniFile);
}
void TskDataSkinHintWindow::SaveToFile(TskIniFile& IniFile) const
{
    SaveFixedEntry(*this, IniFile);
}

std::span<const TskKey<TskSkinColors>> TskSkinColors::ReadOrder()
{
    using E = TskSkinColors;
    static const std::array<TskKey<E>, 8> kKeys{{
        {"cbtnface", &E::FcBtnFace, SkinSystemColor(15)},
        {"cbtntext", &E::FcBtnText, SkinSystemColor(18)},
        {"cwindow", &E::FcWindow, SkinSystemColor(5)},
        {"cwindowtext", &E::FcWindowText, SkinSystemColor(8)},
        {"chighlight", &E::FcHighLight, SkinSystemColor(13)},
        {"chighlighttext", &E::FcHighLightText, SkinSystemColor(14)},
        {"cbtnhighlight", &E::FcBtnHighLight, SkinSystemColor(20)},
        {"cbtnshadow", &E::FcBtnShadow, SkinSystemColor(16)},
    }};
    return kKeys;
}

void TskSkinColors::LoadFromFile(const TskIniFile& IniFile)
{
    LoadFixedEntry(*this, IniFile);
}

void TskSkinColors::SaveToFile(TskIniFile& IniFile) const
{
    // Unlike SaveFixedEntry, this does not erase the section first. Keys the store already holds
    // are overwritten in place and keep their position, and any other keys in the section survive.
    WriteSkinKeys(*this, IniFile, kSection, ReadOrder());
}

void TskSkinColors::SetColorsToDefault()
{
    // This walks the same table the loader uses, so each of the eight colour members gets its
    // row's IntDefault. std::get throws std::bad_variant_access if a row's member is not a TColor
    // member.
    for (const TskKey<TskSkinColors>& key : ReadOrder())
        this->*std::get<TColor TskSkinColors::*>(key.Member) = key.IntDefault;
}

} // namespace tovrel
