/*
 * Checks how a particle system emits, ages, moves and draws, by running a headless engine for set
 * spans of time. Most tests take a silent emitter from the fixture, change the settings under
 * test, then start it with Play or add particles directly with Emit. Frames driven by tick and
 * runFor do the rest, and the tests read back particle counts, positions, bounds or pixels.
 * Settings have to be written before the particles they should affect are emitted.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSubsystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using namespace engine;

class ParticleTest : public HeadlessTest {
  protected:
    // An emitter that only does what the test asks: no rate, no auto play.
    ParticleSystem* MakeEmitter(Vector3 at = {}) {
        auto* go = GameObject::Create("Sparks");
        go->transform().SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->emission.rateOverTime = 0;
        // Short-lived and moving by default. Tests that count over longer spans raise the
        // lifetime, and those that check positions set the speed to 0.
        ps->main.startLifetime = 0.5f;
        ps->main.startSpeed = 2;
        return ps;
    }
};

TEST_F(ParticleTest, BurstOfNEmitsNAndAllAreGoneAfterTheirLifetime) {
    for (int n : {1, 12, 40}) {
        SCOPED_TRACE(n);
        ParticleSystem* ps = MakeEmitter();
        ps->main.loop = false;
        ps->main.duration = 1;
        ps->emission.bursts = {{0.0f, n}};
        ps->Play();
        tick();
        EXPECT_EQ(ps->particleCount(), n);
        // Still inside the 0.5 s lifetime. The next 0.3 s pass it, and the 0.5 s after that pass
        // the 1 s duration, which is what ends playing.
        runFor(0.3);
        EXPECT_EQ(ps->particleCount(), n) << "nothing else is emitted";
        runFor(0.3);
        EXPECT_EQ(ps->particleCount(), 0);
        runFor(0.5);
        EXPECT_FALSE(ps->isPlaying()) << "a finished one-shot stops";
        // Removes the emitter before the next burst size, so each pass starts with a new one.
        Destroy(&ps->gameObject());
        tick();
    }
}

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycle) {
    ParticleSystem* ps = MakeEmitter();
    ps->main.duration = 0.5f;
    // Longer than the test, so no particle dies and the count equals the number emitted.
    ps->main.startLifetime = 10;
    ps->emission.bursts = {{0.0f, 3}, {0.25f, 2}};
    ps->Play();
    runFor(1.2);  // cycles start at 0, 0.5, 1.0
    // By 1.2 s the burst of 3 has fired at 0, 0.5 and 1.0, and the burst of 2 at 0.25 and 0.75,
    // its next being due at 1.25. That makes 13.
    EXPECT_EQ(ps->particleCount(), 3 * 3 + 2 * 2);
}

TEST_F(ParticleTest, RateOverTimeEmitsSteadily) {
    ParticleSystem* ps = MakeEmitter();
    ps->emission.rateOverTime = 30;
    ps->main.startLifetime = 10;
    ps->Play();
    runFor(1.0);
    // One particle of slack, since the last one may fall just before or just after the final
    // frame.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleTest, FrozenAtTimeScaleZeroUnlessOnUnscaledTime) {
    ParticleSystem* scaled = MakeEmitter();
    ParticleSystem* unscaled = MakeEmitter();
    unscaled->main.useUnscaledTime = true;
    // Emit adds particles without Play, so nothing else joins these five.
    for (ParticleSystem* ps : {scaled, unscaled}) ps->Emit(5);
    tick();
    Time::SetTimeScale(0);
    // Taken by value, because the particle it comes from is compared with it later.
    auto before = scaled->particles()[0].position;
    runFor(2.0);
    EXPECT_EQ(scaled->particleCount(), 5);
    EXPECT_EQ(scaled->particles()[0].position, before);
    EXPECT_EQ(unscaled->particleCount(), 0) << "unscaled particles lived out their 0.5 s";
    Time::SetTimeScale(1);
    // Passes the 0.5 s lifetime once game time moves again, so the frozen particles were halted
    // and not kept for good.
    runFor(0.6);
    EXPECT_EQ(scaled->particleCount(), 0);
}

TEST_F(ParticleTest, SpeedDirectionSpreadAndGravity) {
    ParticleSystem* ps = MakeEmitter();
    ps->shape.angle = 0;  // to the right
    ps->shape.spread = 60;
    ps->main.startLifetime = 5;
    ps->Emit(50);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
        float deg = std::atan2(p.velocity.y, p.velocity.x) * Mathf::Rad2Deg;
        // The spread is centred on the angle: 60 degrees means up to 30 to either side. The small
        // margin absorbs float error.
        EXPECT_LE(std::fabs(deg), 30.0f + 1e-3f);
    }
    ParticleSystem* heavy = MakeEmitter();
    // With no starting speed the velocity comes from gravity alone, about -9.81 after one second.
    // The exact fall would be 4.9 units; the looser bound of 4 leaves room for frame-by-frame
    // stepping.
    heavy->main.startSpeed = 0;
    heavy->main.gravityModifier = 1;
    heavy->main.startLifetime = 5;
    heavy->Emit(1);
    runFor(1.0);
    EXPECT_NEAR(heavy->particles()[0].velocity.y, -9.81f, 0.01f);
    EXPECT_LT(heavy->particles()[0].position.y, -4.0f);
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
    ParticleSystem* local = MakeEmitter({1, 1, 0});
    ParticleSystem* world = MakeEmitter({1, 1, 0});
    world->main.simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        // A particle that does not move stays at its origin, so the centre of the bounds gives its
        // position.
        ps->main.startSpeed = 0;
        ps->Emit(1);
    }
    local->transform().SetPosition({5, 1, 0});
    world->transform().SetPosition({5, 1, 0});
    tick();
    // The bounds store an edge and a width, so half the width is added to get the centre. The
    // local particle moved from 1 to 5 with its emitter, the world one stayed at 1.
    EXPECT_NEAR(local->bounds().x + local->bounds().width / 2, 5.0f, 1e-4f);
    EXPECT_NEAR(world->bounds().x + world->bounds().width / 2, 1.0f, 1e-4f);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
    ParticleSystem* ps = MakeEmitter();
    ps->emission.rateOverTime = 20;
    ps->Play();
    runFor(0.3);
    int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    tick();
    // Stop ends emission but leaves living particles alone, so the count may not rise and does not
    // drop to zero at once.
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), alive);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Time goes on after Clear to show that the stopped emitter does not fill up again.
    runFor(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = MakeEmitter();
    ps->main.maxParticles = 10;
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, PlayOnAwakeStartsOnEnablingAndDeactivationClears) {
    auto* go = GameObject::Create("Fire");
    // Left at its default of playing by itself. The burst can still be set after the component is
    // added, because playing takes effect at the next tick.
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, 4}};
    ps->main.loop = false;
    tick();
    EXPECT_EQ(ps->particleCount(), 4);
    go->SetActive(false);
    // No frame runs in between: deactivating clears the particles at once. Reactivating starts a
    // new cycle, so the burst at time 0 fires again.
    EXPECT_EQ(ps->particleCount(), 0);
    go->SetActive(true);
    tick();
    EXPECT_EQ(ps->particleCount(), 4) << "a pooled effect plays again";
}

TEST_F(ParticleTest, ParticlesAreDrawnWithTheirColourAndFade) {
    auto* cam = GameObject::Create("cam");
    // Placed on the z axis with the emitter at the origin, which puts the particle in the middle
    // of the picture.
    cam->transform().SetPosition({0, 0, -5});
    cam->AddComponent<Camera>();
    ParticleSystem* ps = MakeEmitter();
    ps->main.startSpeed = 0;
    ps->main.startSize = 0.5f;
    ps->main.startLifetime = 1;
    ps->main.startColor = Color::FromHex(0xff5d1f);
    ps->colorOverLifetime.enabled = true;
    ps->Emit(1);
    tick();
    // A reference, so the later read sees the newest frame, while the pixel itself is copied and
    // keeps the early colour.
    Framebuffer& fb = RenderSystem::Get().framebuffer();
    Pixel centre = fb.Get(RenderSystem::kWidth / 2, RenderSystem::kHeight / 2);
    // The start colour has red 255 and blue 31; the bounds of 200 and 60 allow for slight fading
    // in the first frame.
    EXPECT_GT(PixelR(centre), 200);
    EXPECT_LT(PixelB(centre), 60);
    // More than 0.8 of the 1 s lifetime is now over, so the fade has to have taken red below half.
    runFor(0.8);
    Pixel faded = fb.Get(RenderSystem::kWidth / 2, RenderSystem::kHeight / 2);
    EXPECT_LT(PixelR(faded), PixelR(centre) / 2);
    runFor(0.5);
    // The particle has died, and a system without particles reports bounds of zero width.
    EXPECT_EQ(ps->bounds().width, 0.0f);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto positions = [&](uint32_t seed) {
        ParticleSystem* ps = MakeEmitter();
        // Set before the first Emit, so the particles are drawn from this seed.
        ps->randomSeed = seed;
        ps->shape.spread = 360;
        ps->shape.radius = 1;
        ps->Emit(10);
        std::vector<float> out;
        // Mixes a start position with a direction, both made random by the radius and the
        // full-circle spread, so a difference in either shows up.
        for (const auto& p : ps->particles()) out.push_back(p.position.x + p.velocity.y);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

}  // namespace
}  // namespace velkor::test
