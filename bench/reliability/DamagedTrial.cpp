/*
 * Runs one file through three stages in turn: probing, playing and converting. It counts the
 * stages that failed without giving a reason. The probe's duration feeds the player's seek to the
 * middle of the file. Each stage loads its own library and unloads it before it returns. The
 * player and the conversion both wait on the main thread by pumping until a callback sets their
 * flag.
 */
#include "DamagedTrial.h"

#include "media/engine/FFmpegTasks.h"
#include "media/probe/AVProbe.h"
#include "platform/rtl/MainThread.h"
#include "player/Player.h"

#include <cstdint>
#include <cstdio>

namespace tovrel::bench {

namespace {

// Where a stage ended; false when it failed and said nothing.
bool Report(const char* stage, bool succeeded, const char* success, const std::string& message)
{
    if (succeeded)
        std::printf("%s: %s\n", stage, success);
    else if (message.empty())
        std::printf("%s: failed WITHOUT A MESSAGE\n", stage);
    else
        std::printf("%s: failed: %s\n", stage, message.c_str());
    std::fflush(stdout);
    // A success or a failure with text returns true and adds 0 to `silent`; only a failure with no
    // message adds 1.
    return succeeded || !message.empty();
}

class TQuietHost : public TPlayerHost {
public:
    // A fixed 320x240 client whose picture changes are ignored, so playback draws nothing.
    TSize ClientSize() const override { return {320, 240}; }
    void PictureChanged(const TRect&) override {}
};

std::int64_t Probe(const std::string& file, int& silent)
{
    TAVProbe probe;
    if (!probe.LoadAVLib("")) {
        silent += !Report("probe", false, "", probe.LastErrMsg());
        return -1;
    }
    const bool read = probe.LoadFile(file);
    silent += !Report("probe", read, "read", probe.LastErrMsg());
    // -1 when the file could not be read, which makes Play skip the middle seek.
    const std::int64_t duration = read ? probe.FileStreamInfo().Duration : -1;
    probe.UnloadAVLib();
    return duration;
}

void Play(const std::string& file, std::int64_t duration, int& silent)
{
    TFFPlayer player;
    if (!player.LoadAVLib("")) {
        silent += !Report("player", false, "", player.LastErrMsg());
        return;
    }
    bool ended = false;
    player.SetOnState([&ended](TCustomPlayer*, TPlayState state) {
        // Either an end or a stop settles the wait, and once set the flag stays set.
        ended = ended || state == psEnd || state == psStop;
        // Wakes WaitPumping so that it checks `ended` again.
        TMainThread::WakeWaiters();
    });
    TQuietHost host;
    const bool opened = player.Open(file, &host, false);
    if (opened) {
        if (duration > 0)
            player.Seek(duration / 2, 0, true);
        TMainThread::WaitPumping([&ended] { return ended; });
        player.Seek(0, 0, true);
        player.Stop(true);
    }
    silent += !Report("player", opened, "played to the end", player.LastErrMsg());
    player.UnloadAVLib();
}

void Convert(const std::string& file, const std::filesystem::path& outFolder, int& silent)
{
    TFFmpegTasks tasks;
    if (!tasks.LoadAVLib("")) {
        silent += !Report("convert", false, "", tasks.LastErrMsg());
        return;
    }
    const std::string output = (outFolder / (std::filesystem::path(file).stem().string() + "-converted.mp4")).string();
    // A negative index means no task was added.
    const int index = tasks.AddTask(file, static_cast<TInputOptions*>(nullptr));
    if (index < 0 || !tasks.SetOutputFile(index, output, std::string())) {
        silent += !Report("convert", false, "", tasks.LastErrMsg());
    } else {
        TTerminateInfo end;
        bool batchEnded = false;
        tasks.SetOnTerminate([&](TCustomFFmpegTasks*, const TTerminateInfo& info) {
            // A negative TaskIndex is the batch's own end; any other report is kept as the task's
            // end, so the wait lasts until the batch is over.
            if (info.TaskIndex < 0)
                batchEnded = true;
            else
                end = info;
        });
        tasks.Start(1);
        TMainThread::WaitPumping([&batchEnded] { return batchEnded; });
        silent += !Report("convert", end.Finished && !end.Exception, "finished", end.ExceptionMsg);
    }
    tasks.ClearTasks();
    tasks.UnloadAVLib();
}

} // namespace

int TryDamagedFile(const std::string& file, const std::filesystem::path& outFolder)
{
    int silent = 0;
    const std::int64_t duration = Probe(file, silent);
    Play(file, duration, silent);
    Convert(file, outFolder, silent);
    // 0 when every stage either succeeded or said why it failed.
    return silent;
}

} // namespace tovrel::bench
