/*
 * Wraps the message form factories in a component. Settings copies the component's skins, fonts,
 * alpha-blend and check-box fields into a settings record, and a factory builds the form from it.
 * Show applies the help data and an optional position, runs the form modally, reads the check box
 * back and frees the form. The public dialog methods differ only in the factory they call and the
 * options they pass; the two free functions make a temporary component for a single question or
 * note.
 */
#include "skin/dialogs/SkinMessage.h"

#include "platform/vcl/GraphicsObjects.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/data/SkinData.h"

namespace tovrel {

namespace {

// Each call makes a new font, so the message font and the button font are separate objects.
std::unique_ptr<TFont> ArialFont()
{
    auto font = std::make_unique<TFont>();
    font->SetName("Arial");
    font->SetHeight(14);
    return font;
}

} // namespace

TskSkinMessage::TskSkinMessage(TComponent* AOwner)
    : TComponent(AOwner), FDefaultFont(ArialFont()), defaultButtonFont_(ArialFont())
{}

TskSkinMessage::~TskSkinMessage() = default;

// Assigns into the held font instead of replacing it, so pointers already returned by DefaultFont
// stay valid; SetDefaultButtonFont does the same.
void TskSkinMessage::SetDefaultFont(const TFont* Value)
{
    FDefaultFont->Assign(Value);
}

void TskSkinMessage::SetDefaultButtonFont(const TFont* Value)
{
    defaultButtonFont_->Assign(Value);
}

TskMessageFormSettings TskSkinMessage::Settings(int X, int Y) const
{
    TskMessageFormSettings s;
    // Skin data and fonts go in as pointers, not copies, so the form draws with this component's
    // own objects while Show runs.
    s.SkinData = skinData_;
    s.CtrlSkinData = ctrlSkinData_;
    s.ButtonSkinDataName = ButtonSkinDataName;
    s.MessageLabelSkinDataName = MessageLabelSkinDataName;
    s.DefaultFont = FDefaultFont.get();
    s.DefaultButtonFont = defaultButtonFont_.get();
    s.UseSkinFont = UseSkinFont;
    s.AlphaBlend = AlphaBlend;
    s.AlphaBlendAnimation = AlphaBlendAnimation;
    s.AlphaBlendValue = AlphaBlendValue;
    s.ShowAgainFlag = ShowAgainFlag;
    s.ShowAgainFlagValue = ShowAgainFlagValue;
    s.X = X;
    s.Y = Y;
    return s;
}

int TskSkinMessage::Show(TskMessageForm* form, const TShowOptions& options)
{
    // owned is declared before readBack, so readBack's destructor runs first and reads the check
    // box while the form still exists; swapping the two declarations would read a freed form.
    std::unique_ptr<TskMessageForm> owned(form);
    // Read back also when showing raised: the caller still learns the choice.
    struct TReadBack {
        TskMessageForm& Form;
        bool& Value;
        ~TReadBack()
        {
            // A form without the box leaves ShowAgainFlagValue unchanged. The value is the inverse
            // of Checked: a box left checked, as it starts when the value is False, yields False.
            if (Form.DisplayCheckBox)
                Value = !Form.DisplayCheckBox->Checked();
        }
    } readBack{*form, ShowAgainFlagValue};
    form->HelpContext = options.HelpCtx;
    if (options.HelpFile)
        form->HelpFile = *options.HelpFile;
    form->OnHelp = OnHelp;
    // The handler gets the current position and size and may rewrite x and y; the size is kept.
    // Only calls passing AskPosition true ask it.
    if (options.AskPosition && OnSetShowPos) {
        int x = form->Left(), y = form->Top();
        OnSetShowPos(x, y, form->Width(), form->Height());
        form->SetBounds(x, y, form->Width(), form->Height());
    }
    return form->ShowModal();
}

int TskSkinMessage::MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx)
{
    return Show(CreateTypeMessageForm(Msg, DlgType, Buttons, Settings()), {HelpCtx});
}

int TskSkinMessage::MessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                  int X, int Y)
{
    // X and Y place the form first; OnSetShowPos may then move it.
    return Show(CreateTypeMessageForm(Msg, DlgType, Buttons, Settings(X, Y)), {HelpCtx, nullptr, true});
}

int TskSkinMessage::MessageDlgHelp(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                   const std::string& HelpFileName)
{
    return Show(CreateTypeMessageForm(Msg, DlgType, Buttons, Settings()), {HelpCtx, &HelpFileName});
}

int TskSkinMessage::MessageDlg2(const std::string& Msg, const std::string& ACaption, TMsgDlgType DlgType,
                                TMsgDlgButtons Buttons, int HelpCtx)
{
    return Show(CreateCaptionMessageForm(Msg, ACaption, DlgType, Buttons, Settings()), {HelpCtx});
}

int TskSkinMessage::MessageDlgHelp2(const std::string& Msg, const std::string& ACaption, TMsgDlgType DlgType,
                                    TMsgDlgButtons Buttons, int HelpCtx, const std::string& HelpFileName)
{
    return Show(CreateCaptionMessageForm(Msg, ACaption, DlgType, Buttons, Settings()), {HelpCtx, &HelpFileName});
}

int TskSkinMessage::CustomMessageDlg(const std::string& Msg, const std::string& ACaption, TCustomImageList* AImages,
                                     int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx)
{
    return Show(CreateImageMessageForm(Msg, ACaption, AImages, AImageIndex, Buttons, Settings()), {HelpCtx});
}

int TskSkinMessage::CustomMessageDlgPos(const std::string& Msg, const std::string& ACaption, TCustomImageList* AImages,
                                        int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y)
{
    return Show(CreateImageMessageForm(Msg, ACaption, AImages, AImageIndex, Buttons, Settings(X, Y)),
                {HelpCtx, nullptr, true});
}

int TskSkinMessage::CustomMessageDlgHelp(const std::string& Msg, const std::string& ACaption, TCustomImageList* AImages,
                                         int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx,
                                         const std::string& HelpFileName)
{
    return Show(CreateImageMessageForm(Msg, ACaption, AImages, AImageIndex, Buttons, Settings()),
                {HelpCtx, &HelpFileName});
}

int TskSkinMessage::WideMessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx)
{
    return Show(CreateWideMessageForm(Msg, DlgType, Buttons, Settings()), {HelpCtx});
}

int TskSkinMessage::WideMessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                      int X, int Y)
{
    return Show(CreateWideMessageForm(Msg, DlgType, Buttons, Settings(X, Y)), {HelpCtx});
}

bool AskSkinnedQuestion(TskSkinData* SkinData, TskSkinData* CtrlSkinData, const std::string& question)
{
    // A temporary component with no owner, freed on return, using the Arial default fonts.
    TskSkinMessage box(nullptr);
    box.SetSkinData(SkinData);
    box.SetCtrlSkinData(CtrlSkinData);
    // Any result other than mrYes counts as no.
    return box.MessageDlg(question, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

void ShowSkinnedNote(TskSkinData* SkinData, TskSkinData* CtrlSkinData, const std::string& note)
{
    TskSkinMessage box(nullptr);
    box.SetSkinData(SkinData);
    box.SetCtrlSkinData(CtrlSkinData);
    // The caption is the fixed text "提示"; the result is not used.
    box.MessageDlg2(note, "提示", mtWarning, {mbOK}, 0);
}

} // namespace tovrel
