// The hero's actions besides running and jumping: laser energy and shots, the dash, the magnet
// lanes, deadly contacts and the death animation.
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/platform/Haptics.h"
#include "game/audio/SoundController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

// Death uses this rather than the virtual Effects(), so a hero that overrides Effects() does not
// change the death explosion.
ExplosionGenerator* Explosions() {
    return RecordRef(&GlobalGameController::theExplosionGenerator);
}

}  // namespace

// Runs once, at the end of Start. Without a global controller the default energy, restore rate and
// normal shot cost apply.
void PlayerController::SetUpActions() {
    GlobalGameController* c = Record();
    laserEnergySet_ = c && c->fourFloppiesActive ? kLaserEnergyFourFloppies : kLaserEnergyDefault;
    laserEnergy = laserEnergySet_;
    laserEnergyRestore_ =
        c && c->floppyRestoreActive ? kLaserEnergyRestoreWithModifier : kLaserEnergyRestoreDefault;
    laserEnergyShot_ = c && c->gameMode == 2 ? kLaserEnergyShotRageMode : kLaserEnergyShotNormal;
    laserSpeed_ = tuning.laserSpeedSet + tuning.moveSpeedSet;
    if (shield) shield->SetLayer(0);

    // The shake detector's low-pass filter starts from the phone's present attitude.
    lowPassFilterFactor_ = accelerometerUpdateInterval_ / lowPassKernelWidthInSeconds_;
    // Squared in place: 0.65 becomes 0.4225. A second call would square it again, to about 0.18,
    // and change the detector's sensitivity.
    shakeDetectionThreshold_ *= shakeDetectionThreshold_;
    lowPassValue_ = engine::Input::acceleration();
    engine::Input::gyro().enabled = true;
}

// Called from FixedUpdate, so the rate is per second: at 10, an empty store of 100 refills in ten
// seconds.
void PlayerController::RestoreLaserEnergy() {
    // The last step may overshoot the maximum a little; shots only compare against the cost.
    if (laserEnergy < laserEnergySet_)
        laserEnergy += laserEnergyRestore_ * engine::Time::fixedDeltaTime();
}

void PlayerController::Shoot() {
    if (playerDead || !Allowed(HeroAction::Shoot) ||
        RecordFlag(&GlobalGameController::bonusLevelActive))
        return;
    // At a cost of 30, shots from a full 100 leave 70, 40 and 10, and the fourth press is refused.
    // In rage mode the cost is 0, so a full store never drains.
    if (laserEnergy > laserEnergyShot_) {
        // Adding the hero's present speed keeps the shot's speed relative to the hero constant,
        // even in a dash.
        laserSpeed_ = tuning.laserSpeedSet + (rb_ ? rb_->velocity().x : moveSpeed);
        if (RecordFlag(&GlobalGameController::tripleBulletsActive)) {
            // A press during a burst starts the burst afresh rather than running two at once.
            CancelInvoke(&PlayerController::ShootTriple);
            shootingCounter_ = 3;
            // Shots leave at 0, 0.2 and 0.4 seconds. Energy is compared with the cost only here,
            // at the press, not again for the later shots of the burst.
            InvokeRepeating(&PlayerController::ShootTriple, 0, 0.2f);
        } else {
            FireLaser(friendlyLaserPool.get(), false);
            laserEnergy -= laserEnergyShot_;
            Reported(HeroAction::Shoot);
        }
    } else if (laserEnergy < laserEnergyShot_) {
        RunSound(&SoundController::OutOfFloppies);
        onShowWatchFloppiesText.Emit();
    }
}

void PlayerController::ShootTriple() {
    FireLaser(friendlyTripleLaserPool.get(), true);
    // By default each shot takes a third of the normal cost, so a full burst costs as much as one
    // single shot.
    laserEnergy -= TripleShotCost();
    if (--shootingCounter_ <= 0) {
        shootingCounter_ = 0;
        CancelInvoke(&PlayerController::ShootTriple);
    }
}

void PlayerController::FireLaser(ObjectPooler* pool, bool triple) {
    engine::Transform& spawn = transform();
    engine::Vector3 p = spawn.position();
    if (ExplosionGenerator* e = Effects()) {
        if (triple)
            e->SpawnShootTripleVfx(p + shootingPositionAdjustment_);
        else
            e->SpawnShootNormalVfx(p + shootingPositionAdjustment_);
    }
    if (pool) {
        engine::GameObject* laser = pool->GetPooledObject();
        // The offset turns with the hero: unrotated at (2, -1), the laser starts at (2.5, 0). Its
        // velocity below stays horizontal whatever the rotation.
        engine::Vector2 muzzle = engine::Vector2{p.x, p.y} + spawn.up() + spawn.right() * 0.5f;
        laser->transform().SetPosition({muzzle.x, muzzle.y, p.z});
        laser->transform().SetRotationZ(spawn.rotationZ());
        laser->SetActive(true);
        if (auto* body = laser->GetComponent<engine::Rigidbody2D>())
            body->SetVelocity({laserSpeed_, 0});
    }
    if (laserShotSound) laserShotSound->Play();
    if (!KeepsRunRules()) return;
    if (GlobalGameController* c = Record()) ++c->thisRunShots;
}

// Raises the shield first, then shoves the body forward and schedules the afterimages and the end.
// The extra speed is not removed by EndDash; ControlSpeed eases it back to moveSpeed.
void PlayerController::Dash() {
    GlobalGameController* c = Record();
    ++dashStartCounter_;
    if (shield) shield->SetActive(true);
    StartShield();
    dashActive = true;
    const bool run = KeepsRunRules();
    if (engine::Rigidbody2D* rb = rb_.get()) {
        // Starting from moveSpeed gives each dash of a run the same shove, however slow or fast
        // the body was just before.
        if (run) rb->SetVelocity({moveSpeed, rb->velocity().y});
        // The magnet's lanes make the body kinematic, and forces do not move such a body, so the
        // speed is multiplied instead: 10 becomes 22.
        if (RecordFlag(&GlobalGameController::moneyMagnetActive))
            rb->SetVelocity({rb->velocity().x * 2.2f, rb->velocity().y});
        else
            rb->AddForce(transform().right() * (moveSpeed * tuning.dashForce),
                         engine::ForceMode2D::Force);
    }
    // Enemies met through this layer count as dash kills.
    if (shield && run) shield->SetLayer(layers::kDashShield);
    Reported(HeroAction::Dash);
    PlayHaptic(engine::HapticCue::MediumImpact);
    if (c && run) ++c->thisRunTimesDashed;
    RunSound(&SoundController::DashSound);
    CancelInvoke(&PlayerController::DashVfx);
    // Fifteen images 0.05 seconds apart end at 0.7 seconds, just inside the 0.8 second dash.
    dashVfxCounter_ = 15;
    InvokeRepeating(&PlayerController::DashVfx, 0, 0.05f);
    Invoke(&PlayerController::EndDash, kDashLength);
}

void PlayerController::DashVfx() {
    ObjectPooler* pool = RecordFlag(&GlobalGameController::moneyMagnetActive)
                             ? dashMagnetVfxPool.get()
                             : dashVfxPool.get();
    if (pool) {
        engine::GameObject* image = pool->GetPooledObject();
        image->transform().SetPosition(transform().position());
        image->transform().SetRotationZ(transform().rotationZ());
        image->SetActive(true);
    }
    if (--dashVfxCounter_ <= 0) {
        dashVfxCounter_ = 0;
        CancelInvoke(&PlayerController::DashVfx);
    }
}

// Each Dash schedules one call. With dashes at 0 and 0.5 seconds the start count is 2; the call at
// 0.8 brings the end count to 1 and returns, and the one at 1.3 brings it to 2 and ends the dash.
void PlayerController::EndDash() {
    // Only the end of the latest dash counts: a dash taken during a dash extends it.
    if (++dashEndCounter_ != dashStartCounter_) return;
    dashActive = false;
    if (shield) shield->SetLayer(0);
    GlobalGameController* c = Record();
    // These two powers keep the shield up beyond the dash. The layer was already reset above, so
    // later touches no longer count as dash kills.
    if (c && (c->dogShieldActive || c->freezeEnemiesActive)) return;
    if (shield) shield->SetActive(false);
    StopShield();
}

// Cancels the pending ends and levels the two counters; otherwise the next dash would wait for
// calls that no longer come. It lowers the shield unconditionally, so a caller that wants to keep
// it must raise it again, as StartBonus does.
void PlayerController::EndDashNow() {
    CancelInvoke(&PlayerController::EndDash);
    dashEndCounter_ = dashStartCounter_;
    if (shield) {
        shield->SetLayer(0);
        shield->SetActive(false);
    }
    StopShield();
    dashActive = false;
}

void PlayerController::StartMagnet() {
    onMagnetLanes_ = true;
    HoldOnLanes();
    // The limits lie about midway between neighbouring lanes, so the hero snaps to the nearest: -2
    // goes to the middle lane, -3.5 to the bottom.
    float y = transform().position().y;
    if (y >= -0.325f)
        SetY(kMagnetTopLane);
    else if (y >= -3.256f)
        SetY(kMagnetMiddleLane);
    else
        SetY(kMagnetBottomLane);
}

void PlayerController::StopMagnet() {
    // A magnet ended by the bonus level's start leaves the hero on its bonus lane.
    onMagnetLanes_ = false;
    // The body turns dynamic again only if the bonus lanes do not hold it either.
    HoldOnLanes();
}

void PlayerController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) TouchedKillBox(*collision.gameObject);
}

// Fall turns the main collider into a trigger, so kill boxes must count through trigger contacts
// as well as solid ones.
void PlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
    TouchedKillBox(other.gameObject());
}

void PlayerController::TouchedKillBox(const engine::GameObject& other) {
    if (other.tag() != "killbox") return;
    GlobalGameController* c = Record();
    if (playerDead || dashActive || shieldActive) return;
    if (c && c->dogShieldActive) return;
    // Frozen enemies are harmless, but the layer-18 kill boxes stay deadly.
    if (c && c->freezeEnemiesActive && other.layer() != layers::kKillBoxes) return;
    // Virtual, so a hero that cannot die can answer the contact differently.
    DeadlyContact();
}

// Works by height alone and calls Die directly: neither shield nor dash holds it off.
void PlayerController::CheckLava() {
    if (playerDead || !lavaFloorCheck || !RecordFlag(&GlobalGameController::lavaFloorActive))
        return;
    if (transform().position().y < -4.5f) Die();
}

void PlayerController::Die() {
    // Set before anything else, so that the kill-box and lava checks cannot start a second death.
    playerDead = true;
    if (mainPlayerCollider) mainPlayerCollider->SetIsTrigger(true);
    PlayerDead();
}

// Does not set playerDead itself; Die does that before calling it.
void PlayerController::PlayerDead() {
    // A dead hero fires nothing more, even the rest of a burst.
    CancelInvoke(&PlayerController::ShootTriple);
    shootingCounter_ = 0;
    if (engine::Rigidbody2D* rb = rb_.get()) rb->SetConstraints(engine::kConstraintsNone);
    engine::Vector3 p = transform().position();
    if (ExplosionGenerator* e = Explosions())
        e->SpawnDefaultExplosion(p + engine::Vector3{0, 1, 0});
    // The run controller runs the death sequence.
    GlobalGameController* c = Record();
    if (GameManager* run = c ? c->theGameManager.get() : nullptr) run->PlayerDead();
}

// Takes the body out of the physics so that AnimateDeath alone moves it. The scale is stored here
// because the shrinking starts from it.
void PlayerController::StartDeadAnimation(engine::Vector3 position) {
    if (engine::Rigidbody2D* rb = rb_.get()) {
        rb->SetVelocity({0, 0});
        rb->SetGravityScale(0);
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (mainPlayerCollider) mainPlayerCollider->SetEnabled(false);
    // Nothing more is picked up on the way into the black hole.
    if (pickupArea) pickupArea->SetEnabled(false);
    blackHolePosition_ = position + engine::Vector3{0.5f, 0, 0};
    lastScaleVector_ = transform().localScale();
    deathAnimationStarted_ = true;
    playerDead = true;
}

void PlayerController::AnimateDeath() {
    if (!deathAnimationStarted_) return;
    float dt = engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    // The step shrinks with the distance left, so the hero slows as it closes in.
    float step = std::max(0.0f, dt * kDeathAnimationMoveSpeed * (blackHolePosition_.x - p.x));
    // With 4 units left and a frame of 1/60 second the step is 0.1. It is clamped to zero once the
    // hero is level with or past the target, as a negative step would push it away.
    transform().SetPosition(engine::Vector3::MoveTowards(p, blackHolePosition_, step));
    transform().Rotate(kDeathAnimationRotationSpeed * dt);
    if (transform().localScale().x > 0) {
        // The shrink is per frame, not per second: a scale of 1 takes about 167 frames, near 2.8
        // seconds at 60 frames per second. Clamping at zero keeps the sprite from growing again
        // mirrored.
        engine::Vector3 s = lastScaleVector_ - engine::Vector3{0.006f, 0.006f, 0.006f};
        s = {std::max(s.x, 0.0f), std::max(s.y, 0.0f), std::max(s.z, 0.0f)};
        transform().SetLocalScale(s);
        lastScaleVector_ = s;
    }
}

}  // namespace velkor
