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
        Ini().Write("Skin", "SetSkin", "0");
        return;
    }
    const std::optional<int> index = WholeNumber(Ini().Read("Skin", "SetSkin"));
    if (index) {
        // A number naming no stored skin leaves the skin the window has.
        if (*index >= 0 && *index < SkinList()->Skins()->Count())
            ApplySkinIndex(*index);
        return;
    }
    // Anything else (empty, "Error", no number) is skin 0.
    Ini().Write("Skin", "SetSkin", "0");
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
    if (!Ini().Write("Skin", "SetSkin", std::to_string(SkinData()->SkinIndex())))
        Notice("无法保存设置文件：" + Ini().Path());
}

} // namespace tovrel
