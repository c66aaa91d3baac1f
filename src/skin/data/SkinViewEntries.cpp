/*
 * Provides the key tables of the grid, tab control and main menu bar entries, plus a write order
 * for the grid. Each ReadOrder fills a function-local static array on its first call and returns a
 * span over it. The grid's WriteOrder lists the same 25 key names in writing order, so it must
 * change whenever the grid's read table gains, loses or renames a row.
 */
#include "skin/data/SkinViewEntries.h"

namespace tovrel {

std::span<const TskKey<TskDataSkinGridControl>> TskDataSkinGridControl::ReadOrder()
{
    using E = TskDataSkinGridControl;
    // Two fonts are read, the cell font and the fixed-cell font, each defaulting to Arial at
    // height 14. The picture index defaults to -1. Every other row takes the fixed default of its
    // kind.
    static const std::array<TskKey<E>, 25> kKeys{{
        {"fixedcellrect", &E::FixedCellRect},
        {"selectcellrect", &E::SelectCellRect},
        {"focuscellrect", &E::FocusCellRect},
        {"fixedcellleftoffset", &E::FixedCellLeftOffset},
        {"fixedcellrightoffset", &E::FixedCellRightOffset},
        {"fixedcelltextrect", &E::FixedCellTextRect},
        {"cellleftoffset", &E::CellLeftOffset},
        {"cellrightoffset", &E::CellRightOffset},
        {"celltextrect", &E::CellTextRect},
        {"bgpictureindex", &E::BGPictureIndex, -1},
        {"linescolor", &E::LinesColor},
        {"bgcolor", &E::BGColor},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"selectfontcolor", &E::SelectFontColor},
        {"focusfontcolor", &E::FocusFontColor},
        {"fixedfontname", &E::FixedFontName, "Arial"},
        {"fixedfontheight", &E::FixedFontHeight, 14},
        {"fixedfontstyle", &E::FixedFontStyle},
        {"fixedfontcolor", &E::FixedFontColor},
        {"cellstretcheffect", &E::CellStretchEffect},
        {"fixedcellstretcheffect", &E::FixedCellStretchEffect},
        {"showfocus", &E::ShowFocus},
    }};
    // The span points into static storage, so callers may keep it.
    return kKeys;
}

// WriteSkinKeys looks each of these names up in ReadOrder by exact comparison. A name spelled
// differently from its row, or a count other than 25, makes the write throw std::logic_error
// before the mismatched key is written.
std::span<const std::string_view> TskDataSkinGridControl::WriteOrder()
{
    // "bgpictureindex" goes out after "bgcolor".
    static const std::array<std::string_view, 25> kOrder{"fixedcellrect",
                                                         "selectcellrect",
                                                         "focuscellrect",
                                                         "fixedcellleftoffset",
                                                         "fixedcellrightoffset",
                                                         "fixedcelltextrect",
                                                         "cellleftoffset",
                                                         "cellrightoffset",
                                                         "celltextrect",
                                                         "linescolor",
                                                         "bgcolor",
                                                         "bgpictureindex",
                                                         "fontname",
                                                         "fontheight",
                                                         "fontstyle",
                                                         "fontcolor",
                                                         "selectfontcolor",
                                                         "focusfontcolor",
                                                         "fixedfontname",
                                                         "fixedfontheight",
                                                         "fixedfontstyle",
                                                         "fixedfontcolor",
                                                         "cellstretcheffect",
                                                         "fixedcellstretcheffect",
                                                         "showfocus"};
    return kOrder;
}

std::span<const TskKey<TskDataSkinTabControl>> TskDataSkinTabControl::ReadOrder()
{
    using E = TskDataSkinTabControl;
    // Several keys differ from their fields: "clientrect" fills ClRect, and "lefttoppoint",
    // "righttoppoint", "leftbottompoint" and "rightbottompoint" fill LTPoint, RTPoint, LBPoint and
    // RBPoint. A skin must use the INI key, not the field name. Besides the font name and height,
    // only bgpictureindex has its own default, -1.
    static const std::array<TskKey<E>, 36> kKeys{{
        {"tabrect", &E::TabRect},
        {"activetabrect", &E::ActiveTabRect},
        {"focustabrect", &E::FocusTabRect},
        {"mouseintabrect", &E::MouseInTabRect},
        {"clientrect", &E::ClRect},
        {"bgpictureindex", &E::BGPictureIndex, -1},
        {"lefttoppoint", &E::LTPoint},
        {"righttoppoint", &E::RTPoint},
        {"leftbottompoint", &E::LBPoint},
        {"rightbottompoint", &E::RBPoint},
        {"tableftoffset", &E::TabLeftOffset},
        {"tabrightoffset", &E::TabRightOffset},
        {"tabsbgrect", &E::TabsBGRect},
        {"tabstretcheffect", &E::TabStretchEffect},
        {"leftstretch", &E::LeftStretch},
        {"topstretch", &E::TopStretch},
        {"rightstretch", &E::RightStretch},
        {"bottomstretch", &E::BottomStretch},
        {"stretcheffect", &E::StretchEffect},
        {"stretchtype", &E::StretchType},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"focusfontcolor", &E::FocusFontColor},
        {"mouseinfontcolor", &E::MouseInFontColor},
        {"updown", &E::UpDown},
        {"showfocus", &E::ShowFocus},
        {"focusoffsetx", &E::FocusOffsetX},
        {"focusoffsety", &E::FocusOffsetY},
        {"closebuttonrect", &E::CloseButtonRect},
        {"closebuttonactiverect", &E::CloseButtonActiveRect},
        {"closebuttondownrect", &E::CloseButtonDownRect},
        {"buttontransparent", &E::ButtonTransparent},
        {"buttontransparentcolor", &E::ButtonTransparentColor},
    }};
    // With an empty writeOrder, these 36 rows are also written in this order.
    return kKeys;
}

std::span<const TskKey<TskDataSkinMainMenuBar>> TskDataSkinMainMenuBar::ReadOrder()
{
    using E = TskDataSkinMainMenuBar;
    // None of the ten rows has an explicit default, so each field is overwritten on every read,
    // even when its key is absent from the section.
    static const std::array<TskKey<E>, 10> kKeys{{
        {"itemsrect", &E::ItemsRect},
        {"menubaritem", &E::MenuBarItem},
        {"closebutton", &E::CloseButton},
        {"minbutton", &E::MinButton},
        {"maxbutton", &E::MaxButton},
        {"sysmenubutton", &E::SysMenuButton},
        {"trackmarkcolor", &E::TrackMarkColor},
        {"trackmarkactivecolor", &E::TrackMarkActiveColor},
        {"stretcheffect", &E::StretchEffect},
        {"itemtransparent", &E::ItemTransparent},
    }};
    // The span points into static storage, so callers may keep it.
    return kKeys;
}

} // namespace tovrel
