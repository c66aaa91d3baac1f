#pragma once
// The trash as a folder of the namespace (回收站 on the desktop): the entries
// of <trash>/files, each shown under the name it had before it was deleted
// (the last part of its record's path), or under its name in files/ when the
// record is missing or unreadable. Items are not opened as folders: they are
// restored to where they came from or deleted for good (see ShellVerbs.h).
// The trash itself has no path (its folder on the disk is no place to pick
// as a folder or to write into); its items have theirs.
#include "platform/shell/ShellFolderInterface.h"

namespace tovrel {

class TTrashFolder : public IShellFolder {
public:
    // trash: the trash's own folder (TrashFolder()), which need not exist yet.
    explicit TTrashFolder(std::string trash);
    const std::string& Trash() const { return trash_; }
    // The item's name in files/; "" for a list that names no item here.
    static std::string TrashedName(PCItemIDList id);

    static constexpr std::string_view DisplayName = "回收站";

protected:
    std::vector<std::string> ChildPayloads() override;
    std::string ChildPath(std::string_view payload) override;
    std::string ChildName(std::string_view payload) override;
    std::shared_ptr<IShellFolder> BindChild(std::string_view payload) override;
    std::optional<TShellIcon> ChildIcon(std::string_view payload) override;
    SFGAOF ExtraChildAttributes(std::string_view payload) override;
    SFGAOF WithheldChildAttributes(std::string_view payload) override;
    // A place, not a folder: nothing is written into it but by deleting.
    std::string SelfPath() override { return {}; }
    std::string SelfName() override { return std::string(DisplayName); }
    TShellIcon SelfIcon() override { return siRecycleBin; }

private:
    std::string trash_;
};

} // namespace tovrel
