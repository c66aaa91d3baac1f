// Start-up and close of the main window and the options dialog.
#include "app/main/MainForm.h"

#include "app/batch/BatchRun.h"
#include "app/main/BatchTaskComponent.h"
#include "app/options/OptionIni.h"
#include "app/options/OptionsForm.h"
#include "media/engine/FFmpegTasks.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/MainThread.h"
#include "platform/shell/ShellLauncher.h"
#include "platform/vcl/Application.h"
#include "player/Player.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinListView.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinData.h"
#include "skin/dialogs/SkinMessage.h"

#include <exception>
#include <utility>

namespace tovrel {

void TMainForm::Notice(const std::string& text)
{
    if (starting_) {
        startupNotices_.push_back(text);
        return;
    }
    if (ShowNotice) {
        ShowNotice(text);
    } else {
        TskSkinMessage message(nullptr);
        message.SetSkinData(skSkinData1);
        message.SetCtrlSkinData(skSkinData1);
        message.MessageDlg2(text, "提示", mtInformation, {mbOK}, 0);
    }
    // The focus goes back to the list, not to the button whose command gave
    // the notice: a button's focused look is its hot one. An empty list lies
    // under its picture and cannot show it: the control the closed notice
    // gave the focus back to keeps it.
    if (FileListTakesFocus())
        FocusFileList();
}

void TMainForm::NoticeSettingsNotSaved()
{
    Notice("无法保存设置文件：" + ini_->Path() + "\n" + ini_->FailureReason());
}

void TMainForm::NoticeUnusableSettings()
{
    const std::vector<std::string> names = ini_->TakeUnusable();
    if (names.empty())
        return;
    std::string text = "设置文件中以下设置的值无法使用，已改用默认值：";
    for (const std::string& name : names)
        text += "\n" + name;
    Notice(text + "\n（" + ini_->Path() + "）");
}

void TMainForm::FormCreate()
{
    ini_ = std::make_unique<TOptionIni>(OptionIniFile);
    starting_ = true;
    ini_->HoldWrites();
    // A step that fails is reported and the window goes on as far as it got.
    try {
        ReadOutputFolder();
        Button21Click();
        ReadStoredSkin();
        Button2Click();
        FillScreenList();
        PrepareSavePictureDialog();
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
}

void TMainForm::EndStartup()
{
    if (!starting_)
        return;
    if (!ini_->ReleaseWrites())
        NoticeSettingsNotSaved();
    NoticeUnusableSettings();
    starting_ = false;
    if (startupNotices_.empty())
        return;
    std::string text;
    for (const std::string& notice : std::exchange(startupNotices_, {}))
        text += (text.empty() ? "" : "\n\n") + notice;
    startupNotice_ = std::make_shared<std::string>(std::move(text));
    TMainThread::Post([this, waiting = std::weak_ptr<std::string>(startupNotice_)] {
        if (const auto notice = waiting.lock()) {
            startupNotice_.reset();
            Notice(*notice);
        }
    });
}

void TMainForm::FormCloseQuery(bool& canClose)
{
    EndWithoutDisplay();
    canClose = true;
}

void TMainForm::EndWithoutDisplay()
{
    // Nothing the player, the tasks or the logger report may reach a
    // window on its way out.
    UnhookPreviewPlayer();
    FFTasks->SetOnCustomHook(nullptr);
    FFTasks->SetOnProgress(nullptr);
    FFTasks->SetOnTerminate(nullptr);
    FFTasks->Stop(true);
    UnhookEngineLog();
}

void TMainForm::ShowConversionPreview(bool show)
{
    FFTasks->SetPreview(show);
}

const TFFmpeg* TMainForm::RowTask(int index) const
{
    return static_cast<const TFFmpeg*>(batch_.Row(index).Task);
}

void TMainForm::ClearAllTasks()
{
    ClearBatchTasks(batch_, *batchTasks_);
}

std::optional<std::string> TMainForm::ChooseFolder(const std::string& title, const std::string& current)
{
    if (!SelectFolder)
        return std::nullopt;
    return SelectFolder(title, current);
}

} // namespace tovrel
