/*
 * Wraps a namespace item for the shell controls and queries its attributes, names and column texts
 * through a folder interface. The free functions run each query on a given folder and item list,
 * and return empty results for a null folder. TskShellFolder calls them with its parent's folder
 * and its relative list, or with the desktop's folder and its absolute list for full paths.
 * LoadColumnDetails fills column texts from a root folder's lazily resolved detail interface or
 * from the file-system record. The texts stay cached until a shorter reload or a rename, and
 * Details must come after LoadColumnDetails.
 */
#include "platform/shell/ShellItems.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"
#include "platform/shell/NamespaceFolders.h"
#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellLauncher.h"
#include "platform/shell/ShellUnit.h"
#include "platform/vcl/Errors.h"
#include <cerrno>

namespace tovrel {

namespace {

using TCap = TskShellFolderCapability;
using TProp = TskShellFolderProperty;

template <class E> struct TAttributeValue {
    SFGAOF Attribute;
    E Value;
};

// Pairs of attribute bit and capability. QuerySet checks each bit against the answer of a single
// GetAttributesOf call.
constexpr TAttributeValue<TCap> kCapabilityAttributes[] = {
    {SFGAO_CANCOPY, TCap::fcCanCopy},          {SFGAO_CANDELETE, TCap::fcCanDelete},
    {SFGAO_CANLINK, TCap::fcCanLink},          {SFGAO_CANMOVE, TCap::fcCanMove},
    {SFGAO_CANRENAME, TCap::fcCanRename},      {SFGAO_DROPTARGET, TCap::fcDropTarget},
    {SFGAO_HASPROPSHEET, TCap::fcHasPropSheet}};

constexpr TAttributeValue<TProp> kPropertyAttributes[] = {
    {SFGAO_GHOSTED, TProp::fpCut},           {SFGAO_LINK, TProp::fpIsLink},
    {SFGAO_READONLY, TProp::fpReadOnly},     {SFGAO_SHARE, TProp::fpShared},
    {SFGAO_FILESYSTEM, TProp::fpFileSystem}, {SFGAO_FILESYSANCESTOR, TProp::fpFileSystemAncestor},
    {SFGAO_REMOVABLE, TProp::fpRemovable},   {SFGAO_VALIDATE, TProp::fpValidate}};

// Asks the folder once for the request mask and includes the value of each map entry whose bit is
// set. A null folder gives an empty set without asking. An answer with only SFGAO_CANCOPY and
// SFGAO_CANRENAME yields {fcCanCopy, fcCanRename}.
template <class E, std::size_t N>
TEnumSet<E> QuerySet(const std::shared_ptr<IShellFolder>& folder, PCItemIDList id, SFGAOF request,
                     const TAttributeValue<E> (&map)[N])
{
    TEnumSet<E> result;
    if (!folder)
        return result;
    const SFGAOF attributes = folder->GetAttributesOf(id, request);
    for (const TAttributeValue<E>& entry : map)
        if (attributes & entry.Attribute)
            result.Include(entry.Value);
    return result;
}

} // namespace

void RaiseDetailsError(const TskShellFolder& folder, int code)
{
    throw EInvalidPath(
        Format("Unable to retrieve folder details for \"%s\". Error code $%x", folder.DisplayName(), unsigned(code)));
}

TFindData ReadFindData(const TskShellFolder& folder)
{
    const std::string path = folder.FullObjectName();
    // ENOENT is the code reported when there is no path to read, as for a virtual item whose
    // FullObjectName is empty. ReadEntryFindData receives its address and may replace it.
    int error = ENOENT;
    std::optional<TFindData> data = path.empty() ? std::nullopt : ReadEntryFindData(path, &error);
    // RaiseDetailsError never returns, so the dereference below runs only when data is present.
    if (!data)
        RaiseDetailsError(folder, error);
    return std::move(*data);
}

// Each object type in the set adds its enumeration flag; an empty set gives 0.
std::uint32_t ObjectTypesToEnumFlags(TShellObjectTypes types)
{
    return (types.Contains(TShellObjectType::otFolders) ? SHCONTF_FOLDERS : 0) |
           (types.Contains(TShellObjectType::otNonFolders) ? SHCONTF_NONFOLDERS : 0) |
           (types.Contains(TShellObjectType::otHidden) ? SHCONTF_INCLUDEHIDDEN : 0);
}

std::string ItemDisplayName(const std::shared_ptr<IShellFolder>& Folder, PCItemIDList ID, std::uint32_t Flags)
{
    if (!Folder)
        return "parentfolder = nil";
    std::string name = Folder->GetDisplayNameOf(ID, Flags);
    // A name beginning "::{" in the requested form is asked for again in the normal form, and that
    // second answer is returned as it comes.
    if (name.starts_with("::{"))
        name = Folder->GetDisplayNameOf(ID, SHGDN_NORMAL);
    return name;
}

TskShellFolderCapabilities QueryCapabilities(const std::shared_ptr<IShellFolder>& Folder, PCItemIDList ID)
{
    return QuerySet(Folder, ID, SFGAO_CAPABILITYMASK, kCapabilityAttributes);
}

TskShellFolderProperties QueryProperties(const std::shared_ptr<IShellFolder>& Folder, PCItemIDList ID)
{
    return QuerySet(Folder, ID, SFGAO_DISPLAYATTRMASK, kPropertyAttributes);
}

bool QueryIsFolder(const std::shared_ptr<IShellFolder>& Folder, PCItemIDList ID)
{
    return Folder && (Folder->GetAttributesOf(ID, SFGAO_FOLDER) & SFGAO_FOLDER);
}

bool QueryHasSubFolders(const std::shared_ptr<IShellFolder>& Folder, PCItemIDList ID)
{
    return Folder && (Folder->GetAttributesOf(ID, SFGAO_HASSUBFOLDER) & SFGAO_HASSUBFOLDER);
}

bool FolderHasItems(const std::shared_ptr<IShellFolder>& Folder, std::uint32_t Flags)
{
    return Folder && Folder->HasObjects(Flags);
}

std::shared_ptr<IShellFolder> BindItemShellFolder(const std::shared_ptr<IShellFolder>& Folder, PCItemIDList ID)
{
    // The item is bound in the given folder first. It is bound from the desktop only when that
    // fails or no folder is given.
    if (Folder)
        if (std::shared_ptr<IShellFolder> bound = Folder->BindToObject(ID))
            return bound;
    return DesktopIShellFolder()->BindToObject(ID);
}

namespace {

std::shared_ptr<IShellDetails> BoundDetails(const std::shared_ptr<IShellFolder>& folder, PCItemIDList id)
{
    // Binds the item as a folder and asks that folder for its view's details interface, or returns
    // null when the item binds to no folder. folder must not be null; both callers pass a non-null
    // one.
    const std::shared_ptr<IShellFolder> bound = folder->BindToObject(id);
    return bound ? bound->CreateViewObject() : nullptr;
}

} // namespace

std::shared_ptr<IShellDetails> BindItemShellDetails(const std::shared_ptr<IShellFolder>& Folder, PCItemIDList ID,
                                                    std::uint32_t)
{
    // Order of attempts: the view of the item's own bound folder, then Folder's own view, then the
    // item bound from the desktop. The last step also runs when Folder is null.
    std::shared_ptr<IShellDetails> details;
    if (Folder) {
        details = BoundDetails(Folder, ID);
        if (!details)
            details = Folder->CreateViewObject();
    }
    return details ? details : BoundDetails(DesktopIShellFolder(), ID);
}

std::shared_ptr<IShellFolder> BindItemShellFolder2(const std::shared_ptr<IShellFolder>& Folder, PCItemIDList ID,
                                                   std::uint32_t)
{
    // The opposite order to BindItemShellFolder: the desktop is asked first, and Folder only when
    // the desktop cannot bind the item.
    if (std::shared_ptr<IShellFolder> bound = DesktopIShellFolder()->BindToObject(ID))
        return bound;
    return Folder ? Folder->BindToObject(ID) : nullptr;
}

namespace {

// An ANSI answer that starts with "?" and a digit carries "?" marks that are
// no part of the name; they go. A wide answer is the name as it is: "?1 a.mp4"
// is a name a file may have here.
std::string WithoutAnsiMarks(std::string text)
{
    // A wide answer never passes here. For "?1?a" every '?' is removed, giving "1a"; a name
    // starting "?x", or a lone "?", is kept as it is.
    if (text.size() >= 2 && text[0] == '?' && text[1] >= '0' && text[1] <= '9')
        std::erase(text, '?');
    return text;
}

} // namespace

std::string StrRetToText(PCItemIDList ID, const STRRET& answer)
{
    switch (answer.uType) {
    case STRRET_WSTR: return answer.pOleStr;
    case STRRET_OFFSET: {
        // The offset counts from the item's start, its two size bytes included.
        const std::string_view item = ID ? ItemPayload(ID) : std::string_view();
        // uOffset 6 gives payload position 4. Offsets 0 and 1 clamp to the payload's start, and a
        // start at or past the payload's end yields an empty string.
        const std::size_t start = answer.uOffset < 2 ? 0 : answer.uOffset - 2;
        return start < item.size() ? WithoutAnsiMarks(std::string(item.substr(start))) : std::string();
    }
    // The fixed buffer is cut at its first NUL; without one the whole buffer is used.
    case STRRET_CSTR: return WithoutAnsiMarks(answer.cStr.substr(0, answer.cStr.find('\0')));
    default: return {};
    }
}

// A missing parent is replaced by DesktopShellFolder(), but the absolute list then starts from ID
// alone.
TskShellFolder::TskShellFolder(TskShellFolder* parent, PCItemIDList ID, std::shared_ptr<IShellFolder> SF)
    : FPIDL(CopyItemIDList(ID)), FFullPIDL(JoinItemIDLists(parent ? parent->AbsoluteID() : nullptr, ID)),
      FParent(parent ? parent : DesktopShellFolder()), FIShellFolder(std::move(SF))
{
    // FLevel counts the ancestors from parent upward that have a parent of their own. An item with
    // no parent, or whose parent's FParent is null, stays at 0.
    for (const TskShellFolder* p = parent; p && p->FParent; p = p->FParent)
        ++FLevel;
}

std::shared_ptr<IShellFolder> TskShellFolder::ParentShellFolder() const
{
    // Queries on this item go through this folder with RelativeID, since the parent's folder knows
    // the item by its relative list.
    return FParent ? FParent->FIShellFolder : DesktopIShellFolder();
}

TskShellFolderCapabilities TskShellFolder::Capabilities() const
{
    return QueryCapabilities(ParentShellFolder(), RelativeID());
}

TskShellFolderProperties TskShellFolder::Properties() const
{
    return QueryProperties(ParentShellFolder(), RelativeID());
}

bool TskShellFolder::SubFolders() const
{
    return QueryHasSubFolders(ParentShellFolder(), RelativeID());
}

bool TskShellFolder::IsFolder() const
{
    // The extension test ignores case through UpperCase, so "a.Zip" and "a.ZIP" are both reported
    // as non-folders even when the shell calls them folders.
    return QueryIsFolder(ParentShellFolder(), RelativeID()) && UpperCase(ExtractFileExt(FullObjectName())) != ".ZIP";
}

std::string TskShellFolder::DisplayName() const
{
    return ItemDisplayName(ParentShellFolder(), RelativeID(), SHGDN_INFOLDER);
}

std::string TskShellFolder::PathName() const
{
    // This asks the desktop with the absolute list, so the name comes in its full parsing form
    // rather than as the name within the parent.
    return ItemDisplayName(DesktopIShellFolder(), AbsoluteID(), SHGDN_FORPARSING);
}

std::string TskShellFolder::FullObjectName() const
{
    return DesktopIShellFolder()->PathOf(AbsoluteID());
}

int TskShellFolder::ImageIndex(bool LargeIcon) const
{
    return ShellIconIndex(AbsoluteID(), LargeIcon, false);
}

bool TskShellFolder::Rename(std::string_view newName)
{
    // Checked before SetNameOf, so an item without the capability returns false rather than
    // throwing.
    if (!Capabilities().Contains(TCap::fcCanRename))
        return false;
    TItemIDListPtr newID;
    if (ParentShellFolder()->SetNameOf(RelativeID(), newName, newID) != 0)
        throw Exception(Format("Rename to %s failed", newName));
    // The relative list must be replaced first, because the absolute one is rebuilt from it and
    // the parent's absolute list.
    FPIDL = std::move(newID);
    FFullPIDL = JoinItemIDLists(FParent ? FParent->AbsoluteID() : nullptr, FPIDL.get());
    // The cached texts and the bound folder still describe the old name.
    FDetails.clear();
    FIShellFolder2.reset();
    FIShellDetails.reset();
    FDetailInterface.reset();
    // Only an item that had a folder is rebound, through the parent's folder with the new relative
    // list; a file stays without one.
    if (FIShellFolder)
        FIShellFolder = BindItemShellFolder(ParentShellFolder(), FPIDL.get());
    return true;
}

int TskShellFolder::ExecuteDefault() const
{
    const std::string path = FullObjectName();
    // A virtual item has no path, so it is not launched and the result is 0.
    if (path.empty())
        return 0;
    return ShellLauncher()->Open(path, ExtractFileDir(path)) ? 1 : 0;
}

void TskShellFolder::ResolveDetailInterface()
{
    // FDetailInterface doubles as the resolved flag. An item without its own folder never
    // resolves, and both accessors then return null.
    if (FDetailInterface || !FIShellFolder)
        return;
    FIShellDetails = BindItemShellDetails(FIShellFolder, AbsoluteID(), FViewHandle);
    // ShellFolder2 is sought only when no details interface was found, and it falls back to the
    // item's own folder. After this body, one of the two is non-null and FDetailInterface is set.
    if (!FIShellDetails) {
        FIShellFolder2 = BindItemShellFolder2(FIShellFolder, AbsoluteID(), FViewHandle);
        if (!FIShellFolder2)
            FIShellFolder2 = FIShellFolder;
    }
    FDetailInterface = FIShellFolder2 ? std::shared_ptr<void>(FIShellFolder2) : std::shared_ptr<void>(FIShellDetails);
}

std::shared_ptr<IShellFolder> TskShellFolder::ShellFolder2()
{
    ResolveDetailInterface();
    return FIShellFolder2;
}

std::shared_ptr<IShellDetails> TskShellFolder::ShellDetails()
{
    ResolveDetailInterface();
    return FIShellDetails;
}

void TskShellFolder::LoadColumnDetails(TskShellFolder* RootFolder, std::uint32_t Handle, int columnCount)
{
    // A cache already holding at least columnCount texts is kept even if Handle differs; a shorter
    // one is dropped and refilled.
    if (int(FDetails.size()) >= columnCount)
        return;
    FDetails.clear();
    FViewHandle = Handle;
    // Without a root the cache stays empty, so a later Details call throws the missing-call
    // exception.
    if (!RootFolder)
        return;
    // Sources are tried in order: the root's ShellFolder2, then its ShellDetails, then the
    // file-system record when the root is in the file system; if none applies the cache stays
    // empty. Columns are asked for from 1 to columnCount and stored at column - 1, and a column
    // with no answer stores an empty text.
    if (const std::shared_ptr<IShellFolder> folder2 = RootFolder->ShellFolder2()) {
        for (int column = 1; column <= columnCount; ++column)
            FDetails.push_back(folder2->GetDetailsOf(RelativeID(), column).value_or(std::string()));
    } else if (const std::shared_ptr<IShellDetails> details = RootFolder->ShellDetails()) {
        for (int column = 1; column <= columnCount; ++column) {
            const std::optional<TShellDetails> answer = details->GetDetailsOf(RelativeID(), column);
            FDetails.push_back(answer ? StrRetToText(RelativeID(), answer->str) : std::string());
        }
    } else if (RootFolder->Properties().Contains(TProp::fpFileSystem)) {
        // Reads this item's record, not the root's, and may throw EInvalidPath through
        // RaiseDetailsError.
        const TFindData data = ReadFindData(*this);
        for (int column = 1; column <= columnCount; ++column)
            FDetails.push_back(FindDataColumnText(data, column));
    }
}

std::string TskShellFolder::Details(int Index) const
{
    if (FDetails.empty())
        throw Exception(Format("%s: Missing call to LoadColumnDetails", DisplayName()));
    // Index is 1-based, but the message shows the zero-based position, so Index 0 reports "(-1)".
    if (Index < 1 || Index > int(FDetails.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(Index - 1) + ")");
    return FDetails[std::size_t(Index - 1)];
}

} // namespace tovrel
