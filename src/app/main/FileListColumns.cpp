/*
 * Lays out the file list's columns and reads and writes a row's sub-items by index, padding
 * missing ones so any column can be set in any order.
 */
#include "app/main/FileListColumns.h"

#include "platform/ctrls/ListView.h"

namespace tovrel {

// Entry i+1 is sub-item i; a width of 0 marks a hidden column.
const std::array<TFileListColumn, kFileListSubItemCount + 1> kFileListColumns = {{
    {"输入文件", 80},  {"视频时间", 70},  {"文件大小", 70},  {"输出文件", 80},  {"转换进度", 70},
    {"", 0},           {"当前时间", 80},  {"转换大小", 80},  {"视频序号", 0},   {"视频类别", 0},
    {"视频选项", 0},   {"视频编码", 0},   {"音频编码", 0},   {"声音频道", 0},   {"VideoTag", 0},
    {"FileExt", 0},    {"视频分辨率", 0}, {"视频比特率", 0}, {"视频帧率", 0},   {"音频比特率", 0},
    {"音频采样率", 0}, {"视频缩放", 0},   {"视频能否", 0},   {"TargetType", 0}, {"NormType", 0},
}};

void AddFileListColumns(TCustomListView& list)
{
    list.Columns()->BeginUpdate();
    for (const TFileListColumn& layout : kFileListColumns) {
        TListColumn* column = list.Columns()->Add();
        column->SetCaption(std::string(layout.Caption));
        // A maximum width of 1 keeps a hidden column from being dragged open.
        if (layout.Width == 0)
            column->SetMaxWidth(1);
        column->SetWidth(layout.Width);
    }
    list.Columns()->EndUpdate();
}

std::string SubItemText(const TListItem& row, int subItem)
{
    // The cast only reaches SubItems; nothing is written through it.
    TStrings* items = const_cast<TListItem&>(row).SubItems();
    return subItem >= 0 && subItem < items->Count() ? items->Get(subItem) : std::string();
}

void SetSubItemText(TListItem& row, int subItem, const std::string& text)
{
    TStrings* items = row.SubItems();
    // Setting sub-item 3 on a row with one sub-item first adds three empty ones, so Put never gets
    // an index past the end.
    while (items->Count() <= subItem)
        items->Add("");
    items->Put(subItem, text);
}

} // namespace tovrel
