#pragma once
// Why a file cannot be added, in the words a notice gives: the file's name
// once, then the reason in Chinese. The media libraries give their reasons in
// English; the translations are data (data/app/file_reasons.tsv).
#include <string>

namespace tovrel {

// "name：reason" for the notice. `message` is what the media components said
// about `file`: "<path>: <reason>" (the path as it was given) or the reason
// alone. A reason without a translation stays as they said it.
std::string FileFailureLine(const std::string& file, const std::string& message);

// The Chinese text of a reason as the media libraries word it, or empty.
std::string FileReasonText(const std::string& reason);

} // namespace tovrel
