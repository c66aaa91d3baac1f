/*
 * Tests for the picture open and save dialogs. The fixture fills a temporary tree with one small
 * teal picture saved in four formats, a large navy bitmap, a folder, a damaged PNG and a text
 * file. Each test builds a dialog and drives it through Run, which hands the modal form to a
 * callback while Execute's loop runs, then checks the component's results. Previews are judged by
 * the picture's size, the image control's bounds, the preview message and the scroll bars. Reader
 * errors are caught through Application->OnException, and message boxes are answered by posting to
 * the main thread before the click that shows them.
 */
#include "../../platform/gdi/MetafileBuilder.h"
#include "OpenDialogDriver.h"

#include "platform/ctrls/Image.h"
#include "platform/rtl/MainThread.h"
#include "platform/rtl/Paths.h"
#include "platform/shell/ShellEnvironment.h"
#include "platform/shell/Trash.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Picture.h"
#include "platform/vcl/StringList.h"
#include "platform/wm/Keys.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinScrollBox.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/dialogs/OpenPictureDlgForm.h"
#include "skin/dialogs/SkinMessageForm.h"
#include "skin/dialogs/SkinOpenPictureDialog.h"
#include "skin/shell/FilterComboBox.h"

#include <string>
#include <vector>

namespace tovrel::test {
namespace {

// Size of every small picture; a preview of this size tells it apart from big.bmp (400 by 300).
constexpr int kWidth = 40, kHeight = 30;

class SkinPictureDialog : public OpenDialogTest {
protected:
    void SetUp() override
    {
        OpenDialogTest::SetUp();
        // The bitmap is painted once and assigned to a graphic per extension, so the four files
        // share pixels and size and differ only in format.
        TBitmap bitmap(kWidth, kHeight, TPixelFormat::pf24bit);
        bitmap.Canvas()->Brush()->SetColor(clTeal);
        bitmap.Canvas()->FillRect(Rect(0, 0, kWidth, kHeight));
        for (const char* name : {"p.bmp", "p.jpg", "p.gif", "p.png"}) {
            // The graphic class comes from the name's extension, e.g. ".png" for "p.png".
            auto graphic = TPicture::GraphicForExtension(ExtractFileExt(name));
            graphic->Assign(&bitmap);
            graphic->SaveToFile(tree.Path(name));
        }
        // big.bmp is larger than the preview pane, so unstretched it needs both scroll bars, as a
        // later test expects.
        TBitmap big(400, 300, TPixelFormat::pf24bit);
        big.Canvas()->Brush()->SetColor(clNavy);
        big.Canvas()->FillRect(Rect(0, 0, 400, 300));
        big.SaveToFile(tree.Path("big.bmp"));
        tree.Folder("sub");
        // broken.png has a PNG extension but only a few header bytes and text, so its reader
        // fails; notes.txt has an extension with no graphic class at all.
        tree.File("broken.png", "\x89PNG\r\n\x1a\n but nothing after");
        tree.File("notes.txt", "text");
    }
    // The static_cast relies on the picture dialogs showing a TskOpenPictureDlgForm; the result is
    // Answer's, which the tests read as whether the run was accepted.
    template <class Act> bool Run(TskSkinOpenPictureDialog& dialog, Act act)
    {
        return Answer([&](TskOpenDlgForm& form) { act(static_cast<TskOpenPictureDlgForm&>(form)); },
                      [&] { return dialog.Execute(); });
    }
    // ASSERT_GE leaves only this helper, not the test, when the row is missing; setting the item
    // index is what triggers the form's preview.
    static void Select(TskOpenPictureDlgForm& form, const std::string& name)
    {
        const int row = RowOf(form, name);
        ASSERT_GE(row, 0) << name;
        form.FileListView->SetItemIndex(row);
    }
    TTempTree tree;
};

// Each kind previews at its own size and is the result when accepted.
TEST_F(SkinPictureDialog, PreviewsAndReturnsEachKindOfPicture)
{
    TskSkinOpenPictureDialog dialog{nullptr};
    dialog.Filter = "Pictures|*.bmp;*.jpg;*.gif;*.png";
    for (const char* name : {"p.bmp", "p.jpg", "p.gif", "p.png"}) {
        SCOPED_TRACE(name);
        // "start" names no file in the tree, so the list shows the tree's root, where the pictures
        // are.
        dialog.SetFileName(tree.Path("start"));
        const bool accepted = Run(dialog, [&](TskOpenPictureDlgForm& form) {
            Select(form, name);
            EXPECT_EQ(form.FileNameEdit->Text(), name);
            EXPECT_EQ(form.Image->Picture()->Width(), kWidth);
            EXPECT_EQ(form.Image->Picture()->Height(), kHeight);
            // Unstretched, the image control takes the picture's own width.
            EXPECT_EQ(form.Image->Width(), kWidth) << "natural size";
            EXPECT_FALSE(form.PreviewMessage->Visible());
            form.OpenButtonClick(nullptr);
        });
        EXPECT_TRUE(accepted);
        EXPECT_EQ(dialog.FileName(), tree.Path(name));
    }
}

// TIFF files and both kinds of metafile preview with their own pixels; a
// damaged metafile raises its reader's message.
TEST_F(SkinPictureDialog, PreviewsTiffAndMetafiles)
{
    auto tiff = TPicture::GraphicForExtension(".tif");
    TBitmap teal(kWidth, kHeight, TPixelFormat::pf24bit);
    teal.Canvas()->Brush()->SetColor(clTeal);
    teal.Canvas()->FillRect(Rect(0, 0, kWidth, kHeight));
    tiff->Assign(&teal);
    tiff->SaveToFile(tree.Path("p.tif"));
    const auto write = [&](const std::string& name, const TMetaBytes& bytes) {
        tree.File(name, std::string(bytes.begin(), bytes.end()));
    };
    write("p.wmf", SampleWmf());
    write("p.emf", SampleEmf());
    const TMetaBytes emf = SampleEmf();
    // The sample EMF without its last 8 bytes, so the reader finds it cut short.
    write("broken.emf", {emf.begin(), emf.end() - 8});
    struct Case {
        const char* Name;
        int Width, X, Y;
        TColor Colour;
    };
    // Width is the image control's natural width; the point and colour are read from the preview
    // after it is drawn into a bitmap.
    const Case cases[] = {
        {"p.tif", kWidth, 3, 3, clTeal}, {"p.wmf", 100, 15, 15, clRed}, {"p.emf", 100, 47, 15, clBlue}};
    // Points the data folder into the tree, so the trash that p.wmf is moved to lies inside it.
    TScopedEnv data{"XDG_DATA_HOME", tree.Path("")};
    TskSkinOpenPictureDialog dialog{nullptr};
    dialog.Filter = "Pictures|*.tif;*.wmf;*.emf";
    dialog.SetFileName(tree.Path("start"));
    Run(dialog, [&](TskOpenPictureDlgForm& form) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            Select(form, c.Name);
            EXPECT_FALSE(form.PreviewMessage->Visible()) << form.PreviewMessage->Caption();
            EXPECT_EQ(form.Image->Width(), c.Width) << "natural size";
            TBitmap shown;
            // Assigning the graphic to a bitmap renders it, so metafiles can be checked pixel by
            // pixel.
            shown.Assign(form.Image->Picture()->Graphic());
            EXPECT_EQ(shown.Canvas()->Pixels(c.X, c.Y), c.Colour);
        }
        // A picture in the trash, a place without a path of its own, previews too.
        ASSERT_EQ(MoveToTrash(tree.Path("p.wmf"), TrashFolder()), 0);
        form.FileListView->SetRoot("rfRecycleBin");
        Select(form, "p.wmf");
        EXPECT_FALSE(form.PreviewMessage->Visible()) << form.PreviewMessage->Caption();
        EXPECT_EQ(form.Image->Width(), 100);
        // Back to the tree's root, where broken.emf lies.
        form.FileListView->SetPath(tree.Root());
        std::string error;
        // An error from the preview reaches the application's handler instead of leaving Select;
        // it is cleared at once so later code is unaffected.
        Application->OnException = [&error](TObject*, const std::exception& e) { error = e.what(); };
        Select(form, "broken.emf");
        Application->OnException = nullptr;
        // rfind from position 0 returning 0 is a starts-with check on the reader's message.
        EXPECT_EQ(error.rfind("EMF: file is truncated", 0), 0u) << error;
        form.SetModalResult(mrCancel);
    });
}

// A damaged picture or a file that is no picture raises the reader's error
// to the application; the dialog stays open and the preview keeps the
// picture it showed. A damaged start file still lets the dialog open, with
// the reader's message in the pane.
TEST_F(SkinPictureDialog, ADamagedPictureRaisesAndKeepsThePreview)
{
    std::vector<std::string> errors;
    // Installed before the dialog is built, so a start file's error would be caught too; the start
    // file reports in the pane instead, which is why errors is still empty at the check below.
    Application->OnException = [&errors](TObject*, const std::exception& error) { errors.push_back(error.what()); };
    TskSkinOpenPictureDialog dialog{nullptr};
    dialog.Filter = "All|*.*";
    dialog.SetFileName(tree.Path("broken.png"));
    Run(dialog, [&](TskOpenPictureDlgForm& form) {
        EXPECT_TRUE(form.PreviewMessage->Visible()) << "the start file";
        EXPECT_FALSE(form.PreviewMessage->Caption().empty());

        Select(form, "p.png");
        EXPECT_FALSE(form.PreviewMessage->Visible());
        EXPECT_TRUE(errors.empty());
        // notes.txt has no graphic class and broken.png fails in its reader; each must raise
        // exactly one error.
        for (const char* name : {"notes.txt", "broken.png"}) {
            SCOPED_TRACE(name);
            errors.clear();
            Select(form, name);
            ASSERT_EQ(errors.size(), 1u);
            if (std::string(name) == "notes.txt") {
                EXPECT_EQ(errors[0], "Unknown picture file extension (.txt)");
            }
            EXPECT_EQ(form.FileNameEdit->Text(), name);
            // The p.png preview from before stays, so the picture keeps kWidth.
            EXPECT_EQ(form.Image->Picture()->Width(), kWidth) << "the earlier picture stays";
            EXPECT_EQ(form.Image->Width(), kWidth);
            EXPECT_FALSE(form.PreviewMessage->Visible());
        }
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.SetModalResult(mrCancel);
    });
    Application->OnException = nullptr;
}

// The pane takes the right edge between the two bars with the splitter on
// its left; the stretch button sits between the new-folder and the
// view-style buttons; resizing leaves the bottom strip's controls in place.
TEST_F(SkinPictureDialog, LaysOutThePaneAndKeepsTheBottomStripInPlace)
{
    TskSkinOpenPictureDialog dialog{nullptr};
    dialog.SetFileName(tree.Path("start"));
    Run(dialog, [&](TskOpenPictureDlgForm& form) {
        const int width = form.ClientWidth();
        // The checks chain the layout: tool bar on top, bottom strip below, image pane at the
        // right between them, the splitter to its left and the list panel left of that.
        EXPECT_EQ(form.ToolPanel->Width(), width);
        EXPECT_EQ(form.BottomPanel->Width(), width);
        EXPECT_EQ(form.ImagePanel->Left() + form.ImagePanel->Width(), width);
        EXPECT_EQ(form.ImagePanel->Top(), form.ToolPanel->Height());
        EXPECT_EQ(form.ImagePanel->Top() + form.ImagePanel->Height(), form.BottomPanel->Top());
        EXPECT_EQ(form.Splitter->Left() + form.Splitter->Width(), form.ImagePanel->Left());
        EXPECT_EQ(form.FileListViewPanel->Left() + form.FileListViewPanel->Width(), form.Splitter->Left());
        const TControl* buttons[] = {form.BackToolButton, form.UpToolButton, form.NewFolderToolButton,
                                     form.StretchButton, form.StyleToolButton};
        for (std::size_t i = 1; i < std::size(buttons); ++i)
            EXPECT_LE(buttons[i - 1]->Left() + buttons[i - 1]->Width(), buttons[i]->Left()) << i;
        EXPECT_EQ(form.StretchButton->Left() + form.StretchButton->Width(), form.StyleToolButton->Left());
        EXPECT_EQ(form.StretchButton->Width(), 27);
        const TControl* strip[] = {form.FileNameEdit, form.FilterComboBox, form.OpenButton, form.CancelButton};
        // Bounds(left, top, width, 0): heights are not compared, only Left, Top and Width.
        const TRect places[] = {Bounds(70, 10, 280, 0), Bounds(70, 45, 280, 0), Bounds(370, 10, 70, 0),
                                Bounds(370, 45, 70, 0)};
        // Grown by 0 and then 200 pixels each way, the strip's controls must keep the same left,
        // top and width.
        for (const int grow : {0, 200}) {
            form.SetClientSize(550 + grow, 290 + grow);
            for (std::size_t i = 0; i < std::size(strip); ++i) {
                SCOPED_TRACE(grow);
                EXPECT_EQ(strip[i]->Left(), places[i].Left) << i;
                EXPECT_EQ(strip[i]->Top(), places[i].Top) << i;
                EXPECT_EQ(strip[i]->Width(), places[i].Width()) << i;
            }
        }
        form.SetModalResult(mrCancel);
    });
}

// Not stretched, a large picture shows at its size with scroll bars, and a
// folder row or no selection empties the name and takes the picture away.
// Stretched, it fills the pane without bars and stays in view.
TEST_F(SkinPictureDialog, StretchingFitsThePictureAndAFolderRowClearsIt)
{
    TskSkinOpenPictureDialog dialog{nullptr};
    dialog.SetFileName(tree.Path("start"));
    Run(dialog, [&](TskOpenPictureDlgForm& form) {
        // True only when both bars show.
        const auto barsShown = [&form] { return form.SBHScrollBar->Visible() && form.SBVScrollBar->Visible(); };
        Select(form, "big.bmp");
        EXPECT_EQ(form.Image->BoundsRect(), Rect(0, 0, 400, 300));
        EXPECT_TRUE(barsShown());

        // The state is set first and the handler called directly, as a click on the button would.
        form.StretchButton->SetDown(true);
        form.StretchButtonClick(nullptr);
        EXPECT_FALSE(form.SBHScrollBar->Visible());
        EXPECT_FALSE(form.SBVScrollBar->Visible());
        EXPECT_EQ(form.Image->BoundsRect(), form.ScrollBox->ClientRect());
        // Stretched, the last picture stays in view over a folder row.
        Select(form, "sub");
        EXPECT_EQ(form.FileNameEdit->Text(), "");
        EXPECT_EQ(form.Image->Picture()->Width(), 400);
        EXPECT_EQ(form.Image->BoundsRect(), form.ScrollBox->ClientRect());

        form.StretchButton->SetDown(false);
        form.StretchButtonClick(nullptr);
        EXPECT_EQ(form.Image->BoundsRect(), Rect(0, 0, 400, 300));
        EXPECT_TRUE(barsShown());

        Select(form, "big.bmp");
        // Unstretched, the same folder row takes the picture away: the image width drops to 0.
        Select(form, "sub");
        EXPECT_EQ(form.FileNameEdit->Text(), "");
        EXPECT_EQ(form.Image->Width(), 0);
        EXPECT_FALSE(form.SBHScrollBar->Visible());
        Select(form, "big.bmp");
        EXPECT_EQ(form.Image->Width(), 400);
        // An index of -1 is no selection, which clears name and picture like a folder row.
        form.FileListView->SetItemIndex(-1);
        EXPECT_EQ(form.FileNameEdit->Text(), "");
        EXPECT_EQ(form.Image->Width(), 0);
        form.SetModalResult(mrCancel);
    });
}

// StretchPicture starts every run stretched, also after a run closed with
// stretch off, which DialogStretch still records.
TEST_F(SkinPictureDialog, StretchPictureStartsEveryRunStretched)
{
    TskSkinOpenPictureDialog dialog{nullptr};
    dialog.StretchPicture = true;
    dialog.SetFileName(tree.Path("big.bmp"));
    // Two runs: each ends with stretch off, yet the next still starts stretched.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Run(dialog, [&](TskOpenPictureDlgForm& form) {
            EXPECT_TRUE(form.StretchButton->Down());
            EXPECT_TRUE(form.Image->Stretch());
            EXPECT_EQ(form.Image->BoundsRect(), form.ScrollBox->ClientRect());
            form.StretchButton->SetDown(false);
            form.StretchButtonClick(nullptr);
            form.SetModalResult(mrCancel);
        });
        // DialogStretch records the state at close, while StretchPicture keeps forcing the start
        // state.
        EXPECT_FALSE(dialog.DialogStretch);
    }
}

// The save variant completes a typed name with the chosen filter's
// extension; size, pane width and stretch come back at the next run.
TEST_F(SkinPictureDialog, SavesUnderATypedNameAndRemembersItsLook)
{
    TskSkinSavePictureDialog dialog{nullptr};
    dialog.Filter = "BMP|*.bmp|JPEG|*.jpg";
    // FilterIndex counts from 1, so 2 is JPEG and the typed "shot" is completed to "shot.jpg".
    dialog.FilterIndex = 2;
    dialog.SetFileName(tree.Path("p.bmp"));
    const bool accepted = Run(dialog, [&](TskOpenPictureDlgForm& form) {
        EXPECT_EQ(form.Caption(), "Save file");
        EXPECT_EQ(form.ClientWidth(), 550);
        EXPECT_EQ(form.ClientHeight(), 290);
        // The pane's default width in the 550-wide form; 230 set below must come back at the next
        // run.
        EXPECT_EQ(form.ImagePanel->Width(), 190);
        EXPECT_EQ(form.Image->Picture()->Width(), kWidth) << "the start file previews";
        form.ImagePanel->SetWidth(230);
        form.StretchButton->SetDown(true);
        form.StretchButtonClick(nullptr);
        EXPECT_TRUE(form.Image->Stretch());
        form.FileNameEdit->SetText("shot");
        form.FileNameEdit->SetFocus();
        Keys({VK_RETURN});
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog.FileName(), tree.Path("shot.jpg"));
    EXPECT_TRUE(dialog.DialogStretch);
    EXPECT_EQ(dialog.ImagePanelWidth, 230);

    Run(dialog, [&](TskOpenPictureDlgForm& form) {
        EXPECT_TRUE(form.StretchButton->Down());
        EXPECT_TRUE(form.Image->Stretch());
        EXPECT_EQ(form.ImagePanel->Width(), 230);
        form.SetModalResult(mrCancel);
    });
}

// With the overwrite question on, a typed name that exists (its extension
// completed from the filter) is accepted only when the question is
// answered OK.
TEST_F(SkinPictureDialog, AnExistingNameIsOverwrittenOnlyAfterTheQuestion)
{
    TskSkinSavePictureDialog dialog{nullptr};
    dialog.Filter = "PNG|*.png";
    dialog.OverwritePromt = true;
    dialog.SetFileName(tree.Path("p.png"));
    std::vector<std::string> asked;
    // Answers the question from inside its own modal loop.
    const auto answerNext = [&](int result) {
        // Post queues the closure; it runs once the message box's own modal loop pumps, so
        // ActiveForm is then the box.
        TMainThread::Post([&asked, result] {
            auto* box = dynamic_cast<TskMessageForm*>(Screen->ActiveForm());
            ASSERT_NE(box, nullptr);
            asked.push_back(box->Message->Caption());
            box->SetModalResult(result);
        });
    };
    const bool accepted = Run(dialog, [&](TskOpenPictureDlgForm& form) {
        // "p" is completed to "p.png", which exists, so Open asks the overwrite question.
        form.FileNameEdit->SetText("p");
        // Cancel refuses the name and the dialog stays open; OK on the second click accepts it.
        answerNext(mrCancel);
        form.OpenButtonClick(nullptr);
        EXPECT_EQ(form.ModalResult(), mrNone);
        answerNext(mrOk);
        form.OpenButtonClick(nullptr);
    });
    EXPECT_TRUE(accepted);
    // Two copies of the same question, one for each Open click.
    EXPECT_EQ(asked, (std::vector<std::string>{2, "Do you want to overwrite old file?"}));
    EXPECT_EQ(dialog.FileName(), tree.Path("p.png"));
}

} // namespace
} // namespace tovrel::test
