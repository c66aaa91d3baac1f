// idle_bench [--seconds S] [--paused CLIP]
//
// The program at rest: the real main window on the back end the environment
// gives (the desktop one under DISPLAY, as a user runs it; run it under Xvfb
// with a window manager), with an empty list, or with CLIP added through the
// open dialog ("添加一个文件"), its row selected and the preview paused on its
// first picture. After two seconds to settle, the program's own message loop
// runs for S seconds (default 30) while the bench reads, from /proc/self/task,
// the CPU time every thread of the process used and how often each was woken
// (voluntary context switches), leaving out the bench's own timing thread.
// Prints both figures and the threads that woke, busiest first.
//
// Targets: at most 0.5 % of a core and at most 2 wake-ups a second:
//   xvfb-run -a -s '-screen 0 1280x1024x24' sh -c 'openbox & sleep 1; idle_bench'
//   xvfb-run -a -s '-screen 0 1280x1024x24' sh -c 'openbox & sleep 1; idle_bench --paused CLIP'
#include "ThrowAwayHome.h"

#include "app/main/MainForm.h"
#include "app/main/ProgramBlock.h"
#include "platform/ctrls/ListView.h"
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Application.h"
#include "player/Player.h"
#include "skin/controls/SkinListView.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tovrel {
namespace {

struct TThreadFigures {
    std::string name;
    double cpu = 0;      // seconds on a CPU
    long long wakes = 0; // voluntary context switches
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every thread of the process but `leaveOut`, by thread id.
std::map<int, TThreadFigures> Snapshot(int leaveOut)
{
    std::map<int, TThreadFigures> threads;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return threads;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const int tid = std::atoi(entry->d_name);
        if (tid == leaveOut)
            continue;
        const std::string base = std::string("/proc/self/task/") + entry->d_name;
        TThreadFigures figures;
        figures.name = ReadFile(base + "/comm");
        if (!figures.name.empty() && figures.name.back() == '\n')
            figures.name.pop_back();
        // schedstat: nanoseconds on a CPU, nanoseconds waiting, time slices.
        std::istringstream sched(ReadFile(base + "/schedstat"));
        long long runNs = 0;
        sched >> runNs;
        figures.cpu = double(runNs) / 1e9;
        std::istringstream status(ReadFile(base + "/status"));
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:"))
                figures.wakes = std::atoll(line.c_str() + line.find(':') + 1);
        threads[tid] = figures;
    }
    closedir(dir);
    return threads;
}

struct TArguments {
    int seconds = 30;
    std::string clip;
};

bool ParseArguments(int argc, char** argv, TArguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--seconds" && hasValue)
            arguments.seconds = std::atoi(argv[++i]);
        else if (argument == "--paused" && hasValue)
            arguments.clip = argv[++i];
        else
            return false;
    }
    return arguments.seconds > 0;
}

bool PausedOnAPicture(TMainForm& main)
{
    std::int64_t pts = -1;
    return main.Player().Paused() && main.Player().CurrentFrame(pts).Width() > 0;
}

int Run(const TArguments& arguments)
{
    auto main = std::make_unique<TMainForm>(nullptr);
    main->ShowNotice = [](const std::string& text) { std::fprintf(stderr, "notice: %s\n", text.c_str()); };
    main->DoCreate();
    CreateSecondaryWindows(*main);
    main->Show();
    Application->ProcessMessages();
    if (!arguments.clip.empty()) {
        main->OpenMediaFiles = [&arguments](bool) { return std::vector<std::string>{arguments.clip}; };
        main->btnAddClick();
        if (main->FileList()->Items()->Count() != 1)
            return 1;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!PausedOnAPicture(*main) && std::chrono::steady_clock::now() < until)
            TMainThread::WaitPumping([&] { return PausedOnAPicture(*main); }, 20);
        if (!PausedOnAPicture(*main)) {
            std::fprintf(stderr, "the preview did not pause on a picture\n");
            return 1;
        }
    }

    std::map<int, TThreadFigures> before, after;
    double wall = 0;
    std::thread timing([&] {
        const int self = int(gettid());
        std::this_thread::sleep_for(std::chrono::seconds(2));
        before = Snapshot(self);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(arguments.seconds));
        after = Snapshot(self);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        TMainThread::Post([] { Application->Terminate(); });
    });
    Application->Run();
    timing.join();

    double cpu = 0;
    long long wakes = 0;
    std::vector<std::pair<long long, std::string>> woken;
    for (const auto& [tid, figures] : after) {
        const auto was = before.find(tid);
        const double threadCpu = figures.cpu - (was != before.end() ? was->second.cpu : 0);
        const long long threadWakes = figures.wakes - (was != before.end() ? was->second.wakes : 0);
        cpu += threadCpu;
        wakes += threadWakes;
        if (threadWakes > 0 || threadCpu > 0.001) {
            char line[160];
            std::snprintf(line, sizeof line, "  thread %d %-16s %6lld wake-ups, %8.4f s CPU", tid, figures.name.c_str(),
                          threadWakes, threadCpu);
            woken.emplace_back(threadWakes, line);
        }
    }
    std::sort(woken.rbegin(), woken.rend());
    std::printf("%s: %.1f s, %zu threads, CPU %.3f s = %.3f %% of a core, %lld wake-ups = %.2f a second\n",
                arguments.clip.empty() ? "empty list" : "row selected, preview paused", wall, after.size(), cpu,
                100 * cpu / wall, wakes, wakes / wall);
    for (const auto& [count, line] : woken)
        std::printf("%s\n", line.c_str());
    main.reset();
    return 100 * cpu / wall <= 0.5 && wakes / wall <= 2 ? 0 : 1;
}

} // namespace
} // namespace tovrel

int main(int argc, char** argv)
{
    tovrel::TArguments arguments;
    if (!tovrel::ParseArguments(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: idle_bench [--seconds S] [--paused CLIP]\n");
        return 2;
    }
    tovrel::bench::TThrowAwayHome home(false);
    tovrel::StartProgramServices();
    const int status = tovrel::Run(arguments);
    tovrel::EndProgramServices();
    return status;
}
