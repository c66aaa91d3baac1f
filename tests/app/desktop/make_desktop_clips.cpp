// Writes the desktop session's inputs and prints their paths, one a line:
// ROOT/media holds three clips the open dialog picks side by side and one
// with a Chinese name and a space; ROOT/"batch folder" holds two more clips and a
// file that is no media at all, for the folder command.
//   make_desktop_clips ROOT
#include "support/TestMedia.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

using namespace tovrel::test::media;

namespace {

void Write(const ClipSpec& clip, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    WriteClip(clip, folder / clip.fileName);
    std::printf("%s\n", (folder / clip.fileName).c_str());
}

ClipSpec Avi(const char* name, double seconds, int width = 320, int height = 240)
{
    return {.fileName = name,
            .formatName = "avi",
            .videoCodec = "mpeg4",
            .audioCodec = "libmp3lame",
            .width = width,
            .height = height,
            .seconds = seconds};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_desktop_clips ROOT\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Small and short: the batch runs on a shared machine.
    try {
        const std::filesystem::path media = root / "media";
        Write(Avi("clip_a.avi", 2.0), media);
        Write(
            {.fileName = "clip_b.mp4", .formatName = "mp4", .videoCodec = "mpeg4", .audioCodec = "aac", .seconds = 2.0},
            media);
        Write(Avi("clip_c.avi", 1.5, 176, 144), media);
        // The preview's clip: long enough that its position after a seek to
        // three quarters is seen before the end takes it back to the start.
        Write(Avi("中文 片段.avi", 8.0), media);
        const std::filesystem::path folder = root / "batch folder";
        Write(Avi("一号 视频.avi", 1.5), folder);
        Write({.fileName = "二号 视频.mp4",
               .formatName = "mp4",
               .videoCodec = "mpeg4",
               .audioCodec = "aac",
               .seconds = 1.5},
              folder);
        std::ofstream(folder / "坏的 文件.mp4") << "no media here, only text that claims to be an MP4 file\n";
        std::printf("%s\n", (folder / "坏的 文件.mp4").c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_desktop_clips: %s\n", error.what());
        return 1;
    }
    return 0;
}
