/*
 * Runs an enemy that starts to act when the core reports first sight. Update then launches the
 * EnemyShoot loop, which writes the wanted lane into follow.height, while LateUpdate has `follow`
 * do the moving. Removal and one-hit kills go through `core`, and disabling stops the loop, so
 * each sighting starts it afresh from the first lane.
 */
#include "game/enemies/EnemyControllerFlying.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/enemies/FlyerParts.h"
#include "game/world/Layers.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

void EnemyControllerFlying::Awake() {
    core.Awake(*this);
    laserSpawn = &transform();
    follow.heightDamping = tuning.heightDamping;
    engine::Physics2D::IgnoreLayerCollision(layers::kFlyers, layers::kGroundEnemies);
    engine::Physics2D::IgnoreLayerCollision(layers::kFlyers, layers::kLowRunner);
}

void EnemyControllerFlying::OnEnable() {
    core.Enabled();
    core.isActivated = false;
    follow.TakeTheHero(core);
}

void EnemyControllerFlying::OnDisable() {
    StopCoroutine(&EnemyControllerFlying::EnemyShoot);
}

void EnemyControllerFlying::Update() {
    core.ReadVisibility();
    if (core.FirstSightDue()) {
        core.SightCues(EnemyCue::RandomSpotEnemy, true);
        StartCoroutine(&EnemyControllerFlying::EnemyShoot);
        core.isActivated = true;
    }
    GlobalGameController* c = Record();
    if (c && (c->bonusLevelActive || c->lavaFloorActive)) {
        core.Remove(*this, true);
        // Leaves before the tint, which a removed enemy no longer needs.
        return;
    }
    core.FreezeTint(true);
}

void EnemyControllerFlying::LateUpdate() {
    // Passes the current y as the height to start from, so a position set elsewhere is picked up.
    follow.Follow(*this, tuning.distance, transform().position().y);
}

engine::Routine EnemyControllerFlying::EnemyShoot() {
    for (;;) {
        // Unfrozen, a round takes about 4.7 s: 1 + 0.5 in each of the first two lanes and 1.2 +
        // 0.5 in the last.
        for (int lane = 0; lane < 3; ++lane) {
            while (EnemiesFrozen()) co_await engine::NextFrame{};
            follow.height = kLanes[lane];
            co_await engine::WaitSeconds{kLaneWaits[lane]};
            // Fired even if a freeze began during the wait: the shot then vanishes at once.
            Shoot();
            co_await engine::WaitSeconds{kAfterShot};
        }
    }
}

void EnemyControllerFlying::Shoot() {
    engine::Transform* spawn = laserSpawn.get();
    if (!spawn) return;
    // Starts half a unit against the spawn's right: unrotated at x 10, the shot appears at 9.5.
    LaunchShot(RecordRef(&GlobalGameController::flyingLaserPool),
               spawn->position() - engine::Vector3(spawn->right()) / 2, spawn->rotationZ(),
               tuning.laserSpeed);
    core.Cue(EnemyCue::GhostShoot);
}

void EnemyControllerFlying::OnTriggerEnter2D(engine::Collider2D& other) {
    core.KillOneHit(*this, other.gameObject());
}

}  // namespace velkor
