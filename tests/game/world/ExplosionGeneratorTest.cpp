// Explosions by kind (pool, sound, camera shake, delayed haptic), the vibration setting, pooled
// reuse, the bonus fireworks, pixel pickup bursts and one-off particle clean-up.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Haptics.h"
#include "game/audio/GlobalSoundController.h"
#include "game/audio/SoundController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionController.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/ParticleSelfDestruct.h"
#include "game/world/PixelVFXGenerator.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::GameObject;
using engine::HapticCue;
using engine::Vector3;
using velkor::CameraShake;
using velkor::ExplosionGenerator;
using velkor::ObjectPooler;

// One second of sound, so a source started by a spawn is still playing when the test looks at it
// right afterwards.
engine::AudioClipPtr Beep() {
    return engine::AudioClip::Create("beep", std::vector<float>(22050, 0.1f), 22050);
}

class ExplosionGeneratorTest : public velkor::test::HeadlessTest {
  protected:
    velkor::GlobalGameController* record = nullptr;
    ExplosionGenerator* gen = nullptr;
    std::vector<CameraShake> shakes;

    void SetUp() override {
        HeadlessTest::SetUp();
        record = GameObject::Create("Record")->AddComponent<velkor::GlobalGameController>();
        // Value 1 is the one that lets impacts through; the vibration test shows that 0 and 2 both
        // keep them back.
        record->vibrationEnabled = 1;
        GameObject* g = GameObject::Create("ExplosionGenerator");
        gen = g->AddComponent<ExplosionGenerator>();
        // Every kind gets a pool of its own with a single copy, so the copy at index 0 shows which
        // pool a spawn used.
        for (auto* pool : {&gen->defaultExplosionPool, &gen->novaExplosionPool,
                           &gen->novaSuperExplosionPool, &gen->blastExplosionPool, &gen->bouncyPool,
                           &gen->blackHolePool, &gen->iceExplosionPool, &gen->smallExplosionPool,
                           &gen->shootNormalVfxPool, &gen->shootTripleVfxPool})
            *pool = MakePool(1);
        for (auto* s : {&gen->defaultExplosionSound, &gen->blastExplosionSound,
                        &gen->iceExplosionSound, &gen->novaExplosionSound}) {
            auto* src =
                GameObject::Create("Sound", &g->transform())->AddComponent<engine::AudioSource>();
            src->SetClip(Beep());
            *s = src;
        }
        gen->onShakeCamera.Connect(*engine::GameObject::Create("Camera"),
                                   [this](CameraShake k) { shakes.push_back(k); });
        tick();  // pools make their copies
        // The record starts empty, so the cues a test reads are only those it caused.
        haptics().ClearRecorded();
    }

    ObjectPooler* MakePool(int amount) {
        auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        pool->pooledAmount = amount;
        pool->pooledObject = [] {
            GameObject* g = GameObject::Create("Boom");
            // Half a second is the figure behind the reuse test, which looks just before and just
            // after it.
            g->AddComponent<velkor::ExplosionController>()->animationLength = 0.5f;
            return g;
        };
        return pool;
    }

    engine::Haptics& haptics() { return engine::Runtime::Current().Service<engine::Haptics>(); }
    std::vector<HapticCue> cues() {
        std::vector<HapticCue> out;
        for (const auto& p : haptics().recorded()) out.push_back(p.cue);
        return out;
    }
    std::vector<engine::AudioSource*> playing() {
        std::vector<engine::AudioSource*> out;
        for (auto* s : {gen->defaultExplosionSound.get(), gen->blastExplosionSound.get(),
                        gen->iceExplosionSound.get(), gen->novaExplosionSound.get()})
            if (s->isPlaying()) out.push_back(s);
        return out;
    }
};

using Spawn = void (ExplosionGenerator::*)(Vector3);
using PoolField = engine::Ref<ObjectPooler> ExplosionGenerator::*;
using SoundField = engine::Ref<engine::AudioSource> ExplosionGenerator::*;

// Each row names the method, pool and sound as pointers to members, so one loop can apply them to
// the fixture's generator. An empty shake or cue means that the kind must give none, and that is
// checked too.
struct Kind {
    const char* name;
    Spawn spawn;
    PoolField pool;
    SoundField sound;  // null: silent
    std::optional<CameraShake> shake;
    std::optional<HapticCue> cue;
};

std::vector<Kind> Kinds() {
    using G = ExplosionGenerator;
    auto light = HapticCue::LightImpact;
    auto standard = CameraShake::Standard;
    // Small explosions share the default sound, and nova super shares the nova sound. For these
    // the pool is what tells the kinds apart, and for nova super also the stronger shake and cue.
    return {
        {"default", &G::SpawnDefaultExplosion, &G::defaultExplosionPool, &G::defaultExplosionSound,
         standard, light},
        {"small", &G::SpawnSmallExplosion, &G::smallExplosionPool, &G::defaultExplosionSound,
         standard, light},
        {"blast", &G::SpawnBlastExplosion, &G::blastExplosionPool, &G::blastExplosionSound,
         standard, light},
        {"ice", &G::SpawnIceExplosion, &G::iceExplosionPool, &G::iceExplosionSound, standard,
         light},
        {"nova", &G::SpawnNovaExplosion, &G::novaExplosionPool, &G::novaExplosionSound,
         CameraShake::Medium, HapticCue::MediumImpact},
        {"nova super", &G::SpawnNovaSuperExplosion, &G::novaSuperExplosionPool,
         &G::novaExplosionSound, CameraShake::Big, HapticCue::HeavyImpact},
        {"bouncy", &G::SpawnBouncy, &G::bouncyPool, nullptr, {}, {}},
        {"shoot normal", &G::SpawnShootNormalVfx, &G::shootNormalVfxPool, nullptr, {}, {}},
        {"shoot triple", &G::SpawnShootTripleVfx, &G::shootTripleVfxPool, nullptr, {}, {}},
        {"black hole", &G::SpawnBlackHole, &G::blackHolePool, nullptr, {}, {}},
    };
}

TEST_F(ExplosionGeneratorTest, EachKindUsesItsPoolSoundShakeAndDelayedImpact) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        shakes.clear();
        haptics().ClearRecorded();
        // The sources are shared between kinds and a beep outlasts the 0.2 s spent on each.
        // Without the stop, a silent kind would seem to play the sound of the kind before it.
        for (auto* s : playing()) s->Stop();
        ExplosionGenerator& g = *gen;
        (g.*k.spawn)({3, 4, 0});
        GameObject* copy = (g.*k.pool)->pooledObjects.at(0).get();
        ASSERT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->transform().position(), (Vector3{3, 4, 0}));

        auto sounding = playing();
        if (k.sound) {
            // Exactly one source may sound. The size is asserted because the next check reads the
            // first entry.
            ASSERT_EQ(sounding.size(), 1u);
            EXPECT_EQ(sounding[0], (g.*k.sound).get());
        } else {
            EXPECT_TRUE(sounding.empty());
        }
        if (k.shake) {
            EXPECT_EQ(shakes, std::vector<CameraShake>{*k.shake});
        } else {
            EXPECT_TRUE(shakes.empty());
        }
        // Two steps of 0.1 s bracket the 0.15 s delay: at 0.1 s nothing may have been felt, and at
        // 0.2 s the impact must have landed.
        tick(1, 0.1);
        EXPECT_TRUE(cues().empty()) << "the impact lands 0.15 s later";
        tick(1, 0.1);
        if (k.cue) {
            EXPECT_EQ(cues(), std::vector<HapticCue>{*k.cue});
        } else {
            EXPECT_TRUE(cues().empty());
        }
        copy->SetActive(false);
    }
}

TEST_F(ExplosionGeneratorTest, ImpactsOnlyWhileVibrationIsEnabled) {
    // Zero is not the only value that means off: 2 must give no impact either. The 0.2 s step goes
    // past the delay, so an impact on its way would have shown.
    for (int setting : {0, 2}) {
        record->vibrationEnabled = setting;
        gen->SpawnNovaSuperExplosion({0, 0, 0});
        tick(1, 0.2);
        EXPECT_TRUE(cues().empty()) << "vibration setting " << setting;
    }
    // The setting is read when the impact lands, not when the explosion happens.
    record->vibrationEnabled = 0;
    gen->SpawnDefaultExplosion({0, 0, 0});
    record->vibrationEnabled = 1;
    tick(1, 0.2);
    EXPECT_EQ(cues(), std::vector<HapticCue>{HapticCue::LightImpact});
}

TEST_F(ExplosionGeneratorTest, TwoQuickExplosionsGiveTwoImpactsEachOnItsOwnDelay) {
    gen->SpawnDefaultExplosion({0, 0, 0});
    tick(1, 0.1);
    gen->SpawnNovaExplosion({1, 0, 0});
    tick(1, 0.06);  // 0.16 s after the first, 0.06 s after the second
    EXPECT_EQ(cues(), std::vector<HapticCue>{HapticCue::LightImpact});
    // Now 0.16 s after the second explosion, so its medium impact joins the list. The light one is
    // not repeated, which shows that neither delay restarts or replaces the other.
    tick(1, 0.1);
    EXPECT_EQ(cues(), (std::vector<HapticCue>{HapticCue::LightImpact, HapticCue::MediumImpact}));
}

TEST_F(ExplosionGeneratorTest, ExplosionReturnsToItsPoolAfterItsAnimationAndIsReused) {
    ObjectPooler& pool = *gen->defaultExplosionPool;
    gen->SpawnDefaultExplosion({1, 1, 0});
    GameObject* first = pool.pooledObjects.at(0).get();
    // While it burns, a second explosion needs a new copy.
    gen->SpawnDefaultExplosion({2, 2, 0});
    // The pool was made with one copy, and that copy is still burning. The pool grows to two
    // instead of taking the first explosion off the screen.
    ASSERT_EQ(pool.pooledObjects.size(), 2u);
    // The checks at 0.45 s and 0.55 s lie on either side of the 0.5 s animation, so a copy that
    // returns too early fails as well as one that stays too long.
    runFor(0.45);
    EXPECT_TRUE(first->activeSelf());
    runFor(0.1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(pool.pooledObjects[1]->activeSelf());
    gen->SpawnDefaultExplosion({5, 5, 0});
    EXPECT_EQ(pool.pooledObjects.size(), 2u) << "a burnt-out copy is handed out again";
    EXPECT_TRUE(first->activeSelf());
    // The position must be the new one, since a reused copy still stands where it last burned
    // until it is moved.
    EXPECT_EQ(first->transform().position(), (Vector3{5, 5, 0}));
}

TEST_F(ExplosionGeneratorTest, WithoutPoolsOrCameraNothingBreaks) {
    GameObject* g = GameObject::Create("Bare");
    auto* bare = g->AddComponent<ExplosionGenerator>();
    bare->SpawnNovaSuperExplosion({0, 0, 0});
    bare->SpawnBouncy({0, 0, 0});
    bare->SpawnBonusExplosions();
    runFor(1);
    // Impacts depend on neither pools nor sounds. The heavy one comes from the nova super and the
    // light one from the later fireworks, while the bouncy effect gives none. One second is enough
    // for both to land.
    EXPECT_EQ(cues(), (std::vector<HapticCue>{HapticCue::HeavyImpact, HapticCue::LightImpact}));
}

TEST_F(ExplosionGeneratorTest, BonusFireworksGoOffTogetherAfterADelay) {
    std::vector<GameObject*> fireworks;
    for (int i = 0; i < 3; ++i) {
        GameObject* f = GameObject::Create("Firework");
        f->SetActive(false);
        gen->bonusExplosions.push_back(f);
        fireworks.push_back(f);
    }
    gen->SpawnBonusExplosions();
    // Nothing may happen by 0.55 s, and by 0.65 s all three must be on, so the delay lies between
    // the two checks.
    runFor(0.55);
    for (auto* f : fireworks) EXPECT_FALSE(f->activeSelf());
    EXPECT_TRUE(playing().empty());
    runFor(0.1);
    for (auto* f : fireworks) EXPECT_TRUE(f->activeSelf());
    // One default sound serves the whole group, however many fireworks there are.
    EXPECT_EQ(playing(), std::vector<engine::AudioSource*>{gen->defaultExplosionSound.get()});
    EXPECT_TRUE(shakes.empty()) << "the fireworks do not shake the camera";
    // The impact keeps its own 0.15 s delay, counted from when the fireworks go off, so it needs
    // this extra time.
    runFor(0.2);
    EXPECT_EQ(cues(), std::vector<HapticCue>{HapticCue::LightImpact});
}

class PixelVFXGeneratorTest : public velkor::test::HeadlessTest {};

TEST_F(PixelVFXGeneratorTest, BurstBySizeAtTheAdjustedSpotWithSound) {
    auto* vfx = GameObject::Create("PixelVFX")->AddComponent<velkor::PixelVFXGenerator>();
    ObjectPooler* pools[3];
    // The loop variable refers to the array slot itself, so the assignment fills the array and not
    // a copy of the pointer.
    for (auto*& p : pools) {
        p = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        p->pooledObject = [] { return GameObject::Create("Burst"); };
    }
    vfx->singlePixelVfxPool = pools[0];
    vfx->doublePixelVfxPool = pools[1];
    vfx->triplePixelVfxPool = pools[2];
    // The pickup sound is the sound service's coin ladder.
    GameObject::Create("Sounds")->AddComponent<velkor::GlobalSoundController>();
    auto* ladder = GameObject::Create("Run")->AddComponent<velkor::SoundController>();
    auto* sound = GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
    sound->SetClip(Beep());
    // All steps of the ladder share one source, so a pickup on any step is heard there. Which step
    // was reached has to be read from currentCoinSound.
    ladder->coinSounds.assign(velkor::SoundController::kCoinLadderSteps, sound);
    tick();

    // Only kinds 1 to 3 have a pool. The values next to that range and a negative one must leave
    // pools, sound and ladder untouched.
    for (int type : {0, 4, -1}) vfx->PixelPickedUp({0, 0, 0}, type);
    for (auto* p : pools) EXPECT_TRUE(p->pooledObjects.empty());
    EXPECT_FALSE(sound->isPlaying()) << "an unknown pixel kind makes no sound";
    EXPECT_EQ(ladder->currentCoinSound(), 0);

    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        // The beep from the previous pickup would still be playing, so it is stopped to let the
        // last check show a new start.
        sound->Stop();
        vfx->PixelPickedUp({2, 1, 0}, type);
        EXPECT_EQ(ladder->currentCoinSound(), type) << "each pickup climbs one step";
        // Kinds count from 1 and the array from 0. Each pool was empty until now, so a size of one
        // means exactly one burst from the right pool.
        ObjectPooler* used = pools[type - 1];
        ASSERT_EQ(used->pooledObjects.size(), 1u);
        EXPECT_TRUE(used->pooledObjects[0]->activeSelf());
        Vector3 at = used->pooledObjects[0]->transform().position();
        // The burst appears 0.3 to the left of the pickup and 0.1 above it: (2, 1) becomes (1.7,
        // 1.1).
        EXPECT_NEAR(at.x, 1.7f, 1e-5f);
        EXPECT_NEAR(at.y, 1.1f, 1e-5f);
        EXPECT_TRUE(sound->isPlaying());
    }
}

class ParticleSelfDestructTest : public velkor::test::HeadlessTest {};

TEST_F(ParticleSelfDestructTest, RemovesTheObjectOnceItsParticlesAreDone) {
    GameObject* g = GameObject::Create("Sparks");
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    // The system must not loop, because the test relies on its particles coming to an end.
    ps->main.loop = false;
    ps->main.duration = 0.3f;
    ps->main.startLifetime = 0.5f;
    g->AddComponent<velkor::ParticleSelfDestruct>();
    // The reference turns empty when the object is destroyed, so it can still be asked afterwards,
    // which the plain pointer does not allow.
    engine::Ref<GameObject> ref = g;
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<velkor::ParticleSelfDestruct>();
    engine::Ref<GameObject> plainRef = plain;

    // Duration 0.3 plus lifetime 0.5 makes 0.8 s. At 0.7 s the last particles may still be alive,
    // so the object must remain; at 0.9 s it must be gone.
    runFor(0.7);
    EXPECT_TRUE(ref);
    runFor(0.2);
    EXPECT_FALSE(ref) << "gone after duration + lifetime";
    EXPECT_TRUE(plainRef) << "nothing to wait for without a particle system";
}

}  // namespace
