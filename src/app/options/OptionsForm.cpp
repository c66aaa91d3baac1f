/*
 * Builds the skinned options dialog: two tabs of radio groups, a thread-count combo box, and OK
 * and Cancel buttons. It moves TConversionOptions between those controls and the [Options] section
 * of option.ini. ReadOptions parses each key, repairing or noting bad values, and SetOptions
 * checks the matching boxes; Options reads the boxes back. Execute shows the dialog modally and
 * keeps the ini in executingIni_ so that the OK handler can write to it. A close without OK
 * restores the options seen before showing.
 */
#include "app/options/OptionsForm.h"

#include "app/options/OptionIni.h"
#include "app/options/PlacedControl.h"
#include "app/options/SkinnedDialog.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/forms/SkinForm.h"

#include <array>
#include <string>

namespace tovrel {

namespace {

constexpr std::string_view kSection = "Options";
constexpr int kClientWidth = 420, kClientHeight = 300;

TskSkinGroupBox* AddGroup(TComponent* owner, TWinControl& parent, TskSkinData* skin, const std::string& caption,
                          TRect bounds)
{
    auto* group = Placed<TskSkinGroupBox>(owner, parent, bounds);
    group->SetCaption(caption);
    group->SetSkinData(skin);
    return group;
}

// The stored digit of a choice among `count`, or -1 for anything else.
int StoredChoice(const std::string& value, int count)
{
    // For example, with a count of 4, "0" to "3" are accepted, while "4", "03" or " 1" give -1.
    if (value.size() == 1 && value[0] >= '0' && value[0] < '0' + count)
        return value[0] - '0';
    return -1;
}

// Reads a choice of `count` values; an empty, "Error" or unknown value is
// repaired with the default, and an unknown one is noted for the user.
int ReadChoice(TOptionIni& ini, std::string_view key, int count, int defaultValue)
{
    const std::string stored = ini.Read(kSection, key);
    const int choice = StoredChoice(stored, count);
    if (choice >= 0)
        return choice;
    // An empty or "Error" value is rewritten silently, without a note.
    if (!IsUnsetOption(stored))
        ini.NoteUnusable(kSection, key);
    // The write's result is not checked; the default still applies for this run either way.
    ini.Write(kSection, key, std::to_string(defaultValue));
    return defaultValue;
}

// The stored count of files converted at once; 1 when there is none, and
// for one outside 1 to 19, which is noted for the user (the key is left as
// it is: only "确定" writes it).
int ReadThreadCount(TOptionIni& ini)
{
    const std::string value = ini.Read(kSection, "Thread_Count");
    if (IsUnsetOption(value))
        return 1;
    // Allowing at most two digits keeps stoi in range. "007" fails the length test, and "0" fails
    // the range test. Any failed test falls through to the note.
    if (value.size() <= 2 && value.find_first_not_of("0123456789") == std::string::npos)
        if (const int count = std::stoi(value); count >= 1 && count <= kMaxThreadCount)
            return count;
    ini.NoteUnusable(kSection, "Thread_Count");
    return 1;
}

template <std::size_t N> int CheckedOf(const std::array<TskSkinCheckRadioBox*, N>& boxes)
{
    // Returns the index of the first checked box, or -1 when none is checked.
    for (std::size_t i = 0; i < N; ++i)
        if (boxes[i]->Checked())
            return int(i);
    return -1;
}

} // namespace

TOptionsForm::TOptionsForm(TComponent* owner, TskSkinData* skin) : TForm(owner)
{
    frame_ = BeginSkinnedDialog(*this, "Form5", "选项", kClientWidth, kClientHeight, skin);

    pages_ = Placed<TskSkinPageControl>(this, *this, Rect(8, 8, kClientWidth - 8, 250));
    // The sheets are attached in this order, so Pages(0) is the CPU tab and Pages(1) is the
    // general tab built just below.
    for (const char* caption : {"CPU设置", "常规设置"}) {
        auto* sheet = new TskSkinTabSheet(this);
        sheet->SetPageControl(pages_);
        sheet->SetCaption(caption);
    }
    pages_->SetSkinData(skin);
    BuildCpuTab(*pages_->Pages(0), skin);
    BuildGeneralTab(*pages_->Pages(1), skin);
    pages_->SetActivePageIndex(0);

    skSkinButton6 = Placed<TskSkinButton>(this, *this, Rect(230, 262, 310, 288));
    skSkinButton6->SetName("skSkinButton6");
    skSkinButton6->SetCaption("确定");
    skSkinButton6->SetDefault(true);
    skSkinButton6->SetSkinData(skin);
    // OK writes only while Execute runs, which is when executingIni_ is set. The write's result is
    // kept in lastWriteSucceeded_, and the dialog closes with mrOk even when the write failed.
    skSkinButton6->OnClick = [this](TObject*) {
        if (executingIni_)
            lastWriteSucceeded_ = WriteOptions(*executingIni_);
        SetModalResult(mrOk);
    };
    skSkinButton1 = Placed<TskSkinButton>(this, *this, Rect(320, 262, 400, 288));
    skSkinButton1->SetName("skSkinButton1");
    skSkinButton1->SetCaption("取消");
    skSkinButton1->Cancel = true; // Escape answers as "取消" does
    skSkinButton1->SetSkinData(skin);
    skSkinButton1->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    EndLoading();
}

TskSkinCheckRadioBox* TOptionsForm::AddBox(TWinControl& parent, TskSkinData* skin, const char* name,
                                           const std::string& caption, TRect bounds, bool radio)
{
    auto* box = Placed<TskSkinCheckRadioBox>(this, parent, bounds);
    box->SetName(name);
    box->SetRadio(radio);
    if (radio) {
        box->SetSkinDataName("radiobox");
        box->GroupIndex = 1;
    }
    box->SetCaption(caption);
    box->SetSkinData(skin);
    return box;
}

void TOptionsForm::BuildCpuTab(TWinControl& sheet, TskSkinData* skin)
{
    auto* cpu = AddGroup(this, sheet, skin, "转换时CPU利用方式", Rect(8, 8, 396, 96));
    skSkinCheckRadioBox9 = AddBox(*cpu, skin, "skSkinCheckRadioBox9", "系统空闲时进行", Rect(12, 28, 190, 50), true);
    skSkinCheckRadioBox10 = AddBox(*cpu, skin, "skSkinCheckRadioBox10", "最低优先级进行", Rect(200, 28, 380, 50), true);
    skSkinCheckRadioBox11 = AddBox(*cpu, skin, "skSkinCheckRadioBox11", "较低优先级进行", Rect(12, 56, 190, 78), true);
    skSkinCheckRadioBox12 = AddBox(*cpu, skin, "skSkinCheckRadioBox12", "正常优先级进行", Rect(200, 56, 380, 78), true);
    // These checks are the defaults shown until ReadOptions or SetOptions replaces them: normal
    // priority here.
    skSkinCheckRadioBox12->SetChecked(true);

    auto* run = AddGroup(this, sheet, skin, "转换参数", Rect(8, 104, 396, 208));
    auto* label = Placed<TskSkinStdLabel>(this, *run, Rect(12, 28, 380, 46));
    label->SetCaption("程序最大运行线程数--（同时进行转换的文件个数）");
    label->SetSkinData(skin);
    skSkinComboBox2 = Placed<TskSkinComboBox>(this, *run, Rect(12, 50, 112, 70));
    skSkinComboBox2->SetName("skSkinComboBox2");
    // Item i-1 holds the text of i, so ItemIndex()+1 is the count, and the combo's text is the
    // value written to Thread_Count.
    for (int i = 1; i <= kMaxThreadCount; ++i)
        skSkinComboBox2->Items()->Add(std::to_string(i));
    skSkinComboBox2->SetItemIndex(0);
    skSkinComboBox2->SetSkinData(skin);
    skSkinCheckRadioBox8 =
        AddBox(*run, skin, "skSkinCheckRadioBox8", "转换时进行实时视频预览", Rect(12, 76, 380, 98), false);
    skSkinCheckRadioBox8->OnClick = [this](TObject*) {
        if (OnPreviewChanged)
            OnPreviewChanged(skSkinCheckRadioBox8->Checked());
    };
    // Always checked: several files convert at once.
    skSkinCheckRadioBox7 = AddBox(*run, skin, "skSkinCheckRadioBox7", "启用多线程模式   （同时进行转换的视频个数）",
                                  Rect(120, 50, 380, 70), false);
    skSkinCheckRadioBox7->SetChecked(true);
    // Because the box stays checked and hidden, its handler never disables the combo, and
    // WriteOptions always writes Thread_Count.
    skSkinCheckRadioBox7->SetVisible(false);
    skSkinCheckRadioBox7->OnClick = [this](TObject*) { skSkinComboBox2->SetEnabled(skSkinCheckRadioBox7->Checked()); };
}

void TOptionsForm::BuildGeneralTab(TWinControl& sheet, TskSkinData* skin)
{
    auto* done = AddGroup(this, sheet, skin, "转换工作完成后", Rect(8, 8, 396, 96));
    skSkinCheckRadioBox1 =
        AddBox(*done, skin, "skSkinCheckRadioBox1", "自动打开输出文件夹", Rect(12, 28, 190, 50), true);
    skSkinCheckRadioBox2 = AddBox(*done, skin, "skSkinCheckRadioBox2", "自动关闭计算机", Rect(200, 28, 380, 50), true);
    skSkinCheckRadioBox4 = AddBox(*done, skin, "skSkinCheckRadioBox4", " 播放提示音乐", Rect(12, 56, 190, 78), true);
    skSkinCheckRadioBox5 = AddBox(*done, skin, "skSkinCheckRadioBox5", "不进行任何操作", Rect(200, 56, 380, 78), true);
    // The general tab's defaults: open the output folder, and rename rather than overwrite.
    skSkinCheckRadioBox1->SetChecked(true);

    auto* exists = AddGroup(this, sheet, skin, "如果输出文件存在时", Rect(8, 104, 396, 164));
    skSkinCheckRadioBox3 =
        AddBox(*exists, skin, "skSkinCheckRadioBox3", "直接覆盖输出文件", Rect(12, 28, 190, 50), true);
    skSkinCheckRadioBox6 =
        AddBox(*exists, skin, "skSkinCheckRadioBox6", "自动重命名输出文件", Rect(200, 28, 380, 50), true);
    skSkinCheckRadioBox6->SetChecked(true);
}

TConversionOptions TOptionsForm::Options() const
{
    TConversionOptions options;
    // AfterDone indexes boxes 1, 2, 4 and 5 in that order, and ThreadPriority indexes boxes 9 to
    // 12. Either is -1 when no box of its group is checked.
    options.AfterDone =
        CheckedOf(std::array{skSkinCheckRadioBox1, skSkinCheckRadioBox2, skSkinCheckRadioBox4, skSkinCheckRadioBox5});
    options.ThreadPriority = CheckedOf(
        std::array{skSkinCheckRadioBox9, skSkinCheckRadioBox10, skSkinCheckRadioBox11, skSkinCheckRadioBox12});
    options.OverwriteFile = skSkinCheckRadioBox3->Checked();
    options.ShowPreview = skSkinCheckRadioBox8->Checked();
    options.ThreadCount = skSkinComboBox2->ItemIndex() + 1;
    return options;
}

void TOptionsForm::SetOptions(const TConversionOptions& options)
{
    const std::array afterDone{skSkinCheckRadioBox1, skSkinCheckRadioBox2, skSkinCheckRadioBox4, skSkinCheckRadioBox5};
    const std::array priority{skSkinCheckRadioBox9, skSkinCheckRadioBox10, skSkinCheckRadioBox11,
                              skSkinCheckRadioBox12};
    // An AfterDone or ThreadPriority outside 0 to 3, -1 included, makes std::array::at throw
    // std::out_of_range before the later controls are set.
    afterDone.at(std::size_t(options.AfterDone))->SetChecked(true);
    priority.at(std::size_t(options.ThreadPriority))->SetChecked(true);
    (options.OverwriteFile ? skSkinCheckRadioBox3 : skSkinCheckRadioBox6)->SetChecked(true);
    skSkinCheckRadioBox8->SetChecked(options.ShowPreview);
    SetThreadCount(options.ThreadCount);
}

void TOptionsForm::SetThreadCount(int count)
{
    // A count outside the list falls back to item 0, which is a count of 1.
    skSkinComboBox2->SetItemIndex(count >= 1 && count <= kMaxThreadCount ? count - 1 : 0);
}

void TOptionsForm::ReadOptions(TOptionIni& ini)
{
    TConversionOptions options;
    options.AfterDone = ReadChoice(ini, "After_Done", 4, 0);
    // The default 3 selects the fourth box, normal priority.
    options.ThreadPriority = ReadChoice(ini, "Thread_Priority", 4, 3);
    // The stored values are inverted: "0" means overwrite and "1" (the default) means rename. For
    // Show_Preview, "1" means on and the default is off.
    options.OverwriteFile = ReadChoice(ini, "Overwrite_File", 2, 1) == 0;
    options.ShowPreview = ReadChoice(ini, "Show_Preview", 2, 0) == 1;
    options.ThreadCount = ReadThreadCount(ini);
    SetOptions(options);
}

bool TOptionsForm::WriteOptions(TOptionIni& ini) const
{
    const TConversionOptions options = Options();
    // The keys go to the file together, once.
    ini.HoldWrites();
    bool written = true;
    const auto write = [&](std::string_view key, const std::string& value) {
        // Putting `written` after && means every key is still attempted after an earlier write has
        // failed.
        written = ini.Write(kSection, key, value) && written;
    };
    if (skSkinCheckRadioBox7->Checked())
        write("Thread_Count", skSkinComboBox2->Text());
    // When no box of the group is checked, the key is skipped and the stored value stays as it
    // was.
    if (options.AfterDone >= 0)
        write("After_Done", std::to_string(options.AfterDone));
    write("Show_Preview", options.ShowPreview ? "1" : "0");
    if (options.ThreadPriority >= 0)
        write("Thread_Priority", std::to_string(options.ThreadPriority));
    write("Overwrite_File", options.OverwriteFile ? "0" : "1");
    // ReleaseWrites must run even when a Write failed, or the hold would never end. The result is
    // false when any write was refused or the single save failed.
    return ini.ReleaseWrites() && written;
}

TModalResult TOptionsForm::Execute(TOptionIni& ini)
{
    // These are the options to restore if the dialog closes without OK.
    const TConversionOptions before = Options();
    executingIni_ = &ini;
    TModalResult result = mrCancel;
    try {
        result = ShowModal();
    } catch (...) {
        // Clearing executingIni_ on an exception too means a later OK click outside Execute writes
        // nothing.
        executingIni_ = nullptr;
        throw;
    }
    executingIni_ = nullptr;
    // A close other than OK puts the controls back, so the next Options() call returns what was
    // there before the dialog was shown.
    if (result != mrOk && Options() != before)
        SetOptions(before);
    return result;
}

} // namespace tovrel
