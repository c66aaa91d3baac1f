/*
 * Builds the program's interface string table from the engine's default "NAME=text" lines. For
 * each line, the text is replaced wherever its name appears in the Chinese table. Every other line
 * is kept unchanged, and the lines keep their order. CreateStoredStringTable hands the resulting
 * lines to a new TskResourceStrData.
 */
#include "skin/stored/StoredStrings.h"

#include "skin/data/ResourceStrData.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

namespace {

// Pairs a string's name, the part of a default line before '=', with the text that replaces that
// line's own text.
struct TChineseText {
    std::string_view Name;
    std::string_view Text;
};

// Every text the program's windows and dialogs show: the frame's menu and
// buttons, the edits' menu, the message boxes and the open and folder dialogs.
constexpr TChineseText kChineseTexts[] = {
    {"MI_MINCAPTION", "最小化(&N)"},
    {"MI_MAXCAPTION", "最大化(&X)"},
    {"MI_CLOSECAPTION", "关闭(&C)"},
    {"MI_RESTORECAPTION", "还原(&R)"},
    {"MI_MINTOTRAYCAPTION", "最小化到托盘(&T)"},
    {"MI_ROLLUPCAPTION", "卷起(&L)"},
    {"MINBUTTON_HINT", "最小化"},
    {"MAXBUTTON_HINT", "最大化"},
    {"CLOSEBUTTON_HINT", "关闭"},
    {"TRAYBUTTON_HINT", "最小化到托盘"},
    {"ROLLUPBUTTON_HINT", "卷起"},
    {"MENUBUTTON_HINT", "系统菜单"},
    {"RESTORE_HINT", "还原"},
    {"EDIT_UNDO", "撤销"},
    {"EDIT_COPY", "复制"},
    {"EDIT_CUT", "剪切"},
    {"EDIT_PASTE", "粘贴"},
    {"EDIT_DELETE", "删除"},
    {"EDIT_SELECTALL", "全选"},
    {"MSG_BTN_YES", "是"},
    {"MSG_BTN_NO", "否"},
    {"MSG_BTN_OK", "确定"},
    {"MSG_BTN_CANCEL", "取消"},
    {"MSG_BTN_ABORT", "中止"},
    {"MSG_BTN_RETRY", "重试"},
    {"MSG_BTN_IGNORE", "忽略"},
    {"MSG_BTN_ALL", "全部"},
    {"MSG_BTN_NOTOALL", "全部否"},
    {"MSG_BTN_YESTOALL", "全部是"},
    {"MSG_BTN_HELP", "帮助"},
    {"MSG_BTN_OPEN", "打开(&O)"},
    {"MSG_BTN_SAVE", "保存(&S)"},
    {"MSG_BTN_CLOSE", "关闭"},
    {"MSG_BTN_BACK_HINT", "返回上次访问的文件夹"},
    {"MSG_BTN_UP_HINT", "向上一级"},
    {"MSG_BTN_NEWFOLDER_HINT", "新建文件夹"},
    {"MSG_BTN_VIEWMENU_HINT", "查看菜单"},
    {"MSG_BTN_STRETCH_HINT", "拉伸图片"},
    {"MSG_FILENAME", "文件名："},
    {"MSG_FILETYPE", "文件类型："},
    {"MSG_NEWFOLDER", "新建文件夹"},
    {"MSG_LV_DETAILS", "详细信息"},
    {"MSG_LV_ICON", "大图标"},
    {"MSG_LV_SMALLICON", "小图标"},
    {"MSG_LV_LIST", "列表"},
    {"MSG_PREVIEWSKIN", "预览"},
    {"MSG_PREVIEWBUTTON", "按钮"},
    {"MSG_OVERWRITE", "文件已存在，要覆盖原文件吗？"},
    {"MSG_CAP_WARNING", "警告"},
    {"MSG_CAP_ERROR", "错误"},
    {"MSG_CAP_INFORMATION", "信息"},
    {"MSG_CAP_CONFIRM", "确认"},
    {"MSG_CAP_SHOWFLAG", "不再显示此消息"},
    {"ERROR", "错误"},
    {"FLV_NAME", "名称"},
    {"FLV_SIZE", "大小"},
    {"FLV_TYPE", "类型"},
    {"FLV_LOOKIN", "查找范围："},
    {"FLV_MODIFIED", "修改日期"},
    {"FLV_ATTRIBUTES", "属性"},
    {"FLV_DISKSIZE", "磁盘大小"},
    {"FLV_FREESPACE", "可用空间"},
};

// No line is added or dropped: each default line either keeps its text or gets the table's text
// for its name. For example, a default line "EDIT_COPY=..." becomes "EDIT_COPY=复制".
std::vector<std::string> ProgramLines()
{
    std::vector<std::string> lines = TskResourceStrData::DefaultResStrings();
    for (std::string& line : lines) {
        // A line without '=' makes find return npos, so substr takes the whole line and the whole
        // line is compared as the name.
        const std::string_view name = std::string_view(line).substr(0, line.find('='));
        for (const TChineseText& text : kChineseTexts)
            if (name == text.Name) {
                // Everything after the first '=' is replaced, and the name is kept exactly as it
                // was read.
                line = std::string(name) + "=" + std::string(text.Text);
                // The search is linear, and the first table entry with a matching name wins.
                break;
            }
    }
    return lines;
}

} // namespace

TskResourceStrData* CreateStoredStringTable(TComponent* AOwner)
{
    auto* table = new TskResourceStrData(AOwner);
    // The table receives the whole list at once, both the translated lines and the untouched
    // default ones.
    table->SetResStrings(ProgramLines());
    return table;
}

} // namespace tovrel
