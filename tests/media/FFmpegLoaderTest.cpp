/*
 * Tests the global FFmpeg loader against the system's libraries and against fake ones kept in
 * folders under FakeLibs. The loader is one shared object, so each test must start with no library
 * loaded, and TearDown unloads each library as often as it is still loaded and resets the path,
 * the SDL file name and the logger switch. Tests check which file each library comes from, that FF
 * and SDL entries are bound after a load and null after an unload, that a failed set leaves
 * nothing of itself loaded and says why, and that loads of a set are counted.
 */
#include "media/loader/FFmpegLoader.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegLoaderSDL.h"
#include "media/loader/FFmpegLogger.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace tovrel::test {
namespace {

// Each subfolder ("good", "missing", "oldmajor") holds fakes that make loading succeed or fail in
// its own way.
const std::string FakeLibs = TOVREL_FAKE_LIBS_DIR;
constexpr TLibraries AllLibraries{TLibrary::avCodec,  TLibrary::avDevice, TLibrary::avFilter,
                                  TLibrary::avFormat, TLibrary::avUtil,   TLibrary::swScale,
                                  TLibrary::myUtil,   TLibrary::lbSDL,    TLibrary::swResample};

// dladdr maps an address to the path of the shared object that holds it; a failed lookup gives an
// empty string, so the checks below fail instead of reading a null name.
std::string ModuleOf(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
}

// rfind starting at position 0 can match only at the start, so this is a prefix test; an empty
// prefix always matches.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

class FFmpegLoaderTest : public ::testing::Test {
protected:
    TFFmpegLoader& loader = GlobalFFmpegLoader();
    void SetUp() override
    {
        // A library left loaded by an earlier test would make this test's results depend on test
        // order.
        for (int i = 0; i < kLibraryCount; ++i)
            ASSERT_FALSE(loader.Loaded(TLibrary(i))) << "left loaded: " << i;
        loader.SetInstallLogger(false); // the fakes have no real log functions
    }
    void TearDown() override
    {
        // One Unload may not be enough: each successful set load counts a user, so a library
        // loaded twice needs two unloads.
        for (int i = 0; i < kLibraryCount; ++i)
            while (loader.Loaded(TLibrary(i)))
                loader.Unload(TLibrary(i));
        // Resetting these keeps a folder or SDL name set by one test from carrying into the next.
        loader.SetLibraryPath("");
        loader.SetLibraryFileName(TLibrary::lbSDL, "");
        loader.SetInstallLogger(true);
    }
};

TEST_F(FFmpegLoaderTest, FileNamesFollowTheSonames)
{
    EXPECT_EQ(loader.GetLibraryFileName(TLibrary::avCodec), "libavcodec.so.59");
    EXPECT_EQ(loader.GetLibraryFileName(TLibrary::avDevice), "libavdevice.so.59");
    EXPECT_EQ(loader.GetLibraryFileName(TLibrary::avFilter), "libavfilter.so.8");
    EXPECT_EQ(loader.GetLibraryFileName(TLibrary::avFormat), "libavformat.so.59");
    EXPECT_EQ(loader.GetLibraryFileName(TLibrary::avUtil), "libavutil.so.57");
    EXPECT_EQ(loader.GetLibraryFileName(TLibrary::swScale), "libswscale.so.6");
    EXPECT_EQ(loader.GetLibraryFileName(TLibrary::swResample), "libswresample.so.4");
    // myUtil is the C library, loaded like the FFmpeg ones so its functions can be bound into FF.
    EXPECT_EQ(loader.GetLibraryFileName(TLibrary::myUtil), "libc.so.6");
    EXPECT_EQ(loader.GetLibraryFileName(TLibrary::lbSDL), "libSDL2-2.0.so.0");
    // The player's set carries SDL but not libavdevice; the task set carries libswresample but not
    // SDL.
    EXPECT_FALSE(PlayerLibraries.Contains(TLibrary::avDevice));
    EXPECT_TRUE(TaskLibraries.Contains(TLibrary::swResample));
    EXPECT_FALSE(TaskLibraries.Contains(TLibrary::lbSDL));
    EXPECT_TRUE(PlayerLibraries.Contains(TLibrary::lbSDL));
}

// Debian's libraries, found through the system's search when the library
// folder does not exist; the player's set brings SDL2.
TEST_F(FFmpegLoaderTest, RealLibrariesLoadFromTheSystemWhenTheFolderIsMissing)
{
    // The folder does not exist, so every library must come from the dynamic linker's own search.
    loader.SetLibraryPath("/nonexistent/LibAV");
    ASSERT_TRUE(loader.Load(PlayerLibraries)) << loader.LastErrMsg();
    EXPECT_TRUE(loader.Loaded(PlayerLibraries));
    // FFmpeg packs a version as major << 16 | minor << 8 | micro, so the shift leaves the major,
    // checked against the headers the test was built with.
    EXPECT_EQ(FF.avcodec_version() >> 16, unsigned(LIBAVCODEC_VERSION_MAJOR));
    EXPECT_EQ(FF.avformat_version() >> 16, unsigned(LIBAVFORMAT_VERSION_MAJOR));
    EXPECT_EQ(FF.swresample_version() >> 16, unsigned(LIBSWRESAMPLE_VERSION_MAJOR));
    ASSERT_NE(FF.avcodec_find_decoder_by_name("pcm_s16le"), nullptr);
    ASSERT_NE(SDL.SDL_GetError, nullptr);
    EXPECT_FALSE(loader.Loaded(TLibrary::avDevice));

    // Unloading clears the bound entries to nullptr, in FF and in SDL.
    loader.Unload(PlayerLibraries);
    EXPECT_FALSE(loader.Loaded(TLibrary::avCodec));
    EXPECT_EQ(FF.avcodec_open2, nullptr);
    EXPECT_EQ(SDL.SDL_Init, nullptr);
}

// The device library's formats join libavformat's lists once it loads, as
// every other library's own do.
TEST_F(FFmpegLoaderTest, TheDeviceLibraryRegistersItsDevicesAsItLoads)
{
    const TLibraries withDevices{TLibrary::avUtil, TLibrary::avCodec, TLibrary::avFormat, TLibrary::avDevice};
    ASSERT_TRUE(loader.Load(withDevices)) << loader.LastErrMsg();
    // lavfi is an input device from libavdevice, while matroska is one of libavformat's own
    // demuxers.
    EXPECT_NE(FF.av_find_input_format("lavfi"), nullptr);
    EXPECT_NE(FF.av_find_input_format("matroska"), nullptr);
    loader.Unload(withDevices);
}

// A set form needs at least one library: an empty set is the caller's error.
TEST_F(FFmpegLoaderTest, AnEmptySetFailsAnAssertion)
{
    // All three set forms reject an empty set with an assertion rather than returning a result.
    EXPECT_THROW(loader.Load(TLibraries{}), EAssertionFailed);
    EXPECT_THROW(loader.Loaded(TLibraries{}), EAssertionFailed);
    EXPECT_THROW(loader.Unload(TLibraries{}), EAssertionFailed);
}

// A folder without the C library: libc comes from the system, avutil from the folder.
TEST_F(FFmpegLoaderTest, TheFolderComesFirstAndTheSystemFillsIn)
{
    loader.SetLibraryPath(FakeLibs + "/good");
    ASSERT_TRUE(loader.Load(TLibraries{TLibrary::avUtil, TLibrary::swScale, TLibrary::myUtil})) << loader.LastErrMsg();
    EXPECT_TRUE(StartsWith(ModuleOf(reinterpret_cast<void*>(FF.av_log)), FakeLibs + "/good/libavutil.so.57"));
    // The "good" folder has no libc.so.6, so fopen must resolve to the system's C library.
    EXPECT_NE(ModuleOf(reinterpret_cast<void*>(FF.fopen)).find("libc.so.6"), std::string::npos);
}

struct TFailureCase {
    const char* name;
    const char* folder;
    TLibraries libraries;
    // The prefix LastErrMsg must start with; dlerrorPart is a piece of the dynamic linker's text
    // that must appear in it too.
    std::string expectedStart;
    const char* dlerrorPart;
};

class FFmpegLoaderFailureTest : public FFmpegLoaderTest, public ::testing::WithParamInterface<TFailureCase> {};

// Each failure names the library or entry in the loader's words, with the
// dynamic linker's text, and leaves nothing of the failed set loaded.
TEST_P(FFmpegLoaderFailureTest, FailsWithItsMessageAndLeavesNothingLoaded)
{
    const TFailureCase& c = GetParam();
    loader.SetLibraryPath(FakeLibs + "/" + c.folder);
    // No folder holds this name, so in MissingLibrary avUtil loads first and SDL then fails, which
    // checks that avUtil is rolled back.
    loader.SetLibraryFileName(TLibrary::lbSDL, "libSDL-none.so.0");
    EXPECT_FALSE(loader.Load(c.libraries));
    EXPECT_TRUE(StartsWith(loader.LastErrMsg(), c.expectedStart)) << loader.LastErrMsg();
    EXPECT_NE(loader.LastErrMsg().find(c.dlerrorPart), std::string::npos) << loader.LastErrMsg();
    for (int i = 0; i < kLibraryCount; ++i)
        EXPECT_FALSE(loader.Loaded(TLibrary(i))) << i;
    // The entries of libraries in the failed sets must be cleared, not left pointing into unloaded
    // code.
    EXPECT_EQ(FF.sws_freeContext, nullptr);
    EXPECT_EQ(FF.av_log, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FFmpegLoaderFailureTest,
    ::testing::Values(TFailureCase{"MissingLibrary", "good", TLibraries{TLibrary::avUtil, TLibrary::lbSDL},
                                   "Load library " + FakeLibs + "/good/libSDL-none.so.0 error: libSDL-none.so.0",
                                   "cannot open shared object file"},
                      TFailureCase{"MissingFunction", "missing", TLibraries{TLibrary::avUtil, TLibrary::swScale},
                                   "Load function sws_scale@libswscale.so.6 error: ", "undefined symbol: sws_scale"},
                      TFailureCase{"WrongMajorVersion", "oldmajor", TLibraries{TLibrary::avUtil},
                                   "Load library libavutil.so.57 error: version " +
                                       std::to_string(LIBAVUTIL_VERSION_MAJOR - 1) + ".1.0, major " +
                                       std::to_string(LIBAVUTIL_VERSION_MAJOR) + " expected",
                                   "expected"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FFmpegLoaderTest, VariablesBindByAddressAndAMissingOneIsNamed)
{
    std::string error;
    // A static helper outside the loader's counting: the test owns the handle and must dlclose it
    // itself.
    void* handle = TFFmpegLoader::LoadLibraryFromFolder(FakeLibs + "/good", "libavutil.so.57", error);
    ASSERT_NE(handle, nullptr) << error;
    // BindVariable returns the symbol's address; the fake libavutil's fake_variable holds 42.
    auto* variable = static_cast<int*>(TFFmpegLoader::BindVariable("libavutil.so.57", handle, "fake_variable"));
    EXPECT_EQ(*variable, 42);
    try {
        // A missing variable throws ELibraryBindError instead of returning null.
        TFFmpegLoader::BindVariable("libavutil.so.57", handle, "av_pix_fmt_descriptors");
        ADD_FAILURE() << "no error for a missing variable";
    } catch (const ELibraryBindError& e) {
        std::string text = e.what();
        EXPECT_TRUE(StartsWith(text, "Load variable av_pix_fmt_descriptors@libavutil.so.57 error: ")) << text;
        EXPECT_NE(text.find("undefined symbol: av_pix_fmt_descriptors"), std::string::npos) << text;
    }
    dlclose(handle);
}

// A failed set rolls back only what it loaded itself: a library that another
// set loaded earlier stays loaded and bound.
TEST_F(FFmpegLoaderTest, AFailedSetKeepsLibrariesOtherSetsUse)
{
    loader.SetLibraryPath(FakeLibs + "/good");
    ASSERT_TRUE(loader.Load(TLibraries{TLibrary::avUtil}));
    loader.SetLibraryPath(FakeLibs + "/missing");
    // The first set's avUtil count keeps it loaded when this set fails on swScale in "missing".
    EXPECT_FALSE(loader.Load(TLibraries{TLibrary::avUtil, TLibrary::swScale}));
    EXPECT_TRUE(loader.Loaded(TLibrary::avUtil));
    EXPECT_NE(FF.av_log, nullptr);
    EXPECT_FALSE(loader.Loaded(TLibrary::swScale));
    // One Unload matches the one successful load of avUtil.
    loader.Unload(TLibraries{TLibrary::avUtil});
    EXPECT_FALSE(loader.Loaded(TLibrary::avUtil));
}

// Each successful set load counts a user; the libraries go with the last one.
// The second load binds nothing new, and the last error stays readable.
TEST_F(FFmpegLoaderTest, LoadingASetTwiceNeedsTwoUnloads)
{
    loader.SetLibraryPath(FakeLibs + "/missing");
    // A known failure first, so the check below can show that successful loads leave LastErrMsg as
    // it was.
    EXPECT_FALSE(loader.Load(TLibraries{TLibrary::swScale}));
    std::string failure = loader.LastErrMsg();
    loader.SetLibraryPath(FakeLibs + "/good");
    const TLibraries set{TLibrary::avUtil, TLibrary::swScale};
    ASSERT_TRUE(loader.Load(set));
    auto bound = FF.sws_scale;
    ASSERT_TRUE(loader.Load(set));
    // The second load binds nothing new, so the entry keeps its first address.
    EXPECT_EQ(FF.sws_scale, bound);
    EXPECT_EQ(loader.LastErrMsg(), failure);
    loader.Unload(set);
    // Two successful loads mean two users; the first Unload only drops one.
    EXPECT_TRUE(loader.Loaded(set));
    loader.Unload(set);
    EXPECT_FALSE(loader.Loaded(TLibrary::avUtil));
    EXPECT_FALSE(loader.Loaded(TLibrary::swScale));
}

TEST_F(FFmpegLoaderTest, LoadAVLibCopiesTheFailureForTheComponent)
{
    std::string componentError;
    // LoadAVLib sets the library path, loads the set and copies the loader's error text into the
    // caller's string.
    EXPECT_FALSE(loader.LoadAVLib(TLibraries{TLibrary::swScale}, FakeLibs + "/missing", componentError));
    EXPECT_EQ(loader.LibraryPath(), FakeLibs + "/missing");
    EXPECT_EQ(componentError, loader.LastErrMsg());
    EXPECT_FALSE(loader.Loaded(AllLibraries));
}

} // namespace
} // namespace tovrel::test
