/*
 * Supplies the key tables of the popup menu item and the main menu item, and gives the popup item
 * a load step that fills unset active-state image rects. Each ReadOrder builds a function-local
 * static array once, on its first call, and returns a span over it, so the span stays valid for
 * the rest of the program. The popup item's load runs the base-class load first and only then
 * applies its fallback.
 */
#include "skin/data/SkinMenuEntries.h"

#include <array>

namespace tovrel {

std::span<const TskKey<TskDataSkinMenuItem>> TskDataSkinMenuItem::ReadOrder()
{
    using E = TskDataSkinMenuItem;
    // The element count must equal the number of rows, because TskKey has no default constructor
    // and a short list does not compile. Rows without a third value take 0, an empty string or the
    // fixed default of their kind. Here only the font name, font height and animation interval
    // have their own defaults.
    static const std::array<TskKey<E>, 30> kKeys{{
        {"itemleftoffset", &E::ItemLO},
        {"itemrightoffset", &E::ItemRO},
        {"dividerrect", &E::DividerRect},
        {"dividerleftoffset", &E::DividerLO},
        {"dividerrightoffset", &E::DividerRO},
        {"textrect", &E::TextRct},
        {"imagerect", &E::ImageRct},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"unenabledfontcolor", &E::UnEnabledFontColor},
        {"stretcheffect", &E::StretchEffect},
        {"inactivestretcheffect", &E::InActiveStretchEffect},
        {"dividerstretcheffect", &E::DividerStretchEffect},
        {"animateskinrect", &E::AnimateSkinRect},
        {"framecount", &E::FrameCount},
        {"animateinterval", &E::AnimateInterval, 25},
        {"inactiveanimation", &E::InActiveAnimation},
        {"useimagecolor", &E::UseImageColor},
        {"imagecolor", &E::ImageColor},
        {"activeimagecolor", &E::ActiveImageColor},
        {"inactivetransparent", &E::InActiveTransparent},
        {"checkimagerect", &E::CheckImageRect},
        {"activecheckimagerect", &E::ActiveCheckImageRect},
        {"radioimagerect", &E::RadioImageRect},
        {"activeradioimagerect", &E::ActiveRadioImageRect},
        {"arrowimagerect", &E::ArrowImageRect},
        {"activearrowimagerect", &E::ActiveArrowImageRect},
    }};
    // The span points into static storage, so callers may keep it.
    return kKeys;
}

void TskDataSkinMenuItem::LoadFromFile(const TskIniFile& IniFile)
{
    // The fallback below must come after the base load so that it acts on the values that load
    // leaves in the fields.
    TskKeyedEntry::LoadFromFile(IniFile);
    // Each pair is (active, normal). An empty active rect takes a copy of its normal rect, and an
    // active rect that is not empty is kept as read.
    for (auto [active, normal] :
         {std::pair{&ActiveCheckImageRect, &CheckImageRect}, std::pair{&ActiveRadioImageRect, &RadioImageRect},
          std::pair{&ActiveArrowImageRect, &ArrowImageRect}})
        if (active->IsEmpty())
            *active = *normal;
}

std::span<const TskKey<TskDataSkinMainMenuItem>> TskDataSkinMainMenuItem::ReadOrder()
{
    using E = TskDataSkinMainMenuItem;
    // As in the popup item table, only the font name, font height and animation interval carry
    // their own missing-key defaults.
    static const std::array<TskKey<E>, 16> kKeys{{
        {"itemleftoffset", &E::ItemLO},
        {"itemrightoffset", &E::ItemRO},
        {"downrect", &E::DownRect},
        {"textrect", &E::TextRct},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"downfontcolor", &E::DownFontColor},
        // Spelled with a capital C; key names compare without case.
        {"unenabledfontColor", &E::UnEnabledFontColor},
        {"stretcheffect", &E::StretchEffect},
        {"animateskinrect", &E::AnimateSkinRect},
        {"framecount", &E::FrameCount},
        {"animateinterval", &E::AnimateInterval, 25},
        {"inactiveanimation", &E::InActiveAnimation},
    }};
    return kKeys;
}

} // namespace tovrel
