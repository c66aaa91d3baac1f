/*
 * Implements the file dialogs' name rules as stateless free functions over string views. They
 * cover the extension a filter mask implies, an explicit default extension, the dialog's start
 * folder with its fallbacks, a typed name resolved against the shown folder after a leading "~" is
 * expanded, and folder creation that raises EInOutError. The folder helpers ask the file system
 * whether a directory exists; the others work on the text alone.
 */
#include "skin/dialogs/OpenDialogNames.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/shell/ShellEnvironment.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tovrel {

std::string FilterMaskExtension(std::string_view Mask)
{
    // For example, "*.*" gives no extension, so no extension is forced on a name.
    if (Mask.find(".*") != std::string_view::npos)
        return {};
    // With no ';' in the mask, find gives npos and substr keeps the whole mask.
    const std::string_view first = Mask.substr(0, Mask.find(';'));
    return ExtractFileExt(first);
}

std::string DefaultExtension(std::string_view DefaultExt, std::string_view Mask)
{
    if (!DefaultExt.empty())
        return Concat({".", DefaultExt});
    return FilterMaskExtension(Mask);
}

std::string DialogFallbackFolder(std::string_view InitialDir)
{
    if (!InitialDir.empty() && DirectoryExists(InitialDir))
        return std::string(InitialDir);
    return ProgramFolder();
}

std::string DialogStartFolder(std::string_view FileName, std::string_view InitialDir)
{
    const std::string folder = ExtractFilePath(FileName);
    if (!folder.empty() && DirectoryExists(folder))
        return folder;
    return DialogFallbackFolder(InitialDir);
}

std::string ExpandHomePrefix(std::string_view Typed)
{
    // For example, "~/docs" becomes the home folder followed by "/docs"; "~user" stays as typed.
    if (Typed == "~" || Typed.starts_with("~/"))
        return Concat({HomeFolder(), Typed.substr(1)});
    return std::string(Typed);
}

bool IsTypedPath(std::string_view Typed)
{
    return Typed.find(kPathDelim) != std::string_view::npos || Typed == "~";
}

std::string TypedFileName(std::string_view Folder, std::string_view Typed)
{
    const std::string path = ExpandHomePrefix(Typed);
    // A relative name is joined to Folder before ExpandFileName resolves the dots: Folder "/a/b"
    // with "../c" gives "/a/c".
    return ExpandFileName(path.starts_with(kPathDelim) ? path : PathJoin(Folder, path));
}

void CreateDialogFolder(const std::string& Path)
{
    if (::mkdir(Path.c_str(), 0777) != 0) {
        // errno is saved first, because building the message could change it.
        const int error = errno;
        throw EInOutError(error, Format("无法创建文件夹 \"%s\"：%s", Path, std::strerror(error)));
    }
}

} // namespace tovrel
