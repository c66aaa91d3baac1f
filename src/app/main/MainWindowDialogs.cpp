#include "app/main/MainWindowDialogs.h"

#include "app/main/MainForm.h"
#include "platform/rtl/Paths.h"
#include "platform/vcl/StringList.h"
#include "skin/dialogs/SelectDirectoryDialog.h"
#include "skin/dialogs/SkinOpenDialog.h"

namespace tovrel {

namespace {

TskSkinSelectDirectoryDialog* MakeFolderDialog(TMainForm& main, const char* name, const char* title)
{
    auto* dialog = new TskSkinSelectDirectoryDialog(&main);
    dialog->SetName(name);
    dialog->Title = title;
    dialog->SetSkinData(main.SkinData());
    dialog->SetCtrlSkinData(main.SkinData());
    return dialog;
}

} // namespace

void InstallMainWindowDialogs(TMainForm& main)
{
    // Owned by the window, so each keeps its size, filter, view and folder
    // between runs: one folder dialog adds a folder's files, the other
    // chooses the output and the snapshot folders. The title asks for one.
    TskSkinSelectDirectoryDialog* addDialog = MakeFolderDialog(main, "skSkinSelectDirectoryDialog1", "选择目录");
    TskSkinSelectDirectoryDialog* outputDialog = MakeFolderDialog(main, "skSkinSelectDirectoryDialog2", "选择输出目录");
    main.SelectFolder = [addDialog, outputDialog](const std::string& title,
                                                  const std::string& current) -> std::optional<std::string> {
        TskSkinSelectDirectoryDialog* dialog = title == addDialog->Title ? addDialog : outputDialog;
        // Adding opens where a folder was last added, the first time at the
        // given folder; the other dialog always at the folder it changes.
        if (dialog == outputDialog || dialog->Directory.empty())
            dialog->Directory = current;
        if (!dialog->Execute())
            return std::nullopt;
        return dialog->Directory;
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
