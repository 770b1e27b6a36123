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
    heightDamping = tuning.heightDamping;
    engine::Physics2D::IgnoreLayerCollision(layers::kFlyers, layers::kGroundEnemies);
    engine::Physics2D::IgnoreLayerCollision(layers::kFlyers, layers::kLowRunner);
}

void EnemyControllerFlying::OnEnable() {
    core.Enabled();
    core.isActivated = false;
    TakeTheHero(core, target);
}

void EnemyControllerFlying::OnDisable() {
    StopCoroutine(&EnemyControllerFlying::EnemyShoot);
}

void EnemyControllerFlying::Update() {
    core.ReadVisibility();
    if (core.FirstSightDue()) {
        core.Cue(EnemyCue::DogBark);
        core.Cue(EnemyCue::RandomSpotEnemy);
        if (EnemyCues* cues = core.Cues()) cues->onShakeYourPhoneText.Emit();
        StartCoroutine(&EnemyControllerFlying::EnemyShoot);
        core.isActivated = true;
    }
    GlobalGameController* c = Record();
    if (c && (c->bonusLevelActive || c->lavaFloorActive)) {
        core.Remove(*this, true);
        return;
    }
    core.FreezeTint(true);
}

void EnemyControllerFlying::LateUpdate() {
    currentHeight = FollowTarget(*this, target, tuning.distance, transform().position().y, height,
                                 heightDamping);
}

engine::Routine EnemyControllerFlying::EnemyShoot() {
    for (;;) {
        for (int lane = 0; lane < 3; ++lane) {
            while (EnemiesFrozen()) co_await engine::NextFrame{};
            height = kLanes[lane];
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
    LaunchShot(RecordRef(&GlobalGameController::flyingLaserPool),
               spawn->position() - engine::Vector3(spawn->right()) / 2, spawn->rotationZ(),
               tuning.laserSpeed);
    core.Cue(EnemyCue::GhostShoot);
}

void EnemyControllerFlying::OnTriggerEnter2D(engine::Collider2D& other) {
    core.KillOneHit(*this, other.gameObject());
}

}  // namespace velkor
