#include "OpenDialogDriver.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/MainThread.h"
#include "platform/rtl/Paths.h"
#include "platform/shell/ShellEnvironment.h"
#include "platform/shell/ShellVerbs.h"
#include "platform/shell/Trash.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StringList.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/dialogs/OpenDialogNames.h"
#include "skin/dialogs/SkinMessageForm.h"
#include "skin/dialogs/SkinOpenDialog.h"
#include "skin/forms/SkinForm.h"
#include "skin/shell/FilterComboBox.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/stored/StoredSkins.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace tovrel::test {
namespace {

class SkinOpenDialog : public OpenDialogTest {
protected:
    void SetUp() override
    {
        OpenDialogTest::SetUp();
        tree.Folder("clips");
        tree.File("clips/a.mp4");
        tree.File("clips/b.mp4");
        tree.File("clips/c.avi");
        tree.Folder("home");
    }
    // What a run saw when its form came up; the run is then cancelled.
    struct TSeen {
        std::string Folder;
        std::string Edit;
    };
    TSeen Opened()
    {
        TSeen seen;
        Answer(
            [&](TskOpenDlgForm& form) {
                seen = {form.FileListView->GetPath(), form.FileNameEdit->Text()};
                form.SetModalResult(mrCancel);
            },
            [&] { return dialog.Execute(); });
        return seen;
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        for (int i = 0; i < dialog.Files()->Count(); ++i)
            files.push_back(dialog.Files()->Strings(i));
        return files;
    }
    TTempTree tree;
    TScopedEnv home{"HOME", tree.Path("home")};
    TskSkinOpenDialog dialog{nullptr};
};

// The dialog opens wherever the remembered file's folder went: the remembered
// folder while it exists, else the initial folder, else the program's folder
// (not the home folder).
TEST_F(SkinOpenDialog, StartsInTheFirstFolderThatStillExists)
{
    struct TCase {
        const char* Name;
        std::string FileName, InitialDir, Folder, Edit;
    };
    const std::string programFolder = ExcludeTrailingPathDelimiter(ProgramFolder());
    const std::vector<TCase> cases = {
        {"remembered folder", tree.Path("clips/a.mp4"), tree.Root(), tree.Path("clips"), "a.mp4"},
        {"remembered folder deleted", tree.Path("gone/a.mp4"), tree.Path("clips"), tree.Path("clips"), "a.mp4"},
        {"initial folder missing too", tree.Path("gone/a.mp4"), tree.Path("missing"), programFolder, "a.mp4"},
        {"bare name, no initial folder", "a.mp4", "", programFolder, "a.mp4"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        dialog.SetFileName(c.FileName);
        dialog.InitialDir = c.InitialDir;
        const TSeen seen = Opened();
        EXPECT_EQ(seen.Folder, c.Folder);
        EXPECT_EQ(seen.Edit, c.Edit);
        EXPECT_EQ(dialog.FileName(), c.FileName) << "a cancelled run keeps the name";
        EXPECT_EQ(dialog.FDlgFrm, nullptr);
    }
}

TEST_F(SkinOpenDialog, ReturnsTheSelectedRowsOrTheTypedName)
{
    struct TCase {
        const char* Name;
        bool Multi;
        std::vector<const char*> Rows;
        std::string Typed;
        std::vector<std::string> Files;
    };
    const std::vector<TCase> cases = {
        {"one row", false, {"b.mp4"}, "", {tree.Path("clips/b.mp4")}},
        {"two rows", true, {"a.mp4", "c.avi"}, "", {tree.Path("clips/a.mp4"), tree.Path("clips/c.avi")}},
        // No row selected: the typed name is the result, in Files too.
        {"typed name", true, {}, "b.mp4", {tree.Path("clips/b.mp4")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        dialog.MultiSelection = c.Multi;
        dialog.SetFileName(tree.Path("clips/"));
        const bool accepted = Answer(
            [&](TskOpenDlgForm& form) {
                for (const char* row : c.Rows)
                    SelectRows(form, {row});
                if (!c.Typed.empty()) {
                    form.FileNameEdit->SetText(c.Typed);
                    form.FileNameEdit->SetFocus();
                    Keys({VK_RETURN});
                } else {
                    form.OpenButtonClick(form.OpenButton);
                }
            },
            [&] { return dialog.Execute(); });
        EXPECT_TRUE(accepted);
        EXPECT_EQ(Files(), c.Files);
        EXPECT_EQ(dialog.FileName(), c.Files.front()) << "the first selected row";
    }
}

// Open mode: a typed name without an extension takes the filter's; with
// the existence check off a name of no file is accepted as it stands; an
// empty edit over a selected file row accepts nothing by Open, but a double
// click on the row still does.
TEST_F(SkinOpenDialog, AcceptsATypedOrSelectedNameByTheOpenModeRules)
{
    tree.File("clips/song.mp3");
    struct TCase {
        const char* Name;
        bool Check;
        const char* Filter;
        const char* Typed;
        const char* Row; // selected, then the edit is set to Typed
        std::string File;
    };
    const std::vector<TCase> cases = {
        {"the filter's extension", true, "MP3|*.mp3", "song", nullptr, tree.Path("clips/song.mp3")},
        {"no check, no file", false, "All|*.*", "none.mp4", nullptr, tree.Path("clips/none.mp4")},
        {"no check, the filter's extension", false, "MP3|*.mp3", "new", nullptr, tree.Path("clips/new.mp3")},
        {"emptied edit, double click", true, "All|*.*", "", "b.mp4", tree.Path("clips/b.mp4")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        dialog.CheckFileExists = c.Check;
        dialog.Filter = c.Filter;
        dialog.SetFileName(tree.Path("clips/"));
        const bool accepted = Answer(
            [&](TskOpenDlgForm& form) {
                if (c.Row)
                    SelectRows(form, {c.Row});
                form.FileNameEdit->SetText(c.Typed);
                form.OpenButtonClick(form.OpenButton);
                if (c.Row) {
                    EXPECT_EQ(form.ModalResult(), mrNone) << "Open with an empty edit";
                    form.FLVDBLClick(form.FileListView);
                }
            },
            [&] { return dialog.Execute(); });
        EXPECT_TRUE(accepted);
        EXPECT_EQ(dialog.FileName(), c.File);
    }
}

// Enter on a mask in the edit filters the list by it; the filter box keeps
// its choice.
TEST_F(SkinOpenDialog, EnterOnAMaskFiltersTheList)
{
    dialog.SetFileName(tree.Path("clips/"));
    Answer(
        [&](TskOpenDlgForm& form) {
            form.FileNameEdit->SetText("*.avi");
            form.FileNameEdit->SetFocus();
            Keys({VK_RETURN});
            Pump();
            EXPECT_EQ(form.FileListView->FolderCount(), 1);
            EXPECT_EQ(RowOf(form, "c.avi"), 0);
            EXPECT_EQ(form.FilterComboBox->Mask(), "*.*");
            EXPECT_EQ(form.FilterComboBox->ItemIndex(), 0);
            EXPECT_EQ(form.ModalResult(), mrNone);
            form.SetModalResult(mrCancel);
        },
        [&] { return dialog.Execute(); });
}

// While the dialog runs, the component's name goes whole into the edit and
// its selected file is the list's; with no dialog there is none.
TEST_F(SkinOpenDialog, WhileItRunsTheComponentReachesTheForm)
{
    dialog.SetFileName(tree.Path("clips/"));
    std::string selected;
    Answer(
        [&](TskOpenDlgForm& form) {
            dialog.SetFileName(tree.Path("clips/c.avi"));
            EXPECT_EQ(form.FileNameEdit->Text(), tree.Path("clips/c.avi"));
            SelectRows(form, {"b.mp4"});
            selected = dialog.GetSelectedFile();
            form.SetModalResult(mrCancel);
        },
        [&] { return dialog.Execute(); });
    EXPECT_EQ(selected, tree.Path("clips/b.mp4"));
    EXPECT_EQ(dialog.GetSelectedFile(), "");
}

// Save mode: another filter changes or adds the typed name's extension;
// one with "*.*" leaves the name alone. A typed "*" is never accepted.
TEST_F(SkinOpenDialog, InSaveModeTheFilterSetsTheTypedExtension)
{
    dialog.FSaveMode = true;
    dialog.Filter = "Text|*.txt|Log|*.log;*.txt|All|*.*";
    dialog.SetFileName(tree.Path("clips/"));
    Answer(
        [&](TskOpenDlgForm& form) {
            const struct {
                const char* Typed;
                int Filter;
                const char* Shown;
            } steps[] = {{"report.txt", 1, "report.log"}, {"report", 1, "report.log"}, {"report.txt", 2, "report.txt"}};
            for (const auto& step : steps) {
                form.FilterComboBox->SetItemIndex(0);
                form.FileNameEdit->SetText(step.Typed);
                form.FilterComboBox->SetItemIndex(step.Filter);
                EXPECT_EQ(form.FileNameEdit->Text(), step.Shown) << step.Typed << " " << step.Filter;
            }
            form.FileNameEdit->SetText("re*port");
            form.OpenButtonClick(form.OpenButton);
            EXPECT_EQ(form.ModalResult(), mrNone) << "a name with a \"*\" is refused without a word";
            form.SetModalResult(mrCancel);
        },
        [&] { return dialog.Execute(); });
}

// A typed path opens the file it names, absolute, from the shown folder or
// from the home folder, by Enter or by Open, over a row selected before; a
// typed folder path opens the folder and empties the name box.
TEST_F(SkinOpenDialog, ATypedPathOpensItsFileOrItsFolder)
{
    tree.Folder("other");
    const std::string other = tree.File("other/x.mp4");
    const std::string atHome = tree.File("home/h.mp4");
    struct TCase {
        std::string Typed;
        bool ByOpenButton;
        const char* RowSelected;
        std::string File;   // the file accepted, or
        std::string Folder; // the folder the list goes to
    };
    const std::vector<TCase> cases = {
        {other, false, nullptr, other, ""},
        {other, true, "a.mp4", other, ""},
        {"../other/x.mp4", false, nullptr, other, ""},
        {"~/h.mp4", true, nullptr, atHome, ""},
        {tree.Path("other"), false, nullptr, "", tree.Path("other")},
        {"../other/", true, "a.mp4", "", tree.Path("other")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        dialog.SetFileName(tree.Path("clips/"));
        std::string folder, edit;
        const bool accepted = Answer(
            [&](TskOpenDlgForm& form) {
                if (c.RowSelected)
                    SelectRows(form, {c.RowSelected});
                form.FileNameEdit->SetText(c.Typed);
                form.FileNameEdit->SetFocus();
                if (c.ByOpenButton)
                    form.OpenButtonClick(form.OpenButton);
                else
                    Keys({VK_RETURN});
                Pump();
                folder = form.FileListView->GetPath();
                edit = form.FileNameEdit->Text();
                if (form.ModalResult() == mrNone)
                    Keys({VK_ESCAPE});
            },
            [&] { return dialog.Execute(); });
        EXPECT_EQ(accepted, !c.File.empty());
        if (accepted) {
            EXPECT_EQ(dialog.FileName(), c.File);
            EXPECT_EQ(Files(), std::vector<std::string>{c.File}) << "the typed file, not the row";
        } else {
            EXPECT_EQ(folder, c.Folder);
            EXPECT_EQ(edit, "") << "the folder's path is gone from the name box";
        }
    }
}

// A typed name or path of no file is named in a message in the dialog's
// skin; the dialog stays open with the text, Esc then cancels and the
// results stay as they were.
TEST_F(SkinOpenDialog, ATypedNameOfNoFileIsNamedAndTheDialogStays)
{
    const struct {
        std::string Typed;
        std::string Path;
    } cases[] = {
        {"none.mp4", tree.Path("clips/none.mp4")},
        {tree.Path("gone/x.mp4"), tree.Path("gone/x.mp4")},
        {"../gone/x.mp4", tree.Path("gone/x.mp4")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        dialog.SetFileName(tree.Path("clips/a.mp4"));
        std::string said, caption, edit;
        const bool accepted =
            RunModalSteps<TskOpenDlgForm>({{false,
                                            [&](TForm& form) {
                                                auto& open = dynamic_cast<TskOpenDlgForm&>(form);
                                                open.FileNameEdit->SetText(c.Typed);
                                                open.FileNameEdit->SetFocus();
                                                Keys({VK_RETURN});
                                                // The message comes while Enter is handled; none: the run ends.
                                                Pump();
                                                if (said.empty())
                                                    Keys({VK_ESCAPE});
                                            }},
                                           {true,
                                            [&](TForm& box) {
                                                said = dynamic_cast<TskMessageForm&>(box).Message->Caption();
                                                caption = box.Caption();
                                                Keys({VK_RETURN});
                                            }},
                                           {false,
                                            [&](TForm& form) {
                                                edit = dynamic_cast<TskOpenDlgForm&>(form).FileNameEdit->Text();
                                                Keys({VK_ESCAPE});
                                            }}},
                                          [&] { return dialog.Execute(); });
        EXPECT_FALSE(accepted);
        EXPECT_EQ(said, "文件不存在：\"" + c.Path + "\"");
        EXPECT_EQ(caption, "提示");
        EXPECT_EQ(edit, c.Typed);
        EXPECT_EQ(dialog.FileName(), tree.Path("clips/a.mp4"));
        EXPECT_EQ(dialog.Files()->Count(), 0);
    }
}

// Size, view style and filter outlive a run, also a cancelled one.
TEST_F(SkinOpenDialog, RemembersSizeViewStyleAndFilterAcrossTwoOpenings)
{
    dialog.SetFileName(tree.Path("clips/a.mp4"));
    dialog.Filter = "Videos|*.mp4|AVI|*.avi";
    Answer(
        [&](TskOpenDlgForm& form) {
            EXPECT_EQ(form.ClientWidth(), 450);
            EXPECT_EQ(form.ClientHeight(), 290);
            EXPECT_TRUE(form.ListMenuItem->Checked());
            form.SetClientSize(600, 380);
            form.ReportItemClick(form.ReportMenuItem);
            form.FilterComboBox->SetItemIndex(1);
            form.SetModalResult(mrCancel);
        },
        [&] { return dialog.Execute(); });
    EXPECT_EQ(dialog.DialogWidth, 600);
    EXPECT_EQ(dialog.DialogHeight, 380);
    EXPECT_EQ(dialog.ListViewStyle, vsReport);
    EXPECT_EQ(dialog.FilterIndex, 2);

    Answer(
        [&](TskOpenDlgForm& form) {
            EXPECT_EQ(form.ClientWidth(), 600);
            EXPECT_EQ(form.ClientHeight(), 380);
            EXPECT_EQ(form.FileListView->ViewStyle(), vsReport);
            EXPECT_TRUE(form.ReportMenuItem->Checked());
            EXPECT_FALSE(form.ListMenuItem->Checked());
            EXPECT_EQ(form.FilterComboBox->Mask(), "*.avi");
            EXPECT_EQ(form.FileListView->FolderCount(), 1) << "only c.avi shows";
            form.SetModalResult(mrCancel);
        },
        [&] { return dialog.Execute(); });
}

// Up, then Back returns to the start; Back at the start does nothing. New
// folder skips a name that exists and numbers the next one.
TEST_F(SkinOpenDialog, WalksTheHistoryAndMakesNumberedNewFolders)
{
    tree.Folder("clips/New Folder");
    dialog.SetFileName(tree.Path("clips/a.mp4"));
    Answer(
        [&](TskOpenDlgForm& form) {
            form.BackToolButtonClick(nullptr);
            EXPECT_EQ(form.FileListView->GetPath(), tree.Path("clips"));
            form.UpToolButtonClick(nullptr);
            EXPECT_EQ(form.FileListView->GetPath(), tree.Root());
            form.BackToolButtonClick(nullptr);
            EXPECT_EQ(form.FileListView->GetPath(), tree.Path("clips"));
            EXPECT_EQ(form.FolderHistory.size(), 1u);

            int pathChanges = 0;
            const TNotifyEvent pathChanged = form.FileListView->OnPathChanged();
            form.FileListView->SetOnPathChanged([&](TObject* sender) {
                ++pathChanges;
                pathChanged(sender);
            });
            form.NewFolderToolButtonClick(nullptr);
            form.NewFolderToolButtonClick(nullptr);
            EXPECT_TRUE(DirectoryExists(tree.Path("clips/New Folder(2)")));
            EXPECT_EQ(pathChanges, 0) << "a new folder reads the shown folder again; it opens none";
            EXPECT_EQ(form.FileListView->ItemIndex(), RowOf(form, "New Folder(2)"));
            form.SetModalResult(mrCancel);
        },
        [&] { return dialog.Execute(); });
}

// A folder that cannot be made raises the run-time input/output error with
// the system's code; the dialog stays open. A file of the new folder's name
// is no folder: making it fails, and the next click takes the next number.
TEST_F(SkinOpenDialog, AFailedNewFolderRaisesTheInputOutputError)
{
    tree.Folder("doomed");
    tree.Folder("blocked");
    tree.File("blocked/New Folder");
    const struct {
        const char* Folder;
        int Error;
    } cases[] = {{"doomed", ENOENT}, {"blocked", EEXIST}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        dialog.SetFileName(tree.Path(c.Folder) + "/a.mp4");
        Answer(
            [&](TskOpenDlgForm& form) {
                if (c.Error == ENOENT) {
                    ASSERT_EQ(::rmdir(tree.Path(c.Folder).c_str()), 0);
                }
                try {
                    form.NewFolderToolButtonClick(nullptr);
                    ADD_FAILURE() << "no error";
                } catch (const EInOutError& error) {
                    EXPECT_EQ(error.ErrorCode, c.Error);
                    EXPECT_TRUE(error.Message().starts_with("无法创建文件夹")) << "the dialogs' own language";
                }
                EXPECT_EQ(form.ModalResult(), mrNone);
                if (c.Error == EEXIST) {
                    form.NewFolderToolButtonClick(nullptr);
                    EXPECT_TRUE(DirectoryExists(tree.Path("blocked/New Folder(2)")));
                }
                form.SetModalResult(mrCancel);
            },
            [&] { return dialog.Execute(); });
    }
}

// Without a skin the tool bar reads, from the left: a gap, the label, the
// folder box, a gap, then Back, Up and New folder 27 pixels wide and the
// view-style button 37 wide at the right edge.
TEST_F(SkinOpenDialog, TheToolBarLaysOutItsDefaultSizes)
{
    dialog.SetFileName(tree.Path("clips/"));
    Answer(
        [&](TskOpenDlgForm& form) {
            const auto right = [](const TControl* c) { return c->Left() + c->Width(); };
            EXPECT_EQ(form.Drivelabel->Left(), 10);
            EXPECT_EQ(form.ShellBox->Left(), right(form.Drivelabel));
            EXPECT_EQ(right(form.ShellBox) + 10, form.BackToolButton->Left());
            const TControl* buttons[] = {form.BackToolButton, form.UpToolButton, form.NewFolderToolButton};
            for (const TControl* button : buttons)
                EXPECT_EQ(button->Width(), 27);
            EXPECT_EQ(right(form.BackToolButton), form.UpToolButton->Left());
            EXPECT_EQ(right(form.UpToolButton), form.NewFolderToolButton->Left());
            EXPECT_EQ(right(form.NewFolderToolButton), form.StyleToolButton->Left());
            EXPECT_EQ(form.StyleToolButton->Width(), 37);
            EXPECT_EQ(right(form.StyleToolButton), form.ToolPanel->ClientWidth());
            form.SetModalResult(mrCancel);
        },
        [&] { return dialog.Execute(); });
}

// In the list, Enter opens a folder or accepts a file and Backspace goes up;
// the dialog stands in the centre of the screen, not over the form that
// placed it.
TEST_F(SkinOpenDialog, KeysInTheListAndPlacementOnTheScreen)
{
    auto owner = ShownForm(100, 80, 640, 480);
    auto* placed = new TskSkinOpenDialog(owner.get());
    placed->SetFileName(tree.Root() + "/");
    const bool accepted = Answer(
        [&](TskOpenDlgForm& form) {
            EXPECT_NEAR(form.Left() + form.Width() / 2, WorkAreaCentre().X, 1);
            EXPECT_NEAR(form.Top() + form.Height() / 2, WorkAreaCentre().Y, 1);
            form.FileListView->SetFocus();
            form.FileListView->SetItemIndex(RowOf(form, "clips"));
            Keys({VK_RETURN});
            Pump();
            EXPECT_EQ(form.FileListView->GetPath(), tree.Path("clips"));
            Keys({VK_BACK});
            Pump();
            EXPECT_EQ(form.FileListView->GetPath(), tree.Root());
            form.FileListView->SetItemIndex(RowOf(form, "clips"));
            Keys({VK_RETURN});
            Pump();
            form.FileListView->SetItemIndex(RowOf(form, "b.mp4"));
            Keys({VK_RETURN});
        },
        [&] { return placed->Execute(); });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(placed->FileName(), tree.Path("clips/b.mp4"));
}

// A right click on a row shows its verbs in the dialog's skinned menu (the
// skin's popup entry, as every menu of the dialog), not the plain popup
// menu; the verb picked there runs.
TEST_F(SkinOpenDialog, ARightClickShowsTheVerbsInTheDialogsSkin)
{
    const auto skin = LoadStoredSkin(StoredSkinFiles(TStoredSkinRole::User).at(0));
    dialog.SetSkinData(skin.get());
    dialog.SetCtrlSkinData(skin.get());
    dialog.SetFileName(tree.Path("clips/"));
    ShellClipboard() = {};
    TShownMenu shown;
    Answer(
        [&](TskOpenDlgForm& form) {
            SelectRows(form, {"b.mp4"});
            const TRect row = form.FileListView->Items()->Item(RowOf(form, "b.mp4"))->DisplayRect(drBounds);
            RightClickAndPick(*form.FileListView, TPoint{row.Left + 5, row.Top + row.Height() / 2},
                              *form.BSF->SkinMenu(), "复制", shown);
            form.SetModalResult(mrCancel);
        },
        [&] { return dialog.Execute(); });
    EXPECT_EQ(shown.Entry, &skin->PopupWindow) << "the skin's popup entry";
    EXPECT_EQ(shown.Rows, (std::vector<std::string>{"打开", "剪切", "复制", "删除", "重命名", "属性"}));
    EXPECT_EQ(ShellClipboard().Paths, std::vector<std::string>{tree.Path("clips/b.mp4")});
}

// The dialog's list asks its skinned question before an item of the trash
// goes for good: No keeps it, Yes deletes it.
TEST_F(SkinOpenDialog, DeletingInTheTrashAsksInTheDialogsSkin)
{
    TScopedEnv data{"XDG_DATA_HOME", tree.Folder("data")};
    ASSERT_EQ(MoveToTrash(tree.Path("clips/a.mp4"), TrashFolder()), 0);
    std::vector<std::string> asked;
    Answer(
        [&](TskOpenDlgForm& form) {
            form.FileListView->SetRoot("rfRecycleBin");
            for (int answer : {mrNo, mrYes}) {
                TMainThread::Post([&asked, answer] {
                    auto* box = dynamic_cast<TskMessageForm*>(Screen->ActiveForm());
                    ASSERT_NE(box, nullptr);
                    asked.push_back(box->Message->Caption());
                    box->SetModalResult(answer);
                });
                form.FileListView->SetItemIndex(RowOf(form, "a.mp4"));
                EXPECT_EQ(form.FileListView->DeleteSelected(), answer == mrYes);
            }
            form.SetModalResult(mrCancel);
        },
        [&] { return dialog.Execute(); });
    EXPECT_EQ(asked, (std::vector<std::string>{2, "确实要永久删除“a.mp4”吗？"}));
    EXPECT_FALSE(FileExists(TrashFolder() + "/files/a.mp4"));
}

TEST(OpenDialogNames, FilterMaskExtension)
{
    EXPECT_EQ(FilterMaskExtension("*.*"), "");
    EXPECT_EQ(FilterMaskExtension("*.mp4;*.*"), "");
    EXPECT_EQ(FilterMaskExtension("*.bmp"), ".bmp");
    EXPECT_EQ(FilterMaskExtension("*.jpg;*.jpeg"), ".jpg");
    EXPECT_EQ(DefaultExtension("txt", "*.bmp"), ".txt");
    EXPECT_EQ(DefaultExtension("", "*.bmp"), ".bmp");
}

} // namespace
} // namespace tovrel::test
