/*
 * Builds skinned message forms in code. Each public factory picks a caption and an icon source and
 * calls BuildMessageForm. That function skins the frame and adds the message label, the icon and
 * an optional show-again check box. It then sizes the client from these and places a centred row
 * of buttons last. MessageDialogText supplies every visible text from the controls' string table
 * or a built-in fallback, and TskMessageForm only sets its placement and frame and forwards Help
 * clicks to OnHelp.
 */
#include "skin/dialogs/SkinMessageForm.h"

#include "platform/ctrls/Image.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/MessageBox.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinEntryLookup.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/forms/SkinForm.h"

#include <algorithm>

namespace tovrel {

namespace {

// Client-pixel sizes; a row of n buttons is n*70 + (n-1)*10 wide, for example 230 for three.
constexpr int kButtonWidth = 70, kButtonHeight = 25, kButtonGap = 10;
constexpr int kLabelLeft = 50, kLabelTop = 15, kIconLeft = 5, kIconSize = 32;

// Where the icon comes from: a type's stock icon, or an image list's entry.
struct TMessageIcon {
    TMsgDlgType Type = mtCustom;
    TCustomImageList* Images = nullptr;
    int ImageIndex = -1;
    bool FromList = false;
};

int ButtonHeight(const TskMessageFormSettings& S)
{
    const auto* entry = FindSkinEntryAs<TskDataSkinButtonControl>(S.CtrlSkinData, S.ButtonSkinDataName);
    // Uses the height of the button skin entry's picture so the row matches the skin, and 25 when
    // there is no such entry.
    return entry ? entry->SkinRect.Height() : kButtonHeight;
}

int ButtonCount(TMsgDlgButtons Buttons)
{
    int n = 0;
    for (int kind = 0; kind < kMsgDlgBtnCount; ++kind)
        n += Buttons.Contains(TMsgDlgBtn(kind)) ? 1 : 0;
    return n;
}

std::string TypeCaption(const TskSkinData* CtrlSkinData, TMsgDlgType DlgType)
{
    // Custom dialogs take the application title; every other type takes its table text.
    if (DlgType == mtCustom)
        return Application->Title;
    const TMsgDlgTypeKind& kind = kMsgDlgTypeKinds[DlgType];
    return MessageDialogText(CtrlSkinData, kind.Key, kind.BuiltIn);
}

TskSkinStdLabel* AddMessageLabel(TskMessageForm& form, const std::string& Msg, const TskMessageFormSettings& S)
{
    auto* label = new TskSkinStdLabel(&form);
    if (S.DefaultFont) {
        label->Font()->Assign(S.DefaultFont);
        label->SetDefaultFont(S.DefaultFont);
    }
    label->SetUseSkinFont(S.UseSkinFont);
    label->SetSkinDataName(S.MessageLabelSkinDataName);
    label->SetSkinData(S.CtrlSkinData);
    label->SetName("Message");
    label->SetParent(&form);
    label->SetAutoSize(true);
    // The label sizes itself to its text: an unbounded text would ask for a
    // picture wider than any screen.
    label->SetCaption(BoundMessageText(Msg));
    // The size is read back after autosizing, so this only moves the label to 50, 15.
    label->SetBounds(kLabelLeft, kLabelTop, label->Width(), label->Height());
    return label;
}

TImage* AddIcon(TskMessageForm& form, const TMessageIcon& icon)
{
    const TskSkinStdLabel& label = *form.Message;
    // Centres a 32-pixel icon on the label: a label at top 15 and 14 high gives 15 + 7 - 16 = 6.
    const int middle = label.Top() + label.Height() / 2 - kIconSize / 2;
    if (icon.FromList) {
        // A missing list or an out-of-range index adds no image, and the form's Image stays null.
        if (!icon.Images || icon.ImageIndex < 0 || icon.ImageIndex >= icon.Images->Count())
            return nullptr;
        auto* image = new TImage(&form);
        image->SetName("Image");
        image->SetParent(&form);
        image->SetTransparent(true);
        TIcon picture;
        icon.Images->GetIcon(icon.ImageIndex, &picture);
        image->Picture()->Assign(&picture);
        image->SetBounds(kIconLeft, middle, icon.Images->Width(), icon.Images->Height());
        return image;
    }
    auto* image = new TImage(&form);
    image->SetName("Image");
    image->SetParent(&form);
    // A zero icon id leaves an empty 32-pixel image in place.
    if (const std::uintptr_t id = kMsgDlgTypeKinds[icon.Type].IconId) {
        TIcon picture;
        picture.SetHandle(CopyIcon(LoadIcon(nullptr, id)));
        image->Picture()->Assign(&picture);
    }
    // Stock icons never start above 10, so the 6 of the example becomes 10; list icons keep their
    // own size and are not clamped.
    image->SetBounds(kIconLeft, std::max(10, middle), kIconSize, kIconSize);
    return image;
}

// Adds the box below the text and widens the client to its caption; returns
// the client width.
int AddShowAgainBox(TskMessageForm& form, int clientWidth, int& clientHeight, int buttonHeight,
                    const TskMessageFormSettings& S)
{
    // Adds 40 pixels for the box row. With 25-pixel buttons and a 14-pixel label, the height goes
    // from 89 to 129. The 30-pixel box then sits at 54, above the buttons at 94.
    clientHeight += 40;
    auto* box = new TskSkinCheckRadioBox(&form);
    box->SetName("checkbox");
    box->SetDefaultHeight(30);
    // Checked while ShowAgainFlagValue is False; the value is inverted again on close.
    box->SetChecked(!S.ShowAgainFlagValue);
    box->SetParent(&form);
    if (S.DefaultFont)
        box->SetDefaultFont(S.DefaultFont);
    box->SetUseSkinFont(S.UseSkinFont);
    box->SetSkinData(S.CtrlSkinData);
    const int top = clientHeight - buttonHeight - 50;
    std::string caption = MessageDialogText(S.CtrlSkinData, kMsgShowAgainKey, kMsgShowAgainBuiltIn);
    // The string table may return an empty text for the key, so the built-in caption fills in.
    if (caption.empty())
        caption = kMsgShowAgainBuiltIn;
    box->SetCaption(caption);

    // Measures with the font the box will draw with: the skin entry's font when it uses skin
    // fonts, else the default font. The client grows to at least the text width plus 60, so the
    // box, 55 wider than its text, fits.
    TFont* font = form.Canvas()->Font();
    const auto* entry = SkinEntryAt<TskDataSkinCheckRadioControl>(S.CtrlSkinData, box->SkinIndex());
    if (entry && box->UseSkinFont()) {
        font->SetName(entry->FontName);
        font->SetHeight(entry->FontHeight);
    } else if (S.DefaultFont) {
        font->Assign(S.DefaultFont);
    }
    const int textWidth = form.Canvas()->TextWidth(caption);
    clientWidth = std::max(clientWidth, textWidth + 60);
    box->SetBounds(kIconLeft, top, textWidth + 55, 30);
    form.DisplayCheckBox = box;
    return clientWidth;
}

void AddButtons(TskMessageForm& form, TMsgDlgButtons Buttons, int rowWidth, int buttonHeight,
                const TskMessageFormSettings& S)
{
    // Buttons follow kind order, not the caller's order. Only the default kind gets Default and
    // the focus, and only the cancel kind gets Cancel, so Enter and Esc answer with them.
    const TMsgDlgBtn defaultKind = DefaultButtonKind(Buttons);
    const TMsgDlgBtn cancelKind = CancelButtonKind(Buttons);
    // Centred on the final client width, so this must run after the width is clamped; the row sits
    // 10 pixels above the bottom.
    int x = (form.ClientWidth() - rowWidth) / 2;
    const int top = form.ClientHeight() - buttonHeight - 10;
    for (int k = 0; k < kMsgDlgBtnCount; ++k) {
        const auto kind = TMsgDlgBtn(k);
        if (!Buttons.Contains(kind))
            continue;
        const TMsgDlgButtonKind& entry = kMsgDlgButtonKinds[k];
        auto* button = new TskSkinButton(&form);
        button->SetParent(&form);
        button->SetName(entry.Name);
        button->SetCaption(MessageDialogText(S.CtrlSkinData, entry.Key, entry.BuiltIn));
        button->SetCanFocused(true);
        button->ModalResult = entry.Result;
        button->SetDefault(kind == defaultKind);
        button->Cancel = kind == cancelKind;
        button->SetDefaultHeight(buttonHeight);
        button->SetBounds(x, top, kButtonWidth, buttonHeight);
        if (S.DefaultButtonFont)
            button->SetDefaultFont(S.DefaultButtonFont);
        button->SetUseSkinFont(S.UseSkinFont);
        button->SetSkinDataName(S.ButtonSkinDataName);
        button->SetSkinData(S.CtrlSkinData);
        if (kind == mbHelp)
            button->OnClick = [&form](TObject* sender) { form.HelpButtonOnClick(sender); };
        // Enter answers with the default button until the user moves the focus.
        if (kind == defaultKind)
            form.SetActiveControl(button);
        x += kButtonWidth + kButtonGap;
    }
}

TskMessageForm* BuildMessageForm(const std::string& Msg, const std::string& Caption, const TMessageIcon& Icon,
                                 TMsgDlgButtons Buttons, bool allowCheckBox, const TskMessageFormSettings& S)
{
    // The unique_ptr frees the form if a step raises; the caller owns it once it is released.
    auto form = std::make_unique<TskMessageForm>(Application, S.X, S.Y);
    form->BSF->SetSkinData(S.SkinData);
    form->BSF->SetMenusSkinData(S.CtrlSkinData);
    form->BSF->SetAlphaBlend(S.AlphaBlend);
    form->BSF->AlphaBlendAnimation = S.AlphaBlendAnimation;
    form->BSF->SetAlphaBlendValue(S.AlphaBlendValue);

    const int buttonHeight = ButtonHeight(S);
    const int n = ButtonCount(Buttons);
    const int rowWidth = n == 0 ? 0 : n * kButtonWidth + (n - 1) * kButtonGap;
    form->SetCaption(Caption);
    form->Message = AddMessageLabel(*form, Msg, S);
    form->Image = AddIcon(*form, Icon);

    const int labelRight = form->Message->Left() + form->Message->Width();
    int clientHeight = buttonHeight + form->Message->Height() + 50;
    // The width is the wider of the label's right edge and the button row, plus 40. A 200-wide
    // label and three buttons give max(250, 230) + 40 = 290.
    int clientWidth = (labelRight > rowWidth ? labelRight : rowWidth) + 40;
    if (allowCheckBox && S.ShowAgainFlag)
        clientWidth = AddShowAgainBox(*form, clientWidth, clientHeight, buttonHeight, S);
    form->SetClientSize(clientWidth, clientHeight);

    // The skin frame's limits override the computed width: too wide shrinks to its maximum, too
    // narrow grows to its minimum.
    if (form->Width() > form->BSF->GetMaxWidth())
        form->SetWidth(form->BSF->GetMaxWidth());
    else if (form->Width() < form->BSF->GetMinWidth())
        form->SetWidth(form->BSF->GetMinWidth());

    AddButtons(*form, Buttons, rowWidth, buttonHeight, S);
    return form.release();
}

TMessageIcon StockIcon(TMsgDlgType DlgType)
{
    TMessageIcon icon;
    icon.Type = DlgType;
    return icon;
}

} // namespace

TskMessageForm::TskMessageForm(TComponent* AOwner, int X, int Y) : TForm(AOwner)
{
    SetBorderStyle(bsDialog);
    KeyPreview = true;
    // An X below -10000 means centred on screen, and Y is then ignored.
    if (X < -10000)
        Position = poScreenCenter;
    else
        SetBounds(X, Y, Width(), Height());
    BSF = new TskSkinForm(this);
    BSF->SetBorderIcons({});
}

void TskMessageForm::HelpButtonOnClick(TObject*)
{
    // Without a handler a Help click does nothing.
    if (OnHelp)
        OnHelp(HelpContext, HelpFile);
}

std::string MessageDialogText(const TskSkinData* CtrlSkinData, std::string_view Key, std::string_view builtIn)
{
    // With a string table the key's text is returned even when it is empty; the built-in text is
    // used only without a table.
    if (CtrlSkinData && CtrlSkinData->ResourceStrData())
        return CtrlSkinData->ResourceStrData()->GetResStr(Key);
    return std::string(builtIn);
}

TskMessageForm* CreateTypeMessageForm(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                      const TskMessageFormSettings& settings)
{
    return BuildMessageForm(Msg, TypeCaption(settings.CtrlSkinData, DlgType), StockIcon(DlgType), Buttons, true,
                            settings);
}

TskMessageForm* CreateCaptionMessageForm(const std::string& Msg, const std::string& ACaption, TMsgDlgType DlgType,
                                         TMsgDlgButtons Buttons, const TskMessageFormSettings& settings)
{
    return BuildMessageForm(Msg, ACaption, StockIcon(DlgType), Buttons, true, settings);
}

TskMessageForm* CreateImageMessageForm(const std::string& Msg, const std::string& ACaption, TCustomImageList* AImages,
                                       int AImageIndex, TMsgDlgButtons Buttons, const TskMessageFormSettings& settings)
{
    TMessageIcon icon;
    icon.Images = AImages;
    icon.ImageIndex = AImageIndex;
    icon.FromList = true;
    return BuildMessageForm(Msg, ACaption, icon, Buttons, true, settings);
}

TskMessageForm* CreateWideMessageForm(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                      const TskMessageFormSettings& settings)
{
    // The only factory that passes false, so wide dialogs never show the check box, whatever
    // ShowAgainFlag says.
    return BuildMessageForm(Msg, TypeCaption(settings.CtrlSkinData, DlgType), StockIcon(DlgType), Buttons, false,
                            settings);
}

} // namespace tovrel
