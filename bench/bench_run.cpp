// CPU per frame of a played run: the real run scene, seeded, the hero jumping as in the run
// tests, timed for ten seconds of play at minute 1 and at minute 10. Without drawing (the
// simulation alone) and with drawing and the image effects into the 640x360 frame. A frame that
// grows with the run shows up as minute 10 over minute 1.
//
// BM_RunFrameLook times a drawn frame in each post-processing preset of the run camera (on a
// device that wants the glow), 20 s into the run while the hero is still running; frame_share
// is the frame's share of the 16.7 ms a 60 fps frame may take.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSystem.h"
#include "game/run/CameraPPController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTimedFrames = 600;

class PlayedRun {
  public:
    PlayedRun() {
        char pattern[] = "/tmp/velkor-bench-run-XXXXXX";
        dir_ = mkdtemp(pattern);
        setenv("VELKOR_DATA_DIR", dir_.c_str(), 1);
        engine::Settings::Reload();
        engine::Log::SetEchoToStderr(false);
        engine::Application::SetHeadless(true);
        engine::Application::SetTargetFrameRate(-1);
        auto clock = std::make_unique<engine::VirtualClock>();
        clock_ = clock.get();
        runtime_ = std::make_unique<engine::Runtime>(std::move(clock));
        engine::Random::InitState(99);
        velkor::InstallSceneTable();
        runtime_->LoadSceneNow(velkor::kSceneEndless1);
        Frame();
        // Lava floors end a run that only jumps; the course itself is what grows.
        auto* manager = engine::FindObjectOfType<velkor::GameManager>();
        manager->tuning.randomLavaFloorTreshold = 0;
        manager->StartGame();
        hero_ = engine::FindObjectOfType<velkor::PlayerController>();
    }
    ~PlayedRun() {
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        unsetenv("VELKOR_DATA_DIR");
    }

    void Frame() {
        if (hero_ && (frame_ % 90 == 0 || frame_ % 90 == 20)) hero_->MoveUp();
        ++frame_;
        clock_->Advance(kFrame);
        runtime_->RunFrame();
    }
    // Plays without drawing up to `minutes` of run time.
    void PlayTo(double minutes) {
        engine::RenderSystem& rs = engine::RenderSystem::Get();
        const bool drawing = rs.drawingEnabled();
        rs.SetDrawingEnabled(false);
        while (frame_ * kFrame < minutes * 60) Frame();
        rs.SetDrawingEnabled(drawing);
    }
    int ActiveObjects() {
        int n = 0;
        runtime_->ForEachLiveObject([&](engine::GameObject& g) { n += g.activeInHierarchy(); });
        return n;
    }

  private:
    std::string dir_;
    engine::VirtualClock* clock_ = nullptr;
    std::unique_ptr<engine::Runtime> runtime_;
    velkor::PlayerController* hero_ = nullptr;
    long frame_ = 0;
};

// Args: minute, drawing (0 or 1).
void BM_RunFrame(benchmark::State& state) {
    const double minute = static_cast<double>(state.range(0));
    const bool drawing = state.range(1) != 0;
    PlayedRun run;
    run.PlayTo(minute);
    engine::RenderSystem::Get().SetDrawingEnabled(drawing);
    for (int i = 0; i < 60; ++i) run.Frame();  // the first drawn frames warm the caches
    for (auto _ : state) run.Frame();
    state.counters["active_objects"] = run.ActiveObjects();
    // A hero who died early leaves only the dead menu to time.
    state.counters["hero_dead"] = velkor::RecordFlag(&velkor::GlobalGameController::playerDead);
    if (drawing)
        state.counters["effects_on"] = engine::RenderSystem::Get().lastPostProcess().any();
}
BENCHMARK(BM_RunFrame)
    ->ArgNames({"minute", "drawing"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Iterations(kTimedFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Arg: the preset, 0 VHSDefault (the glow of play), 1 VHSMenu (glow and the full television
// filter), 2 VHSSwitch (heavy static), 3 VHSDead.
void BM_RunFrameLook(benchmark::State& state) {
    PlayedRun run;
    if (velkor::GlobalGameController* c = velkor::Record()) c->postProcessingActive = 1;
    run.PlayTo(20.0 / 60.0);
    if (auto* pp = engine::FindObjectOfType<velkor::CameraPPController>()) {
        void (velkor::CameraPPController::*looks[])() = {
            &velkor::CameraPPController::VHSDefault, &velkor::CameraPPController::VHSMenu,
            &velkor::CameraPPController::VHSSwitch, &velkor::CameraPPController::VHSDead};
        (pp->*looks[state.range(0)])();
    }
    for (int i = 0; i < 30; ++i) run.Frame();  // the first drawn frames warm the caches
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_share"] =
        benchmark::Counter(seconds / (1.0 / 60.0), benchmark::Counter::kAvgIterations);
    state.counters["hero_dead"] = velkor::RecordFlag(&velkor::GlobalGameController::playerDead);
    state.counters["effects_on"] = engine::RenderSystem::Get().lastPostProcess().any();
}
BENCHMARK(BM_RunFrameLook)
    ->ArgNames({"look"})
    ->DenseRange(0, 3)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
