/*
 * Keeps an enemy standing on its platform and fires on a repeating timer once it has been seen.
 * Until first sight, Update probes under both feet and shifts it towards the supported side. First
 * sight starts the timer, which runs until the object is disabled, and EnemyShoot decides at each
 * tick whether a shot goes out. The two virtual hooks let a subclass change the animator's start
 * under a freeze and add a rule per frame.
 */
#include "game/enemies/EnemyControllerShooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

void EnemyControllerShooter::Awake() {
    core.Awake(*this);
    laserSpawn = &transform();
    engine::Physics2D::IgnoreLayerCollision(layers::kGroundEnemies, layers::kGroundEnemies);
    myWidth = HalfSize(core.mySprite.get()).x;
}

void EnemyControllerShooter::OnEnable() {
    core.Enabled();
    // Drops a timer left from an earlier use, so that first sight can't add a second one and
    // double the rate of fire.
    CancelInvoke(&EnemyControllerShooter::EnemyShoot);
    core.isActivated = false;
    groundedRight = groundedLeft = false;
    if (engine::SpriteRenderer* s = core.mySprite.get()) s->color = core.defaultColor;
    engine::SetActive(core.freezeVfx, false);
    core.unfreezed = true;
    // The freeze state is read at enabling, so a copy spawned during a freeze starts with its
    // animator off unless the hook allows it.
    if (engine::Animator* a = core.myAnimator.get())
        a->SetEnabled(AnimatesWhenFrozen() ||
                      !RecordFlag(&GlobalGameController::freezeEnemiesActive));
}

void EnemyControllerShooter::OnDisable() {
    CancelInvoke(&EnemyControllerShooter::EnemyShoot);
}

void EnemyControllerShooter::Update() {
    const engine::Vector3 p = transform().position();
    // Nudged back onto its platform until it is first seen; after that the feet stay as last
    // measured.
    if (++frames >= 2) {
        // Restarting the count here makes the two ground casts run on every second Update only.
        frames = 0;
        if (!core.isActivated) {
            const engine::Vector2 right = transform().right();
            const uint32_t mask = tuning.groundMask;
            // The feet lie a third of myWidth to each side, and a shift is half of it. With
            // myWidth 0.6 they are 0.2 from the centre; if only the left one finds ground, it
            // moves 0.3 left. With both or neither grounded it stays put.
            groundedLeft = GroundBelow(engine::Vector2(p) - right * (myWidth / 3), 0.1f, mask);
            groundedRight = GroundBelow(engine::Vector2(p) + right * (myWidth / 3), 0.1f, mask);
            if (groundedLeft && !groundedRight)
                transform().SetPosition({p.x - myWidth * 0.5f, p.y, p.z});
            else if (groundedRight && !groundedLeft)
                transform().SetPosition({p.x + myWidth * 0.5f, p.y, p.z});
        }
    }
    core.ReadVisibility();
    if (core.FirstSightDue()) {
        // The zero delay makes the first shot due at once, not after a full interval.
        InvokeRepeating(&EnemyControllerShooter::EnemyShoot, 0, tuning.timeBetweenShots);
        core.Cue(EnemyCue::SpotShooter);
        core.Cue(EnemyCue::DogBark);
        core.isActivated = true;
    }
    AfterSight();
    core.FreezeTint(groundedLeft || groundedRight);
    GlobalGameController* c = Record();
    if (c && (c->bonusLevelActive || (c->lavaFloorActive && transform().position().y < -2)))
        core.Remove(*this, true);
}

// A skipped tick isn't made up for and the rhythm holds: with shots due every 2 s, one missed at 4
// s is followed by the next at 6 s.
void EnemyControllerShooter::EnemyShoot() {
    if (!core.isVisible || RecordFlag(&GlobalGameController::freezeEnemiesActive)) return;
    engine::Transform* spawn = laserSpawn.get();
    if (!spawn) return;
    // The shot starts one unit up and half a unit left in the spawn's own axes: unrotated at (4,
    // 0), that is (3.5, 1).
    LaunchShot(
        RecordRef(&GlobalGameController::enemyLaserPool),
        spawn->position() + engine::Vector3(spawn->up()) - engine::Vector3(spawn->right()) / 2,
        spawn->rotationZ(), tuning.laserSpeed);
    core.Cue(EnemyCue::MacShoot);
}

void EnemyControllerShooter::OnTriggerEnter2D(engine::Collider2D& other) {
    core.GroundContact(*this, other.gameObject(), true);
}

void EnemyControllerShooter::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) core.GroundContact(*this, *collision.gameObject, true);
}

}  // namespace velkor
