// One save (build the record, serialise, write the file) and one load (read, parse, copy into
// the game state), on a record the size of a well-played game (85 members, 208 mission entries,
// 45 skins, 10 scores: about 14 KB). Beside them the full round trip in memory, timed against
// Mono's BinaryFormatter doing the same round trip of the same record in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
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
        // Two tasks of every mission, every skin, a full arcade table.
        for (int q = 1; q <= 104; ++q)
            for (int t = 0; t < 2; ++t)
                game->questData["quest" + std::to_string(q) + "task" + std::to_string(t)] = q * t;
        for (int s = 0; s < 45; ++s)
            game->skinData["skin" + std::to_string(s)] =
                std::make_shared<velkor::SkinSaveData>(velkor::SkinSaveData{s % 2});
        for (int r = 0; r < 10; ++r)
            game->darorevizavHighScores.push_back(
                std::make_shared<velkor::HighScore>(velkor::HighScore{-1, "AAA", 1000 - r, r}));
        game->deviceId = "bench-device";
        game->totalTimePlayed = 100;
    }
    // Every assignment starts the skin routine, which ends at the next frame: one frame now and
    // then, outside the timing, so they never pile up and pausing the clock costs little.
    void SettleNowAndThen(benchmark::State& state) {
        if (++assigned_ % 64 != 0) return;
        state.PauseTiming();
        runtime->RunFrame();
        state.ResumeTiming();
    }
    int assigned_ = 0;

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
        w.SettleNowAndThen(state);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// The record alone into bytes and back, by the typed codec and by the generic writer and reader.
void BM_Serialise(benchmark::State& state) {
    World w;
    const velkor::SaveData d = w.game->BuildSaveData();
    const bool typed = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(typed ? d.ToBytes() : d.ToBytesGeneric());
}
BENCHMARK(BM_Serialise)->ArgName("typed")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Parse(benchmark::State& state) {
    World w;
    const std::vector<uint8_t> bytes = w.game->BuildSaveData().ToBytes();
    const bool typed = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(typed ? velkor::SaveData::FromBytes(bytes)
                                       : velkor::SaveData::FromBytesGeneric(bytes));
}
BENCHMARK(BM_Parse)->ArgName("typed")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Mono's mean round trip in microseconds, measured once per run; nullopt (and why) when mcs or
// mono is missing or the peer fails.
std::optional<double> MonoRoundTrip(std::string& why) {
    static std::optional<double> us;
    static std::string error;
    static bool done = false;
    if (!done) {
        done = true;
        char pattern[] = "/tmp/velkor-bench-mono-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        const std::string exe = dir + "/SaveRoundTrip.exe", out = dir + "/out.txt";
        // Every path here is the benchmark's own.
        const std::string build = "mcs -nologo -main:SaveRoundTrip -out:'" + exe + "' '" +
                                  VELKOR_BENCH_PEER + "' '" VELKOR_SAVE_CLASSES "' > '" + out +
                                  "' 2>&1";
        const std::string run = "mono '" + exe + "' 3000 > '" + out + "' 2>&1";
        if (std::system(build.c_str()) != 0) {
            error = "mcs could not build the Mono peer (scripts/setup installs mono-mcs)";
        } else if (std::system(run.c_str()) != 0) {
            error = "the Mono peer failed";
        } else {
            std::ifstream in(out);
            std::string line;
            std::getline(in, line);
            double v = 0;
            if (std::sscanf(line.c_str(), "round_trip_us=%lf", &v) == 1 && v > 0)
                us = v;
            else
                error = "the Mono peer said: " + line;
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    why = error;
    return us;
}

// Built from the game state, serialised, read, parsed and assigned back: the whole round trip
// without the file.
void BM_FullSaveRoundTripBesideMono(benchmark::State& state) {
    std::string why;
    const std::optional<double> mono = MonoRoundTrip(why);
    World w;
    for (auto _ : state) {
        std::vector<uint8_t> bytes = w.game->BuildSaveData().ToBytes();
        std::optional<velkor::SaveData> back = velkor::SaveData::FromBytes(bytes);
        w.game->AssignLoadedValues(*back, false);
        w.SettleNowAndThen(state);
    }
    if (!mono) {
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["mono_us"] = *mono;
    state.counters["mono_over_ours"] = benchmark::Counter(
        *mono * 1e-6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullSaveRoundTripBesideMono)->Unit(benchmark::kMicrosecond);

}  // namespace
