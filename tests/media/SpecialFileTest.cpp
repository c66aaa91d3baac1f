// A named pipe, a device or a socket given as media is refused at once with
// a message, wherever media is opened: by the probe, as a conversion's
// input, and by the opener the player shares; so is one given as a preset
// file or read whole (a pass-2 log). Opening a named pipe that
// has no writer would otherwise wait for ever; a watchdog gives such an open
// a writer after a long wait, so a regression fails instead of hanging.
#include "FFmpegTranscodeTestSupport.h"
#include "media/engine/FFmpegEngineErrors.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "media/loader/FFmpegUtils.h"
#include "media/loader/FFmpegUtilsText.h"
#include "media/loader/UnicodeProtocol.h"
#include "media/probe/AVProbeFrames.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace tovrel::test {
namespace {

// While it lives, a named pipe whose reader is still opening it after
// `patience` gets a writer, and `Fired` says so.
class TPipeWatchdog {
public:
    TPipeWatchdog(std::string pipe, std::chrono::seconds patience)
        : thread_([this, pipe = std::move(pipe), patience] {
              std::unique_lock lock(mutex_);
              if (changed_.wait_for(lock, patience, [this] { return done_; }))
                  return;
              fired_ = true;
              // Non-blocking: it opens only while a reader waits.
              const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (writer >= 0)
                  ::close(writer);
          })
    {}
    ~TPipeWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    TPipeWatchdog(const TPipeWatchdog&) = delete;
    TPipeWatchdog& operator=(const TPipeWatchdog&) = delete;

    bool Fired()
    {
        std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

enum class TKind { Pipe, Device, Socket };
enum class TOpener { Probe, ConversionInput, SharedOpener, UnicodeName, PresetFile, WholeFile };

struct TSpecialCase {
    const char* name;
    TKind kind;
    TOpener opener;
};

void PrintTo(const TSpecialCase& c, std::ostream* out)
{
    *out << c.name;
}

class SpecialFileTest : public TranscodeTest, public ::testing::WithParamInterface<TSpecialCase> {
protected:
    // The special file of the case, made in the test's folder (a device is
    // the system's own).
    std::string Make(TKind kind)
    {
        switch (kind) {
        case TKind::Pipe: {
            const std::string pipe = folder_.Path("pipe.mp4");
            EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
            return pipe;
        }
        case TKind::Device: return "/dev/null";
        case TKind::Socket: {
            const std::string path = folder_.Path("socket.mp4");
            socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            EXPECT_LT(path.size(), sizeof address.sun_path);
            std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
            EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
                << std::strerror(errno);
            return path;
        }
        }
        return {};
    }
    // Opens `file` as the case's opener; its message, empty when it opened.
    std::string Open(TOpener opener, const std::string& file)
    {
        switch (opener) {
        case TOpener::Probe: {
            TAVProbe probe;
            return probe.LoadFile(file) ? std::string() : probe.LastErrMsg();
        }
        case TOpener::ConversionInput:
            return tasks_.AddTask(file, static_cast<TInputOptions*>(nullptr)) >= 0 ? std::string()
                                                                                   : tasks_.LastErrMsg();
        case TOpener::SharedOpener:
        case TOpener::UnicodeName: {
            const std::string url = opener == TOpener::UnicodeName ? MakeUnicodeURL(file) : EncodeAVFileName(file);
            AVFormatContext* context = nullptr;
            const int result = UnicodeOpenInput(&context, url, nullptr, nullptr);
            UnicodeCloseInput(&context);
            return result >= 0 ? std::string() : FormatAVError(file, result);
        }
        case TOpener::PresetFile: {
            try {
                job->ParseOption("fpre", file);
            } catch (const FFmpegException& e) {
                return e.what();
            }
            return {};
        }
        case TOpener::WholeFile: {
            std::uint8_t* buffer = nullptr;
            int size = 0;
            const int result = ReadWholeFile(file, buffer, size);
            FF.av_free(buffer);
            return result == 0 ? std::string() : "result " + std::to_string(result);
        }
        }
        return {};
    }
    static std::string Refusal(TOpener opener, const std::string& file)
    {
        switch (opener) {
        case TOpener::PresetFile:
            return "Cannot open file \"" + file + "\". Not a preset file but a named pipe, device or socket";
        case TOpener::WholeFile: return "result -1";
        default: return file + ": Not a media file but a named pipe, device or socket";
        }
    }
    void TearDown() override
    {
        if (socket_ >= 0)
            ::close(socket_);
        TranscodeTest::TearDown();
    }
    int socket_ = -1;
};

TEST_P(SpecialFileTest, IsRefusedAtOnce)
{
    const TSpecialCase c = GetParam();
    const std::string file = Make(c.kind);
    std::string message;
    bool waited = false;
    {
        TPipeWatchdog watchdog(file, std::chrono::seconds(30));
        message = Open(c.opener, file);
        waited = watchdog.Fired();
    }
    EXPECT_FALSE(waited) << "opening waited for a writer";
    EXPECT_EQ(message, Refusal(c.opener, file));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialFileTest,
    ::testing::Values(TSpecialCase{"PipeToTheProbe", TKind::Pipe, TOpener::Probe},
                      TSpecialCase{"PipeAsConversionInput", TKind::Pipe, TOpener::ConversionInput},
                      TSpecialCase{"PipeToTheSharedOpener", TKind::Pipe, TOpener::SharedOpener},
                      TSpecialCase{"PipeByUnicodeName", TKind::Pipe, TOpener::UnicodeName},
                      TSpecialCase{"DeviceToTheProbe", TKind::Device, TOpener::Probe},
                      TSpecialCase{"PipeAsPresetFile", TKind::Pipe, TOpener::PresetFile},
                      TSpecialCase{"DeviceAsPresetFile", TKind::Device, TOpener::PresetFile},
                      TSpecialCase{"PipeReadWhole", TKind::Pipe, TOpener::WholeFile},
                      TSpecialCase{"SocketAsConversionInput", TKind::Socket, TOpener::ConversionInput}),
    [](const ::testing::TestParamInfo<TSpecialCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tovrel::test
