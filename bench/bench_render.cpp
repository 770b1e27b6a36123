// Frame cost of drawing: 500 sprites, then the same with every image effect on, at 640x360.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Make builds a headless runtime with one camera and a field of sprites, and Frame then drives it
// by moving the virtual clock 1/60 s and running one frame per iteration. The runtime owns the
// clock, so the raw pointer here is good only as long as rt lives. BM_Effects needs no runtime: it
// paints its own framebuffer and calls the post-processing directly.
struct Scene {
    engine::VirtualClock* clock;
    std::unique_ptr<engine::Runtime> rt;
    engine::CameraEffects* fx;
};

Scene Make(int sprites, bool effects) {
    engine::Log::SetEchoToStderr(false);
    engine::Application::SetHeadless(true);
    auto clock = std::make_unique<engine::VirtualClock>();
    // Braced initialisers are evaluated left to right, so clock.get() is read before the move
    // empties clock. Swapping the two members would store a null pointer.
    Scene s{clock.get(), std::make_unique<engine::Runtime>(std::move(clock)), nullptr};
    // The sprite path on the next line is relative to this root, so the root has to be set first.
    engine::Resources::SetRoot(std::string(VELKOR_SOURCE_ASSETS) + "/art");
    auto hero = engine::Resources::LoadAllSprites("Art/PlayerSkins/player_spritesheet_0");
    engine::GameObject* cam = engine::GameObject::Create("cam");
    cam->transform().SetPosition({0, 0, -5});
    cam->AddComponent<engine::Camera>();
    s.fx = cam->AddComponent<engine::CameraEffects>();
    auto& st = s.fx->settings;
    st.bloom = {effects, 0.2f, 0.15f, 1.0f, 4};
    // The television switches and strengths below are set in either case; this flag alone turns
    // the filter on or off.
    st.tv.enabled = effects;
    st.tv.staticNoise = st.tv.compositeSignal = st.tv.television = true;
    st.tv.chromaticAberration = st.tv.scanlines = true;
    st.tv.staticMagnitude = 0.1f;
    st.tv.dirtMagnitude = 0.3f;
    st.tv.saturation = 0.6f;
    st.tv.sharpness = 0.5f;
    for (int i = 0; i < sprites; ++i) {
        // The remainders scatter x over -13 to 12.9 and y over -7 to 6.9. Sprite 10 gets 370 % 260
        // = 110 and 530 % 140 = 110, so it sits at (-2, 4). The pair repeats only after 1820
        // sprites, so 500 all get different places.
        engine::GameObject* g = engine::GameObject::Create("s");
        // Spread over the whole view, some flipped, some tinted.
        g->transform().SetPosition(
            {-13.0f + (i * 37 % 260) / 10.0f, -7.0f + (i * 53 % 140) / 10.0f, 0});
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        // The empty check also keeps the remainder from dividing by zero.
        r->sprite = hero.empty() ? nullptr : hero[i % hero.size()];
        r->flipX = i % 2;
        if (i % 3 == 0) r->color = {1, 0.8f, 0.9f, 1};
        r->sortingOrder = i % 7;
    }
    return s;
}

void Frame(benchmark::State& state, bool effects) {
    Scene s = Make(static_cast<int>(state.range(0)), effects);
    for (auto _ : state) {
        s.clock->Advance(1.0 / 60.0);
        s.rt->RunFrame();
        benchmark::DoNotOptimize(engine::RenderSystem::Get().framebuffer().pixels()[0]);
    }
}

void BM_Sprites(benchmark::State& state) {
    Frame(state, false);
}
void BM_SpritesWithPostProcessing(benchmark::State& state) {
    Frame(state, true);
}

// The effects alone on a busy picture.
void BM_Effects(benchmark::State& state) {
    engine::Framebuffer fb(engine::RenderSystem::kWidth, engine::RenderSystem::kHeight);
    // The casts keep the low eight bits, so the colours wrap into short ramps: x = 40 gives 280,
    // stored as 24.
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x)
            fb.Set(x, y, engine::PackRGBA(uint8_t(x * 7), uint8_t(y * 5), uint8_t((x ^ y) * 3)));
    engine::PostProcessSettings st;
    st.bloom = {state.range(0) != 0, 0.2f, 0.15f, 1.0f, 4};
    st.tv.enabled = state.range(1) != 0;
    st.tv.staticNoise = st.tv.compositeSignal = st.tv.television = true;
    st.tv.chromaticAberration = st.tv.scanlines = true;
    st.tv.dirtMagnitude = 0.3f;
    st.tv.saturation = 0.6f;
    st.tv.sharpness = 0.5f;
    int64_t frame = 0;
    for (auto _ : state) {
        engine::ApplyPostProcessing(fb, st, ++frame);
        benchmark::DoNotOptimize(fb.pixels()[0]);
    }
}

}  // namespace

// The first pair times bloom alone, the second the television filter alone.
BENCHMARK(BM_Effects)->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesWithPostProcessing)->Arg(500)->Unit(benchmark::kMillisecond);
