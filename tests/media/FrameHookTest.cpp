/*
 * Tests frame-hook plug-ins: shared objects that AddFrameHookLine loads, configures and appends to
 * a chain, that RunFrameHooks applies in chain order to a picture taken from an AVFrame, and that
 * ReleaseFrameHooks releases. A shared module cache keeps every loaded library resident and counts
 * its users, whether chains are built one after another or on several threads. The tests also
 * cover failed additions and their logged reasons, how a hook line is split into words, and the
 * limit on words. The test plug-ins expose their state through TestHookContext.
 */
#include "media/targets/FrameHook.h"
#include "FFmpegLoaderTestSupport.h"
#include "TestHook.h"
#include "media/loader/FFmpegLogger.h"
#include "media/targets/FrameHookModules.h"
#include "platform/rtl/MainThread.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace tovrel::test {
namespace {

// The full path of a test plug-in: the plug-ins folder, the name and ".so".
std::string Plugin(const char* name)
{
    return std::string(TOVREL_HOOK_PLUGINS_DIR) + "/" + name + ".so";
}

// An argument holding the counter's address. The tests expect the counter to rise by one for each
// released entry configured with it.
std::string ReleasedArgument(int& counter)
{
    char text[64];
    std::snprintf(text, sizeof text, "released=%p", static_cast<void*>(&counter));
    return text;
}

// RTLD_NOLOAD returns a handle only if the library is already loaded and never loads it. The extra
// reference that the call takes is dropped at once.
bool ModuleResident(const std::string& file)
{
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

// Valid only for entries whose ctx is a TestHookContext. A process-only plug-in leaves ctx null.
const TestHookContext& Context(const TFrameHookEntry* entry)
{
    return *static_cast<TestHookContext*>(entry->ctx);
}

// Loads the media libraries, collects the logger's error lines and releases
// whatever chain a test leaves behind.
class FrameHookTest : public TRealLibrariesTest {
protected:
    // The head of the chain that a test builds; TearDown releases it.
    TFrameHookEntry* chain = nullptr;
    // The text of every llError line logged while a test runs.
    std::vector<std::string> errors;

    void SetUp() override
    {
        TRealLibrariesTest::SetUp();
        TMainThread::SetCurrent();
        // Only error-level lines are kept; the other levels are ignored.
        GetFFLogger()->SetOnLog([this](const void*, std::uint32_t, TLogLevel level, const std::string& text) {
            if (level == llError)
                errors.push_back(text);
        });
    }
    void TearDown() override
    {
        // The chain is released before the log handler is removed and before the base teardown
        // runs.
        ReleaseFrameHooks(&chain);
        GetFFLogger()->SetOnLog(nullptr);
        TRealLibrariesTest::TearDown();
    }
};

TEST_F(FrameHookTest, EachPluginSeesThePictureAsThePreviousOneLeftIt)
{
    int released = 0;
    const std::string invert = Plugin("hook_invert");
    // With bars in the line, the words are the path, "add=10" and the released argument. argc
    // counts all three, and args[0] is the plug-in's path.
    ASSERT_EQ(AddFrameHookLine(&chain, invert + "|add=10|" + ReleasedArgument(released)), 0);
    // This second entry has no add argument, so its add stays 0. It is appended behind the first
    // entry.
    ASSERT_EQ(AddFrameHookLine(&chain, invert + " " + ReleasedArgument(released)), 0);
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(chain->next, nullptr);
    EXPECT_EQ(Context(chain).argc, 3);
    EXPECT_EQ(std::string(Context(chain).args[0]), invert);
    EXPECT_EQ(std::string(Context(chain).args[1]), "add=10");
    EXPECT_EQ(Context(chain->next).add, 0);

    // Rows padded past the width, as decoders leave them.
    const int stride = 8;
    // Two rows, each 8 bytes wide, of which the hook is told only the first 4 samples; chroma is
    // left unset.
    std::uint8_t luma[2 * stride];
    std::uint8_t chroma[2][stride];
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < stride; ++x)
            luma[y * stride + x] = static_cast<std::uint8_t>(100 + x + y);
    // Value-initialised, so data[3] and the other unused planes are null.
    AVFrame frame{};
    frame.data[0] = luma;
    frame.data[1] = chroma[0];
    frame.data[2] = chroma[1];
    frame.linesize[0] = stride;
    frame.linesize[1] = frame.linesize[2] = stride / 2;

    // Copies the plane pointers and line sizes as they are, with no copy of the pixels.
    FrameHookPicture picture = HookPictureFromFrame(frame);
    EXPECT_EQ(picture.data[2], chroma[1]);
    EXPECT_EQ(picture.linesize[1], stride / 2);
    EXPECT_EQ(picture.data[3], nullptr);
    // A 4x2 picture at pts 1040000. The second entry records these values in its context.
    RunFrameHooks(chain, &picture, AV_PIX_FMT_YUV420P, 4, 2, 1040000);

    // invert, add 10, invert: every sample of the picture drops by 10; the
    // padding beyond the width stays as it was.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < stride; ++x)
            EXPECT_EQ(luma[y * stride + x], 100 + x + y - (x < 4 ? 10 : 0)) << x << "," << y;
    // For example, sample 100 is inverted to 155, raised by 10 to 165, and inverted again to 90.
    const TestHookContext& second = Context(chain->next);
    EXPECT_EQ(second.lastPixFmt, AV_PIX_FMT_YUV420P);
    EXPECT_EQ(second.lastWidth, 4);
    EXPECT_EQ(second.lastHeight, 2);
    EXPECT_EQ(second.lastPts, 1040000);

    // Releasing empties the chain and calls each entry's release once, so the counter reaches 2.
    ReleaseFrameHooks(&chain);
    EXPECT_EQ(chain, nullptr);
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrameHookTest, AProcessOnlyPluginWithItsNameAloneNeedsNoConfigure)
{
    // With the name alone and no arguments, the missing Configure entry is not required, and ctx
    // stays null.
    ASSERT_EQ(AddFrameHookLine(&chain, Plugin("hook_process_only")), 0);
    EXPECT_EQ(chain->ctx, nullptr);
    EXPECT_EQ(chain->Configure, nullptr);
    EXPECT_EQ(chain->Release, nullptr);
    std::uint8_t luma[2] = {0, 200};
    FrameHookPicture picture{{luma, nullptr, nullptr, nullptr}, {2, 0, 0, 0}};
    // Inversion turns 0 into 255 and 200 into 55. A missing pts is passed on without complaint.
    RunFrameHooks(chain, &picture, AV_PIX_FMT_GRAY8, 2, 1, AV_NOPTS_VALUE);
    EXPECT_EQ(luma[0], 255);
    EXPECT_EQ(luma[1], 55);
}

TEST_F(FrameHookTest, AFailedAdditionLeavesTheChainAndReportsWhy)
{
    struct TCase {
        std::string file;
        std::string more;
        std::int32_t result;
        std::string message; // with the file name in place of %s
    };
    const std::string missing = Plugin("hook_absent");
    // Each failure has its own code and logged message: a missing file reports the loader's
    // reason; a library without Process reports that; a process-only plug-in given an argument
    // needs Configure; "refuse" makes Configure fail. An empty line fails quietly.
    const TCase cases[] = {
        {missing, "", kHookLoadFailed, missing + ": cannot open shared object file: No such file or directory"},
        {Plugin("hook_no_process"), "", kHookMissingEntry, "Failed to find Process entrypoint in %s"},
        {Plugin("hook_process_only"), " x", kHookMissingEntry, "Failed to find Configure entrypoint in %s"},
        {Plugin("hook_invert"), " refuse", kHookConfigureRefused, "Failed to Configure %s"},
        {"", "", kHookMissingEntry, ""},
    };
    int released = 0;
    ASSERT_EQ(AddFrameHookLine(&chain, Plugin("hook_invert") + " " + ReleasedArgument(released)), 0);
    // The first entry must stay the chain's only entry after every failed addition.
    TFrameHookEntry* const first = chain;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file + c.more);
        errors.clear();
        EXPECT_EQ(AddFrameHookLine(&chain, c.file + c.more), c.result);
        EXPECT_EQ(chain, first);
        EXPECT_EQ(chain->next, nullptr);
        std::string expected = c.message;
        // The file name takes the place of the %s in the expected message.
        if (auto at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, c.file);
        EXPECT_EQ(errors, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
        // A library that loaded stays loaded, plug-in or not; the cache keeps it.
        if (!c.file.empty() && c.file != missing) {
            EXPECT_TRUE(ModuleResident(c.file));
        }
    }
    // Failed additions release nothing, and the first entry has not been released yet.
    EXPECT_EQ(released, 0);
    // The refused Configure added no user, so only the first entry counts.
    EXPECT_EQ(HookModuleCache().Users(Plugin("hook_invert")), 1);
}

TEST_F(FrameHookTest, ThePluginOfTwoChainsIsLoadedOnceAndKeptLoaded)
{
    const std::string invert = Plugin("hook_invert");
    int releasedA = 0;
    int releasedB = 0;
    TFrameHookEntry* other = nullptr;
    ASSERT_EQ(AddFrameHookLine(&chain, invert + " " + ReleasedArgument(releasedA)), 0);
    ASSERT_EQ(AddFrameHookLine(&other, invert + " " + ReleasedArgument(releasedB)), 0);
    // One module is shared, and each entry gets its own context.
    EXPECT_EQ(chain->Module, other->Module);
    EXPECT_NE(chain->ctx, other->ctx);
    // The serial counts configurations made within the loaded module.
    EXPECT_EQ(Context(chain).serial, 1);
    EXPECT_EQ(Context(other).serial, 2);
    EXPECT_EQ(HookModuleCache().Users(invert), 2);

    ReleaseFrameHooks(&chain);
    EXPECT_EQ(releasedA, 1);
    EXPECT_EQ(releasedB, 0);
    // The module stays resident once its last user goes, so a later addition continues the serial
    // at 3.
    EXPECT_TRUE(ModuleResident(invert));

    ReleaseFrameHooks(&other);
    EXPECT_EQ(releasedB, 1);
    EXPECT_EQ(HookModuleCache().Users(invert), 0);
    EXPECT_TRUE(ModuleResident(invert));

    // The next job finds the plug-in still loaded: it goes on counting.
    ASSERT_EQ(AddFrameHookLine(&chain, invert), 0);
    EXPECT_EQ(Context(chain).serial, 3);
}

// Jobs set up and run on several threads share the module and its cache.
TEST_F(FrameHookTest, ChainsOfSeveralThreadsShareThePluginSafely)
{
    const std::string invert = Plugin("hook_invert");
    // Each thread builds, runs and releases its own chain 20 times, counting any failed addition
    // or wrong result.
    auto job = [&invert](std::int32_t& failures) {
        for (int round = 0; round < 20; ++round) {
            TFrameHookEntry* own = nullptr;
            if (AddFrameHookLine(&own, invert + "|add=1") != 0)
                ++failures;
            std::uint8_t luma[3] = {0, 1, 2};
            FrameHookPicture picture{{luma, nullptr, nullptr, nullptr}, {3, 0, 0, 0}};
            RunFrameHooks(own, &picture, AV_PIX_FMT_GRAY8, 3, 1, round);
            // The plug-in inverts and then adds 1, modulo 256: 0 becomes 255 and then 0, and 2
            // becomes 253 and then 254.
            if (luma[0] != 0 || luma[2] != 254)
                ++failures;
            ReleaseFrameHooks(&own);
        }
    };
    // One counter per thread, so the threads never write the same variable.
    std::int32_t failures[2] = {0, 0};
    std::thread first(job, std::ref(failures[0]));
    std::thread second(job, std::ref(failures[1]));
    first.join();
    second.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
    // Once every chain is released, the module has no users left.
    EXPECT_EQ(HookModuleCache().Users(invert), 0);
}

TEST(FrameHookLine, SplitsAtBarsWhenThereAreAnyElseAtSpaces)
{
    struct TCase {
        std::string line;
        std::vector<std::string> words;
    };
    // When a bar is present, only bars separate words, spaces stay inside them, and empty words
    // are dropped. Otherwise runs of spaces separate words. A blank or empty line has no words.
    const TCase cases[] = {
        {"hook.so -c  red", {"hook.so", "-c", "red"}},
        {"hook.so|text with spaces||x|", {"hook.so", "text with spaces", "x"}},
        {"  ", {}},
        {"", {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitHookLine(c.line), c.words) << c.line;
}

TEST_F(FrameHookTest, AHookLineHoldsAtMost63Words)
{
    std::string line = Plugin("hook_invert");
    // The path plus 62 "w" words makes 63. One more word gives kHookTooManyWords and appends
    // nothing.
    for (int word = 1; word < 63; ++word)
        line += " w";
    ASSERT_EQ(AddFrameHookLine(&chain, line), 0);
    EXPECT_EQ(Context(chain).argc, 63);
    EXPECT_EQ(AddFrameHookLine(&chain, line + " w"), kHookTooManyWords);
    EXPECT_EQ(chain->next, nullptr);
}

} // namespace
} // namespace tovrel::test
