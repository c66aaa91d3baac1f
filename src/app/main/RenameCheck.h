#pragma once
// What a user may type as an output file's new name: a plain name, never a
// path that leaves the output folder nor a control character; and never a
// name that would write over a source, another row's output or, unless
// overwriting is chosen, a file already there.
#include <string>
#include <string_view>

namespace tovrel {

class TFileBatch;

inline constexpr const char* kRenameRefusedText = "文件名不能包含 \"/\"、\"\\\"、\"..\" 或控制字符，请重新输入。";
// %s: the refused file name; %d: the row (from 1) that has it.
inline constexpr const char* kRenameSourceText = "“%s”是要转换的源文件，不能作为输出文件名，请换一个名称。";
inline constexpr const char* kRenameOtherRowText = "第 %d 行的输出文件已经使用“%s”，请换一个名称。";
inline constexpr const char* kRenameOnDiskText =
    "输出目录中已经有文件“%s”，请换一个名称。\n如需覆盖已有文件，请在选项中选择“直接覆盖输出文件”。";

// True when `text` may become an output name (the extension is added after).
bool RenameTextAllowed(std::string_view text);

// Why `path` cannot be the output of row `index`, in words for the user, or
// empty when it can. Names alone in rows are taken as in `folder`.
std::string RenameRefusal(const TFileBatch& batch, int index, const std::string& path, const std::string& folder,
                          bool overwrite);

} // namespace tovrel
