/*
 * Tests of TskShellChangeNotifier, which watches a folder through inotify on a worker thread and
 * reports changes by running its OnChange handler on the main thread. NotifyFiltersToFlags and
 * InotifyEventMatches map filter sets to flags and decide which inotify events count for those
 * flags. The fixture's Watch builds a notifier whose handler counts reports and notes whether each
 * one ran on the main thread. Tests then change a temporary tree and wait, pumping, for a report.
 * Watching starts only once a handler is set, and changing the root or the handler does not stop
 * the running worker.
 */
#include "TempTree.h"

#include "platform/rtl/MainThread.h"
#include "platform/shell/ShellChangeNotifier.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/inotify.h>

namespace tovrel::test {
namespace {

using test::TTempTree;

constexpr int ReportTimeoutMs = 10000;

TEST(NotifyFilterTest, FlagsAndEvents)
{
    using F = TNotifyFilter;
    // The flags of several filters are ORed into one mask.
    EXPECT_EQ(NotifyFiltersToFlags({F::nfFileNameChange, F::nfDirNameChange}), 0x3u);
    EXPECT_EQ(NotifyFiltersToFlags({F::nfAttributeChange, F::nfSizeChange, F::nfWriteChange, F::nfSecurityChange}),
              0x11Cu);
    // A name flag matches a create or move only for its own kind of entry, told apart by IN_ISDIR.
    // Deleting the watched folder itself counts as a folder-name change. IN_ATTRIB counts for
    // security but not for names, and IN_CLOSE_WRITE does not count for names.
    struct Case {
        std::uint32_t Event;
        std::uint32_t Flags;
        bool Matches;
    } cases[] = {
        {IN_CREATE, FILE_NOTIFY_CHANGE_FILE_NAME, true},
        {IN_CREATE | IN_ISDIR, FILE_NOTIFY_CHANGE_FILE_NAME, false},
        {IN_MOVED_TO | IN_ISDIR, FILE_NOTIFY_CHANGE_DIR_NAME, true},
        {IN_DELETE, FILE_NOTIFY_CHANGE_DIR_NAME, false},
        {IN_DELETE_SELF, FILE_NOTIFY_CHANGE_DIR_NAME, true},
        {IN_ATTRIB, FILE_NOTIFY_CHANGE_FILE_NAME, false},
        {IN_ATTRIB, FILE_NOTIFY_CHANGE_SECURITY, true},
        {IN_MODIFY, FILE_NOTIFY_CHANGE_SIZE, true},
        {IN_CLOSE_WRITE, FILE_NOTIFY_CHANGE_FILE_NAME, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InotifyEventMatches(c.Event, c.Flags), c.Matches) << std::hex << c.Event << " " << c.Flags;
}

class ShellChangeNotifierTest : public ::testing::Test {
protected:
    void SetUp() override { TMainThread::SetCurrent(); }
    // Pumping runs any report still queued, so it cannot reach a later test.
    void TearDown() override { TMainThread::Pump(); }

    // A notifier on folder counting its reports, as the list view sets one up.
    std::unique_ptr<TskShellChangeNotifier> Watch(const std::string& folder, bool subTree = false)
    {
        auto notifier = std::make_unique<TskShellChangeNotifier>(nullptr);
        notifier->SetWatchSubTree(subTree);
        notifier->SetRoot(folder);
        notifier->SetOnChange([this] {
            ++reports;
            // The flag latches false once any report arrives off the main thread.
            onMainThread = onMainThread && TMainThread::IsCurrent();
        });
        return notifier;
    }

    // Waits, running main-thread calls, until a report came.
    bool WaitForReport()
    {
        // The wait runs queued main-thread calls, which is where reports arrive. It returns false
        // if no report came within ReportTimeoutMs.
        return TMainThread::WaitPumping([this] { return reports > 0; }, ReportTimeoutMs);
    }

    TTempTree tree;
    int reports = 0;
    bool onMainThread = true;
};

TEST_F(ShellChangeNotifierTest, NoHandlerNoWorker)
{
    TskShellChangeNotifier notifier(nullptr);
    notifier.SetRoot(tree.Root());
    notifier.SetWatchSubTree(false);
    notifier.SetNotifyFilters({TNotifyFilter::nfWriteChange});
    // A root alone starts nothing; only setting a handler starts the worker.
    EXPECT_FALSE(notifier.Watching());
    EXPECT_EQ(notifier.Root(), tree.Root());
    notifier.SetOnChange([] {});
    EXPECT_TRUE(notifier.Watching());
}

TEST_F(ShellChangeNotifierTest, ReportsCreateRenameAndDeleteOnTheMainThread)
{
    const auto notifier = Watch(tree.Root());
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"create file", [&] { tree.File("new.txt"); }},
        {"rename file", [&] { std::rename(tree.Path("new.txt").c_str(), tree.Path("renamed.txt").c_str()); }},
        {"delete file", [&] { std::remove(tree.Path("renamed.txt").c_str()); }},
        {"create folder", [&] { tree.Folder("中文目录"); }},
        {"delete folder", [&] { std::remove(tree.Path("中文目录").c_str()); }},
    };
    for (const auto& [what, change] : changes) {
        // The count is reset before each change, so every change has to bring its own report.
        reports = 0;
        change();
        EXPECT_TRUE(WaitForReport()) << what;
    }
    EXPECT_TRUE(onMainThread);

    // A new handler replaces the old one on the running worker.
    int swapped = 0;
    notifier->SetOnChange([&swapped] { ++swapped; });
    reports = 0;
    tree.File("after-swap");
    EXPECT_TRUE(TMainThread::WaitPumping([&swapped] { return swapped > 0; }, ReportTimeoutMs));
    // Only the new handler runs; the old counting handler is no longer called.
    EXPECT_EQ(reports, 0);
}

TEST_F(ShellChangeNotifierTest, FollowsANewRootWithoutStopping)
{
    const std::string first = tree.Folder("first");
    tree.Folder("second");
    const auto notifier = Watch(first);
    tree.File("first/a");
    ASSERT_TRUE(WaitForReport());
    int made = 0;
    for (const char* root : {"second", "first", "second"}) {
        notifier->SetRoot(tree.Path(root));
        reports = 0;
        // made numbers the files, so each pass creates a new name under the root it has just
        // switched to.
        tree.File(std::string(root) + "/" + std::to_string(++made));
        EXPECT_TRUE(WaitForReport()) << root;
    }
}

TEST_F(ShellChangeNotifierTest, SubTreeIncludesFoldersMadeLater)
{
    tree.Folder("a");
    const auto notifier = Watch(tree.Root(), true);
    tree.File("a/one");
    ASSERT_TRUE(WaitForReport());
    // Once the report for the new folder came, the worker watches it too.
    reports = 0;
    // This folder appears after watching began. Its own report must come first, and then files
    // inside it are seen as well.
    tree.Folder("a/new");
    ASSERT_TRUE(WaitForReport());
    reports = 0;
    tree.File("a/new/two");
    EXPECT_TRUE(WaitForReport());
}

TEST_F(ShellChangeNotifierTest, HandlerMayFreeItsOwnNotifier)
{
    auto notifier = Watch(tree.Root());
    notifier->SetOnChange([&] {
        ++reports;
        // Destroying the notifier from inside its own handler must not hang or crash; afterwards
        // the pointer is null.
        notifier.reset();
    });
    tree.File("x");
    ASSERT_TRUE(WaitForReport());
    EXPECT_EQ(notifier, nullptr);
}

TEST_F(ShellChangeNotifierTest, MissingRootReportsNothingAndStopsCleanly)
{
    // A missing root still counts as watching. Resetting the notifier joins its worker without any
    // report.
    auto notifier = Watch(tree.Path("missing"));
    EXPECT_TRUE(notifier->Watching());
    notifier.reset();
    EXPECT_EQ(reports, 0);
}

TEST_F(ShellChangeNotifierTest, QueuedReportDoesNothingAfterDestruction)
{
    TEvent queued(true, false);
    // The wake-up hook fires when the report is queued, before anything pumps it.
    TMainThread::SetWakeUp([&queued] { queued.SetEvent(); });
    auto notifier = Watch(tree.Root());
    tree.File("change");
    const bool gotQueued = queued.WaitFor(ReportTimeoutMs) == TWaitResult::wrSignaled;
    // The hook is cleared before the assert, because a failed assert returns while queued still
    // exists.
    TMainThread::SetWakeUp({});
    ASSERT_TRUE(gotQueued);
    notifier.reset(); // joins the worker while the report waits in the queue
    // The queued report runs here but must not reach the handler of the destroyed notifier.
    TMainThread::Pump();
    EXPECT_EQ(reports, 0);
}

} // namespace
} // namespace tovrel::test
