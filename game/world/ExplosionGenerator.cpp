/*
 * Turns spawn requests into pooled effects placed in the scene. The explosion requests go through
 * Explode, which finds a table row by kind, then spawns the copy, plays a sound, emits the shake
 * and schedules the haptic. Bounces, muzzle effects and black holes call Spawn alone, so they
 * bring no sound, shake or haptic from here. The bonus explosions use no pool: they are existing
 * scene objects, woken after a delay.
 */
#include "game/world/ExplosionGenerator.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "game/audio/SoundController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

bool ExplosionGenerator::Spawn(const engine::Ref<ObjectPooler>& pool, engine::Vector3 position) {
    if (!pool) return false;
    engine::GameObject* copy = pool->GetPooledObject();
    if (!copy) return false;
    // The copy is moved while still off, so that it does not wake at the place of its previous
    // use.
    copy->transform().SetPosition(position);
    copy->SetActive(true);
    return true;
}

void ExplosionGenerator::Sound(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

void ExplosionGenerator::Explode(Kind kind, engine::Vector3 position) {
    using Pool = engine::Ref<ObjectPooler> ExplosionGenerator::*;
    using Source = engine::Ref<engine::AudioSource> ExplosionGenerator::*;
    // Member pointers name the parts of a generator without tying a row to one instance, so one
    // constant table serves them all.
    struct Look {
        Pool pool;
        Source sound;
        void (SoundController::*runSound)();
        CameraShake shake;
        void (ExplosionGenerator::*haptic)();
    };
    // Rows follow the order of Kind, whose value is the index: Ice is 3 and takes the fourth row.
    // A new or moved kind needs its row in the matching place.
    static constexpr Look kLooks[] = {
        {&ExplosionGenerator::defaultExplosionPool, &ExplosionGenerator::defaultExplosionSound,
         &SoundController::DefaultExplosionSound, CameraShake::Standard,
         &ExplosionGenerator::TriggerLightVibration},
        {&ExplosionGenerator::smallExplosionPool, &ExplosionGenerator::defaultExplosionSound,
         &SoundController::DefaultExplosionSound, CameraShake::Standard,
         &ExplosionGenerator::TriggerLightVibration},
        {&ExplosionGenerator::blastExplosionPool, &ExplosionGenerator::blastExplosionSound,
         &SoundController::BlastExplosionSound, CameraShake::Standard,
         &ExplosionGenerator::TriggerLightVibration},
        {&ExplosionGenerator::iceExplosionPool, &ExplosionGenerator::iceExplosionSound,
         &SoundController::IceExplosionSound, CameraShake::Standard,
         &ExplosionGenerator::TriggerLightVibration},
        {&ExplosionGenerator::novaExplosionPool, &ExplosionGenerator::novaExplosionSound,
         &SoundController::NovaExplosionSound, CameraShake::Medium,
         &ExplosionGenerator::TriggerMediumVibration},
        {&ExplosionGenerator::novaSuperExplosionPool, &ExplosionGenerator::novaExplosionSound,
         &SoundController::NovaExplosionSound, CameraShake::Big,
         &ExplosionGenerator::TriggerHeavyVibration},
    };
    const Look& look = kLooks[static_cast<int>(kind)];
    // The result is not used: without a pool the explosion shows nothing, but its sound, shake and
    // haptic still follow.
    Spawn(this->*look.pool, position);
    // The scene's sound controller picks among its variants; a generator on its own plays its
    // own source.
    if (SoundController* sounds = RunSounds())
        (sounds->*look.runSound)();
    else
        Sound(this->*look.sound);
    onShakeCamera.Emit(look.shake);
    Invoke(look.haptic, kHapticDelay);
}

void ExplosionGenerator::SpawnDefaultExplosion(engine::Vector3 position) {
    Explode(Kind::Default, position);
}

// Differs from the default explosion only in its pool; sound, shake and haptic are the same.
void ExplosionGenerator::SpawnSmallExplosion(engine::Vector3 position) {
    Explode(Kind::Small, position);
}

void ExplosionGenerator::SpawnBlastExplosion(engine::Vector3 position) {
    Explode(Kind::Blast, position);
}

void ExplosionGenerator::SpawnIceExplosion(engine::Vector3 position) {
    Explode(Kind::Ice, position);
}

void ExplosionGenerator::SpawnNovaExplosion(engine::Vector3 position) {
    Explode(Kind::Nova, position);
}

// Shares the nova sound but has its own pool, with a big shake and heavy haptic where nova has
// medium ones.
void ExplosionGenerator::SpawnNovaSuperExplosion(engine::Vector3 position) {
    Explode(Kind::NovaSuper, position);
}

void ExplosionGenerator::SpawnBouncy(engine::Vector3 position) {
    Spawn(bouncyPool, position);
}

void ExplosionGenerator::SpawnShootNormalVfx(engine::Vector3 position) {
    Spawn(shootNormalVfxPool, position);
}

void ExplosionGenerator::SpawnShootTripleVfx(engine::Vector3 position) {
    Spawn(shootTripleVfxPool, position);
}

void ExplosionGenerator::SpawnBlackHole(engine::Vector3 position) {
    Spawn(blackHolePool, position);
}

void ExplosionGenerator::SpawnBonusExplosions() {
    Invoke(&ExplosionGenerator::BonusExplosionsInvoke, kBonusExplosionsDelay);
}

void ExplosionGenerator::BonusExplosionsInvoke() {
    for (const auto& g : bonusExplosions)
        if (g) g->SetActive(true);
    // One sound and one haptic cover the whole group. The haptic delay starts here, so the impact
    // comes 0.6 + 0.15 = 0.75 s after SpawnBonusExplosions.
    Sound(defaultExplosionSound);
    Invoke(&ExplosionGenerator::TriggerLightVibration, kHapticDelay);
}

void ExplosionGenerator::TriggerLightVibration() {
    PlayHaptic(engine::HapticCue::LightImpact);
}

void ExplosionGenerator::TriggerMediumVibration() {
    PlayHaptic(engine::HapticCue::MediumImpact);
}

void ExplosionGenerator::TriggerHeavyVibration() {
    PlayHaptic(engine::HapticCue::HeavyImpact);
}

}  // namespace velkor
