// The run frame as an hour of play feels it: the game as its binary starts headless, played by
// the soak's seeded player (runs, deaths, the dead menu, restarts), timed at minute 1 and at
// minute 60 of game time, with drawing (and the image effects the device gets) and without.
// Only frames of a run in play are timed (the hero alive, not paused), half a minute of them a
// repetition, so a row spans several runs' stretches; the frames between (dead menu, scene
// loads) are played untimed. frame_share is the frame's share of the 16.7 ms a
// 60 fps frame may take; peak_rss_mb the process's peak resident memory so far, so the minute-60
// rows hold an hour's peak. One game is shared by the rows in minute order, so an hour is
// played once.
//
// BM_StartUpToFirstFrame times a launch: the runtime and its services, the first scene and its
// first frame (arg 0), or on to the first frame of a run as `--scene Endless_1` (arg 1).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Scene.h"
#include "tools/soak/SoakGame.h"

namespace {

using velkor::soak::SoakGame;

constexpr double kFrameBudget = 1.0 / 60.0;
constexpr uint32_t kSeed = 7;

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

struct DataFolder {
    std::string dir;
    DataFolder() {
        char pattern[] = "/tmp/velkor-bench-hour-XXXXXX";
        dir = mkdtemp(pattern);
        velkor::soak::PrepareDataFolder(dir, kSeed);
        engine::Log::SetEchoToStderr(false);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The game the frame rows share, played forward only.
std::unique_ptr<DataFolder> gFolder;
std::unique_ptr<SoakGame> gGame;

SoakGame& GameAt(double minute) {
    if (gGame && gGame->played > minute * 60 + 60) gGame.reset();  // a row earlier than the last
    if (!gGame) {
        gFolder = std::make_unique<DataFolder>();
        gGame = std::make_unique<SoakGame>(kSeed);
    }
    engine::RenderSystem& rs = engine::RenderSystem::Get();
    const bool drawing = rs.drawingEnabled();
    rs.SetDrawingEnabled(false);
    while (gGame->played < minute * 60) gGame->Frame();
    rs.SetDrawingEnabled(drawing);
    return *gGame;
}

// Args: minute, drawing (0 or 1).
void BM_PlayedRunFrame(benchmark::State& state) {
    SoakGame& game = GameAt(static_cast<double>(state.range(0)));
    engine::RenderSystem& rs = engine::RenderSystem::Get();
    rs.SetDrawingEnabled(state.range(1) != 0);
    for (int i = 0; i < 30; ++i) game.Frame();  // the first drawn frames warm the caches
    double seconds = 0;
    int untimed = 0;
    for (auto _ : state) {
        while (!game.InRun()) {
            game.Frame();
            ++untimed;
        }
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
    }
    rs.SetDrawingEnabled(true);
    state.counters["frame_share"] =
        benchmark::Counter(seconds / kFrameBudget, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.counters["runs"] = game.player.runs;
    state.counters["untimed_frames"] = untimed;
    state.counters["effects_on"] = rs.lastPostProcess().any();
}
BENCHMARK(BM_PlayedRunFrame)
    ->ArgNames({"minute", "drawing"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Iterations(1800)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_StartUpToFirstFrame(benchmark::State& state) {
    gGame.reset();
    DataFolder folder;
    const bool toRun = state.range(0) != 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            SoakGame game(kSeed);
            game.Frame();  // the first scene's first frame
            if (toRun) {
                while (engine::SceneManager::GetActiveScene().name() != "Endless_1" &&
                       game.played < 10)
                    game.Frame();
                game.Frame();  // the run's first frame
            }
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(s);  // the teardown is no part of a launch
            seconds += s;
        }
    }
    state.counters["frame_share"] =
        benchmark::Counter(seconds / kFrameBudget, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUpToFirstFrame)
    ->ArgName("to_run")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
