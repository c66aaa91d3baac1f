/*
 * Lets several menu windows share the application's OnMessage. The first push saves the previous
 * handler and installs Dispatch. Only the most recently pushed hook receives messages. Removing
 * the last hook puts the saved handler back.
 */
#include "skin/menus/MenuMessageHook.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tovrel {

namespace {

struct THookStack {
    std::vector<std::pair<const void*, TMessageEvent>> Hooks;
    TMessageEvent OldAppMessage;
};

THookStack& Stack()
{
    static THookStack stack;
    return stack;
}

void Dispatch(MSG& msg, bool& handled)
{
    THookStack& stack = Stack();
    if (stack.Hooks.empty())
        return;
    // A copy: the handler may remove its own hook.
    const TMessageEvent top = stack.Hooks.back().second;
    top(msg, handled);
}

} // namespace

void PushMenuMessageHook(const void* owner, TMessageEvent handler)
{
    THookStack& stack = Stack();
    if (stack.Hooks.empty()) {
        stack.OldAppMessage = Application->OnMessage;
        Application->OnMessage = Dispatch;
    }
    // Hooks are keyed by owner. Pushing the same owner twice adds a second entry, and one remove
    // takes out only the first one found.
    stack.Hooks.emplace_back(owner, std::move(handler));
}

void RemoveMenuMessageHook(const void* owner)
{
    THookStack& stack = Stack();
    const auto it =
        std::find_if(stack.Hooks.begin(), stack.Hooks.end(), [owner](const auto& h) { return h.first == owner; });
    if (it == stack.Hooks.end())
        return;
    stack.Hooks.erase(it);
    // The saved handler is cleared as it is restored, so the next first push saves a fresh one.
    if (stack.Hooks.empty())
        Application->OnMessage = std::exchange(stack.OldAppMessage, nullptr);
}

} // namespace tovrel
