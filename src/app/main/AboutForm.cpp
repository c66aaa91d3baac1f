/*
 * Builds the about box in code. BeginSkinnedDialog creates the skin frame, and the constructor
 * then adjusts the frame's placement and sizing. Next it places the picture, the labels, two link
 * labels and the OK button at fixed rectangles, and ends with EndLoading once the handlers are
 * set. The site link points at ReadmeFile(), and the mail link at "mailto:" followed by
 * SupportMailAddress().
 */
#include "app/main/AboutForm.h"

#include "app/main/ProgramDataFiles.h"
#include "app/main/StoredPicture.h"
#include "app/options/PlacedControl.h"
#include "app/options/SkinnedDialog.h"
#include "platform/ctrls/Image.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/forms/SkinForm.h"

namespace tovrel {

namespace {

constexpr int kClientWidth = 340, kClientHeight = 245;

// Plain labels are not kept. Nothing reads them after building, unlike the links, which AddLink
// returns for the accessors.
void AddLabel(TComponent* owner, TWinControl& parent, TskSkinData* skin, const char* caption, TRect bounds)
{
    auto* label = Placed<TskSkinStdLabel>(owner, parent, bounds);
    label->SetCaption(caption);
    label->SetSkinData(skin);
}

TskSkinLinkLabel* AddLink(TComponent* owner, TWinControl& parent, TskSkinData* skin, const char* caption,
                          const std::string& address, TRect bounds)
{
    auto* link = Placed<TskSkinLinkLabel>(owner, parent, bounds);
    link->SetCaption(caption);
    link->URL = address;
    link->SetSkinData(skin);
    return link;
}

} // namespace

TForm2::TForm2(TComponent* owner, TskSkinData* skin) : TForm(owner)
{
    frame_ =
        BeginSkinnedDialog(*this, "Form2", "关于软件", kClientWidth, kClientHeight, skin, {TskBorderIcon::biRollUp});
    // It opens in the desktop's centre and, moved, snaps to the screen's and other windows' edges.
    frame_->PositionInMonitor = TskPositionInMonitor::skpDesktopCenter;
    // The client area stays whole under this skin's frame and every other's.
    frame_->ClientWidth = kClientWidth;
    // Both the frame's and the form's client sizes are set to the same 340 by 245.
    frame_->ClientHeight = kClientHeight;
    SetClientSize(kClientWidth, kClientHeight);
    frame_->Magnetic = true;
    frame_->MagneticSize = 10;
    frame_->SetShowIcon(true);
    // Alpha blending stays off for this box; its target values are zero.
    frame_->SetAlphaBlendValue(0);
    frame_->SetMenusAlphaBlendValue(0);

    // The picture gets a 64-by-64 area at the top left, with the stored icon centred in it.
    Image1 = Placed<TImage>(this, *this, Rect(16, 16, 80, 80));
    Image1->SetName("Image1");
    Image1->SetCenter(true);
    ShowStoredIcon(*Image1, "categories48", 0);
    AddLabel(this, *this, skin, "TovrelMP4格式转换器", Rect(96, 20, 324, 40));
    AddLabel(this, *this, skin, "版本:13.0.5.0", Rect(96, 46, 324, 64));
    AddLabel(this, *this, skin, "官方网站：", Rect(16, 100, 104, 118));
    siteLink_ = AddLink(this, *this, skin, "项目说明 README.md", ReadmeFile(), Rect(104, 100, 324, 118));
    AddLabel(this, *this, skin, "支持E-Mail：", Rect(16, 126, 104, 144));
    // With an empty address, the caption becomes "写邮件" and the link holds "mailto:" alone, which
    // opens a new mail with no recipient.
    const std::string mail = SupportMailAddress();
    mailLink_ =
        AddLink(this, *this, skin, mail.empty() ? "写邮件" : mail.c_str(), "mailto:" + mail, Rect(104, 126, 324, 144));

    skSkinButton1 = Placed<TskSkinButton>(this, *this, Rect(130, 203, 210, 229));
    skSkinButton1->SetName("skSkinButton1");
    skSkinButton1->SetCaption("确定");
    // As the default button it also answers Enter.
    skSkinButton1->SetDefault(true);
    skSkinButton1->Cancel = true; // Escape closes the box, as it does every other dialog
    skSkinButton1->SetSkinData(skin);
    // Setting the modal result to mrOk ends the dialog when it runs modally.
    skSkinButton1->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    EndLoading();
}

} // namespace tovrel
