/*
 * Checks a proposed output name, first as typed text and then against the batch and the disk. It
 * returns the user-facing reason for a refusal, or empty.
 */
#include "app/main/RenameCheck.h"

#include "app/batch/OutputNames.h"
#include "app/presets/OutputFileName.h"
#include "platform/rtl/Format.h"

#include <algorithm>

namespace tovrel {

bool RenameTextAllowed(std::string_view text)
{
    // Any "..", even inside a name such as "a..b", is refused, not only a parent-folder step.
    if (text.find('/') != text.npos || text.find('\\') != text.npos || text.find("..") != text.npos)
        return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

std::string RenameRefusal(const TFileBatch& batch, int index, const std::string& path, const std::string& folder,
                          bool overwrite)
{
    const std::string name(FileNamePart(path));
    const TTakenOutputs taken = TakenOutputs(batch, folder, index);
    // The checks run in order: a source match is reported before another row's output, and the
    // disk is looked at only when neither applies. The row is shown counted from 1.
    if (taken.IsSource(path))
        return Format(kRenameSourceText, name);
    if (const int other = RowWithOutput(batch, path, folder, index); other >= 0)
        return Format(kRenameOtherRowText, other + 1, name);
    if (!overwrite && OutputFileExists(path))
        return Format(kRenameOnDiskText, name);
    return {};
}

} // namespace tovrel
