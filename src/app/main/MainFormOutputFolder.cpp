#include "app/main/MainFormOutputFolder.h"

#include "app/main/MainWindowData.h"
#include "app/options/OptionIni.h"
#include "platform/rtl/Files.h"
#include "platform/shell/ShellLauncher.h"
#include "skin/controls/SkinEdit.h"

#include <string_view>
#include <utility>

namespace tovrel {

namespace {

constexpr std::string_view kOutPath = "OutPath";

} // namespace

void TMainFormOutputFolder::ShowOutputFolder(const std::string& folder)
{
    Video_OutPut_Folder_Edit->SetText(folder);
    Data().FileOutPutPath = folder;
}

void TMainFormOutputFolder::ReadOutputFolder()
{
    std::string folder;
    if (Ini().Exists()) {
        std::string stored = Ini().Read(kOutPath, kOutPath);
        // A path longer than the system takes is refused, not tried: no
        // folder of it can exist, and its text would flood what shows it.
        if (!IsUnsetOption(stored) && !IsUsablePath(stored))
            Ini().NoteUnusable(kOutPath, kOutPath);
        else if (!IsUnsetOption(stored))
            folder = std::move(stored);
    }
    const bool stored = !folder.empty();
    if (!stored)
        folder = DefaultOutputFolder();
    if (!ForceDirectories(folder))
        Notice("无法创建输出文件夹：" + folder);
    ShowOutputFolder(folder);
    if (!stored && !Ini().Write(kOutPath, kOutPath, folder))
        NoticeSettingsNotSaved();
}

bool TMainFormOutputFolder::StoreOutputFolder()
{
    if (!DirectoryExists(Data().FileOutPutPath))
        return false;
    if (Ini().Write(kOutPath, kOutPath, Data().FileOutPutPath))
        return true;
    NoticeSettingsNotSaved();
    return false;
}

void TMainFormOutputFolder::BrowseOutputFolder()
{
    const std::optional<std::string> chosen = ChooseFolder("选择输出目录", Data().FileOutPutPath);
    // Cancelled, the focus stays where the closed dialog gave it back.
    if (!chosen || !DirectoryExists(*chosen))
        return;
    ShowOutputFolder(*chosen);
    StoreOutputFolder();
    FocusFileList();
}

void TMainFormOutputFolder::OpenOutputFolder()
{
    const std::string folder = Video_OutPut_Folder_Edit->Text();
    ShellLauncher()->Open(folder, folder);
    FocusFileList();
}

} // namespace tovrel
