/*
 * Keeps trees of menu items and routes their changes, commands, shortcuts and popups. Each setter
 * stores through Store or SetChecked, then Changed climbs to the root item, and only the root
 * knows its TMenu. The TMenu then refreshes the menu bars and the popup trackers and fires
 * OnChange. Every item takes a command number from one shared set when it is built and gives it
 * back when it is destroyed, so DispatchCommand can find the item by that number. The free
 * functions convert between shortcut codes, their text and caption accelerators. Popup hands the
 * menu to the installed presenter, or to the popup tracker when none is installed.
 */
#include "platform/vcl/Menus.h"

#include "platform/rtl/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Errors.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/MenuActionLink.h"
#include "platform/vcl/MenuBar.h"
#include "platform/vcl/PopupMenuTracker.h"
#include "platform/wm/Keys.h"

#include <algorithm>
#include <set>

namespace tovrel {

namespace {

// Command numbers held by live items, shared by every menu.
std::set<WORD>& UsedCommands()
{
    static std::set<WORD> used;
    return used;
}

// Walks forward from the last number given out, wrapping from 0xFFFF back to 1, so 0 is never
// handed out. The 0xFFFF tries visit each of the 65535 nonzero values once, so this throws only
// when all of them are in use.
WORD AllocateCommand()
{
    static WORD next = 0;
    auto& used = UsedCommands();
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        next = WORD(next == 0xFFFF ? 1 : next + 1);
        if (used.insert(next).second)
            return next;
    }
    throw EInvalidOperation("No menu command numbers left");
}

struct TKeyName {
    WORD Key;
    const char* Name;
};

// Names for keys whose virtual-key code is not a printable letter or digit.
constexpr TKeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_ESCAPE, "Esc"}, {VK_RETURN, "Enter"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},    {VK_HOME, "Home"},    {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},  {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},
};

// Virtual-key codes for A–Z and 0–9 equal their ASCII characters, so those keys name themselves.
// F1–F12 become "F1".."F12", and any other key gives "", which the callers treat as having no
// name.
std::string KeyName(WORD key)
{
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, char(key));
    if (key >= VK_F1 && key <= VK_F12)
        return Concat({"F", std::to_string(key - VK_F1 + 1)});
    for (const TKeyName& k : kKeyNames)
        if (k.Key == key)
            return k.Name;
    return {};
}

// The presenter that Popup uses; empty until SetPopupPresenter installs one.
TPopupPresenter& Presenter()
{
    static TPopupPresenter presenter;
    return presenter;
}

} // namespace

// The key takes the low byte and the modifiers take the high bits, so any key above 0xFF gives 0
// (no shortcut). For example, 'S' with Ctrl gives 0x53 | 0x4000 = 0x4053.
TShortCut ShortCut(WORD key, TShiftState shift)
{
    if (key & 0xFF00)
        return 0;
    TShortCut result = key;
    if (shift.Contains(ssShift))
        result |= scShift;
    if (shift.Contains(ssCtrl))
        result |= scCtrl;
    if (shift.Contains(ssAlt))
        result |= scAlt;
    return result;
}

// Modifiers are always written in the order Shift, Ctrl, Alt, which TextToShortCut reads back in
// any order. If the low byte has no name, the result is "" even when modifiers are set. For
// example, 0x4053 gives "Ctrl+S".
std::string ShortCutToText(TShortCut shortCut)
{
    const std::string name = KeyName(WORD(shortCut & 0xFF));
    if (name.empty())
        return {};
    std::string text;
    if (shortCut & scShift)
        text += "Shift+";
    if (shortCut & scCtrl)
        text += "Ctrl+";
    if (shortCut & scAlt)
        text += "Alt+";
    return text + name;
}

// Each part before a '+' must be a modifier name, or the whole text gives 0. The rest is then
// matched against every key name from 1 to 0xFF. For example, "ctrl+shift+F5" gives scCtrl |
// scShift | VK_F5.
TShortCut TextToShortCut(std::string_view text)
{
    TShortCut modifiers = 0;
    for (;;) {
        const auto plus = text.find('+');
        if (plus == std::string_view::npos || plus + 1 == text.size())
            break;
        const std::string_view part = text.substr(0, plus);
        if (SameText(part, "Shift"))
            modifiers |= scShift;
        else if (SameText(part, "Ctrl"))
            modifiers |= scCtrl;
        else if (SameText(part, "Alt"))
            modifiers |= scAlt;
        else
            return 0;
        text.remove_prefix(plus + 1);
    }
    for (int key = 1; key < 0x100; ++key) {
        const std::string name = KeyName(WORD(key));
        if (!name.empty() && SameText(name, text))
            return TShortCut(modifiers | key);
    }
    return 0;
}

// Only the first single '&' decides, and its letter is upper-cased to match the virtual-key code.
// A '&' in the last place is never read. For example, "Save &as" matches 'A', and "&&Save" matches
// nothing.
bool IsAccel(WORD vk, std::string_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const char c = caption[i + 1];
        const char upper = c >= 'a' && c <= 'z' ? char(c - 32) : c;
        return WORD(upper) == vk;
    }
    return false;
}

// A '&' makes the character after it be copied as it is, so "&&" yields one '&'. A lone '&' at the
// very end is dropped.
std::string StripHotkey(std::string_view caption)
{
    std::string result;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        result += caption[i];
    }
    return result;
}

// The command number is taken from the shared set as soon as the item is built.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(AllocateCommand()) {}

// Children are freed from the back, and each child's parent_ is cleared first. That keeps the
// child's own destructor from calling Remove on this item while items_ is being emptied. The item
// then leaves its own parent and gives its command number back.
TMenuItem::~TMenuItem()
{
    Destroying();
    while (!items_.empty()) {
        TMenuItem* child = items_.back();
        items_.pop_back();
        child->parent_ = nullptr;
        TObject::Free(child);
    }
    if (parent_)
        parent_->Remove(this);
    UsedCommands().erase(command_);
}

// Notifies only on a real change, so setting the same value twice sends no notice.
template <class T> void TMenuItem::Store(T& field, T value, bool rebuild)
{
    if (field == value)
        return;
    field = value;
    Changed(rebuild);
}

// Items that are not yet inside a menu's tree have no menu, so their changes reach no one.
void TMenuItem::Changed(bool rebuild)
{
    if (TMenu* menu = GetParentMenu())
        menu->ItemChanged(this, rebuild);
}

void TMenuItem::SetCaption(const std::string& caption)
{
    Store(caption_, caption, true);
}

void TMenuItem::SetEnabled(bool value)
{
    Store(enabled_, value, false);
}

void TMenuItem::SetVisible(bool value)
{
    Store(visible_, value, true);
}

// Only checking a radio item affects others. Each checked sibling that is a radio item with the
// same GroupIndex under the same parent is unchecked and notified, and then this item is notified.
// Unchecking leaves the siblings alone.
void TMenuItem::SetChecked(bool value)
{
    if (checked_ == value)
        return;
    checked_ = value;
    if (value && radioItem_ && parent_)
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ && sibling->checked_) {
                sibling->checked_ = false;
                sibling->Changed(false);
            }
    Changed(false);
}

void TMenuItem::SetRadioItem(bool value)
{
    Store(radioItem_, value, false);
}

void TMenuItem::SetGroupIndex(std::uint8_t value)
{
    Store(groupIndex_, value, false);
}

void TMenuItem::SetDefault(bool value)
{
    Store(default_, value, false);
}

void TMenuItem::SetShortCut(TShortCut value)
{
    Store(shortCut_, value, false);
}

void TMenuItem::SetImageIndex(int value)
{
    Store(imageIndex_, value, false);
}

// The bitmap is made on first use, so items that never ask for one hold none.
TBitmap* TMenuItem::Bitmap()
{
    if (!bitmap_)
        bitmap_ = std::make_unique<TBitmap>();
    return bitmap_.get();
}

// An index outside 0..Count()-1 is passed to ListIndexError.
TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return items_[std::size_t(index)];
}

int TMenuItem::MenuIndex() const
{
    return parent_ ? parent_->IndexOf(this) : -1;
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

// A null item is ignored, and an item that already has a parent is refused. The index may equal
// Count(), which appends; that is how Add works.
void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item)
        return;
    if (item->parent_)
        throw EInvalidOperation("Menu inserted twice");
    if (index < 0 || index > Count())
        ListIndexError(index);
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    Changed(true);
}

// Unlike Remove, this also frees the item.
void TMenuItem::Delete(int index)
{
    TMenuItem* item = Items(index);
    Remove(item);
    TObject::Free(item);
}

// An item that is not a child is ignored. No change notice goes out while this item is being
// destroyed, because each child's destructor removes itself through here.
void TMenuItem::Remove(TMenuItem* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return;
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
    if (!ComponentState().Contains(csDestroying))
        Changed(true);
}

// Deletes from the back, so no index ever points past the shrinking list.
void TMenuItem::Clear()
{
    while (!items_.empty())
        Delete(Count() - 1);
}

// Both sides are stripped of "&", so "&File" and "file" find the same child; the first match wins.
TMenuItem* TMenuItem::Find(std::string_view caption) const
{
    const std::string wanted = StripHotkey(caption);
    for (TMenuItem* item : items_)
        if (SameText(StripHotkey(item->caption_), wanted))
            return item;
    return nullptr;
}

// Only the root item built by TMenu has menu_ set, so any item reaches its menu through the root.
TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->menu_;
}

// Writes visible_ directly and sends a single notice at the end. A hidden non-line item does not
// reset previousWasLine. For example, "-", A, "-", "-", B, "-" shows A, the first "-" between A
// and B, and B, and hides the other three lines.
void TMenuItem::RethinkLines()
{
    TMenuItem* lastVisible = nullptr;
    bool previousWasLine = true; // a line at the top is redundant
    for (TMenuItem* item : items_) {
        if (item->IsLine()) {
            item->visible_ = !previousWasLine;
            if (item->visible_) {
                previousWasLine = true;
                lastVisible = item;
            }
        } else if (item->visible_) {
            previousWasLine = false;
            lastVisible = item;
        }
    }
    if (lastVisible && lastVisible->IsLine())
        lastVisible->visible_ = false;
    Changed(true);
}

// The root item has no owner and is freed only by this menu; its menu_ is how GetParentMenu finds
// this menu.
TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr))
{
    items_->menu_ = this;
}

TMenu::~TMenu()
{
    TObject::Free(items_);
}

// Items repaint their images, so everyone is told of a change with no source item.
void TMenu::SetImages(TCustomImageList* images)
{
    images_ = images;
    ItemChanged(nullptr, false);
}

// No notices go out while the menu is being destroyed, and OnChange also stays quiet while it is
// loading.
void TMenu::ItemChanged(TMenuItem* source, bool rebuild)
{
    if (!ComponentState().Contains(csDestroying)) {
        MenuBarsChanged(this);
        TPopupMenuTracker::MenuChanged(this, rebuild);
    }
    if (OnChange && !ComponentState().Contains(csDestroying) && !ComponentState().Contains(csLoading))
        OnChange(this, source, rebuild);
}

// Searches the tree depth-first in display order with its own stack. Children are pushed in
// reverse so that the first child is popped first. The root itself never matches, a shortcut of 0
// never matches, and fkHandle matches nothing.
TMenuItem* TMenu::FindItem(unsigned value, TFindItemKind kind) const
{
    std::vector<TMenuItem*> pending{items_};
    while (!pending.empty()) {
        TMenuItem* item = pending.back();
        pending.pop_back();
        if (item != items_) {
            if (kind == fkCommand && item->command_ == value)
                return item;
            if (kind == fkShortCut && item->shortCut_ != 0 && item->shortCut_ == value)
                return item;
        }
        for (auto it = item->items_.rbegin(); it != item->items_.rend(); ++it)
            pending.push_back(*it);
    }
    return nullptr;
}

bool TMenu::DispatchCommand(WORD command)
{
    TMenuItem* item = FindItem(command, fkCommand);
    if (!item)
        return false;
    item->Click();
    return true;
}

// Only the first item found with this shortcut is considered. If that item or any ancestor below
// the root is disabled or hidden, the key is not handled, even when another item has the same
// shortcut.
bool TMenu::IsShortCut(WORD key, TShiftState shift)
{
    const TShortCut wanted = ShortCut(key, shift);
    TMenuItem* item = wanted ? FindItem(wanted, fkShortCut) : nullptr;
    if (!item)
        return false;
    for (TMenuItem* p = item; p && p != items_; p = p->parent_)
        if (!p->enabled_ || !p->visible_)
            return false;
    item->Click();
    return true;
}

// Passing an empty function makes Popup fall back to the tracker.
void SetPopupPresenter(TPopupPresenter presenter)
{
    Presenter() = std::move(presenter);
}

// The point is stored before OnPopup runs, so the handler can read PopupPoint and change the items
// before they are shown. The chosen item is clicked only after the presenter or tracker has
// returned.
void TPopupMenu::Popup(int x, int y)
{
    FPopupPoint = Point(x, y);
    if (OnPopup)
        OnPopup(this);
    TMenuItem* chosen = Presenter() ? Presenter()(*this, FPopupPoint) : TPopupMenuTracker::Track(*this, FPopupPoint);
    if (chosen)
        chosen->Click();
}

} // namespace tovrel
