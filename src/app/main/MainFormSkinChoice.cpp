#include "app/main/MainFormSkinChoice.h"

#include "app/options/OptionIni.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/SelectSkinDialog.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace tovrel {

namespace {

constexpr std::string_view kSection = "Skin", kKey = "SetSkin";

// A whole decimal number, or nothing.
std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

void TMainFormSkinChoice::BuildSkinDialog(TComponent& owner)
{
    skSelectSkinDialog1 = new TskSelectSkinDialog(&owner);
    skSelectSkinDialog1->SetName("skSelectSkinDialog1");
    skSelectSkinDialog1->SetSkinList(SkinList());
    skSelectSkinDialog1->SetSkinData(SkinData());
    skSelectSkinDialog1->SetCtrlSkinData(SkinData());
}

void TMainFormSkinChoice::ApplySkinIndex(int index)
{
    const int count = SkinList()->Skins()->Count();
    SkinData()->SetSkinIndex(index >= 0 && index < count ? index : 0);
}

void TMainFormSkinChoice::ReadStoredSkin()
{
    // Without the file the window keeps the skin it was made with.
    if (!Ini().Exists()) {
        Ini().Write(kSection, kKey, "0");
        return;
    }
    const std::string stored = Ini().Read(kSection, kKey);
    const std::optional<int> index = WholeNumber(stored);
    if (index) {
        // A number naming no stored skin leaves the skin the window has
        // (and the file as it is), and the user is told.
        if (*index >= 0 && *index < SkinList()->Skins()->Count())
            ApplySkinIndex(*index);
        else
            Ini().NoteUnusable(kSection, kKey);
        return;
    }
    // Anything else (empty, "Error", no number, a number too big) is skin 0;
    // only a value that was there is worth a word.
    if (!IsUnsetOption(stored))
        Ini().NoteUnusable(kSection, kKey);
    Ini().Write(kSection, kKey, "0");
    ApplySkinIndex(0);
}

void TMainFormSkinChoice::N23Click()
{
    if (skSelectSkinDialog1->Execute(SkinData()->SkinIndex()))
        SkinData()->SetSkinIndex(skSelectSkinDialog1->SelectedSkinIndex());
    StoreSkinIndex();
}

void TMainFormSkinChoice::StoreSkinIndex()
{
    if (!Ini().Write(kSection, kKey, std::to_string(SkinData()->SkinIndex())))
        NoticeSettingsNotSaved();
}

} // namespace tovrel
