// The desktop's chime on the dummy sound driver: a WAV plays without
// waiting, a second one replaces the first, and a missing file is nothing.
#include "app/main/SystemActions.h"
#include "platform/rtl/MainThread.h"
#include "support/TestMedia.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <vector>

namespace tovrel::test {

namespace {

// A silent 8 kHz mono 16-bit WAV of `bytes` sample bytes.
void WriteSilentWav(const std::filesystem::path& path, std::uint32_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(8000);  // samples per second
    u32(16000); // bytes per second
    u16(2);     // block
    u16(16);    // bits
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

// The sound devices playing now, with what each still has queued (in
// bytes), asked of the SDL library the chimes loaded.
std::vector<std::uint32_t> QueuedOfPlayingDevices()
{
    constexpr int kPlaying = 1; // SDL_AUDIO_PLAYING
    std::vector<std::uint32_t> queued;
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!sdl)
        return queued;
    const auto status = reinterpret_cast<int (*)(std::uint32_t)>(dlsym(sdl, "SDL_GetAudioDeviceStatus"));
    const auto size = reinterpret_cast<std::uint32_t (*)(std::uint32_t)>(dlsym(sdl, "SDL_GetQueuedAudioSize"));
    for (std::uint32_t id = 1; status && size && id < 256; ++id)
        if (status(id) == kPlaying)
            queued.push_back(size(id));
    dlclose(sdl);
    return queued;
}

} // namespace

TEST(SystemActionsTest, ChimesPlayOneAfterAnotherAndAMissingFilePlaysNothing)
{
    TMainThread::SetCurrent();
    const std::string wav = media::FixturePath(media::Fixture::PcmWav).string();
    // The second chime is longer than the whole of the first: what is queued tells them apart.
    const auto longer = std::filesystem::path(testing::TempDir()) / "longer_chime.wav";
    const auto longerBytes = std::uint32_t(std::filesystem::file_size(wav)) * 4 + 160000;
    WriteSilentWav(longer, longerBytes);
    std::shared_ptr<ISystemActions> actions = DesktopSystemActions();
    actions->PlaySound(wav + ".missing");
    EXPECT_TRUE(QueuedOfPlayingDevices().empty()) << "a missing file played";
    actions->PlaySound(wav);
    EXPECT_EQ(QueuedOfPlayingDevices().size(), 1u) << "the first chime does not play";
    actions->PlaySound(longer.string());
    const auto playing = QueuedOfPlayingDevices();
    ASSERT_EQ(playing.size(), 1u) << "not one chime at a time";
    EXPECT_GT(playing[0], longerBytes / 2) << "the later chime is not the one playing";
    actions.reset();
    EXPECT_TRUE(QueuedOfPlayingDevices().empty()) << "a chime outlived its player";
    std::filesystem::remove(longer);
}

} // namespace tovrel::test
