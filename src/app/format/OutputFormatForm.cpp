/*
 * Builds the output format dialog in code instead of loading a stored form. Building is bracketed
 * by BeginLoading and EndLoading, and handlers are wired only afterwards, so filling boxes and
 * setting item indexes during construction triggers none of the dialog's handlers. The frame and
 * image lists are built first, because the category box takes ImageList1 and the client size
 * depends on the frame's skin. kParameterBoxPlaces drives both the layout of the six parameter
 * boxes and ParameterBox's lookup, using member pointers into TForm6. CreateOutputFormatForm then
 * runs DoCreate so OnCreate starts the handler chain.
 */
#include "app/format/OutputFormatForm.h"

#include "media/engine/FFmpegTasks.h"

#include "app/format/FormatDialogPictures.h"
#include "app/format/OutputFormatHost.h"
#include "platform/ctrls/Button.h"
#include "platform/ctrls/Image.h"
#include "platform/ctrls/Panel.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinOfficeComboBox.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinTextLabel.h"
#include "skin/forms/SkinForm.h"

#include <array>

namespace tovrel {

namespace {

constexpr int kClientWidth = 958, kClientHeight = 474;

// A control owned by the form, placed on `parent` at left, top with its size.
template <class T>
T* Placed(TForm& form, TWinControl& parent, const char* name, int left, int top, int width, int height)
{
    // Owner and parent differ on purpose. The form owns every control, while `parent` is the
    // panel, sheet or form the control shows on.
    auto* control = new T(&form);
    control->SetName(name);
    control->SetParent(&parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// A label of the given width, or as wide as its text for width 0.
TskSkinTextLabel* AddLabel(TForm& form, TWinControl& parent, const char* name, int left, int top, int width,
                           const char* text, TskSkinData* skin)
{
    // Labels are always 13 pixels high. Only the width varies, and with auto-size the given width
    // is replaced by the text's width.
    auto* label = Placed<TskSkinTextLabel>(form, parent, name, left, top, width, 13);
    label->SetAutoSize(width == 0);
    label->Lines()->SetText(text);
    label->SetSkinData(skin);
    return label;
}

TskSkinButton* AddSkinButton(TForm& form, TWinControl& parent, const char* name, int left, int top, int width,
                             int height, const char* caption, TskSkinData* skin)
{
    auto* button = Placed<TskSkinButton>(form, parent, name, left, top, width, height);
    button->SetCaption(caption);
    button->SetSkinData(skin);
    return button;
}

// Step buttons are plain, unskinned buttons 25 pixels high, placed on Panel1.
TButton* AddStepButton(TForm& form, TPanel& panel, const char* name, int left, int top, int width, const char* caption)
{
    auto* button = Placed<TButton>(form, panel, name, left, top, width, 25);
    button->SetCaption(caption);
    return button;
}

// The category box's items, fixed in the form: caption and picture i.
constexpr std::array<const char*, 12> kCategoryCaptions = {"常用视频",   "常用音频", "HD视频",  "iPod视频",
                                                           "iPhone视频", "PSP视频",  "3GP视频", "APPLE视频",
                                                           "XboX视频",   "PMP视频",  "MP4视频", "Flash视频"};

// One parameter box on the first tab: its member, where it and its label stand.
struct TParameterBoxPlace {
    TParameterBox Box;
    // A pointer to the TForm6 field that receives the box. The table, not code, decides which
    // field holds which parameter.
    TskSkinComboBox* TForm6::*Member;
    const char* Name;
    int Left, Top, Width;
    // The same for the box's label field.
    TskSkinTextLabel* TForm6::*LabelMember;
    const char* LabelName;
    int LabelLeft, LabelTop;
    const char* LabelText;
};

// Each TParameterBox value appears once, so ParameterBox finds at most one row per value. Boxes
// stand in two columns (left near 16, and 342) on rows 43, 88 and 133. Each label sits 19 pixels
// above its box, e.g. label top 24 over box top 43.
constexpr std::array<TParameterBoxPlace, kParameterBoxCount> kParameterBoxPlaces = {{
    {TParameterBox::FrameSize, &TForm6::skSkinComboBox1, "skSkinComboBox1", 16, 43, 289, &TForm6::skSkinTextLabel3,
     "skSkinTextLabel3", 19, 24, "视频分辨率："},
    {TParameterBox::VideoBitrate, &TForm6::skSkinComboBox2, "skSkinComboBox2", 342, 43, 251, &TForm6::skSkinTextLabel2,
     "skSkinTextLabel2", 342, 24, "视频比特率："},
    {TParameterBox::FrameRate, &TForm6::skSkinComboBox9, "skSkinComboBox9", 14, 88, 291, &TForm6::skSkinTextLabel6,
     "skSkinTextLabel6", 16, 69, "视频帧率："},
    {TParameterBox::Aspect, &TForm6::skSkinComboBox4, "skSkinComboBox4", 342, 88, 251, &TForm6::skSkinTextLabel9,
     "skSkinTextLabel9", 342, 69, "视频缩放："},
    {TParameterBox::AudioBitrate, &TForm6::skSkinComboBox3, "skSkinComboBox3", 16, 133, 289, &TForm6::skSkinTextLabel4,
     "skSkinTextLabel4", 16, 114, "音频比特率："},
    {TParameterBox::SampleRate, &TForm6::skSkinComboBox10, "skSkinComboBox10", 342, 133, 251, &TForm6::skSkinTextLabel7,
     "skSkinTextLabel7", 342, 114, "音频采样率："},
}};

// Passed as a label width, it makes AddLabel auto-size the label to its text.
constexpr int kFitText = 0;

} // namespace

// FFTasks is created here with the form, and host_ is bound before any Build step, since each step
// reads host_.SkinData().
TForm6::TForm6(TComponent* owner, IOutputFormatHost& host)
    : TForm(owner), FFTasks(std::make_unique<TFFmpegTasks>()), host_(host)
{
    // Matched by EndLoading below. Everything in between builds controls without firing their
    // events.
    BeginLoading();
    SetName("Form6");
    SetCaption("设置选项");
    SetBorderStyle(bsSingle);
    // The plain form shows no border icons. The skin frame built in BuildFrame sets its own set.
    BorderIcons = {};
    Position = poMainFormCenter;
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);
    BuildFrame();
    // After the frame has its skin, which decides the borders around the client.
    SetClientSize(kClientWidth, kClientHeight);
    BuildFormatPanel();
    BuildParameterPages();
    BuildStepPanel();
    EndLoading();
    // Handlers are attached only after loading ends, including OnCreate. Setting ItemIndex during
    // building therefore runs no handler. FormCreate runs only when CreateOutputFormatForm calls
    // DoCreate.
    WireHandlers();
}

TForm6::~TForm6() = default;

void TForm6::BuildFrame()
{
    skSkinForm1 = new TskSkinForm(this);
    skSkinForm1->SetName("skSkinForm1");
    skSkinForm1->SetBorderIcons(
        {TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize, TskBorderIcon::biMaximize, TskBorderIcon::biRollUp});
    skSkinForm1->DefCaptionFont->SetName("Arial");
    skSkinForm1->DefCaptionFont->SetHeight(14);
    skSkinForm1->DefCaptionFont->SetStyle({fsBold});
    // The skin frame and every skinned control take the same skin data from the host.
    skSkinForm1->SetSkinData(host_.SkinData());

    // ImageList1 is sized to 32 by 32 before AddCategoryPictures, which takes the tile size from
    // the list. ImageList2 is sized but gets no pictures here.
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->SetSize(32, 32);
    AddCategoryPictures(*ImageList1);
    ImageList2 = new TImageList(this);
    ImageList2->SetName("ImageList2");
    ImageList2->SetSize(32, 32);
}

void TForm6::BuildFormatPanel()
{
    TskSkinData* skin = host_.SkinData();
    skSkinPanel2 = Placed<TskSkinPanel>(*this, *this, "skSkinPanel2", 39, 36, 625, 109);
    skSkinPanel2->SetBorderStyle(TskSkinBorderStyle::bvFrame);
    skSkinPanel2->SetCaptionMode(false);
    skSkinPanel2->SetSkinData(skin);
    skSkinTextLabel5 = AddLabel(*this, *skSkinPanel2, "skSkinTextLabel5", 17, 48, 60, "输出格式：", skin);

    auto* categories = Placed<TskSkinOfficeComboBox>(*this, *skSkinPanel2, "skSkinOfficeComboBox2", 83, 33, 126, 51);
    skSkinOfficeComboBox2 = categories;
    // The drop-down list is 119 pixels wide with 50-pixel items, and 4 rows show at once.
    categories->ListBoxWidth = 119;
    categories->SetListBoxItemHeight(50);
    categories->SetDropDownCount(4);
    categories->SetListBoxSkinDataName("resizetoolpanel");
    categories->SetListBoxShowItemTitles(false);
    categories->SetListBoxShowLines(false);
    categories->DefaultFont()->SetName("宋体");
    categories->DefaultFont()->SetHeight(-12);
    // The box draws with DefaultFont, set just above, rather than the skin's font, both in the box
    // and in its list.
    categories->SetUseSkinFont(false);
    categories->SetListBoxUseSkinFont(false);
    // This needs ImageList1 filled already, which is why BuildFrame runs before BuildFormatPanel.
    categories->SetImages(ImageList1);
    // Caption i gets image i, pairing each caption with the tile at the same position in
    // kCategoryTiles.
    for (std::size_t i = 0; i < kCategoryCaptions.size(); ++i) {
        TskSkinOfficeItem* item = categories->Items()->Add();
        item->SetCaption(kCategoryCaptions[i]);
        item->SetImageIndex(int(i));
    }
    // The first category is chosen at start. Button2Click reads this index to fill the format box,
    // so category 0's formats load when OnCreate runs.
    categories->SetItemIndex(0);
    categories->SetSkinData(skin);

    // The format box shows a title, image and text for each item. Its list has a 20-pixel header
    // and 60-pixel items, four visible.
    auto* formats = Placed<TskSkinOfficeComboBox>(*this, *skSkinPanel2, "skSkinOfficeComboBox1", 215, 33, 400, 51);
    skSkinOfficeComboBox1 = formats;
    formats->SetShowItemTitle(true);
    formats->SetShowItemImage(true);
    formats->SetShowItemText(true);
    formats->SetListBoxItemHeight(60);
    formats->SetListBoxHeaderHeight(20);
    formats->SetDropDownCount(4);
    formats->SetListBoxShowItemTitles(true);
    formats->SetListBoxShowLines(true);
    formats->SetListBoxSkinDataName("listbox");
    formats->AlphaBlend = false;
    // The placeholder the stored form carries until the catalogue fills the box.
    TskSkinOfficeItem* placeholder = formats->Items()->Add();
    placeholder->SetTitle("dfdfs");
    placeholder->SetCaption("fddf");
    // The placeholder is chosen only until Button2Click clears the box and adds the catalogue's
    // formats.
    formats->SetItemIndex(0);
    formats->SetSkinData(skin);

    // This button stays hidden, and WireHandlers attaches no handler to it.
    skSkinButton1 = AddSkinButton(*this, *skSkinPanel2, "skSkinButton1", 621, 139, 75, 25, "设置", skin);
    skSkinButton1->SetSkinDataName("resizebutton");
    skSkinButton1->SetVisible(false);
}

void TForm6::BuildParameterPages()
{
    TskSkinData* skin = host_.SkinData();
    skSkinPageControl1 = Placed<TskSkinPageControl>(*this, *this, "skSkinPageControl1", 39, 171, 625, 222);
    skSkinPageControl1->SetTabHeight(20);
    // The lambda captures `this` to reach skSkinPageControl1, so the page control must be assigned
    // before the first call. The tabs appear in call order.
    const auto addSheet = [this](const char* name, const char* caption) {
        auto* sheet = new TskSkinTabSheet(this);
        sheet->SetName(name);
        sheet->SetPageControl(skSkinPageControl1);
        sheet->SetCaption(caption);
        return sheet;
    };
    skSkinTabSheet1 = addSheet("skSkinTabSheet1", "标准参数设置");
    skSkinTabSheet2 = addSheet("skSkinTabSheet2", "剪辑设置");
    // Named by its own tab text.
    skSkinTabSheetFilters = addSheet("滤镜设置", "滤镜设置");
    skSkinTabSheet3 = addSheet("skSkinTabSheet3", "文字水印");
    // The first tab, "标准参数设置", is active. It is the only sheet that gets parameter boxes.
    skSkinPageControl1->SetActivePageIndex(0);
    skSkinPageControl1->SetSkinData(skin);
    BuildParameterBoxes(*skSkinTabSheet1);
}

void TForm6::BuildParameterBoxes(TskSkinTabSheet& sheet)
{
    TskSkinData* skin = host_.SkinData();
    for (const TParameterBoxPlace& place : kParameterBoxPlaces) {
        // The member pointer stores the new label in the TForm6 field the table names. The same
        // happens for the box below, so the named fields are set only after this loop runs.
        this->*place.LabelMember =
            AddLabel(*this, sheet, place.LabelName, place.LabelLeft, place.LabelTop, kFitText, place.LabelText, skin);
        // Every parameter box is 20 pixels high. Its width and position come from the table row.
        auto* box = Placed<TskSkinComboBox>(*this, sheet, place.Name, place.Left, place.Top, place.Width, 20);
        box->SetSkinData(skin);
        this->*place.Member = box;
    }
}

void TForm6::BuildStepPanel()
{
    // Panel1 holds the step buttons that the handlers click to call one another.
    Panel1 = Placed<TPanel>(*this, *this, "Panel1", 690, 161, 305, 305);
    Panel1->SetCaption("Panel1");
    Button6 = AddStepButton(*this, *Panel1, "Button6", 32, 47, 75, "初始化数据");
    Button5 = AddStepButton(*this, *Panel1, "Button5", 113, 47, 126, "根据combox添加数据");
    Button7 = AddStepButton(*this, *Panel1, "Button7", 230, 47, 75, "确认oo数据");
    Button2 = AddStepButton(*this, *Panel1, "Button2", 32, 78, 104, "添加combox");
    Button11 = AddStepButton(*this, *Panel1, "Button11", 151, 78, 95, "onchange用");
    Button13 = AddStepButton(*this, *Panel1, "Button13", 32, 109, 113, "确认预置选项数据");
    Button18 = AddStepButton(*this, *Panel1, "Button18", 42, 163, 143, "根据combox添加预设选项");
    // The image is 171 by 103, the same size passed to DrawDialogPicture, so the banner fills it
    // exactly.
    Image1 = Placed<TImage>(*this, *Panel1, "Image1", 46, 158, 171, 103);
    DrawDialogPicture(*Image1->Picture(), 171, 103);

    TskSkinData* skin = host_.SkinData();
    // The confirm and cancel buttons sit on the form itself, below the page control.
    skSkinButton2 = AddSkinButton(*this, *this, "skSkinButton2", 480, 416, 69, 25, "确定", skin);
    skSkinButton3 = AddSkinButton(*this, *this, "skSkinButton3", 594, 416, 69, 25, "取消", skin);
}

void TForm6::WireHandlers()
{
    // OnCreate leads to FormCreate, which clicks Button2 to load the first category's formats.
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    // Changing the category reloads the format box. Clicking a format fills the parameter boxes
    // through Button18.
    skSkinOfficeComboBox2->OnChange = [this](TObject* sender) { skSkinOfficeComboBox2Change(sender); };
    skSkinOfficeComboBox1->OnClick = [this](TObject* sender) { skSkinOfficeComboBox1Click(sender); };
    skSkinButton2->OnClick = [this](TObject* sender) { skSkinButton2Click(sender); };
    skSkinButton3->OnClick = [this](TObject* sender) { skSkinButton3Click(sender); };
    Button6->OnClick = [this](TObject* sender) { Button6Click(sender); };
    Button5->OnClick = [this](TObject* sender) { Button5Click(sender); };
    Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
    Button13->OnClick = [this](TObject* sender) { Button13Click(sender); };
    Button18->OnClick = [this](TObject* sender) { Button18Click(sender); };
}

// A linear search over the six table rows. It returns nullptr for a value with no row. The
// handlers dereference the result without checking, so any box they pass must have a row in
// kParameterBoxPlaces.
TskSkinComboBox* TForm6::ParameterBox(TParameterBox box) const
{
    for (const TParameterBoxPlace& place : kParameterBoxPlaces)
        if (place.Box == box)
            return this->*place.Member;
    return nullptr;
}

TForm6* CreateOutputFormatForm(IOutputFormatHost& host)
{
    // Application is the owner and frees the form. DoCreate runs the OnCreate handler wired in the
    // constructor, which starts the Button2 chain before the form is shown.
    auto* form = new TForm6(Application, host);
    form->DoCreate();
    return form;
}

} // namespace tovrel
