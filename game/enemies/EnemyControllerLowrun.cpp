/*
 * Rides an enemy along the bottom of the level at a set speed and ties a sound loop to its time in
 * play. OnEnable resets it, Update handles sight, tint and removal, and FixedUpdate owns the
 * velocity. Hits go through the core, which is handed HitFlash and LowrunKilled as callbacks. The
 * loop's state is a flag on the shared sound controller, set at first sight and cleared in
 * StopBike.
 */
#include "game/enemies/EnemyControllerLowrun.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/GlobalSoundController.h"

namespace velkor {

void EnemyControllerLowrun::Awake() {
    core.Awake(*this);
    engine::Physics2D::IgnoreLayerCollision(layers::kLowRunner, layers::kGroundEnemies);
    engine::Physics2D::IgnoreLayerCollision(layers::kLowRunner, layers::kLowRunner);
}

// The spawner's height is overwritten: a copy placed at x 12, y 3 starts at x 12, y -4.5.
void EnemyControllerLowrun::OnEnable() {
    core.Enabled();
    const engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, kRideY, p.z});
    flashing = false;
    core.isActivated = false;
    grounded = false;
    health = kFullHealth;
    Unfreeze();
}

// Whatever takes it out of play (a kill, the special events, the clear-out at death, falling
// behind) stops its loop, so the bike never plays on without it.
void EnemyControllerLowrun::OnDisable() {
    StopBike();
}

void EnemyControllerLowrun::Update() {
    const engine::Vector3 p = transform().position();
    grounded = GroundBelow(p, 0.5f, tuning.groundMask);
    core.FreezeTint(grounded && p.y < -3);
    if (engine::Animator* a = core.myAnimator.get()) a->SetBool("Flashing", flashing);

    core.ReadVisibility();
    if (core.FirstSightDue()) {
        core.SightCues(EnemyCue::RandomSpotEnemy, false);
        // Seen while frozen, it rides on in silence.
        if (core.unfreezed) {
            // The flag goes up before the cue, and StopBike relies on it to know there is a loop
            // to end.
            SetLoopFlag(&GlobalSoundController::bikeyMikeShouldPlay, true);
            core.Cue(EnemyCue::BikeyMikePlay);
        }
        core.isActivated = true;
        FirstSeen();
    }
    GlobalGameController* c = Record();
    if (c && (c->bonusLevelActive || c->lavaFloorActive)) core.Remove(*this, true);
}

void EnemyControllerLowrun::FixedUpdate() {
    const engine::Vector3 p = transform().position();
    if (engine::Rigidbody2D* rb = core.myRigidbody2D.get())
        rb->SetVelocity({FacingRight(*this, facing).x * tuning.moveSpeed, rb->velocity().y});
    // Lifts it over a snag; frozen, it is meant to stand still.
    if (std::fabs(p.x - lastPosition.x) < 0.01f &&
        !RecordFlag(&GlobalGameController::freezeEnemiesActive))
        transform().SetPosition({p.x, p.y + 0.1f, p.z});
    // Read afresh so that the next step compares against the position after a lift.
    lastPosition = transform().position();
}

void EnemyControllerLowrun::OnTriggerEnter2D(engine::Collider2D& other) {
    core.HitWithHealth(
        other.gameObject(), health, [this] { HitFlash(); },
        [this](bool kitt) { LowrunKilled(kitt); });
}

// The loop is stopped only when the core reports the kill as done.
void EnemyControllerLowrun::LowrunKilled(bool killedByKitt) {
    if (!core.KillWithHealth(*this, killedByKitt)) return;
    StopBike();
}

// A hit during a flash blinks it off first, so the new hit still shows. With hits at 0 and 0.03 s,
// the flash goes off at 0.03, on at 0.05 and off at 0.09.
void EnemyControllerLowrun::HitFlash() {
    if (flashing) {
        flashing = false;
        Invoke(&EnemyControllerLowrun::FlashAgain, 0.02f);
    } else {
        flashing = true;
        Invoke(&EnemyControllerLowrun::TurnOffFlashing, 0.04f);
    }
}

void EnemyControllerLowrun::FlashAgain() {
    flashing = true;
    Invoke(&EnemyControllerLowrun::TurnOffFlashing, 0.04f);
}

void EnemyControllerLowrun::TurnOffFlashing() {
    flashing = false;
}

// A kill and the disabling can both lead here; the flag check keeps the second call from emitting
// another stop cue.
void EnemyControllerLowrun::StopBike() {
    if (!LoopFlag(&GlobalSoundController::bikeyMikeShouldPlay)) return;
    SetLoopFlag(&GlobalSoundController::bikeyMikeShouldPlay, false);
    core.Cue(EnemyCue::BikeyMikeStop);
}

}  // namespace velkor
