// preview_bench [--pairs N] [--seconds S] (FOLDER | --clip FILE)
//
// The playing preview's CPU against ffplay's on the same clip at the same
// picture size. Each pair runs two processes, one after the other, the order
// alternating from pair to pair: this program again, playing the clip once
// through the main window's preview panel (269x202) on the headless back end,
// and `ffplay -autoexit -x 269 -y 202` on the X display in DISPLAY (run it
// under tests/support/own_display.sh on a machine without one). Both play the
// whole clip in real time with SDL's dummy sound. The CPU of each is the
// user plus system time wait4 reports for the process, start-up included.
// Prints each pair, then one line with the medians and their ratio.
//
// The clip is the sync benchmark's 1080p25 H.264 clip of S seconds (default
// 20), written into FOLDER once, or any FILE given with --clip.
// Target: the preview at most 0.90 times ffplay's CPU.
#include "FlashClickClip.h"
#include "SyncRuns.h"

#include "media/loader/FFmpegLoader.h"
#include "platform/rtl/MainThread.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace tovrel;
using namespace tovrel::bench;

constexpr double RatioTarget = 0.90;
constexpr TSize Panel{269, 202}; // the main window's preview panel

struct TOptions {
    int pairs = 3;
    FlashClickRecipe recipe;
    std::string folder, clip, play;
};

bool ParseArguments(int argc, char** argv, TOptions& options)
{
    options.recipe.seconds = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--pairs" && hasValue)
            options.pairs = std::atoi(argv[++i]);
        else if (argument == "--seconds" && hasValue)
            options.recipe.seconds = std::atoi(argv[++i]);
        else if (argument == "--clip" && hasValue)
            options.clip = argv[++i];
        else if (argument == "--play" && hasValue) // a child's own part
            options.play = argv[++i];
        else if (argument.starts_with("--") || !options.folder.empty())
            return false;
        else
            options.folder = argument;
    }
    if (!options.play.empty())
        return true;
    return options.folder.empty() != options.clip.empty() && options.pairs > 0 && options.recipe.seconds > 0;
}

// The child's part: the clip played once through the preview panel.
int PlayThroughPanel(const std::string& clip)
{
    TMainThread::SetCurrent();
    if (!GlobalFFmpegLoader().Load(PlayerLibraries)) {
        std::fprintf(stderr, "%s\n", GlobalFFmpegLoader().LastErrMsg().c_str());
        return 1;
    }
    TRunPlan plan;
    plan.clip = clip;
    plan.runs = 1;
    plan.limitSeconds = 600;
    bool ended = false;
    const int status = RunThroughMainWindow(plan, [&](int, TRunRecord&& record) { ended = record.ended; });
    GlobalFFmpegLoader().Unload(PlayerLibraries);
    if (status == 0 && !ended)
        std::fprintf(stderr, "the preview did not reach the end of %s\n", clip.c_str());
    return status != 0 ? status : ended ? 0 : 1;
}

struct TChildCost {
    bool ok = false;
    double cpu = 0, wall = 0;
};

double Seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

double WallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the command (looked up in PATH) with its output in `log`, and gives
// the CPU wait4 reports for it.
TChildCost RunMeasured(const std::vector<std::string>& command, const std::string& log)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    TChildCost cost;
    const double start = WallSeconds();
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        return cost;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return cost;
    cost.wall = WallSeconds() - start;
    cost.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!cost.ok)
        std::fprintf(stderr, "%s ended with status %d; its output is in %s\n", argv[0], status, log.c_str());
    return cost;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int Compare(const TOptions& options)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "ffplay needs an X display: run under tests/support/own_display.sh 1024x768x24\n");
        return 2;
    }
    std::string clip = options.clip;
    if (clip.empty()) {
        try {
            clip = FlashClickClip(options.recipe, options.folder).string();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "cannot write the clip: %s\n", error.what());
            return 1;
        }
    }
    clip = std::filesystem::absolute(clip).string();
    const std::string logs = std::filesystem::temp_directory_path().string() + "/tovrel-preview-bench";
    const std::vector<std::string> preview = {"/proc/self/exe", "--play", clip};
    const std::vector<std::string> ffplay = {"ffplay", "-hide_banner",           "-nostats", "-autoexit",
                                             "-x",     std::to_string(Panel.cx), "-y",       std::to_string(Panel.cy),
                                             clip};
    std::printf("clip %s; the preview panel (%dx%d, headless) against ffplay at the same size on %s, %d pairs\n",
                clip.c_str(), Panel.cx, Panel.cy, display, options.pairs);
    std::vector<double> previewCpu, ffplayCpu, ratios;
    for (int pair = 1; pair <= options.pairs; ++pair) {
        const bool previewFirst = pair % 2 == 1;
        TChildCost ours, theirs;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == previewFirst)
                ours = RunMeasured(preview, logs + "-preview.log");
            else
                theirs = RunMeasured(ffplay, logs + "-ffplay.log");
        }
        if (!ours.ok || !theirs.ok)
            return 1;
        previewCpu.push_back(ours.cpu);
        ffplayCpu.push_back(theirs.cpu);
        ratios.push_back(ours.cpu / theirs.cpu);
        std::printf("pair %d (%s first): preview %.2f s CPU (%.1f s wall), ffplay %.2f s CPU (%.1f s wall), "
                    "ratio %.2f\n",
                    pair, previewFirst ? "preview" : "ffplay", ours.cpu, ours.wall, theirs.cpu, theirs.wall,
                    ratios.back());
    }
    const double ratio = Median(ratios);
    std::printf("preview %.2f s CPU, ffplay %.2f s CPU (medians), ratio %.2f (median of the pairs'), at most %.2f: "
                "%s\n",
                Median(previewCpu), Median(ffplayCpu), ratio, RatioTarget, ratio <= RatioTarget ? "met" : "NOT met");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    TOptions options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: preview_bench [--pairs N] [--seconds S] (FOLDER | --clip FILE)\n");
        return 2;
    }
    // Both players play their sound into SDL's dummy device; ours draws on the headless back end.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!options.play.empty()) {
        setenv("TOVREL_BACKEND", "headless", 1);
        return PlayThroughPanel(options.play);
    }
    return Compare(options);
}
