/*
 * Runs a flyer that, once first sight is reported, repeats a cycle of choosing a lane, waiting and
 * shooting. EnemyShoot only writes follow.height; LateUpdate has `follow` carry the object there,
 * so the wait before the shot is also its travelling time. Removal and one-hit kills go through
 * `core`.
 */
#include "game/enemies/EnemyControllerFlyingMid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/enemies/FlyerParts.h"
#include "game/world/Layers.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

void EnemyControllerFlyingMid::Awake() {
    core.Awake(*this);
    laserSpawn = &transform();
    // EnemyShoot picks by size(), so lanes can be added or dropped here alone, but the list must
    // not become empty.
    heights = {-4.82f, -1.82f, 1.1f};
    follow.heightDamping = tuning.heightDamping;
    engine::Physics2D::IgnoreLayerCollision(layers::kFlyers, layers::kGroundEnemies);
    engine::Physics2D::IgnoreLayerCollision(layers::kFlyers, layers::kLowRunner);
}

void EnemyControllerFlyingMid::OnEnable() {
    core.Enabled();
    core.isActivated = false;
    if (follow.TakeTheHero(core)) facing = -1;
}

void EnemyControllerFlyingMid::OnDisable() {
    // Ends the loop along with the enabling that started it, so a later sighting doesn't run a
    // second one beside it.
    StopCoroutine(&EnemyControllerFlyingMid::EnemyShoot);
}

void EnemyControllerFlyingMid::Update() {
    core.ReadVisibility();
    if (core.FirstSightDue()) {
        core.SightCues(EnemyCue::SpotEvilZudiz, true);
        StartCoroutine(&EnemyControllerFlyingMid::EnemyShoot);
        core.isActivated = true;
    }
    if (RecordFlag(&GlobalGameController::bonusLevelActive)) {
        core.Remove(*this, false);
        return;
    }
    core.FreezeTint(true);
}

void EnemyControllerFlyingMid::LateUpdate() {
    follow.Follow(*this, tuning.distance, transform().position().y);
}

engine::Routine EnemyControllerFlyingMid::EnemyShoot() {
    for (;;) {
        while (EnemiesFrozen()) co_await engine::NextFrame{};
        // Relies on the integer range leaving out its upper end: three heights give 0, 1 or 2. The
        // same lane can come up twice running.
        heightChooser = engine::Random::Range(0, static_cast<int>(heights.size()));
        follow.height = heights[static_cast<size_t>(heightChooser)];
        // Freezing is tested again after this wait, so a freeze that began meanwhile holds the
        // shot back until it ends.
        co_await engine::WaitSeconds{kLaneWait};
        while (EnemiesFrozen()) co_await engine::NextFrame{};
        Shoot();
        co_await engine::WaitSeconds{kAfterShot};
    }
}

void EnemyControllerFlyingMid::Shoot() {
    engine::Transform* spawn = laserSpawn.get();
    if (!spawn) return;
    // The lift along `up` puts an upright flyer's shot one unit over its lane: from -4.82 it
    // starts at -3.82, from 1.1 at 2.1.
    const engine::Vector3 at = spawn->position() + engine::Vector3(transform().up()) -
                               engine::Vector3(FacingRight(*spawn, facing)) / 2;
    LaunchShot(RecordRef(&GlobalGameController::flyingMidLaserPool), at, spawn->rotationZ(),
               tuning.laserSpeed);
    core.Cue(EnemyCue::InvertedShoot);
}

void EnemyControllerFlyingMid::OnTriggerEnter2D(engine::Collider2D& other) {
    core.KillOneHit(*this, other.gameObject());
}

}  // namespace velkor
