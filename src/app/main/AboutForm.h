#pragma once
// The about box "关于软件": the program's picture, name and version, the
// program's home page as a link label (the project's README installed with
// it, opened through the shell launcher), the support mail as a link label
// that opens a new mail (to the address the build names, else to no one
// yet), and "确定".
#include "platform/vcl/Forms.h"

namespace tovrel {

class TImage;
class TskSkinButton;
class TskSkinData;
class TskSkinForm;
class TskSkinLinkLabel;

class TForm2 : public TForm {
public:
    // skin: the main window's skin data (may be null).
    TForm2(TComponent* owner, TskSkinData* skin);

    TImage* Picture() const { return Image1; }
    TskSkinLinkLabel* SiteLink() const { return siteLink_; }
    TskSkinLinkLabel* MailLink() const { return mailLink_; }
    TskSkinButton* OkButton() const { return skSkinButton1; }
    TskSkinForm* Frame() const { return frame_; }

private:
    TskSkinForm* frame_ = nullptr;
    TImage* Image1 = nullptr;
    TskSkinLinkLabel* siteLink_ = nullptr;
    TskSkinLinkLabel* mailLink_ = nullptr;
    TskSkinButton* skSkinButton1 = nullptr;
};

} // namespace tovrel
