/*
 * Maps the kind words stored in the SKINCONTROLS and SKINOBJECTS list sections to entry classes
 * and back. Each table row holds a word, a factory and a dynamic_cast test. Reading creates an
 * entry from an exact word match; writing takes the first row, in the write order, whose test
 * accepts the entry, so a derived class must be tested before its base. A list section holds
 * "count" and keys "0" to count-1 whose values are "name:kind", and each entry reads and writes
 * its own section through LoadFromFile and SaveToFile.
 */
#include "skin/data/SkinEntryKinds.h"

#include <array>
#include <map>
#include <span>

#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/data/SkinPanelEntries.h"
#include "skin/data/SkinScrollEntries.h"
#include "skin/data/SkinViewEntries.h"

namespace tovrel {
namespace {

// Plain function pointers: the captureless lambdas that Kind builds convert to them, so the tables
// can be static arrays.
template <class Base> struct TKindRow {
    std::string_view Word;
    std::unique_ptr<Base> (*Create)(std::string);
    // True for an entry of this class or of one derived from it.
    bool (*Is)(const Base&);
};

template <class Base, class Entry> TKindRow<Base> Kind(std::string_view word)
{
    // Create moves the name into the entry's constructor. Is accepts Entry and any class derived
    // from it, because it uses dynamic_cast.
    return {word, [](std::string name) -> std::unique_ptr<Base> { return std::make_unique<Entry>(std::move(name)); },
            [](const Base& entry) { return dynamic_cast<const Entry*>(&entry) != nullptr; }};
}

// In the order the reader compares the words.
const std::array<TKindRow<TskDataSkinControl>, 28>& ControlKinds()
{
    using B = TskDataSkinControl;
    // Reading matches words exactly, so this order matters only to writing, where the first
    // accepting row gives the word.
    static const std::array<TKindRow<B>, 28> kKinds{
        Kind<B, TskDataSkinPanelControl>("panel"),
        Kind<B, TskDataSkinExPanelControl>("expanel"),
        Kind<B, TskDataSkinMenuButtonControl>("menubutton"),
        Kind<B, TskDataSkinButtonControl>("button"),
        Kind<B, TskDataSkinCheckRadioControl>("checkradio"),
        Kind<B, TskDataSkinGaugeControl>("gauge"),
        Kind<B, TskDataSkinSplitterControl>("splitter"),
        Kind<B, TskDataSkinTrackBarControl>("trackbar"),
        Kind<B, TskDataSkinLabelControl>("label"),
        Kind<B, TskDataSkinStdLabelControl>("stdlabel"),
        Kind<B, TskDataSkinUpDownControl>("updown"),
        Kind<B, TskDataSkinGridControl>("grid"),
        Kind<B, TskDataSkinTabControl>("tab"),
        Kind<B, TskDataSkinMainMenuBar>("mainmenubar"),
        Kind<B, TskDataSkinControlBar>("controlbar"),
        Kind<B, TskDataSkinMemoControl>("memo"),
        Kind<B, TskDataSkinEditControl>("edit"),
        Kind<B, TskDataSkinCheckListBox>("checklistbox"),
        Kind<B, TskDataSkinListBox>("listbox"),
        Kind<B, TskDataSkinComboBox>("combobox"),
        Kind<B, TskDataSkinScrollBarControl>("scrollbar"),
        Kind<B, TskDataSkinSpinEditControl>("spinedit"),
        Kind<B, TskDataSkinScrollBoxControl>("scrollbox"),
        Kind<B, TskDataSkinTreeView>("treeview"),
        Kind<B, TskDataSkinBevel>("bevel"),
        Kind<B, TskDataSkinSlider>("slider"),
        Kind<B, TskDataSkinListView>("listview"),
        Kind<B, TskDataSkinRichEdit>("richedit"),
    };
    return kKinds;
}

// The writer tests derived classes before their parents. The controls' reading
// order already does (empty: that order); the objects' puts "stdbutton" before
// its child "mainmenubarbutton".
constexpr std::span<const std::size_t> kControlWriteOrder{};
// An index list over ObjectKinds in which positions 2 and 3 are swapped, so the writer tests row 3
// (mainmenubarbutton) before row 2 (stdbutton). A non-empty list must hold N indices.
constexpr std::array<std::size_t, 8> kObjectWriteOrder{0, 1, 3, 2, 4, 5, 6, 7};

const std::array<TKindRow<TskDataSkinObject>, 8>& ObjectKinds()
{
    using B = TskDataSkinObject;
    static const std::array<TKindRow<B>, 8> kKinds{
        Kind<B, TskDataSkinMenuItem>("menuitem"),   Kind<B, TskDataSkinMainMenuBarItem>("mainmenubaritem"),
        Kind<B, TskDataSkinStdButton>("stdbutton"), Kind<B, TskDataSkinMainMenuBarButton>("mainmenubarbutton"),
        Kind<B, TskDataSkinButton>("button"),       Kind<B, TskDataSkinCaption>("caption"),
        Kind<B, TskDataSkinAnimate>("animate"),     Kind<B, TskDataUserObject>("userobject"),
    };
    return kKinds;
}

template <class Base, std::size_t N>
std::unique_ptr<Base> CreateEntry(const std::array<TKindRow<Base>, N>& kinds, std::string_view word, std::string name)
{
    // The first row with an equal word wins. An unknown or empty word returns nullptr, which the
    // list reader skips.
    for (const TKindRow<Base>& row : kinds)
        if (row.Word == word)
            return row.Create(std::move(name));
    return nullptr;
}

// The word of the nearest class of the table that the entry is: its own, or for
// a class derived from a table class, that class's, so it reads back as one.
template <class Base, std::size_t N>
std::string_view KindWordOf(const std::array<TKindRow<Base>, N>& kinds, std::span<const std::size_t> writeOrder,
                            const Base& entry)
{
    for (std::size_t i = 0; i < N; ++i) {
        // An empty write order means the table's own order; otherwise position i tests row
        // writeOrder[i].
        const TKindRow<Base>& row = kinds[writeOrder.empty() ? i : writeOrder[i]];
        if (row.Is(entry))
            return row.Word;
    }
    // When no row accepts the entry, the word is empty, so the written line reads "name:" and
    // creates nothing on the next load.
    return {};
}

// "name:kind": the text before the first colon and the text after it; a
// line without a colon gives an empty name and kind (no kind matches that).
void SplitEntryLine(std::string_view line, std::string& IDName, std::string_view& kindWord)
{
    // Only the first colon splits: "btn1:button:x" gives the name "btn1" and the kind "button:x",
    // which matches no row.
    const auto colon = line.find(':');
    IDName = colon == std::string_view::npos ? std::string() : std::string(line.substr(0, colon));
    kindWord = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
}

template <class Base, std::size_t N>
void ReadEntryList(const TskIniFile& ini, std::string_view section, const std::array<TKindRow<Base>, N>& kinds,
                   std::vector<std::unique_ptr<Base>>& list)
{
    // A missing, zero or negative count reads no lines, since every accepted index is at least 0.
    const int count = ini.ReadInteger(section, "count", 0);
    // Lines are the keys "0" .. count-1 in that order, and a missing line creates
    // nothing; visiting only the line keys present keeps a huge count harmless.
    std::map<int, std::string> lines;
    for (const std::string& key : ini.ReadSection(section)) {
        // Accepts plain decimal keys only: digits alone, no leading zero except "0" itself, and at
        // most 10 digits so stoll cannot overflow. Keys such as "07", "-1", "+3" and "abc" are
        // skipped.
        const bool canonical = !key.empty() && key.size() <= 10 && (key == "0" || key.front() != '0') &&
                               key.find_first_not_of("0123456789") == std::string::npos;
        if (!canonical)
            continue;
        const long long index = std::stoll(key);
        // Since count is an int, any index below it fits in an int. The map keeps the first line
        // per index and sorts by index, so keys "2", "0", "1" in the file still load as 0, 1, 2.
        if (index < count && !lines.contains(int(index)))
            lines.emplace(int(index), ini.ReadString(section, key, ""));
    }
    for (const auto& [index, line] : lines) {
        std::string name;
        std::string_view kindWord;
        SplitEntryLine(line, name, kindWord);
        std::unique_ptr<Base> entry = CreateEntry(kinds, kindWord, name);
        // Unknown kinds and gaps in the numbering are skipped without error.
        if (!entry)
            continue;
        // The new entry reads its own section before joining the list, and the list is appended
        // to, not cleared.
        entry->LoadFromFile(ini);
        list.push_back(std::move(entry));
    }
}

template <class Base, std::size_t N>
void WriteEntryList(TskIniFile& ini, std::string_view section, const std::array<TKindRow<Base>, N>& kinds,
                    std::span<const std::size_t> writeOrder, const std::vector<std::unique_ptr<Base>>& list)
{
    // Erasing first drops the lines above the new count left by an earlier, longer list.
    ini.EraseSection(section);
    ini.WriteInteger(section, "count", int(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Line i holds "IDName:word", and the entry's own section is written right after it.
        ini.WriteString(section, std::to_string(i),
                        list[i]->IDName + ":" + std::string(KindWordOf(kinds, writeOrder, *list[i])));
        list[i]->SaveToFile(ini);
    }
}

template <class Base> int FindEntry(const std::vector<std::unique_ptr<Base>>& list, std::string_view name)
{
    // A linear scan with an exact, case-sensitive comparison: the first entry with the name wins,
    // and -1 means there is none.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->IDName == name)
            return int(i);
    return -1;
}

} // namespace

std::unique_ptr<TskDataSkinControl> CreateSkinControlEntry(std::string_view kindWord, std::string AIDName)
{
    return CreateEntry(ControlKinds(), kindWord, std::move(AIDName));
}

std::unique_ptr<TskDataSkinObject> CreateSkinObjectEntry(std::string_view kindWord, std::string AIDName)
{
    return CreateEntry(ObjectKinds(), kindWord, std::move(AIDName));
}

std::string_view SkinControlKindWord(const TskDataSkinControl& entry)
{
    return KindWordOf(ControlKinds(), kControlWriteOrder, entry);
}
std::string_view SkinObjectKindWord(const TskDataSkinObject& entry)
{
    return KindWordOf(ObjectKinds(), kObjectWriteOrder, entry);
}

void ReadSkinControls(const TskIniFile& IniFile, TskControlList& list)
{
    ReadEntryList(IniFile, "SKINCONTROLS", ControlKinds(), list);
}

void ReadSkinObjects(const TskIniFile& IniFile, TskObjectList& list)
{
    ReadEntryList(IniFile, "SKINOBJECTS", ObjectKinds(), list);
}

void WriteSkinControls(TskIniFile& IniFile, const TskControlList& list)
{
    WriteEntryList(IniFile, "SKINCONTROLS", ControlKinds(), kControlWriteOrder, list);
}

void WriteSkinObjects(TskIniFile& IniFile, const TskObjectList& list)
{
    WriteEntryList(IniFile, "SKINOBJECTS", ObjectKinds(), kObjectWriteOrder, list);
}

int FindSkinControl(const TskControlList& list, std::string_view AIDName)
{
    return FindEntry(list, AIDName);
}
int FindSkinObject(const TskObjectList& list, std::string_view AIDName)
{
    return FindEntry(list, AIDName);
}

} // namespace tovrel
