#include "game/world/ExplosionGenerator.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

void Impact(engine::HapticCue cue) {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c || c->vibrationEnabled != 1) return;
    engine::Runtime::Current().Service<engine::Haptics>().Play(cue);
}

}  // namespace

bool ExplosionGenerator::Spawn(const engine::Ref<ObjectPooler>& pool, engine::Vector3 position) {
    if (!pool) return false;
    engine::GameObject* copy = pool->GetPooledObject();
    if (!copy) return false;
    copy->transform().SetPosition(position);
    copy->SetActive(true);
    return true;
}

void ExplosionGenerator::Sound(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

void ExplosionGenerator::Shake(CameraShake kind) {
    if (shakeCamera) shakeCamera(kind);
}

void ExplosionGenerator::SpawnDefaultExplosion(engine::Vector3 position) {
    Spawn(defaultExplosionPool, position);
    Sound(defaultExplosionSound);
    Shake(CameraShake::Standard);
    Invoke(&ExplosionGenerator::TriggerLightVibration, kHapticDelay);
}

void ExplosionGenerator::SpawnSmallExplosion(engine::Vector3 position) {
    Spawn(smallExplosionPool, position);
    Sound(defaultExplosionSound);
    Shake(CameraShake::Standard);
    Invoke(&ExplosionGenerator::TriggerLightVibration, kHapticDelay);
}

void ExplosionGenerator::SpawnBlastExplosion(engine::Vector3 position) {
    Spawn(blastExplosionPool, position);
    Sound(blastExplosionSound);
    Shake(CameraShake::Standard);
    Invoke(&ExplosionGenerator::TriggerLightVibration, kHapticDelay);
}

void ExplosionGenerator::SpawnIceExplosion(engine::Vector3 position) {
    Spawn(iceExplosionPool, position);
    Sound(iceExplosionSound);
    Shake(CameraShake::Standard);
    Invoke(&ExplosionGenerator::TriggerLightVibration, kHapticDelay);
}

void ExplosionGenerator::SpawnNovaExplosion(engine::Vector3 position) {
    Spawn(novaExplosionPool, position);
    Sound(novaExplosionSound);
    Shake(CameraShake::Medium);
    Invoke(&ExplosionGenerator::TriggerMediumVibration, kHapticDelay);
}

void ExplosionGenerator::SpawnNovaSuperExplosion(engine::Vector3 position) {
    Spawn(novaSuperExplosionPool, position);
    Sound(novaExplosionSound);
    Shake(CameraShake::Big);
    Invoke(&ExplosionGenerator::TriggerHeavyVibration, kHapticDelay);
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
    Sound(defaultExplosionSound);
    Invoke(&ExplosionGenerator::TriggerLightVibration, kHapticDelay);
}

void ExplosionGenerator::TriggerLightVibration() {
    Impact(engine::HapticCue::LightImpact);
}

void ExplosionGenerator::TriggerMediumVibration() {
    Impact(engine::HapticCue::MediumImpact);
}

void ExplosionGenerator::TriggerHeavyVibration() {
    Impact(engine::HapticCue::HeavyImpact);
}

}  // namespace velkor
