/*
 * Splits and joins "/"-separated file names by their text alone. NameStart finds where the last
 * component begins, and ExtensionDot finds the dot inside that component. The extract and change
 * functions cut the string at those positions. Only ExpandFileName uses the filesystem library,
 * for the working folder.
 */
#include "platform/rtl/Paths.h"

#include <filesystem>

namespace tovrel {
namespace {

size_t NameStart(std::string_view fileName)
{
    const size_t slash = fileName.rfind(kPathDelim);
    // With no "/" the whole text is the name: "a/b.txt" gives 2 and "b.txt" gives 0.
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Position of the extension's dot in fileName, npos when there is none.
size_t ExtensionDot(std::string_view fileName)
{
    const size_t dot = fileName.rfind('.');
    // A dot before the last "/" belongs to a folder, so "dir.d/file" has no extension. A leading
    // dot does count, so ".bashrc" has the extension ".bashrc".
    return dot == std::string_view::npos || dot < NameStart(fileName) ? std::string_view::npos : dot;
}

} // namespace

std::string ExtractFilePath(std::string_view fileName)
{
    return std::string(fileName.substr(0, NameStart(fileName)));
}

std::string ExtractFileDir(std::string_view fileName)
{
    const std::string path = ExtractFilePath(fileName);
    // "/etc/x" gives "/etc/" and then "/etc"; "x" gives "" and stays "".
    return path == "/" ? path : ExcludeTrailingPathDelimiter(path);
}

std::string ExtractFileName(std::string_view fileName)
{
    return std::string(fileName.substr(NameStart(fileName)));
}

std::string ExtractFileExt(std::string_view fileName)
{
    const size_t dot = ExtensionDot(fileName);
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view extension)
{
    const size_t dot = ExtensionDot(fileName);
    // Without an extension dot is npos, so substr keeps the whole name and the extension is
    // appended: "a.b/c" with ".txt" gives "a.b/c.txt".
    return std::string(fileName.substr(0, dot)) + std::string(extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view path)
{
    std::string out(path);
    // An empty path becomes "/".
    if (out.empty() || out.back() != kPathDelim)
        out += kPathDelim;
    return out;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path)
{
    if (path.size() > 1 && path.back() == kPathDelim)
        path.remove_suffix(1);
    return std::string(path);
}

std::string PathJoin(std::string_view folder, std::string_view name)
{
    // An empty folder returns name unchanged, so a leading "/" in name survives. Otherwise every
    // leading "/" of name is dropped, so ("a/", "/b") gives "a/b".
    if (folder.empty())
        return std::string(name);
    while (!name.empty() && name.front() == kPathDelim)
        name.remove_prefix(1);
    return IncludeTrailingPathDelimiter(folder) + std::string(name);
}

std::string ExpandFileName(std::string_view fileName)
{
    if (fileName.empty())
        return {};
    std::error_code error;
    // The error_code form does not throw; on failure the name is normalised as given.
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(fileName), error);
    // lexically_normal can leave a trailing "/": "/x/y/.." becomes "/x/", which the next step
    // trims to "/x".
    std::string out = (error ? std::filesystem::path(fileName) : absolute).lexically_normal().string();
    // Keep a trailing "/" only where the input had one.
    if (out.size() > 1 && out.back() == kPathDelim && fileName.back() != kPathDelim)
        out.pop_back();
    return out;
}

} // namespace tovrel
