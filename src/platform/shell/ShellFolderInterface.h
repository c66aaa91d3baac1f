#pragma once
// One folder of the namespace: what the shell controls ask of a folder about
// its children. A relative list of several items is answered by the folder of
// its first item, and so on down. Folders are held in std::shared_ptr.
//
// A concrete folder says only what its children are (ChildPayloads), where
// they live on the disk (ChildPath, "" for a virtual item) and how they are
// named; everything the file system can tell (attributes, details, order) is
// worked out here from that path.
#include "platform/shell/ItemIDList.h"
#include "platform/shell/ShellIconKinds.h"
#include "platform/shell/ShellTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrel {

constexpr unsigned STRRET_WSTR = 0, STRRET_OFFSET = 1, STRRET_CSTR = 2;

// A text as the shell answers it (StrRetToText reads it): its own wide text
// (UTF-8 here), the bytes from uOffset to the end of the first item of the
// list it was asked about, or a short text of its own.
struct STRRET {
    unsigned uType = STRRET_WSTR;
    std::string pOleStr;
    unsigned uOffset = 0;
    std::string cStr;
};

// An answer carrying its own text.
inline STRRET WideStrRet(std::string text)
{
    STRRET answer;
    answer.pOleStr = std::move(text);
    return answer;
}

// One report column of a folder: its alignment (0 left, 1 right, 2 centre),
// its width in characters and its caption (or, asked of an item, its text).
struct TShellDetails {
    int fmt = 0;
    int cxChar = 0;
    STRRET str;
};

// The older column interface, offered by a folder's view object: column
// descriptions (id nullptr) and the items' texts, without default states.
class IShellDetails {
public:
    virtual ~IShellDetails() = default;
    // Nothing past the last column, or for an item without that text.
    virtual std::optional<TShellDetails> GetDetailsOf(PCItemIDList id, int column) = 0;
};

class IShellFolder : public std::enable_shared_from_this<IShellFolder> {
public:
    virtual ~IShellFolder() = default;

    // The desktop parses absolute paths and namespace names into absolute
    // lists; other folders parse nothing. nullptr when the name names nothing.
    virtual TItemIDListPtr ParseDisplayName(std::string_view name);
    // The children SHCONTF flags ask for, folders first, then by name without
    // regard to case. A folder that is not there (any more) has none.
    std::vector<TItemIDListPtr> EnumObjects(std::uint32_t flags);
    // Whether EnumObjects(flags) would list anything; stops at the first child
    // that counts, and sorts and names nothing.
    bool HasObjects(std::uint32_t flags);
    // The folder of a relative list; nullptr when it names no item of a folder.
    std::shared_ptr<IShellFolder> BindToObject(PCItemIDList id);
    // Negative when a comes first, 0 only for identical lists.
    int CompareIDs(PCItemIDList a, PCItemIDList b);
    // SFGAO bits of the item; 0 for an item that is not there. HASSUBFOLDER is
    // worked out only when asked for in request.
    SFGAOF GetAttributesOf(PCItemIDList id, SFGAOF request);
    // SHGDN_NORMAL or INFOLDER: the name to show (UTF-8). FORPARSING: the path,
    // raw bytes (with INFOLDER: the raw name within the folder); a virtual item
    // answers with a "::{" name.
    std::string GetDisplayNameOf(PCItemIDList id, std::uint32_t flags);
    // Renames an item in its folder, never replacing another entry: 0 and the
    // new relative list, or an errno value.
    int SetNameOf(PCItemIDList id, std::string_view newName, TItemIDListPtr& newId);
    // Column texts: 0 name, 1 size, 2 type, 3 modified, 4 created; nothing for
    // an item without file-system details.
    std::optional<std::string> GetDetailsOf(PCItemIDList id, int column);
    // The report column itself; nothing past the last one. A folder of the
    // file system has the five columns above; a folder of places names only.
    std::optional<TShellDetails> GetDetailsOf(int column);
    // The column's kind and whether it is shown by default; false past the
    // last column.
    bool GetDefaultColumnState(int column, SHCOLSTATEF& flags);
    // The view object's details interface. The places (no path of their own)
    // describe their columns through it alone; folders on the disk offer none.
    std::shared_ptr<IShellDetails> CreateViewObject();
    TShellIcon IconOf(PCItemIDList id, bool open);
    // The item's file-system path, "" for a virtual item.
    std::string PathOf(PCItemIDList id);

protected:
    virtual std::vector<std::string> ChildPayloads() = 0;
    virtual std::string ChildPath(std::string_view payload) = 0;
    virtual std::string ChildName(std::string_view payload) = 0;
    // The parsing name of a virtual child.
    virtual std::string VirtualChildParsingName(std::string_view payload);
    virtual SFGAOF VirtualChildAttributes(std::string_view payload);
    // Earlier ranks list first whatever their names.
    virtual int ChildRank(std::string_view payload);
    virtual std::shared_ptr<IShellFolder> BindChild(std::string_view payload);
    virtual std::optional<TShellIcon> ChildIcon(std::string_view payload);
    virtual SFGAOF ExtraChildAttributes(std::string_view payload);
    // What a child does not offer although its entry on the disk would.
    virtual SFGAOF WithheldChildAttributes(std::string_view payload);
    // Entries of a real folder can be renamed, moved and deleted; the places
    // of the desktop and of Computer cannot.
    virtual bool ChildrenAreEntries() const { return false; }
    virtual int RenameChild(std::string_view payload, std::string_view newName, std::string& newPayload);
    // The folder itself, for the empty list.
    virtual std::string SelfPath() = 0;
    virtual std::string SelfName() = 0;
    virtual TShellIcon SelfIcon() { return siFolder; }

private:
    struct TReportColumn;
    const TReportColumn* ReportColumn(int column);
    SFGAOF ChildAttributes(std::string_view payload, SFGAOF request);
    SFGAOF PathAttributes(const std::string& path, std::string_view name, SFGAOF request);
    int CompareChildren(std::string_view a, std::string_view b);
};

// The parsing name of Computer (not a path, so its path name is its display name).
constexpr std::string_view kComputerParsingName = "::{computer}";
// The trash's parsing name: a place, not a folder one could pick or write to.
constexpr std::string_view kTrashParsingName = "::{trash}";

} // namespace tovrel
