// One save (build the record, serialise, write the file) and one load (read, parse, copy into
// the game state), on a record the size of a well-played game.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "game/state/GlobalGameController.h"
#include "game/state/InitializationController.h"
#include "game/state/SaveData.h"

namespace {

using velkor::GlobalGameController;

struct World {
    std::string dir;
    std::unique_ptr<engine::Runtime> runtime;
    GlobalGameController* game = nullptr;

    World() {
        char pattern[] = "/tmp/velkor-bench-save-XXXXXX";
        dir = mkdtemp(pattern);
        setenv("VELKOR_DATA_DIR", dir.c_str(), 1);
        engine::Log::SetEchoToStderr(false);
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>());
        game = engine::GameObject::Create("GlobalGameController")
                   ->AddComponent<GlobalGameController>();
        game->fullyInitialized = true;
        // Every mission's tasks, every skin, a full arcade table.
        for (int q = 1; q <= 104; ++q)
            for (int t = 0; t < 3; ++t)
                game->questData["quest" + std::to_string(q) + "task" + std::to_string(t)] = q * t;
        for (int s = 0; s < 40; ++s)
            game->skinData["skin" + std::to_string(s)] =
                std::make_shared<velkor::SkinSaveData>(velkor::SkinSaveData{s % 2});
        for (int r = 0; r < 10; ++r)
            game->darorevizavHighScores.push_back(
                std::make_shared<velkor::HighScore>(velkor::HighScore{-1, "AAA", 1000 - r, r}));
        game->deviceId = "bench-device";
        game->totalTimePlayed = 100;
    }
    ~World() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_Save(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.game->SaveGameContinue(false);
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(
                       velkor::InitializationController::SaveFilePath())) +
                   " bytes");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// The in-memory part of a save, without the file and its syncs.
void BM_BuildAndSerialise(benchmark::State& state) {
    World w;
    for (auto _ : state) benchmark::DoNotOptimize(w.game->BuildSaveData().ToBytes());
}
BENCHMARK(BM_BuildAndSerialise)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    World w;
    w.game->SaveGameContinue(false);
    const std::string path = velkor::InitializationController::SaveFilePath();
    for (auto _ : state) {
        auto text = engine::Files::ReadFile(path);
        auto copy = velkor::InitializationController::ReadCopy(
            std::span(reinterpret_cast<const uint8_t*>(text->data()), text->size()), false);
        w.game->AssignLoadedValues(*copy.data, false);
        state.PauseTiming();
        w.runtime->RunFrame();  // lets the skin routine the copy started finish
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
