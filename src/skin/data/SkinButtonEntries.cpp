/*
 * Lists, for each skin control data class, the INI keys it reads. Each key is bound to the member
 * it fills and, where a third value is given, that member's default. ReadOrder returns these
 * bindings in reading order. WriteOrder, defined for the button and the check/radio classes,
 * returns the same key names in the order they are written. Each table is a function-local static
 * array built once, so a returned span stays valid for the program's life.
 */
#include "skin/data/SkinButtonEntries.h"

#include <array>

namespace tovrel {

std::span<const TskKey<TskDataSkinButtonControl>> TskDataSkinButtonControl::ReadOrder()
{
    using E = TskDataSkinButtonControl;
    // The array size must match the entries: a larger size pads the end with value-initialized
    // keys, a smaller one fails to compile. Defaults are given here only for font name "Arial",
    // height 14, animation interval 25, glow picture and mask indexes -1, and glow blend value
    // 255. Every other key leaves its default to TskKey.
    static const std::array<TskKey<E>, 31> kKeys{{
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"downfontcolor", &E::DownFontColor},
        {"disabledfontcolor", &E::DisabledFontColor},
        {"activeskinrect", &E::ActiveSkinRect},
        {"downskinrect", &E::DownSkinRect},
        {"focusedskinrect", &E::FocusedSkinRect},
        {"disabledskinrect", &E::DisabledSkinRect},
        {"morphing", &E::Morphing},
        {"morphkind", &E::MorphKind},
        {"animateskinrect", &E::AnimateSkinRect},
        {"framecount", &E::FrameCount},
        {"animateinterval", &E::AnimateInterval, 25},
        {"showfocus", &E::ShowFocus},
        {"menumarkerflatrect", &E::MenuMarkerFlatRect},
        {"menumarkerrect", &E::MenuMarkerRect},
        {"menumarkeractiverect", &E::MenuMarkerActiveRect},
        {"menumarkerdownrect", &E::MenuMarkerDownRect},
        {"menumarkertransparentcolor", &E::MenuMarkerTransparentColor},
        {"glowlayerpictureindex", &E::GlowLayerPictureIndex, -1},
        {"glowlayermaskpictureindex", &E::GlowLayerMaskPictureIndex, -1},
        {"glowlayeroffsetleft", &E::GlowLayerOffsetLeft},
        {"glowlayeroffsettop", &E::GlowLayerOffsetTop},
        {"glowlayeroffsetright", &E::GlowLayerOffsetRight},
        {"glowlayeroffsetbottom", &E::GlowLayerOffsetBottom},
        {"glowlayershowoffsetx", &E::GlowLayerShowOffsetX},
        {"glowlayershowoffsety", &E::GlowLayerShowOffsetY},
        {"glowlayeralphablendvalue", &E::GlowLayerAlphaBlendValue, 255},
    }};
    // The span views the static array itself, not a copy.
    return kKeys;
}

// Holds the same 31 names as ReadOrder and differs only in the glow layer offsets. A key added to
// ReadOrder belongs here too, with both array sizes raised, or it is read but missing from the
// write order.
std::span<const std::string_view> TskDataSkinButtonControl::WriteOrder()
{
    // The glow offsets go out as left, right, top, bottom.
    static const std::array<std::string_view, 31> kOrder{"fontname",
                                                         "fontheight",
                                                         "fontstyle",
                                                         "fontcolor",
                                                         "activefontcolor",
                                                         "downfontcolor",
                                                         "disabledfontcolor",
                                                         "activeskinrect",
                                                         "downskinrect",
                                                         "focusedskinrect",
                                                         "disabledskinrect",
                                                         "morphing",
                                                         "morphkind",
                                                         "animateskinrect",
                                                         "framecount",
                                                         "animateinterval",
                                                         "showfocus",
                                                         "menumarkerflatrect",
                                                         "menumarkerrect",
                                                         "menumarkeractiverect",
                                                         "menumarkerdownrect",
                                                         "menumarkertransparentcolor",
                                                         "glowlayerpictureindex",
                                                         "glowlayermaskpictureindex",
                                                         "glowlayeroffsetleft",
                                                         "glowlayeroffsetright",
                                                         "glowlayeroffsettop",
                                                         "glowlayeroffsetbottom",
                                                         "glowlayershowoffsetx",
                                                         "glowlayershowoffsety",
                                                         "glowlayeralphablendvalue"};
    // Static storage, so the span outlives the call.
    return kOrder;
}

std::span<const TskKey<TskDataSkinMenuButtonControl>> TskDataSkinMenuButtonControl::ReadOrder()
{
    using E = TskDataSkinMenuButtonControl;
    // A single key, "trackbuttonrect", with no default of its own; the count 1 must grow with any
    // key added.
    static const std::array<TskKey<E>, 1> kKeys{{{"trackbuttonrect", &E::TrackButtonRect}}};
    return kKeys;
}

std::span<const TskKey<TskDataSkinCheckRadioControl>> TskDataSkinCheckRadioControl::ReadOrder()
{
    using E = TskDataSkinCheckRadioControl;
    // Twenty keys, all lower case like every table here. Only font name and height carry defaults,
    // "Arial" and 14, the same as in the button and label tables.
    static const std::array<TskKey<E>, 20> kKeys{{
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"unenabledfontcolor", &E::UnEnabledFontColor},
        {"framefontcolor", &E::FrameFontColor},
        {"activeskinrect", &E::ActiveSkinRect},
        {"checkimagearea", &E::CheckImageArea},
        {"textarea", &E::TextArea},
        {"checkimagerect", &E::CheckImageRect},
        {"uncheckimagerect", &E::UnCheckImageRect},
        {"activecheckimagerect", &E::ActiveCheckImageRect},
        {"activeuncheckimagerect", &E::ActiveUnCheckImageRect},
        {"unenabledcheckimagerect", &E::UnEnabledCheckImageRect},
        {"unenableduncheckimagerect", &E::UnEnabledUnCheckImageRect},
        {"grayedcheckimagerect", &E::GrayedCheckImageRect},
        {"activegrayedcheckimagerect", &E::ActiveGrayedCheckImageRect},
        {"morphing", &E::Morphing},
        {"morphkind", &E::MorphKind},
    }};
    return kKeys;
}

// Same 20 names as ReadOrder, differing only in where "framefontcolor" stands; both sizes must
// change together.
std::span<const std::string_view> TskDataSkinCheckRadioControl::WriteOrder()
{
    // "framefontcolor" goes out directly after "fontcolor".
    static const std::array<std::string_view, 20> kOrder{"fontname",
                                                         "fontheight",
                                                         "fontstyle",
                                                         "fontcolor",
                                                         "framefontcolor",
                                                         "activefontcolor",
                                                         "unenabledfontcolor",
                                                         "activeskinrect",
                                                         "checkimagearea",
                                                         "textarea",
                                                         "checkimagerect",
                                                         "uncheckimagerect",
                                                         "activecheckimagerect",
                                                         "activeuncheckimagerect",
                                                         "unenabledcheckimagerect",
                                                         "unenableduncheckimagerect",
                                                         "grayedcheckimagerect",
                                                         "activegrayedcheckimagerect",
                                                         "morphing",
                                                         "morphkind"};
    return kOrder;
}

std::span<const TskKey<TskDataSkinLabelControl>> TskDataSkinLabelControl::ReadOrder()
{
    using E = TskDataSkinLabelControl;
    // The first four keys of the button table, with the same two defaults.
    static const std::array<TskKey<E>, 4> kKeys{{
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinStdLabelControl>> TskDataSkinStdLabelControl::ReadOrder()
{
    using E = TskDataSkinStdLabelControl;
    // The four label keys plus "activefontcolor". In this file, this table alone gives that key a
    // default of its own; the button and check/radio tables leave theirs to TskKey.
    static const std::array<TskKey<E>, 5> kKeys{{
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"activefontcolor", &E::ActiveFontColor, 16711680},
    }};
    return kKeys;
}

} // namespace tovrel
