/*
 * Builds the ownership tree of components and tells them of each other's insertion and removal. An
 * owner lists its children in components_ and each child points back through owner_;
 * InsertComponent and RemoveComponent keep both sides in step and send opInsert or opRemove
 * through Notify. Notify first drops references and then passes the news down to every owned
 * component. Components with different owners link each other both ways in freeNotifies_, so the
 * destructor can tell them. Loading sets csLoading and csReading, and EndLoading clears them over
 * the whole tree and calls Loaded.
 */
#include "platform/vcl/Component.h"

#include "platform/rtl/Text.h"
#include "platform/vcl/Errors.h"

#include <algorithm>

namespace tovrel {

// The first character must be a letter, underscore or a byte of 0x80 or more, and the rest may
// also be digits. For example "_a1" passes and "1a" fails on its first character.
bool IsValidIdent(std::string_view name)
{
    if (name.empty())
        return false;
    // Letters of other scripts (UTF-8 sequences) count as letters, as the framework's Unicode names allow.
    auto alpha = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    };
    if (!alpha(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

// The order matters. Destroying marks the whole subtree first, then partners are told, then owned
// components are freed, and last the owner removes this object, which sends opRemove to its
// siblings.
TComponent::~TComponent()
{
    Destroying();
    // Partners are unlinked before they are told, so one that does not call the
    // base Notification keeps no pointer to this object.
    while (!freeNotifies_.empty()) {
        // The partner is taken from the back because UnlinkFreeNotification erases it, so the loop
        // ends once the list is empty.
        TComponent* partner = freeNotifies_.back();
        UnlinkFreeNotification(partner);
        partner->Notify(this, opRemove);
    }
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        ListIndexError(index);
    return components_[std::size_t(index)];
}

// This is a linear search of the owner's list and gives -1 when there is no owner.
int TComponent::ComponentIndex() const
{
    if (!owner_)
        return -1;
    const auto& list = owner_->components_;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    // An empty name never matches, so unnamed components can't be found by name.
    if (name.empty())
        return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name))
            return c;
    return nullptr;
}

void TComponent::SetName(std::string_view name)
{
    if (name_ == name)
        return;
    if (!name.empty()) {
        if (!IsValidIdent(name))
            throw EComponentError("'" + std::string(name) + "' is not a valid component name");
        // Only the owner's other components are checked. A match on this component itself is
        // allowed, so renaming to a name that FindComponent matches to itself goes through.
        const TComponent* other = owner_ ? owner_->FindComponent(name) : nullptr;
        if (other && other != this)
            throw EComponentError("A component named " + std::string(name) + " already exists");
    }
    name_ = name;
}

void TComponent::SetSubComponent(bool value)
{
    if (value)
        style_.Include(csSubComponent);
    else
        style_.Exclude(csSubComponent);
}

void TComponent::SetState(TComponentStateFlag flag, bool on)
{
    if (on)
        state_.Include(flag);
    else
        state_.Exclude(flag);
}

// Null and self are ignored. The link is made both ways and only once. For siblings only the flag
// is set, because the owner's broadcast already reaches them.
void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    // Siblings hear of each other's removal through their owner already.
    if (owner_ && component->owner_ == owner_) {
        state_.Include(csFreeNotification);
        return;
    }
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
        freeNotifies_.push_back(component);
        component->freeNotifies_.push_back(this);
    }
    state_.Include(csFreeNotification);
}

void TComponent::UnlinkFreeNotification(TComponent* other)
{
    // Every occurrence is erased from both lists, so unlinking twice does nothing more.
    std::erase(freeNotifies_, other);
    std::erase(other->freeNotifies_, this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (component)
        UnlinkFreeNotification(component);
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    // On opRemove the partner link is dropped before the news is passed down to the owned
    // components.
    if (operation == opRemove && component)
        UnlinkFreeNotification(component);
    // A handler may free siblings; walk a copy and skip those already gone.
    const std::vector<TComponent*> owned = components_;
    for (TComponent* c : owned)
        if (std::find(components_.begin(), components_.end(), c) != components_.end())
            c->Notify(component, operation);
}

void TComponent::Notify(TComponent* component, TOperation operation)
{
    // ReleaseReferencesTo runs before Notification, so a subclass drops its pointer before any
    // handler runs on the news.
    if (operation == opRemove)
        ReleaseReferencesTo(component);
    Notification(component, operation);
}

// This is the low-level add, with no checks and no notice. A child added while the owner reads
// takes the loading flags, so EndLoading finds it.
void TComponent::Insert(TComponent* component)
{
    components_.push_back(component);
    component->owner_ = this;
    if (state_.Contains(csReading)) {
        component->state_.Include(csLoading);
        component->state_.Include(csReading);
    }
}

void TComponent::Remove(TComponent* component)
{
    std::erase(components_, component);
    component->owner_ = nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->owner_ == this)
        return;
    // Moving a component first detaches it from its old owner, which tells the old siblings. A
    // name clash then throws after that detach.
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    if (!component->name_.empty() && FindComponent(component->name_))
        throw EComponentError("A component named " + component->name_ + " already exists");
    Insert(component);
    Notify(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (!component || component->owner_ != this)
        return;
    // opRemove goes out while the component is still listed, so the removed component itself hears
    // of its removal too.
    Notify(component, opRemove);
    Remove(component);
}

void TComponent::DestroyComponents()
{
    // Each pass takes the last component, and RemoveComponent shrinks the list until it is empty.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        RemoveComponent(last);
        Free(last);
    }
}

void TComponent::Destroying()
{
    // The csDestroying check stops the subtree from being marked a second time.
    if (state_.Contains(csDestroying))
        return;
    state_.Include(csDestroying);
    for (TComponent* c : components_)
        c->Destroying();
}

void TComponent::Loaded()
{
    state_.Exclude(csLoading);
}

void TComponent::BeginLoading()
{
    state_.Include(csLoading);
    state_.Include(csReading);
}

// The walk is depth-first, with a parent listed before its children.
void TComponent::CollectReading(std::vector<TComponent*>& list)
{
    if (state_.Contains(csReading))
        list.push_back(this);
    for (TComponent* c : components_)
        c->CollectReading(list);
}

void TComponent::EndLoading()
{
    std::vector<TComponent*> loaded;
    CollectReading(loaded);
    // csReading is cleared everywhere before any Loaded runs, so components created inside a
    // Loaded handler don't pick up loading flags through Insert.
    for (TComponent* c : loaded)
        c->state_.Exclude(csReading);
    for (TComponent* c : loaded) {
        c->Loaded();
        // csLoading is cleared again after Loaded, in case an override doesn't call the base.
        c->state_.Exclude(csLoading);
    }
}

} // namespace tovrel
