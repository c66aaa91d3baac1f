#pragma once
// The file dialogs' rules for names: which extension a filter mask implies,
// which folder a dialog starts in, and making a new folder. A name's folder part, name part and
// extension are those of platform/rtl/Paths.h ("/" the only delimiter).
#include <string>
#include <string_view>

namespace tovrel {

// The extension of a mask's first pattern ("*.jpg;*.jpeg" gives ".jpg");
// none when the mask contains ".*" anywhere.
std::string FilterMaskExtension(std::string_view Mask);
// "." + DefaultExt when that is given, else the mask's extension.
std::string DefaultExtension(std::string_view DefaultExt, std::string_view Mask);

// The folder a dialog opens: the folder of FileName while it exists, else
// InitialDir while it exists, else the program's own folder.
std::string DialogStartFolder(std::string_view FileName, std::string_view InitialDir);
// The fallbacks of DialogStartFolder after the remembered file's folder.
std::string DialogFallbackFolder(std::string_view InitialDir);

// A leading "~" of a typed name is the home folder ("~" alone, or "~/...").
std::string ExpandHomePrefix(std::string_view Typed);
// True when a typed name is a path rather than a name in the shown folder:
// it holds a "/" or is "~".
bool IsTypedPath(std::string_view Typed);
// What a name typed into a file dialog names: an absolute path as it stands,
// anything else inside Folder; "." and ".." are resolved in the text.
std::string TypedFileName(std::string_view Folder, std::string_view Typed);

// Makes the folder; EInOutError with the system's code when it cannot.
void CreateDialogFolder(const std::string& Path);

} // namespace tovrel
