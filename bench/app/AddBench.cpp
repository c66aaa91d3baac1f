// add_bench [--files N]... [--rounds N] [--fd-limit N] CLIP
//
// Adding a folder through the real main window on the headless back end, as a
// user does it ("添加整个目录"): a folder of N files, each a link to CLIP (a
// clip make_bench_clip writes), added into a fresh window once for each
// --files (default 100 and 1000). Prints for each run the rows added, the wall
// and CPU time, the time per file and the longest stretch while adding
// without a picture handed to the screen or a look for what to draw; then how much longer the largest run took
// than the smallest against how many more files it added. With --fd-limit N
// the soft limit of open files is N first (as `ulimit -n N` does), and after
// each run the selected row's preview must show its picture. A first add of
// one file, untimed, loads the media libraries; the time from the last row
// shown to the end (the row selected, its preview opened) is printed apart.
// After each run a line "memory per row: N KB" gives the resident memory the
// rows added (what the allocator held free from earlier runs handed back
// first), read when the list first holds every row (before the selected row's
// preview opens), divided by the rows.
//
// Each run also opens and analyses the same files once each with the
// libraries alone (the least a file can cost) and prints that floor's CPU a
// file beside the adding's, with their ratio. A run is --rounds rounds
// (default 5) of the floor and the adding in turn, the order swapped each
// round so that neither always comes first, on the same files; the line gives
// the medians and the ratio of the medians, which repeats from run to run far
// better than one round's.
//
// The process keeps to the CPU it starts on: on a shared host a CPU can run a
// third slower than another for seconds at a time, and a process moving
// between them measured the floor at one speed and the adding at another, so
// that the ratio moved from run to run far more than either cost.
//
// Targets: 1000 files in at most 12x the time of 100; with 1000 files or
// more, at most 1.5x the floor's CPU a file and at most 64 KB a row; no
// stretch over 100 ms without painting; 1100 files added under a limit of
// 1024 with the preview working:
//   add_bench --files 100 --files 1000 CLIP
//   add_bench --files 1100 --fd-limit 1024 CLIP
#include "CpuTime.h"
#include "ResidentMemory.h"
#include "ThrowAwayHome.h"

#include "app/main/MainForm.h"
#include "app/main/ProgramBlock.h"
#include "media/loader/FFmpegLoaderEntries.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/ctrls/ListView.h"
#include "platform/rtl/MainThread.h"
#include "platform/vcl/Application.h"
#include "player/Player.h"
#include "skin/controls/SkinListView.h"

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovrel {
namespace {

using TClock = std::chrono::steady_clock;

constexpr double FloorRatioTarget = 1.5;

// The headless back end, noting when a picture goes to the screen and how
// many rows the list held then, and when the program looked for what to draw
// (a look that finds the screen up to date serves it as well as a picture:
// rows added below the view change nothing on it).
class TTimedScreen : public THeadlessBackend {
public:
    void Present(HWND, const TSurface&, const TRegion&) override { Note(); }
    void PollEvents() override
    {
        THeadlessBackend::PollEvents();
        if (list)
            Note();
    }
    struct TPresent {
        TClock::time_point at;
        int rows;
    };
    std::vector<TPresent> presents;
    TskSkinListView* list = nullptr;
    int allRows = 0;                 // the rows the adding makes
    std::int64_t residentAtAll = -1; // resident memory when the list first held them all

private:
    void Note()
    {
        const int rows = list ? list->Items()->Count() : 0;
        presents.push_back({TClock::now(), rows});
        if (list && rows >= allRows && residentAtAll < 0)
            residentAtAll = bench::ResidentBytes();
    }
};

struct TArguments {
    std::vector<int> files;
    int fdLimit = 0;
    int rounds = 5;
    std::string clip;
};

bool ParseArguments(int argc, char** argv, TArguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--files" && hasValue)
            arguments.files.push_back(std::atoi(argv[++i]));
        else if (argument == "--rounds" && hasValue)
            arguments.rounds = std::atoi(argv[++i]);
        else if (argument == "--fd-limit" && hasValue)
            arguments.fdLimit = std::atoi(argv[++i]);
        else if (argument.starts_with("--") || !arguments.clip.empty())
            return false;
        else
            arguments.clip = argument;
    }
    if (arguments.files.empty())
        arguments.files = {100, 1000};
    return !arguments.clip.empty() && arguments.rounds > 0 &&
           std::all_of(arguments.files.begin(), arguments.files.end(), [](int n) { return n > 0; });
}

// A folder of `count` links to the clip, made once.
std::filesystem::path LinkFolder(const std::filesystem::path& clip, int count)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tovrel-add-bench-" + std::to_string(count));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "clip-%05d%s", i, clip.extension().c_str());
        const auto link = folder / name;
        std::error_code exists;
        if (!std::filesystem::is_symlink(link, exists))
            std::filesystem::create_symlink(clip, link);
    }
    return folder;
}

// CPU seconds of the least a file can cost: opening and analysing it once
// with the libraries, then closing it.
double FloorCpu(const std::filesystem::path& folder)
{
    const double cpu = bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        AVFormatContext* context = nullptr;
        if (FF.avformat_open_input(&context, entry.path().c_str(), nullptr, nullptr) < 0)
            continue;
        FF.avformat_find_stream_info(context, nullptr);
        FF.avformat_close_input(&context);
    }
    return bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
}

struct TRun {
    int files = 0, rows = 0;
    double floorCpu = 0;                                 // the same files opened and analysed once each
    double wall = 0, cpu = 0, longestGap = 0, gapAt = 0; // the longest gap, and when it began
    double selection = 0;      // from the last row shown to the end: the row selected, its preview opened
    std::int64_t rowBytes = 0; // resident memory the rows added
    bool previewShown = false;
    std::vector<std::string> notices;
};

double Seconds(TClock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Median(const std::vector<TRun>& runs, double TRun::*field)
{
    std::vector<double> values;
    for (const TRun& run : runs)
        values.push_back(run.*field);
    return Median(std::move(values));
}

TRun AddFolder(TTimedScreen& screen, const std::filesystem::path& folder, int files, bool checkPreview)
{
    TRun run;
    run.files = files;
    auto main = std::make_unique<TMainForm>(nullptr);
    main->ShowNotice = [&run](const std::string& text) { run.notices.push_back(text); };
    main->DoCreate();
    CreateSecondaryWindows(*main);
    main->SelectFolder = [&folder](const std::string&, const std::string&) {
        return std::optional<std::string>(folder.string());
    };
    main->Show();
    Application->ProcessMessages();

    screen.presents.clear();
    screen.list = main->FileList();
    screen.allRows = files;
    screen.residentAtAll = -1;
    malloc_trim(0);
    const std::int64_t resident = bench::ResidentBytes();
    const double cpu = bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const TClock::time_point start = TClock::now();
    main->Button12Click();
    const TClock::time_point end = TClock::now();
    run.cpu = bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    run.wall = Seconds(end - start);
    run.rows = main->FileList()->Items()->Count();
    // Read before the selected row's preview opens, whose decoding would
    // count as the rows' otherwise.
    run.rowBytes = (screen.residentAtAll >= 0 ? screen.residentAtAll : bench::ResidentBytes()) - resident;
    TClock::time_point last = start;
    const auto gap = [&](TClock::time_point to) {
        if (Seconds(to - last) > run.longestGap) {
            run.longestGap = Seconds(to - last);
            run.gapAt = Seconds(last - start);
        }
        last = to;
    };
    // Until the list shows every row (or holds every row when the program
    // looks for what to draw); what follows is the row selection.
    bool allShown = false;
    for (const TTimedScreen::TPresent& present : screen.presents)
        if (present.at <= end && !allShown) {
            gap(present.at);
            allShown = present.rows >= run.rows;
        }
    if (!allShown)
        gap(end);
    run.selection = Seconds(end - last);
    screen.list = nullptr;

    if (checkPreview) {
        // The selected row's preview opens paused and shows its first picture.
        const auto shown = [&] {
            std::int64_t pts = -1;
            return main->Player().CurrentFrame(pts).Width() > 0;
        };
        const TClock::time_point until = TClock::now() + std::chrono::seconds(10);
        while (!shown() && TClock::now() < until)
            TMainThread::WaitPumping([&] { return shown(); }, 20);
        run.previewShown = shown();
    }
    main.reset();
    Application->ProcessMessages();
    return run;
}

// Keeps the process, and every thread it starts later, to the CPU it runs on
// now; that CPU, or -1 if it could not.
int KeepToOneCpu()
{
    const int cpu = sched_getcpu();
    if (cpu < 0)
        return -1;
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(cpu, &only);
    return sched_setaffinity(0, sizeof only, &only) == 0 ? cpu : -1;
}

int Run(const TArguments& arguments, TTimedScreen& screen)
{
    if (arguments.fdLimit > 0) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = rlim_t(arguments.fdLimit);
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            std::perror("setrlimit");
            return 2;
        }
        std::printf("open files: at most %d\n", arguments.fdLimit);
    }
    const std::filesystem::path clip = std::filesystem::absolute(arguments.clip);
    // The media libraries load at the process's first add: one file first, untimed.
    AddFolder(screen, LinkFolder(clip, 1), 1, false);
    std::vector<TRun> runs;
    bool ok = true;
    for (int files : arguments.files) {
        const std::filesystem::path folder = LinkFolder(clip, files);
        // Rounds of the adding and the floor in turn; odd rounds measure the floor first. The first round
        // adds first, so that its memory is measured as a single run's would be.
        std::vector<TRun> rounds;
        std::vector<double> floors;
        for (int round = 0; round < arguments.rounds; ++round) {
            if (round % 2 == 1)
                floors.push_back(FloorCpu(folder));
            rounds.push_back(AddFolder(screen, folder, files, arguments.fdLimit > 0));
            if (round % 2 == 0)
                floors.push_back(FloorCpu(folder));
            const TRun& run = rounds.back();
            std::printf("%5d files: %5d rows, %8.3f s wall, %8.3f s CPU, %6.2f ms a file, longest without painting "
                        "%6.1f ms (from %.3f s); then %.1f ms to select the last row and open its preview%s\n",
                        run.files, run.rows, run.wall, run.cpu, 1000 * run.wall / run.files, 1000 * run.longestGap,
                        run.gapAt, 1000 * run.selection,
                        arguments.fdLimit > 0 ? (run.previewShown ? ", preview shown" : ", PREVIEW NOT SHOWN") : "");
        }
        // The first round's memory and notices (later rounds reuse what it freed), the worst round's
        // gap and rows, the medians' times.
        TRun run = rounds.front();
        for (const TRun& other : rounds) {
            run.longestGap = std::max(run.longestGap, other.longestGap);
            run.rows = std::min(run.rows, other.rows);
            run.previewShown = run.previewShown && other.previewShown;
        }
        run.cpu = Median(rounds, &TRun::cpu);
        run.wall = Median(rounds, &TRun::wall);
        run.floorCpu = Median(floors);
        // The targets for the floor and for memory are a large folder's: with fewer files the
        // click's own steps (the last row selected, its preview opened) weigh on every file.
        const bool large = files >= 1000;
        std::printf("%5d files: %.2f ms CPU a file adding, %.2f ms CPU a file opening and analysing alone (the "
                    "floor): %.2fx the floor, %s %.1fx (medians of %d rounds)\n",
                    run.files, 1000 * run.cpu / run.files, 1000 * run.floorCpu / run.files, run.cpu / run.floorCpu,
                    large ? "at most" : "at most with 1000 files,", FloorRatioTarget, arguments.rounds);
        const long long perRow = run.rows > 0 ? run.rowBytes / run.rows / 1024 : 0;
        std::printf("memory per row: %lld KB\n", perRow);
        for (const std::string& notice : run.notices)
            std::printf("  notice: %.200s\n", notice.c_str());
        ok = ok && run.rows == files && run.longestGap <= 0.100 && (arguments.fdLimit == 0 || run.previewShown) &&
             (!large || (run.cpu <= FloorRatioTarget * run.floorCpu && perRow <= 64));
        runs.push_back(run);
    }
    if (runs.size() > 1) {
        const TRun& small = runs.front();
        const TRun& large = runs.back();
        const double scale = double(large.files) / small.files;
        std::printf("%d files took %.2fx the wall time (%.2fx the CPU) of %d files: %.2fx the files, at most %.1fx "
                    "allowed\n",
                    large.files, large.wall / small.wall, large.cpu / small.cpu, small.files, scale, 1.2 * scale);
        ok = ok && large.wall / small.wall <= 1.2 * scale;
    }
    return ok ? 0 : 1;
}

} // namespace
} // namespace tovrel

int main(int argc, char** argv)
{
    tovrel::TArguments arguments;
    if (!tovrel::ParseArguments(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: add_bench [--files N]... [--rounds N] [--fd-limit N] CLIP\n");
        return 2;
    }
    // Before the program's services start their threads, which inherit it.
    const int cpu = tovrel::KeepToOneCpu();
    if (cpu >= 0)
        std::printf("kept to CPU %d\n", cpu);
    else
        std::printf("on any CPU: could not keep to one\n");
    tovrel::bench::TThrowAwayHome home;
    tovrel::StartProgramServices();
    auto screen = std::make_shared<tovrel::TTimedScreen>();
    tovrel::SetBackend(screen);
    const int status = tovrel::Run(arguments, *screen);
    tovrel::EndProgramServices();
    return status;
}
