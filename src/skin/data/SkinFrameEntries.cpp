/*
 * Implements the key tables and load steps for button, animated-button, caption and user-object
 * entries. Button-like entries load through TskKeyedEntry::LoadFromFile. When the skin gave no
 * RestoreHint, they then fill it from DefaultRestoreHint. The user object reads and writes its
 * single rectangle directly, in the section named after its IDName.
 */
#include "skin/data/SkinFrameEntries.h"

#include <array>

namespace tovrel {

std::string DefaultRestoreHint(std::string_view hint, TskStdCommand command)
{
    // Matches are exact and case-sensitive, and the hint must agree with the command. Hint
    // "Minimize" with cmMinimize gives "Restore", but "Minimize" with cmMaximize, or "minimize",
    // gives an empty string.
    const bool restores = (hint == "Maximize" && command == TskStdCommand::cmMaximize) ||
                          (hint == "Minimize" && command == TskStdCommand::cmMinimize) ||
                          ((hint == "RollUp" || hint == "Roll Up") && command == TskStdCommand::cmRollUp);
    return restores ? "Restore" : "";
}

void TskDataUserObject::LoadFromFile(const TskIniFile& IniFile)
{
    // The section read is the one named by IDName, so IDName must be set before loading.
    SkinRect = ReadRect(IniFile, IDName, "skinrect");
}

void TskDataUserObject::SaveToFile(TskIniFile& IniFile)
{
    // Erasing first means a save leaves only "skinrect" in the section; any other key it held is
    // dropped.
    IniFile.EraseSection(IDName);
    WriteRect(IniFile, IDName, "skinrect", SkinRect);
}

std::span<const TskKey<TskDataSkinButton>> TskDataSkinButton::ReadOrder()
{
    using E = TskDataSkinButton;
    static const std::array<TskKey<E>, 2> kKeys{{
        {"downrect", &E::DownRect},
        // Spelled so in every skin.
        {"disableskinrsect", &E::DisableSkinRect},
    }};
    return kKeys;
}

std::span<const TskKey<TskDataSkinStdButton>> TskDataSkinStdButton::ReadOrder()
{
    using E = TskDataSkinStdButton;
    static const std::array<TskKey<E>, 6> kKeys{{
        {"command", &E::Command},
        {"restorerect", &E::RestoreRect},
        {"restoreactiverect", &E::RestoreActiveRect},
        {"restoredownrect", &E::RestoreDownRect},
        {"restoreinactiverect", &E::RestoreInActiveRect},
        {"restorehint", &E::RestoreHint},
    }};
    return kKeys;
}

void TskDataSkinStdButton::LoadFromFile(const TskIniFile& IniFile)
{
    // The base load runs first, so Hint, Command and RestoreHint already hold the values read from
    // the skin before the fallback is decided.
    TskKeyedEntry::LoadFromFile(IniFile);
    // Only an empty RestoreHint is replaced, so a hint given in the skin always wins. For hint and
    // command pairs that don't match, it stays empty.
    if (RestoreHint.empty())
        RestoreHint = DefaultRestoreHint(Hint, Command);
}

std::span<const TskKey<TskDataSkinAnimate>> TskDataSkinAnimate::ReadOrder()
{
    using E = TskDataSkinAnimate;
    static const std::array<TskKey<E>, 11> kKeys{{
        {"countframes", &E::CountFrames, 1},
        {"cycle", &E::Cycle},
        {"buttonstyle", &E::ButtonStyle},
        {"timerinterval", &E::TimerInterval, 50},
        {"command", &E::Command},
        {"downskinrect", &E::DownSkinRect},
        {"restorerect", &E::RestoreRect},
        {"restoreactiverect", &E::RestoreActiveRect},
        {"restoredownrect", &E::RestoreDownRect},
        {"restoreinactiverect", &E::RestoreInActiveRect},
        {"restorehint", &E::RestoreHint},
    }};
    return kKeys;
}

void TskDataSkinAnimate::LoadFromFile(const TskIniFile& IniFile)
{
    TskKeyedEntry::LoadFromFile(IniFile);
    // An animation never morphs.
    Morphing = false;
    if (RestoreHint.empty())
        RestoreHint = DefaultRestoreHint(Hint, Command);
}

std::span<const TskKey<TskDataSkinCaption>> TskDataSkinCaption::ReadOrder()
{
    using E = TskDataSkinCaption;
    // The table has 36 rows, and the array size must equal the row count, because missing rows
    // would become value-initialized keys at the end. The defaults are font height 14, animation
    // interval 25 and glow size 3.
    static const std::array<TskKey<E>, 36> kKeys{{
        {"textrect", &E::TextRct},
        {"fontname", &E::FontName, "Arial"},
        {"fontheight", &E::FontHeight, 14},
        {"fontstyle", &E::FontStyle},
        {"fontcolor", &E::FontColor},
        {"activefontcolor", &E::ActiveFontColor},
        {"alignment", &E::Alignment},
        {"light", &E::Light},
        {"lightcolor", &E::LightColor},
        {"activelightcolor", &E::ActiveLightColor},
        {"shadow", &E::Shadow},
        {"shadowcolor", &E::ShadowColor},
        {"activeshadowcolor", &E::ActiveShadowColor},
        {"framerect", &E::FrameRect},
        {"activeframerect", &E::ActiveFrameRect},
        {"frametextrect", &E::FrameTextRect},
        {"frameleftoffset", &E::FrameLeftOffset},
        {"framerightoffset", &E::FrameRightOffset},
        {"stretcheffect", &E::StretchEffect},
        {"animateskinrect", &E::AnimateSkinRect},
        {"framecount", &E::FrameCount},
        {"animateinterval", &E::AnimateInterval, 25},
        {"inactiveanimation", &E::InActiveAnimation},
        {"fullframe", &E::FullFrame},
        {"vistagloweffect", &E::VistaGlowEffect},
        {"vistaglowinactiveeffect", &E::VistaGlowInActiveEffect},
        {"gloweffect", &E::GlowEffect},
        {"glowinactiveeffect", &E::GlowInActiveEffect},
        {"glowsize", &E::GlowSize, 3},
        {"glowcolor", &E::GlowColor},
        {"glowactivecolor", &E::GlowActiveColor},
        {"glowoffset", &E::GlowOffset},
        {"reflectioneffect", &E::ReflectionEffect},
        // The two reflection colours are spelled so in every skin.
        {"reflactioncolor", &E::ReflectionColor},
        {"reflactionactivecolor", &E::ReflectionActiveColor},
        {"reflectionoffset", &E::ReflectionOffset},
    }};
    return kKeys;
}

} // namespace tovrel
