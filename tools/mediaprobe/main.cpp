// Prints what the program's own probe reads from media files, one line each:
//   FILE<TAB>duration_ms=N<TAB>video=CODEC<TAB>audio=CODEC<TAB>size=WxH
// ("-" for a missing stream). Exits 1 when a file cannot be read.
//   mediaprobe FILE...
#include "media/probe/AVProbe.h"
#include "platform/rtl/Files.h"

#include <cstdio>
#include <exception>

using namespace tovrel;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mediaprobe FILE...\n");
        return 2;
    }
    try {
        TCustomAVProbe probe;
        // The probe library is loaded once from the LibAV folder beside the program; without it no
        // file can be read, so the tool stops at once with the probe's own message.
        if (!probe.LoadAVLib(ProgramFolder() + "LibAV")) {
            std::fprintf(stderr, "mediaprobe: %s\n", probe.LastErrMsg().c_str());
            return 1;
        }
        int status = 0;
        for (int i = 1; i < argc; ++i) {
            // A file that cannot be loaded is reported and sets the exit status to 1, but the loop
            // goes on, so one bad file does not hide the lines of the others.
            if (!probe.LoadFile(argv[i])) {
                std::fprintf(stderr, "mediaprobe: %s: %s\n", argv[i], probe.LastErrMsg().c_str());
                status = 1;
                continue;
            }
            // A stream count of zero prints "-" in place of the first stream's codec name.
            const auto codec = [](int streams, const std::string& name) { return streams > 0 ? name : "-"; };
            // Duration is divided by 1000 for the duration_ms field, so 5000000 prints as 5000.
            std::printf("%s\tduration_ms=%lld\tvideo=%s\taudio=%s\tsize=%dx%d\n", argv[i],
                        static_cast<long long>(probe.FileStreamInfo().Duration / 1000),
                        codec(probe.VideoStreamCount(), probe.FirstVideoStreamInfo().CodecName).c_str(),
                        codec(probe.AudioStreamCount(), probe.FirstAudioStreamInfo().CodecName).c_str(),
                        probe.FirstVideoStreamInfo().Width, probe.FirstVideoStreamInfo().Height);
            // The same probe serves every file, so the one just printed is closed before the next
            // is loaded.
            probe.CloseFile();
        }
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mediaprobe: %s\n", error.what());
        return 1;
    }
}
