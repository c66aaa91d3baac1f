/*
 * Gives the key tables of the scroll bar, track bar, slider and gauge entries. Each ReadOrder
 * builds its static array on its first call and returns a span over it that stays valid
 * afterwards. Rows are read in the order listed, and with an empty writeOrder they are also
 * written in that order.
 */
#include "skin/data/SkinScrollEntries.h"

#include <array>

namespace tovrel {

std::span<const TskKey<TskDataSkinScrollBarControl>> TskDataSkinScrollBarControl::ReadOrder()
{
    using E = TskDataSkinScrollBarControl;
    // None of the 22 rows carries an explicit default. A missing key therefore falls back to 0 for
    // an integer, an empty string for text, or the default its kind's Read function passes, such
    // as 0,0,0,0 for a rect.
    static const std::array<TskKey<E>, 22> kKeys{{
        {"trackarea", &E::TrackArea},
        {"upbuttonrect", &E::UpButtonRect},
        {"activeupbuttonrect", &E::ActiveUpButtonRect},
        {"downupbuttonrect", &E::DownUpButtonRect},
        {"downbuttonrect", &E::DownButtonRect},
        {"activedownbuttonrect", &E::ActiveDownButtonRect},
        {"downdownbuttonrect", &E::DownDownButtonRect},
        {"thumbrect", &E::ThumbRect},
        {"activethumbrect", &E::ActiveThumbRect},
        {"downthumbrect", &E::DownThumbRect},
        {"thumboffset1", &E::ThumbOffset1},
        {"thumboffset2", &E::ThumbOffset2},
        {"thumbtransparent", &E::ThumbTransparent},
        {"thumbtransparentcolor", &E::ThumbTransparentColor},
        {"thumbstretcheffect", &E::ThumbStretchEffect},
        {"thumbminsize", &E::ThumbMinSize},
        {"thumbminpagesize", &E::ThumbMinPageSize},
        {"glyphrect", &E::GlyphRect},
        {"activeglyphrect", &E::ActiveGlyphRect},
        {"downglyphrect", &E::DownGlyphRect},
        {"glyphtransparent", &E::GlyphTransparent},
        {"glyphtransparentcolor", &E::GlyphTransparentColor},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinTrackBarControl>> TskDataSkinTrackBarControl::ReadOrder()
{
    using E = TskDataSkinTrackBarControl;
    // This table shares the key name "trackarea" with the scroll bar table. Each entry reads from
    // its own section, so the two never share a value.
    static const std::array<TskKey<E>, 7> kKeys{{
        {"activeskinrect", &E::ActiveSkinRect},
        {"trackarea", &E::TrackArea},
        {"buttonrect", &E::ButtonRect},
        {"activebuttonrect", &E::ActiveButtonRect},
        {"vertical", &E::Vertical},
        {"buttontransparent", &E::ButtonTransparent},
        {"buttontransparentcolor", &E::ButtonTransparentColor},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinSlider>> TskDataSkinSlider::ReadOrder()
{
    using E = TskDataSkinSlider;
    // No row has an explicit default. Every row assigns its field on each read, so a key missing
    // from the section replaces whatever the entry held before with the fixed default of its kind.
    static const std::array<TskKey<E>, 7> kKeys{{
        {"bgcolor", &E::BGColor},
        {"hrulerrect", &E::HRulerRect},
        {"hthumbrect", &E::HThumbRect},
        {"vrulerrect", &E::VRulerRect},
        {"vthumbrect", &E::VThumbRect},
        {"edgesize", &E::EdgeSize},
        {"pointscolor", &E::PointsColor},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinGaugeControl>> TskDataSkinGaugeControl::ReadOrder()
{
    using E = TskDataSkinGaugeControl;
    // Only the font name and height have their own defaults, Arial and 14. Each of the two
    // animation groups reads a skin rect, a frame count and a timer interval, and the other rows
    // take the fixed defaults of their kinds.
    static const std::array<TskKey<E>, 20> kKeys{{
        {"progressarea", &E::ProgressArea},
        {"progressrect", &E::ProgressRect},
        {"beginoffset", &E::BeginOffset},
        {"endoffset", &E::EndOffset},
        {"vertical", &E::Vertical},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"progresstransparent", &E::ProgressTransparent},
        {"progresstransparentcolor", &E::ProgressTransparentColor},
        {"progressstretch", &E::ProgressStretch},
        {"animationskinrect", &E::AnimationSkinRect},
        {"animationcountframes", &E::AnimationCountFrames},
        {"animationtimerinterval", &E::AnimationTimerInterval},
        {"progressanimationskinrect", &E::ProgressAnimationSkinRect},
        {"progressanimationcountframes", &E::ProgressAnimationCountFrames},
        {"progressanimationtimerinterval", &E::ProgressAnimationTimerInterval},
        {"animationbeginoffset", &E::AnimationBeginOffset},
        {"animationendoffset", &E::AnimationEndOffset},
    }};
    return kKeys;
}

} // namespace tovrel
