/*
 * Holds the key tables of the panel-like entries: plain and extended panels, bevels, splitters,
 * scroll boxes and control bars. Each ReadOrder returns a span over a function-local static array
 * that is built on the first call, with the keys in reading order. The control bar also has a
 * WriteOrder that lists the same key names in another order. When it is passed to WriteSkinKeys as
 * writeOrder, it must name every row exactly once, or the write throws std::logic_error.
 */
#include "skin/data/SkinPanelEntries.h"

#include <array>

namespace tovrel {

std::span<const TskKey<TskDataSkinPanelControl>> TskDataSkinPanelControl::ReadOrder()
{
    using E = TskDataSkinPanelControl;
    // The picture index defaults to -1 here, unlike the 0 that other integer keys get when
    // missing. The font name and height default to Arial and 14.
    static const std::array<TskKey<E>, 17> kKeys{{
        {"bgpictureindex", &E::BGPictureIndex, -1},
        {"captionrect", &E::CaptionRect},
        {"alignment", &E::Alignment},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"checkimagerect", &E::CheckImageRect},
        {"uncheckimagerect", &E::UnCheckImageRect},
        {"markframerect", &E::MarkFrameRect},
        {"framerect", &E::FrameRect},
        {"frametextrect", &E::FrameTextRect},
        {"frameleftoffset", &E::FrameLeftOffset},
        {"framerightoffset", &E::FrameRightOffset},
        {"gripperrect", &E::GripperRect},
        {"grippertransparent", &E::GripperTransparent},
        {"grippertransparentcolor", &E::GripperTransparentColor},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinExPanelControl>> TskDataSkinExPanelControl::ReadOrder()
{
    using E = TskDataSkinExPanelControl;
    // Only the font name and height carry explicit defaults. When WriteSkinKeys gets an empty
    // writeOrder, it writes these thirty rows in this same order.
    static const std::array<TskKey<E>, 30> kKeys{{
        {"rollhskinrect", &E::RollHSkinRect},
        {"rollvskinrect", &E::RollVSkinRect},
        {"rollleftoffset", &E::RollLeftOffset},
        {"rollrightoffset", &E::RollRightOffset},
        {"rolltopoffset", &E::RollTopOffset},
        {"rollbottomoffset", &E::RollBottomOffset},
        {"rollvcaptionrect", &E::RollVCaptionRect},
        {"rollhcaptionrect", &E::RollHCaptionRect},
        {"closebuttonrect", &E::CloseButtonRect},
        {"closebuttonactiverect", &E::CloseButtonActiveRect},
        {"closebuttondownrect", &E::CloseButtonDownRect},
        {"hrollbuttonrect", &E::HRollButtonRect},
        {"hrollbuttonactiverect", &E::HRollButtonActiveRect},
        {"hrollbuttondownrect", &E::HRollButtonDownRect},
        {"hrestorebuttonrect", &E::HRestoreButtonRect},
        {"hrestorebuttonactiverect", &E::HRestoreButtonActiveRect},
        {"hrestorebuttondownrect", &E::HRestoreButtonDownRect},
        {"vrollbuttonrect", &E::VRollButtonRect},
        {"vrollbuttonactiverect", &E::VRollButtonActiveRect},
        {"vrollbuttondownrect", &E::VRollButtonDownRect},
        {"vrestorebuttonrect", &E::VRestoreButtonRect},
        {"vrestorebuttonactiverect", &E::VRestoreButtonActiveRect},
        {"vrestorebuttondownrect", &E::VRestoreButtonDownRect},
        {"captionrect", &E::CaptionRect},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"buttonstransparent", &E::ButtonsTransparent},
        {"buttonstransparentcolor", &E::ButtonsTransparentColor},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinBevel>> TskDataSkinBevel::ReadOrder()
{
    using E = TskDataSkinBevel;
    // Neither row has an explicit default, so a section without these keys sets both fields to the
    // fixed default of their kind.
    static const std::array<TskKey<E>, 2> kKeys{{
        {"lightcolor", &E::LightColor},
        {"darkcolor", &E::DarkColor},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinSplitterControl>> TskDataSkinSplitterControl::ReadOrder()
{
    using E = TskDataSkinSplitterControl;
    // These gripper keys share names with rows of the panel table. Each read passes its own
    // section, so equal names in different entries never touch each other's values.
    static const std::array<TskKey<E>, 3> kKeys{{
        {"gripperrect", &E::GripperRect},
        {"grippertransparent", &E::GripperTransparent},
        {"grippertransparentcolor", &E::GripperTransparentColor},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinScrollBoxControl>> TskDataSkinScrollBoxControl::ReadOrder()
{
    using E = TskDataSkinScrollBoxControl;
    // This is a single row, so the span has size 1. A write order given for this entry would have
    // to list exactly this one name.
    static const std::array<TskKey<E>, 1> kKeys{{{"bgpictureindex", &E::BGPictureIndex, -1}}};
    return kKeys;
}

std::span<const TskKey<TskDataSkinControlBar>> TskDataSkinControlBar::ReadOrder()
{
    using E = TskDataSkinControlBar;
    // itemoffset1 and itemoffset2 default to 3 when missing, bgpictureindex defaults to -1, and
    // every other row gets the fixed default of its kind. A row added here also needs its name in
    // WriteOrder below, whose array is sized to match these 13 rows.
    static const std::array<TskKey<E>, 13> kKeys{{
        {"itemrect", &E::ItemRect},
        {"bgpictureindex", &E::BGPictureIndex, -1},
        {"hgriprect", &E::HGripRect},
        {"vgriprect", &E::VGripRect},
        {"gripoffset1", &E::GripOffset1},
        {"gripoffset2", &E::GripOffset2},
        {"itemstretcheffect", &E::ItemStretchEffect},
        {"itemoffset1", &E::ItemOffset1, 3},
        {"itemoffset2", &E::ItemOffset2, 3},
        {"itemtransparent", &E::ItemTransparent},
        {"itemtransparentcolor", &E::ItemTransparentColor},
        {"griptransparent", &E::GripTransparent},
        {"griptransparentcolor", &E::GripTransparentColor},
    }};
    return kKeys;
}

// WriteSkinKeys throws std::logic_error when this list's length differs from the table's or when a
// name has no row. It compares names exactly, so each entry must be spelled as in the table. For
// example, renaming only the table's "gripoffset1" makes the write throw on that name.
std::span<const std::string_view> TskDataSkinControlBar::WriteOrder()
{
    // The item offsets go out before "itemstretcheffect".
    static const std::array<std::string_view, 13> kOrder{"itemrect",
                                                         "bgpictureindex",
                                                         "hgriprect",
                                                         "vgriprect",
                                                         "gripoffset1",
                                                         "gripoffset2",
                                                         "itemoffset1",
                                                         "itemoffset2",
                                                         "itemstretcheffect",
                                                         "itemtransparent",
                                                         "itemtransparentcolor",
                                                         "griptransparent",
                                                         "griptransparentcolor"};
    // Like the key table, this is static storage built once, so the returned span stays valid.
    return kOrder;
}

} // namespace tovrel
