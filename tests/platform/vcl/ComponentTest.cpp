/*
 * Tests the ownership rules of TComponent. An owner frees the components it owns when it is freed,
 * and a freed child takes itself out of its owner's list. Names are checked and are found without
 * regard to case. Removal notifications reach linked components. Loading keeps events quiet until
 * EndLoading calls Loaded on each component. TProbe writes its frees and Loaded calls as strings
 * into a vector that the test owns, so each test can compare the exact order of events.
 */
#include "platform/vcl/Component.h"
#include "platform/vcl/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrel::test {
namespace {

// A component that links to another one, logs what happens to it and raises
// an event from a setter unless it is loading, as controls do.
class TProbe : public TComponent {
public:
    // The log pointer is borrowed and must outlive the probe, because the destructor writes to it.
    TProbe(TComponent* owner, std::string label, std::vector<std::string>* log)
        : TComponent(owner), label_(std::move(label)), log_(log)
    {}
    ~TProbe() override { log_->push_back("free " + label_); }

    TComponent* Link = nullptr;
    TNotifyEvent OnChange;

    // A null link only clears Link and registers nothing. A non-null link is asked to send
    // Notification(opRemove) here when it is freed.
    void SetLink(TComponent* link)
    {
        Link = link;
        if (link)
            link->FreeNotification(this);
    }
    void SetValue(int value)
    {
        value_ = value;
        // Setters stay quiet while csLoading is set, so a value set during loading raises no
        // OnChange. The third test sets 1 while loading and sees no call.
        if (!ComponentState().Contains(csLoading) && OnChange)
            OnChange(this);
    }

protected:
    // The base class runs first. Only the removal of the current link clears Link, so Link never
    // points at a freed component.
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == Link)
            Link = nullptr;
    }
    void Loaded() override
    {
        TComponent::Loaded();
        // The suffix shows whether csReading is still set when Loaded runs. The third test expects
        // plain 'loaded <label>', so that flag is already cleared by then.
        log_->push_back("loaded " + label_ + (ComponentState().Contains(csReading) ? " reading" : ""));
    }

private:
    std::string label_;
    std::vector<std::string>* log_;
    int value_ = 0;
};

TEST(Component, OwnerFreesWhatItOwnsLastFirstAndChildLeavesOwnerWhenFreed)
{
    std::vector<std::string> log;
    auto* form = new TProbe(nullptr, "form", &log);
    auto* a = new TProbe(form, "a", &log);
    auto* b = new TProbe(form, "b", &log);
    new TProbe(a, "a1", &log);
    a->SetName("ButtonA");
    // Lookup ignores case, so 'buttona' finds the component named 'ButtonA'.
    EXPECT_EQ(form->FindComponent("buttona"), a);
    // A name that differs from a sibling's only in case counts as a clash. A name that starts with
    // a digit or holds a space is refused.
    EXPECT_THROW(b->SetName("BUTTONA"), EComponentError);
    EXPECT_THROW(b->SetName("1bad"), EComponentError);
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    b->SetName("滤镜设置"); // letters of any script
    EXPECT_EQ(form->FindComponent("滤镜设置"), b);

    // Freeing b removes it from form's list, so form keeps only a, at index 0.
    TObject::Free(b);
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(a->ComponentIndex(), 0);

    log.clear();
    // The probe's own destructor body logs 'free form' before the base class frees the owned
    // components. a1 goes with a, and b is already gone.
    TObject::Free(form);
    EXPECT_EQ(log, (std::vector<std::string>{"free form", "free a", "free a1"}));
}

TEST(Component, RemovalReachesFreeNotificationPartnersAndSiblings)
{
    std::vector<std::string> log;
    auto* form = new TProbe(nullptr, "form", &log);
    auto* images = new TProbe(nullptr, "images", &log); // another owner: needs FreeNotification
    auto* button = new TProbe(form, "button", &log);
    auto* sibling = new TProbe(form, "sibling", &log);
    button->SetLink(images);
    auto* other = new TProbe(form, "other", &log);
    other->SetLink(sibling);

    // images has no owner, so button hears of its removal only through the FreeNotification that
    // SetLink registered.
    TObject::Free(images);
    EXPECT_EQ(button->Link, nullptr);
    // sibling shares its owner with other, and its removal clears other's Link.
    TObject::Free(sibling);
    EXPECT_EQ(other->Link, nullptr);

    // A partner freed first is unlinked: freeing the target later must not
    // reach it (ASan would report the use after free).
    auto* target = new TProbe(nullptr, "target", &log);
    auto* watcher = new TProbe(nullptr, "watcher", &log);
    watcher->SetLink(target);
    // Freeing watcher first must take it off target's notification list. Otherwise, freeing target
    // would call Notification on freed memory.
    TObject::Free(watcher);
    TObject::Free(target);
    TObject::Free(form);
}

TEST(Component, LoadingSilencesEventsUntilEndLoadingThenLoadedRunsOnceInCreationOrder)
{
    std::vector<std::string> log;
    int changes = 0;
    TProbe form(nullptr, "form", &log);
    // Components created while form is loading are marked as well: edit gets csLoading and its
    // child inner gets csReading.
    form.BeginLoading();
    auto* edit = new TProbe(&form, "edit", &log);
    auto* inner = new TProbe(edit, "inner", &log);
    edit->OnChange = [&](TObject*) { ++changes; };
    EXPECT_TRUE(edit->ComponentState().Contains(csLoading));
    EXPECT_TRUE(inner->ComponentState().Contains(csReading));
    edit->SetValue(1);
    EXPECT_EQ(changes, 0);

    // EndLoading calls Loaded on form, then edit, then inner, and leaves every component's state
    // empty. Events fire again after that.
    form.EndLoading();
    EXPECT_EQ(log, (std::vector<std::string>{"loaded form", "loaded edit", "loaded inner"}));
    for (const TComponent* c :
         {static_cast<TComponent*>(&form), static_cast<TComponent*>(edit), static_cast<TComponent*>(inner)})
        EXPECT_TRUE(c->ComponentState().Empty());
    edit->SetValue(2);
    EXPECT_EQ(changes, 1);

    // Created after loading: no loading state, and a second EndLoading loads nothing again.
    auto* late = new TProbe(&form, "late", &log);
    EXPECT_FALSE(late->ComponentState().Contains(csLoading));
    log.clear();
    form.EndLoading();
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace tovrel::test
