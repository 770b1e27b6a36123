#pragma once
// The run's effect service: every explosion, muzzle flash, bounce puff and the bonus fireworks
// come from its pools. The explosion kinds also play their sound, shake the run camera and give a
// haptic impact a moment later, once the blast has visibly landed.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

enum class CameraShake { Standard, Medium, Big };

class ExplosionGenerator : public engine::Component {
  public:
    static constexpr float kHapticDelay = 0.15f;
    static constexpr float kBonusExplosionsDelay = 0.6f;

    // Scene-authored.
    engine::Ref<ObjectPooler> defaultExplosionPool, novaExplosionPool, novaSuperExplosionPool,
        blastExplosionPool, bouncyPool, blackHolePool, iceExplosionPool, smallExplosionPool,
        shootNormalVfxPool, shootTripleVfxPool;
    std::vector<engine::Ref<engine::GameObject>> bonusExplosions;
    engine::Ref<engine::AudioSource> defaultExplosionSound, blastExplosionSound, iceExplosionSound,
        novaExplosionSound;
    // An explosion's shake, for the run camera.
    engine::Signal<CameraShake> onShakeCamera;

    void SpawnDefaultExplosion(engine::Vector3 position);
    void SpawnSmallExplosion(engine::Vector3 position);
    void SpawnBlastExplosion(engine::Vector3 position);
    void SpawnIceExplosion(engine::Vector3 position);
    void SpawnNovaExplosion(engine::Vector3 position);
    void SpawnNovaSuperExplosion(engine::Vector3 position);
    void SpawnBouncy(engine::Vector3 position);
    void SpawnShootNormalVfx(engine::Vector3 position);
    void SpawnShootTripleVfx(engine::Vector3 position);
    void SpawnBlackHole(engine::Vector3 position);

    void SpawnBonusExplosions();
    void BonusExplosionsInvoke();

    // Felt only while the player has vibration on (the record's vibrationEnabled is 1).
    void TriggerLightVibration();
    void TriggerMediumVibration();
    void TriggerHeavyVibration();

  private:
    enum class Kind { Default, Small, Blast, Ice, Nova, NovaSuper };
    // One explosion of a kind: its pool, sound, shake and the haptic impact a moment later.
    void Explode(Kind kind, engine::Vector3 position);
    // Takes a copy from the pool, places it and wakes it; false without a pool.
    static bool Spawn(const engine::Ref<ObjectPooler>& pool, engine::Vector3 position);
    void Sound(const engine::Ref<engine::AudioSource>& source);
};

}  // namespace velkor
