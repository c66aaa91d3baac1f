#pragma once
// What the trash holds leaves no copy when it is deleted, so the shell views
// ask first: through their OnConfirmDelete (the dialogs answer with their
// skinned message box), or without one through the plain message box.
#include <functional>
#include <string>
#include <vector>

namespace tovrel {

class TObject;
class TskShellFolder;

// True to go on with the deletion the question describes.
using TShellConfirmEvent = std::function<bool(TObject* Sender, const std::string& question)>;

// True when none of the items would go for good, or when the answer was yes.
bool ConfirmDeleteForGood(const TShellConfirmEvent& confirm, TObject* Sender,
                          const std::vector<const TskShellFolder*>& Items);

} // namespace tovrel
