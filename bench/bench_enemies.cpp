// Cost of one frame of the real run scene with many enemies in play (runners, jumpers, shooters,
// low runners and a flyer, with their probes, shots and cues), against the same scene with none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/platform/Settings.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/run/PlayerController.h"
#include "game/scenes/RunTuning.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"
#include "game/world/Layers.h"

namespace {

using velkor::EnemyGenerator;

constexpr double kFrame = 1.0 / 60.0;

// Builds the run scene once in the constructor and then steps it frame by frame, which keeps the
// costly set-up out of the timed loop.
class EnemyScene {
  public:
    explicit EnemyScene(int enemies) : enemies_(enemies) {
        engine::Log::SetEchoToStderr(false);
        engine::Application::SetHeadless(true);
        engine::Application::SetTargetFrameRate(-1);
        dataDir_ = std::filesystem::temp_directory_path() / "velkor-bench-enemies";
        std::filesystem::create_directories(dataDir_);
        // The 1 overwrites a value already in the environment, so the benchmark keeps its files
        // apart from the player's. This has to come before Settings::Reload and before the scene
        // loads. The folder has a fixed name and is not removed, so what is written there stays
        // for the next run.
        setenv("VELKOR_DATA_DIR", dataDir_.c_str(), 1);
        engine::Settings::Reload();
        auto clock = std::make_unique<engine::VirtualClock>();
        // The raw pointer is taken before the move; the runtime then owns the clock, so clock_ is
        // good only as long as rt_ lives.
        clock_ = clock.get();
        rt_ = std::make_unique<engine::Runtime>(std::move(clock));
        velkor::InstallSceneTable();
        rt_->LoadSceneNow(velkor::kSceneEndless1);
        // The level generator is stopped: the benchmark places its own crowd on two long rows.
        if (engine::GameObject* g = engine::GameObject::Find("ObjectGenerator"))
            g->SetActive(false);
        const velkor::RunTuning t;
        for (float top : {t.middleTop, t.upperTop}) Row(-10, 60, top);
        // Half a second of game time, stepped through Frames so that it does not count in frames_.
        Frames(30);
        gen_ = engine::FindObjectOfType<EnemyGenerator>();
        // Enemies that touch the hero die on its shield instead; they are placed again below.
        engine::FindObjectOfType<velkor::PlayerController>()->StartShield();
        Place();
    }

    void Frame() {
        clock_->Advance(kFrame);
        rt_->RunFrame();
        // Every 120 frames, or two seconds of game time, the crowd is reset. That work falls
        // inside the timed loop and is spread over those frames.
        if (++frames_ % 120 == 0) Place();
    }

  private:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock_->Advance(kFrame);
            rt_->RunFrame();
        }
    }
    static void Row(float left, float right, float top) {
        engine::GameObject* g = engine::GameObject::Create("Row");
        g->SetLayer(velkor::layers::kGround);
        // The object sits at the left end of the row's top edge, and the offset moves the box
        // right by half its width and down by half its height. For -10 to 60 the width is 70 and
        // the offset 35, so the box spans just that range, with its upper side at top.
        g->transform().SetPosition({left, top, 0});
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({right - left, 0.4f});
        box->SetOffset({(right - left) / 2, -0.2f});
        box->SetUsedByEffector(true);
        g->AddComponent<engine::PlatformEffector2D>();
    }
    // Puts the crowd back where it started, so every measured frame has the same work.
    void Place() {
        const velkor::RunTuning t;
        // The old crowd is switched off first so that it does not go on running beside the new
        // one. A reference can be empty by now, hence the test.
        for (auto& g : placed_)
            if (g) g->SetActive(false);
        placed_.clear();
        for (int i = 0; i < enemies_; ++i) {
            // Twenty to a row, 1.5 apart, with the rows taking turns. Enemy 23 gets column 3, so x
            // is 10.5, and 23 / 20 % 2 = 1 puts it on the upper row. With the 10 added below, the
            // crowd spans 16 to 44.5, inside the rows' end at 60.
            const float x = 6 + static_cast<float>(i % 20) * 1.5f;
            const float row = i / 20 % 2 ? t.upperTop : t.middleTop;
            velkor::ObjectPooler* pool = nullptr;
            float y = row + 0.1f;
            switch (i % 6) {
                case 0:
                case 1:
                    // Here i % 6 is 0 or 1, which makes i % 3 the same, so only the first two
                    // runner pools are drawn on.
                    pool = gen_->theRunnerPools[static_cast<size_t>(i % 3)].get();
                    break;
                case 2:
                    pool = gen_->theJumperPool.get();
                    break;
                case 3:
                    pool = gen_->theShooterPool.get();
                    break;
                case 4:
                    pool = gen_->theLowrunPool.get();
                    // Low runners ignore the two rows and start at a fixed height.
                    y = -4.5f;
                    break;
                default:
                    // Just one flyer, at i = 5; later ones in this slot (11, 17, ...) are runners
                    // from the first pool.
                    pool = i == 5 ? gen_->theFlyingPool.get() : gen_->theRunnerPools[0].get();
            }
            engine::GameObject* e = pool->GetPooledObject();
            e->transform().SetPosition({x + 10, y, 0});
            e->SetActive(true);
            placed_.push_back(e);
        }
    }

    int enemies_;
    int frames_ = 0;
    std::filesystem::path dataDir_;
    engine::VirtualClock* clock_ = nullptr;
    std::unique_ptr<engine::Runtime> rt_;
    EnemyGenerator* gen_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> placed_;
};

void BM_RunFrameWithEnemies(benchmark::State& state) {
    EnemyScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Frame();
    state.counters["enemies"] = static_cast<double>(state.range(0));
}
// The run with 0 is the baseline: the difference between the two times, divided by 40, is the mean
// cost of one enemy.
BENCHMARK(BM_RunFrameWithEnemies)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
