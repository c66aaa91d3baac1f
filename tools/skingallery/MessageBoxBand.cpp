/*
 * Adds a Messages button that shows five skinned message dialogs in turn and records each one's
 * result. kKinds lists them in order, each with a report name and a lambda that calls the shared
 * TskSkinMessage. ShowEachKind walks that list, noting which dialog is showing before each modal
 * call and the value it returns afterwards. The captions the dialogs should carry are recorded
 * when the band is built, before any dialog is shown.
 */
#include "MessageBoxBand.h"

#include "SkinGalleryReport.h"
#include "platform/vcl/Application.h"
#include "skin/controls/SkinButton.h"
#include "skin/dialogs/SkinMessage.h"
#include "skin/dialogs/SkinMessageForm.h"

#include <functional>
#include <string>
#include <tuple>

namespace tovrel::skingallery {

namespace {

constexpr int kLeft = 10, kWidth = 140, kHeight = 25;

// One message of the tour: its report name and how it is shown.
struct TMessageKind {
    // Key suffix in the report: the result is stored as msgbox.<Name>.
    const char* Name;
    std::function<int(TskSkinMessage&)> Show;
};

const TMessageKind kKinds[] = {
    {"warning",
     [](TskSkinMessage& box) {
         return box.MessageDlg("Do you want to overwrite old file?", mtWarning, {mbOK, mbCancel}, 0);
     }},
    {"error",
     [](TskSkinMessage& box) {
         return box.MessageDlg("The output file could not be written.", mtError, {mbAbort, mbRetry, mbIgnore}, 0);
     }},
    {"information",
     [](TskSkinMessage& box) { return box.MessageDlg2("转换完成。", "提示", mtInformation, {mbOK}, 0); }},
    {"confirmation",
     [](TskSkinMessage& box) {
         // Set only around this call and cleared afterwards, so the option affects the
         // confirmation dialog alone.
         box.ShowAgainFlag = true;
         const int result =
             box.MessageDlg("Remove every finished task from the list?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
         box.ShowAgainFlag = false;
         return result;
     }},
    {"custom",
     [](TskSkinMessage& box) {
         return box.MessageDlg("Several files share this name.", mtCustom, {mbYes, mbNo, mbYesToAll, mbNoToAll}, 0);
     }},
};

void ShowEachKind(TForm& form, TskSkinMessage& box)
{
    for (const TMessageKind& kind : kKinds) {
        // Noted before the modal call, so anything reading the report while the dialog is open
        // knows which one is up.
        NoteGalleryState(form, "msgbox.showing", kind.Name);
        NoteGalleryState(form, std::string("msgbox.") + kind.Name, std::to_string(kind.Show(box)));
    }
    // Read after all five dialogs have closed, so it records the value the confirmation dialog
    // left behind.
    NoteGalleryState(form, "msgbox.showagain", box.ShowAgainFlagValue ? "1" : "0");
    NoteGalleryState(form, "msgbox.showing", "none");
}

} // namespace

int AddMessageBoxButton(TForm& form, TskSkinData* skin, int top)
{
    // A custom message is captioned with the application's title, the others
    // from the skin's string table.
    NoteGalleryState(form, "msgbox.custom.caption", Application->Title);
    // Each tuple gives the report kind, the skin's string key and the fallback caption passed to
    // MessageDialogText.
    for (const auto& [kind, key, builtIn] :
         {std::tuple{"warning", "MSG_CAP_WARNING", "Warning"}, std::tuple{"error", "MSG_CAP_ERROR", "Error"},
          std::tuple{"confirmation", "MSG_CAP_CONFIRM", "Confirm"}})
        NoteGalleryState(form, std::string("msgbox.") + kind + ".caption", MessageDialogText(skin, key, builtIn));
    // Owned by the form and reused on every click.
    auto* box = new TskSkinMessage(&form);
    box->SetSkinData(skin);
    box->SetCtrlSkinData(skin);
    auto* button = new TskSkinButton(&form);
    button->SetParent(&form);
    button->SetBounds(kLeft, top, kWidth, kHeight);
    // The report gives its place as button.Messages.at.
    button->SetCaption("Messages");
    button->SetSkinData(skin);
    button->OnClick = [&form, box](TObject*) { ShowEachKind(form, *box); };
    // Records that no dialog is showing before the first click.
    NoteGalleryState(form, "msgbox.showing", "none");
    return kHeight;
}

} // namespace tovrel::skingallery
