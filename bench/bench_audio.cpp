// Mixing cost: 32 sources playing at once, one second of stereo output per iteration.
// "realtime_x" is how many seconds of audio one second of CPU mixes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

void BM_Mix32Sources(benchmark::State& state) {
    engine::Application::SetHeadless(true);
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>());
    auto& audio = runtime.Service<engine::AudioSystem>();
    if (!audio.available()) {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return.
        state.SkipWithError("no loopback device");
        return;
    }
    engine::SoundRecipe recipe;
    engine::SynthTone tone;
    tone.length = 2.0f;
    tone.voice.vibratoDepth = 0.3f;
    recipe.layers.push_back(tone);
    auto clip = engine::Synth::Render(recipe, "bench");
    const int sources = static_cast<int>(state.range(0));
    for (int i = 0; i < sources; ++i) {
        auto* src = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        src->SetClip(clip);
        // The timed loop renders second after second from a finite clip; without looping the
        // sources would run out and later iterations would mix less.
        src->SetLoop(true);
        // 32 sources at 0.03 add up to a gain of 0.96, just under 1.
        src->SetVolume(0.03f);
        src->SetPitch(0.5f + 0.05f * i);  // every voice resamples
        src->Play();
    }
    for (auto _ : state) {
        auto out = audio.Render(engine::AudioSystem::kSampleRate);
        benchmark::DoNotOptimize(out.data());
    }
    // Works because each iteration renders exactly one second, so iterations per second equal
    // seconds of audio per second. Another length above would need a factor here.
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix32Sources)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_RenderMusicRecipe(benchmark::State& state) {
    engine::MusicRecipe m;
    m.tempo = 120;
    std::vector<engine::MusicStep> bar;
    // The 16 notes cycle through 220, 440, 660 and 880.
    for (int i = 0; i < 16; ++i) bar.push_back({engine::MusicStep::Note, 220.0f * (1 + i % 4)});
    m.patterns["a"] = bar;
    // Four channels play the same bar eight times, each with a different wave: 4 * 8 * 16 = 512
    // notes for every render.
    for (int c = 0; c < 4; ++c) {
        engine::MusicChannel ch;
        ch.voice.wave = static_cast<engine::Wave>(c);
        ch.sequence.assign(8, "a");
        m.channels.push_back(ch);
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::Synth::Render(m, "song"));
}
BENCHMARK(BM_RenderMusicRecipe)->Unit(benchmark::kMillisecond);

}  // namespace
