#include "app/main/MainWindowDialogs.h"

#include "app/main/MainForm.h"
#include "platform/rtl/Paths.h"
#include "platform/vcl/StringList.h"
#include "skin/dialogs/SelectDirectoryDialog.h"
#include "skin/dialogs/SkinOpenDialog.h"

namespace tovrel {

void InstallMainWindowDialogs(TMainForm& main)
{
    // Owned by the window, so each keeps its size, filter and view between runs.
    auto* folderDialog = new TskSkinSelectDirectoryDialog(&main);
    folderDialog->SetName("skSkinSelectDirectoryDialog1");
    folderDialog->SetSkinData(main.SkinData());
    folderDialog->SetCtrlSkinData(main.SkinData());
    main.SelectFolder = [folderDialog](const std::string& title,
                                       const std::string& current) -> std::optional<std::string> {
        folderDialog->Title = title;
        folderDialog->Directory = current;
        if (!folderDialog->Execute())
            return std::nullopt;
        return folderDialog->Directory;
    };

    main.OpenMediaFiles = [&main](bool several) {
        TskSkinOpenDialog* dialog = main.OpenDialog(several);
        std::vector<std::string> files;
        if (!dialog->Execute())
            return files;
        // Each opens again where its last file was; the other one goes there too.
        main.OpenDialog(!several)->SetFileName(ExtractFilePath(dialog->FileName()));
        for (int i = 0; i < dialog->Files()->Count(); ++i)
            files.push_back(dialog->Files()->Get(i));
        if (files.empty() && !dialog->FileName().empty())
            files.push_back(dialog->FileName());
        return files;
    };
    main.SystemActions = DesktopSystemActions();
}

} // namespace tovrel
