/*
 * Supplies the key tables of the edit, memo, spin edit, list box, check list box, combo box and
 * up-down entries. Each ReadOrder is a static table of key and member, and font names, font
 * heights and scroll-bar names also carry a default. The check list box and the combo box add a
 * WriteOrder, which lists the same key names in the order a save puts them. The up-down entry
 * overrides loading and saving so that its corner points and client rectangle are zeroed around
 * the base TskKeyedEntry reader and writer.
 */
#include "skin/data/SkinEditEntries.h"

#include <array>

namespace tovrel {

std::span<const TskKey<TskDataSkinEditControl>> TskDataSkinEditControl::ReadOrder()
{
    using E = TskDataSkinEditControl;
    // When the font keys are missing, the font is Arial at height 14, the same defaults every
    // font-bearing table in this file uses.
    static const std::array<TskKey<E>, 11> kKeys{{
        {"activeskinrect", &E::ActiveSkinRect},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"disabledfontcolor", &E::DisabledFontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"buttonrect", &E::ButtonRect},
        {"activebuttonrect", &E::ActiveButtonRect},
        {"downbuttonrect", &E::DownButtonRect},
        {"unenabledbuttonrect", &E::UnEnabledButtonRect},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinMemoControl>> TskDataSkinMemoControl::ReadOrder()
{
    using E = TskDataSkinMemoControl;
    static const std::array<TskKey<E>, 2> kKeys{{
        {"bgcolor", &E::BGColor},
        {"activebgcolor", &E::ActiveBGColor},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinSpinEditControl>> TskDataSkinSpinEditControl::ReadOrder()
{
    using E = TskDataSkinSpinEditControl;
    // Unlike the edit table, "activefontcolor" comes before "disabledfontcolor" here. The six
    // arrow-button rectangles that follow use the same keys, in the same order, as the up-down
    // table.
    static const std::array<TskKey<E>, 13> kKeys{{
        {"activeskinrect", &E::ActiveSkinRect},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"disabledfontcolor", &E::DisabledFontColor},
        {"upbuttonrect", &E::UpButtonRect},
        {"activeupbuttonrect", &E::ActiveUpButtonRect},
        {"downupbuttonrect", &E::DownUpButtonRect},
        {"downbuttonrect", &E::DownButtonRect},
        {"activedownbuttonrect", &E::ActiveDownButtonRect},
        {"downdownbuttonrect", &E::DownDownButtonRect},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinListBox>> TskDataSkinListBox::ReadOrder()
{
    using E = TskDataSkinListBox;
    // The list box has two fonts, one for items and one for the caption, and each defaults to
    // Arial at 14. The three scroll-bar name keys default to "vscrollbar", "hscrollbar" and
    // "bothhscrollbar" when absent.
    static const std::array<TskKey<E>, 32> kKeys{{
        {"itemrect", &E::SItemRect},
        {"activeitemrect", &E::ActiveItemRect},
        {"focusitemrect", &E::FocusItemRect},
        {"itemleftoffset", &E::ItemLeftOffset},
        {"itemrightoffset", &E::ItemRightOffset},
        {"itemtextrect", &E::ItemTextRect},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"focusfontcolor", &E::FocusFontColor},
        {"captionrect", &E::CaptionRect},
        {"captionfontname", &E::CaptionFontName, "Arial"},
        {"captionfontheight", &E::CaptionFontHeight, 14},
        {"captionfontstyle", &E::CaptionFontStyle},
        {"captionfontcolor", &E::CaptionFontColor},
        {"upbuttonrect", &E::UpButtonRect},
        {"activeupbuttonrect", &E::ActiveUpButtonRect},
        {"downupbuttonrect", &E::DownUpButtonRect},
        {"downbuttonrect", &E::DownButtonRect},
        {"activedownbuttonrect", &E::ActiveDownButtonRect},
        {"downdownbuttonrect", &E::DownDownButtonRect},
        {"checkbuttonrect", &E::CheckButtonRect},
        {"activecheckbuttonrect", &E::ActiveCheckButtonRect},
        {"downcheckbuttonrect", &E::DownCheckButtonRect},
        {"vscrollbarname", &E::VScrollBarName, "vscrollbar"},
        {"hscrollbarname", &E::HScrollBarName, "hscrollbar"},
        // Both spelled with two letters h.
        {"bothhscrollbarname", &E::BothScrollBarName, "bothhscrollbar"},
        {"showfocus", &E::ShowFocus},
        {"disabledbuttonsrect", &E::DisabledButtonsRect},
        {"buttonsarea", &E::ButtonsArea},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinCheckListBox>> TskDataSkinCheckListBox::ReadOrder()
{
    using E = TskDataSkinCheckListBox;
    static const std::array<TskKey<E>, 3> kKeys{{
        {"itemcheckrect", &E::ItemCheckRect},
        {"checkimagerect", &E::CheckImageRect},
        {"uncheckimagerect", &E::UnCheckImageRect},
    }};
    return kKeys;
}

std::span<const std::string_view> TskDataSkinCheckListBox::WriteOrder()
{
    // Holds the same three keys as ReadOrder with the two image rectangles swapped, so a save
    // writes "uncheckimagerect" before "checkimagerect". INI keys are looked up by name, so
    // reading back is not affected.
    static const std::array<std::string_view, 3> kOrder{"itemcheckrect", "uncheckimagerect", "checkimagerect"};
    return kOrder;
}

std::span<const TskKey<TskDataSkinComboBox>> TskDataSkinComboBox::ReadOrder()
{
    using E = TskDataSkinComboBox;
    static const std::array<TskKey<E>, 21> kKeys{{
        {"activeskinrect", &E::ActiveSkinRect},
        {"itemrect", &E::SItemRect},
        {"activeitemrect", &E::ActiveItemRect},
        {"focusitemrect", &E::FocusItemRect},
        {"itemleftoffset", &E::ItemLeftOffset},
        {"itemrightoffset", &E::ItemRightOffset},
        {"itemtextrect", &E::ItemTextRect},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"focusfontcolor", &E::FocusFontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"listboxname", &E::ListBoxName},
        {"buttonrect", &E::ButtonRect},
        {"activebuttonrect", &E::ActiveButtonRect},
        {"downbuttonrect", &E::DownButtonRect},
        {"unenabledbuttonrect", &E::UnEnabledButtonRect},
        {"itemstretcheffect", &E::ItemStretchEffect},
        {"focusitemstretcheffect", &E::FocusItemStretchEffect},
        {"showfocus", &E::ShowFocus},
    }};
    return kKeys;
}

// Names the same 21 keys as ReadOrder, so every key that is read is also written; only the
// position of "listboxname" differs.
std::span<const std::string_view> TskDataSkinComboBox::WriteOrder()
{
    // "listboxname" goes out after "unenabledbuttonrect".
    static const std::array<std::string_view, 21> kOrder{"activeskinrect",
                                                         "itemrect",
                                                         "activeitemrect",
                                                         "focusitemrect",
                                                         "itemleftoffset",
                                                         "itemrightoffset",
                                                         "itemtextrect",
                                                         "fontname",
                                                         "fontheight",
                                                         "fontstyle",
                                                         "fontcolor",
                                                         "focusfontcolor",
                                                         "activefontcolor",
                                                         "buttonrect",
                                                         "activebuttonrect",
                                                         "downbuttonrect",
                                                         "unenabledbuttonrect",
                                                         "listboxname",
                                                         "itemstretcheffect",
                                                         "focusitemstretcheffect",
                                                         "showfocus"};
    return kOrder;
}

std::span<const TskKey<TskDataSkinUpDownControl>> TskDataSkinUpDownControl::ReadOrder()
{
    using E = TskDataSkinUpDownControl;
    // The same six arrow-button keys, in the same order, as the spin edit and list box tables.
    static const std::array<TskKey<E>, 6> kKeys{{
        {"upbuttonrect", &E::UpButtonRect},
        {"activeupbuttonrect", &E::ActiveUpButtonRect},
        {"downupbuttonrect", &E::DownUpButtonRect},
        {"downbuttonrect", &E::DownButtonRect},
        {"activedownbuttonrect", &E::ActiveDownButtonRect},
        {"downdownbuttonrect", &E::DownDownButtonRect},
    }};
    return kKeys;
}

// Zeroes the four corner points and the client rectangle, so after a load or a save an up-down
// entry holds no frame geometry.
void TskDataSkinUpDownControl::ClearEightPieceGeometry()
{
    LTPoint = RTPoint = LBPoint = RBPoint = TPoint{};
    ClRect = TRect{};
}

void TskDataSkinUpDownControl::LoadFromFile(const TskIniFile& IniFile)
{
    // Cleared after the base reader, so any values the section gives for these fields are
    // discarded.
    TskKeyedEntry::LoadFromFile(IniFile);
    ClearEightPieceGeometry();
}

void TskDataSkinUpDownControl::SaveToFile(TskIniFile& IniFile)
{
    // Cleared before the base writer, so the saved section holds zero geometry. The entry itself
    // also stays cleared afterwards, since this method changes it.
    ClearEightPieceGeometry();
    TskKeyedEntry::SaveToFile(IniFile);
}

} // namespace tovrel
