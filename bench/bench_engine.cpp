// Per-frame cost of the engine loop: many components with an empty Update, plus pending delayed
// calls and waiting routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// The override does nothing, so what is timed is the engine's own cost of reaching each component.
struct Empty : engine::Component {
    void Update() override {}
};

// 1e9 seconds is over 30 years, so neither the call nor the routine comes due, and only the cost
// of keeping them waiting is measured.
struct Waiter : engine::Component {
    void Never() {}
    engine::Routine Sleep() { co_await engine::WaitSeconds{1e9f}; }
};

void BM_Frame(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const int components = static_cast<int>(state.range(0));
    const int pending = static_cast<int>(state.range(1));
    auto clock = std::make_unique<engine::VirtualClock>();
    engine::VirtualClock* vc = clock.get();
    engine::Runtime rt(std::move(clock));
    for (int i = 0; i < components; ++i) engine::GameObject::Create("c")->AddComponent<Empty>();
    auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
    for (int i = 0; i < pending; ++i) {
        w->Invoke(&Waiter::Never, 1e9f);
        w->StartCoroutine(&Waiter::Sleep);
    }
    // One frame runs untimed, to keep first-frame work out of the result.
    vc->Advance(1.0 / 60);
    rt.RunFrame();
    for (auto _ : state) {
        vc->Advance(1.0 / 60);
        rt.RunFrame();
    }
    // Seconds per component per frame (shown in ns).
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * components,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)
    ->Args({10000, 1000})
    ->Args({10000, 0})
    ->Args({1000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
