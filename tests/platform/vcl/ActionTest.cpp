/*
 * Checks how an action and its list drive the controls and menu items linked to them. The action
 * pushes its caption, hint, enabled, visible, images and handler out to each client. The fixture's
 * form owns the list, the action and a logging control, so tests can delete any of them and check
 * that both sides unlink. A click on a linked client runs OnUpdate first and then executes through
 * the list or the action, unless OnClick has been given other code.
 */
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tovrel::test {
namespace {

using TLog = std::vector<std::string>;

// A plain control that logs each ActionChange it gets.
class TActionClient : public TControl {
public:
    TActionClient(TComponent* owner, TLog& log) : TControl(owner), log_(log) {}

protected:
    void ActionChange(TObject* sender, bool checkDefaults) override
    {
        log_.push_back(checkDefaults ? "change with defaults" : "change");
        // The base call is what makes the control take the action's values; the log entry comes
        // first.
        TControl::ActionChange(sender, checkDefaults);
    }

private:
    TLog& log_;
};

void PlainHandler(TObject*) {}
void OtherPlainHandler(TObject*) {}

class ActionTest : public ::testing::Test {
protected:
    ActionTest()
    {
        action->SetActionList(list);
        action->SetCaption("Open");
        action->SetHint("Open a file");
        // A wrong sender logs "execute?", so the log also shows who executed.
        action->SetOnExecute([this](TObject* sender) { log.push_back(sender == action ? "execute" : "execute?"); });
    }

    // log is declared before form, so it outlives the control that holds a reference to it when
    // the form frees the control.
    TLog log;
    // The form owns the list, the action and the control, so the raw pointers below are not
    // deleted by the fixture.
    std::unique_ptr<TComponent> form = std::make_unique<TComponent>(nullptr);
    TActionList* list = new TActionList(form.get());
    TAction* action = new TAction(form.get());
    TActionClient* control = new TActionClient(form.get(), log);
};

// SameEventCode compares what would run: the same function or copies of one lambda match, while
// two separate lambdas with identical bodies do not, and null matches only null.
TEST(SameEventCodeTest, TellsCodeApartNotCopies)
{
    auto lambda = [](TObject*) {};
    const TNotifyEvent fromLambda = lambda;
    struct Case {
        TNotifyEvent a, b;
        bool same;
    } cases[] = {
        {nullptr, nullptr, true},           {PlainHandler, nullptr, false},
        {PlainHandler, PlainHandler, true}, {PlainHandler, OtherPlainHandler, false},
        {fromLambda, fromLambda, true},     {fromLambda, [](TObject*) {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameEventCode(c.a, c.b), c.same);
}

TEST_F(ActionTest, LinkingTakesTheActionsValuesAndFollowsItsChanges)
{
    control->SetCaption("old");
    // Linking replaces the control's caption, hint and OnClick with the action's caption, hint and
    // OnExecute.
    control->SetAction(action);
    EXPECT_EQ(control->Action(), action);
    EXPECT_EQ(control->Caption(), "Open");
    EXPECT_EQ(control->Hint, "Open a file");
    EXPECT_TRUE(SameEventCode(control->OnClick, action->OnExecute()));

    log.clear();
    action->SetEnabled(false);
    action->SetVisible(false);
    action->SetCaption("Close");
    EXPECT_FALSE(control->Enabled());
    EXPECT_FALSE(control->Visible());
    EXPECT_EQ(control->Caption(), "Close");
    // Each of the three setters sends one ActionChange without defaults.
    EXPECT_EQ(log, (TLog{"change", "change", "change"}));

    // An unchanged value tells nobody.
    log.clear();
    action->SetCaption("Close");
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionTest, LinkingWhileLoadingKeepsTheControlsOwnValues)
{
    control->SetCaption("Mine");
    control->Hint = "my hint";
    control->OnClick = [this](TObject*) { log.push_back("own click"); };
    // While loading, the link sends checkDefaults = true and the control keeps its own caption,
    // hint and OnClick, so Click runs only its own code.
    action->BeginLoading();
    control->SetAction(action);
    action->EndLoading();
    EXPECT_EQ(control->Caption(), "Mine");
    EXPECT_EQ(control->Hint, "my hint");
    control->Click();
    EXPECT_EQ(log, (TLog{"change with defaults", "own click"}));
}

TEST_F(ActionTest, ClickExecutesTheActionUnlessOnClickIsOtherCode)
{
    bool enabledOnUpdate = true;
    action->OnUpdate = [&](TObject*) {
        log.push_back("update");
        action->SetEnabled(enabledOnUpdate);
    };
    control->SetAction(action);

    log.clear();
    control->Click();
    EXPECT_EQ(log, (TLog{"update", "execute"}));

    // An update that disables the action stops the click.
    log.clear();
    enabledOnUpdate = false;
    control->Click();
    // OnUpdate disabling the action sends a change to the control, and the click then stops
    // without executing.
    EXPECT_EQ(log, (TLog{"update", "change"}));

    // Other code in OnClick runs alone.
    enabledOnUpdate = true;
    control->OnClick = [this](TObject*) { log.push_back("own click"); };
    log.clear();
    control->Click();
    // With other code in OnClick, the action's OnUpdate is not run either.
    EXPECT_EQ(log, (TLog{"own click"}));
}

TEST_F(ActionTest, TheListHandlesExecuteFirst)
{
    // Setting handled to true keeps the action's own OnExecute from running.
    list->OnExecute = [this](TBasicAction* executed, bool& handled) {
        log.push_back(executed == action ? "list" : "list?");
        handled = true;
    };
    control->SetAction(action);
    log.clear();
    control->Click();
    EXPECT_EQ(log, (TLog{"list"}));
    // ActionComponent is back to nullptr once execution ends.
    EXPECT_EQ(action->ActionComponent(), nullptr);
}

TEST_F(ActionTest, EitherSideMayGoFirst)
{
    control->SetAction(action);
    // Deleting the action unlinks the control and removes the action from its list.
    delete action;
    EXPECT_EQ(control->Action(), nullptr);
    EXPECT_EQ(list->ActionCount(), 0);
    control->Click(); // the copied handler still runs, the action is gone

    auto* second = new TAction(form.get());
    control->SetAction(second);
    // Deleting the control removes it from the action's clients.
    delete control;
    EXPECT_TRUE(second->Clients().empty());
}

TEST_F(ActionTest, TheListOwnsItsActionsAndTellsTheirClientsOfNewImages)
{
    auto* second = new TAction(form.get());
    second->SetActionList(list);
    EXPECT_EQ(list->ActionCount(), 2);
    // Index is the action's position in its list, in the order the actions were added.
    EXPECT_EQ(second->Index(), 1);

    control->SetAction(action);
    log.clear();
    auto* images = new TImageList(form.get());
    list->SetImages(images);
    // Both giving the list images and deleting those images send one change to each linked client,
    // and the list forgets deleted images.
    EXPECT_EQ(log, (TLog{"change"}));
    log.clear();
    delete images;
    EXPECT_EQ(list->Images(), nullptr);
    EXPECT_EQ(log, (TLog{"change"}));

    delete list;
    EXPECT_EQ(control->Action(), nullptr);
    // Deleting the list deletes both its actions, leaving the form one component.
    EXPECT_EQ(form->ComponentCount(), 1); // the control alone
}

TEST_F(ActionTest, AMenuItemFollowsItsActionAndClicksThroughIt)
{
    // The shortcut and image index are passed on to menu items too.
    action->SetShortCut(ShortCut('O', {ssCtrl}));
    action->SetImageIndex(3);
    auto* item = new TMenuItem(form.get());
    item->SetCaption("old");
    item->SetAction(action);
    EXPECT_EQ(item->Action(), action);
    EXPECT_EQ(item->Caption(), "Open");
    EXPECT_EQ(item->Hint, "Open a file");
    EXPECT_EQ(item->ShortCut(), ShortCut('O', {ssCtrl}));
    EXPECT_EQ(item->ImageIndex(), 3);

    action->OnUpdate = [&](TObject*) {
        log.push_back("update");
        action->SetChecked(true);
        action->SetEnabled(false);
    };
    // InitiateAction runs OnUpdate once, and the item takes the checked and enabled state it set.
    item->InitiateAction();
    EXPECT_TRUE(item->Checked());
    EXPECT_FALSE(item->Enabled());
    EXPECT_EQ(log, (TLog{"update"}));

    action->SetCaption("Close");
    EXPECT_EQ(item->Caption(), "Close");

    // OnUpdate is cleared and the action re-enabled so the click goes straight to execute.
    action->OnUpdate = nullptr;
    action->SetEnabled(true);
    log.clear();
    item->Click();
    EXPECT_EQ(log, (TLog{"execute"}));
    EXPECT_EQ(action->ActionComponent(), nullptr);

    delete action;
    EXPECT_EQ(item->Action(), nullptr);
    // InitiateAction is also called with no action linked.
    item->InitiateAction();
    auto* second = new TAction(form.get());
    item->SetAction(second);
    delete item;
    EXPECT_TRUE(second->Clients().empty());
}

} // namespace
} // namespace tovrel::test
