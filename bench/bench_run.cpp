// CPU per frame of a played run: the real run scene, seeded, the hero jumping as in the run
// tests, timed for ten seconds of play at minute 1 and at minute 10. Without drawing (the
// simulation alone) and with drawing and the image effects into the 640x360 frame. A frame that
// grows with the run shows up as minute 10 over minute 1.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/SceneTable.h"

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
        manager->randomLavaFloorTreshold = 0;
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

}  // namespace
