/*
 * Turns a root, either a special folder's name or a path, into an absolute item list and then into
 * a folder object. Names are matched against a table kept in TRootFolder order and mapped to
 * desktop payloads, user folders or existing directories. Any other root is parsed by the desktop
 * folder. CreateFolderForRoot runs the whole path and leaves the caller's old root and folder in
 * place when it fails.
 */
#include "platform/shell/ShellRoots.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellEnvironment.h"
#include "platform/shell/ShellUnit.h"

#include <array>
#include <cstdlib>

namespace tovrel {

namespace {

// Indexed by TRootFolder ordinal: each name's position must match its enumerator, since the result
// of RootFolderIndex is cast back to TRootFolder.
constexpr std::array<std::string_view, 23> kRootFolderNames{
    "rfDesktop",        "rfMyComputer",       "rfNetwork",
    "rfRecycleBin",     "rfAppData",          "rfCommonDesktopDirectory",
    "rfCommonPrograms", "rfCommonStartMenu",  "rfCommonStartup",
    "rfControlPanel",   "rfDesktopDirectory", "rfFavorites",
    "rfFonts",          "rfInternet",         "rfPersonal",
    "rfPrinters",       "rfPrintHood",        "rfPrograms",
    "rfRecent",         "rfSendTo",           "rfStartMenu",
    "rfStartup",        "rfTemplates"};

TItemIDListPtr UserFolderLocation(const std::string& key)
{
    const std::string path = UserFolder(key);
    // An empty path from UserFolder gives nullptr rather than a list built from an empty payload.
    return path.empty() ? nullptr : MakeItemIDList(TDesktopFolder::UserFolderPayload(path));
}

TItemIDListPtr PathLocation(const std::string& path)
{
    // Only an existing directory is parsed; a missing one gives nullptr, so the root counts as
    // absent.
    return DirectoryExists(path) ? DesktopIShellFolder()->ParseDisplayName(path) : nullptr;
}

// What a folder that is not there (any more) lists: nothing.
class TEmptyShellFolder : public IShellFolder {
protected:
    std::vector<std::string> ChildPayloads() override { return {}; }
    std::string ChildPath(std::string_view) override { return {}; }
    std::string ChildName(std::string_view) override { return {}; }
    std::string SelfPath() override { return {}; }
    std::string SelfName() override { return {}; }
};

std::string ConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The variable is used only when it holds an absolute path, as the XDG base-directory rules
    // require. Unset, empty or relative values fall back to home/.config.
    return config && config[0] == '/' ? std::string(config) : PathJoin(HomeFolder(), ".config");
}

} // namespace

int RootFolderIndex(std::string_view name)
{
    // SameText makes the match ignore case, so "RFDESKTOP" gives 0.
    for (std::size_t i = 0; i < kRootFolderNames.size(); ++i)
        if (SameText(kRootFolderNames[i], name))
            return int(i);
    return -1;
}

bool SameRoot(std::string_view a, std::string_view b)
{
    // Exact text is checked first. Otherwise both must be special-folder names with one index, so
    // "rfDesktop" and "RFDESKTOP" match while "/home/a" and "/Home/a" do not.
    if (a == b)
        return true;
    const int index = RootFolderIndex(a);
    return index >= 0 && index == RootFolderIndex(b);
}

TItemIDListPtr SpecialFolderLocation(TRootFolder folder)
{
    switch (folder) {
    case TRootFolder::rfDesktop: return DesktopItemIDList();
    case TRootFolder::rfMyComputer: return MakeItemIDList(TDesktopFolder::kComputerPayload);
    case TRootFolder::rfPersonal: return MakeItemIDList(TDesktopFolder::kHomePayload);
    case TRootFolder::rfRecycleBin: return MakeItemIDList(TDesktopFolder::kTrashPayload);
    case TRootFolder::rfDesktopDirectory: return UserFolderLocation("DESKTOP");
    case TRootFolder::rfTemplates: return UserFolderLocation("TEMPLATES");
    case TRootFolder::rfAppData: return PathLocation(ConfigFolder());
    case TRootFolder::rfFonts: return PathLocation(PathJoin(HomeFolder(), ".local/share/fonts"));
    default: return nullptr; // no such place on this system
    }
}

TItemIDListPtr DesktopItemIDList()
{
    return CopyItemIDList(nullptr);
}

std::unique_ptr<TskShellFolder> CreateDesktopShellFolder()
{
    const TItemIDListPtr desktop = DesktopItemIDList();
    return std::make_unique<TskShellFolder>(nullptr, desktop.get(), DesktopIShellFolder());
}

std::unique_ptr<TskShellFolder> CreateFolderForID(PCItemIDList ID)
{
    // An empty list is the desktop itself and uses the desktop's folder; any other list is bound
    // from the desktop.
    std::shared_ptr<IShellFolder> folder =
        CountItemIDs(ID) == 0 ? DesktopIShellFolder() : BindItemShellFolder(DesktopIShellFolder(), ID);
    // A file or a folder gone since it was named lists nothing, not the
    // desktop's items under its own name.
    if (!folder)
        folder = std::make_shared<TEmptyShellFolder>();
    return std::make_unique<TskShellFolder>(DesktopShellFolder(), ID, std::move(folder));
}

std::unique_ptr<TskShellFolder> CreateFolderForRoot(std::unique_ptr<TskShellFolder>& oldFolder, const TRoot& oldRoot,
                                                    TRoot& newRoot)
{
    TItemIDListPtr list;
    // A special name wins over parsing. An empty root that is no special name leaves list null and
    // fails below.
    if (const int index = RootFolderIndex(newRoot); index >= 0)
        list = SpecialFolderLocation(TRootFolder(index));
    else if (!newRoot.empty())
        list = DesktopIShellFolder()->ParseDisplayName(newRoot);
    if (!list) {
        // The message is formatted before newRoot is restored, so it names the attempted root.
        const std::string message = Format("Error setting path: \"%s\"", newRoot);
        newRoot = oldRoot;
        throw Exception(message);
    }
    // oldFolder is released only after the new folder exists, so if building the new one throws,
    // the old one stays in place.
    std::unique_ptr<TskShellFolder> folder = CreateFolderForID(list.get());
    oldFolder.reset();
    return folder;
}

} // namespace tovrel
