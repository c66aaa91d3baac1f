/*
 * Asks once, and only when at least one of the items would be deleted for good. One such item is
 * named by its display name, and several are counted. The caller's confirm handler answers when it
 * is set; otherwise a plain yes/no box asks, with its second button as the default.
 */
#include "skin/shell/ShellDeleteQuestion.h"

#include "platform/rtl/Format.h"
#include "platform/shell/ShellVerbs.h"
#include "platform/vcl/MessageBox.h"

namespace tovrel {

bool ConfirmDeleteForGood(const TShellConfirmEvent& confirm, TObject* Sender,
                          const std::vector<const TskShellFolder*>& Items)
{
    std::vector<const TskShellFolder*> forGood;
    // Null items are skipped, so they neither count nor hold up the deletion.
    for (const TskShellFolder* item : Items)
        if (item && DeletesForGood(*item))
            forGood.push_back(item);
    if (forGood.empty())
        return true;
    const std::string question = forGood.size() == 1 ? Format("确实要永久删除“%s”吗？", forGood.front()->DisplayName())
                                                     : Format("确实要永久删除这 %d 项吗？", int(forGood.size()));
    if (confirm)
        return confirm(Sender, question);
    return PlainMessageBox(nullptr, question, "删除", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace tovrel
