#include "game/enemies/EnemyControllerFlyingBig.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/GlobalSoundController.h"
#include "game/enemies/FlyerParts.h"
#include "game/world/Layers.h"

namespace velkor {

void EnemyControllerFlyingBig::Awake() {
    core.Awake(*this);
    heights = {-3.82f, -0.82f, 2.1f};
    follow.heightDamping = tuning.heightDamping;
    engine::Physics2D::IgnoreLayerCollision(layers::kFlyers, layers::kGroundEnemies);
    engine::Physics2D::IgnoreLayerCollision(layers::kFlyers, layers::kLowRunner);
}

void EnemyControllerFlyingBig::OnEnable() {
    core.Enabled();
    core.isActivated = false;
    flashing = false;
    aiming = false;
    health = kFullHealth;
    // A pooled copy never comes back with its beam on.
    engine::SetActive(shootingLaser, false);
    GlobalGameController* c = Record();
    if (!c || !c->gameStarted) return;
    // Placed high over the course, keeping its own z; it sinks from 8 to its first lane.
    const engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, c->transform().position().y + 5, p.z});
    follow.TakeTheHero(core);
    follow.heightDamping = kEnterDamping;
    follow.currentHeight = kEnterHeight;
    FlyingLoop(true);
}

// Nothing of it outlives it: no delayed step, no beam, no loop.
void EnemyControllerFlyingBig::OnDisable() {
    StopAllCoroutines();
    CancelInvoke(&EnemyControllerFlyingBig::CancelShoot);
    CancelInvoke(&EnemyControllerFlyingBig::StartShootingLoop);
    CancelInvoke(&EnemyControllerFlyingBig::TurnOffFlashing);
    CancelInvoke(&EnemyControllerFlyingBig::FlashAgain);
    engine::SetActive(shootingLaser, false);
    // The sources are stopped only in a started run (the sound service decides whether its
    // sources are ready); the flags always fall, so a resume brings neither loop back.
    if (RecordFlag(&GlobalGameController::gameStarted)) {
        FlyingLoop(false);
        ChargingLoop(false);
    } else {
        SetLoopFlag(&GlobalSoundController::prismFlyingShouldPlay, false);
        SetLoopFlag(&GlobalSoundController::prismChargingShouldPlay, false);
    }
}

void EnemyControllerFlyingBig::Update() {
    if (engine::Animator* a = core.myAnimator.get()) {
        a->SetBool("Flashing", flashing);
        a->SetBool("Aiming", aiming);
    }
    // Once it has been seen it no longer asks.
    if (!core.isActivated) core.ReadVisibility();
    if (core.FirstSightDue()) {
        follow.height = heights[static_cast<size_t>(heightChooser)];
        StartCoroutine(&EnemyControllerFlyingBig::EnemyShoot);
        Invoke(&EnemyControllerFlyingBig::StartShootingLoop, kShootingLoopDelay);
        core.SightCues(EnemyCue::RandomSpotEnemy, true);
        core.isActivated = true;
    }
    if (RecordFlag(&GlobalGameController::bonusLevelActive)) {
        core.Remove(*this, false);
        return;
    }
    core.FreezeTint(true);
}

void EnemyControllerFlyingBig::LateUpdate() {
    // Eased from the height it keeps, not from its own y.
    follow.Follow(*this, tuning.distance, follow.currentHeight);
}

engine::Routine EnemyControllerFlyingBig::EnemyShoot() {
    for (;;) {
        while (EnemiesFrozen()) co_await engine::NextFrame{};
        co_await engine::WaitSeconds{kWait};

        while (EnemiesFrozen()) co_await engine::NextFrame{};
        aiming = true;
        FlyingLoop(false);
        ChargingLoop(true);
        co_await engine::WaitSeconds{kAim};

        while (EnemiesFrozen()) co_await engine::NextFrame{};
        aiming = false;
        // The friends' shockwave swallows the beam; the charging loop then plays on.
        if (!RecordFlag(&GlobalGameController::shockwaveActive)) {
            core.Cue(EnemyCue::PrismShootingPlay);
            Shoot();
        }
        co_await engine::WaitSeconds{kAfterFire};

        while (EnemiesFrozen()) co_await engine::NextFrame{};
        heightChooser = engine::Random::Range(0, static_cast<int>(heights.size()));
        follow.height = heights[static_cast<size_t>(heightChooser)];
    }
}

void EnemyControllerFlyingBig::Shoot() {
    engine::SetActive(shootingLaser, true);
    Invoke(&EnemyControllerFlyingBig::CancelShoot, kBeamLength);
}

void EnemyControllerFlyingBig::CancelShoot() {
    engine::SetActive(shootingLaser, false);
    ChargingLoop(false);
    FlyingLoop(true);
}

void EnemyControllerFlyingBig::StartShootingLoop() {
    heightChooser = engine::Random::Range(0, static_cast<int>(heights.size()));
    follow.heightDamping = kShootingDamping;
}

void EnemyControllerFlyingBig::OnTriggerEnter2D(engine::Collider2D& other) {
    core.HitWithHealth(
        other.gameObject(), health, [this] { HitFlash(); },
        [this](bool kitt) { FlyingBigKilled(kitt); });
}

void EnemyControllerFlyingBig::FlyingBigKilled(bool killedByKitt) {
    core.KillWithHealth(*this, killedByKitt);
}

void EnemyControllerFlyingBig::HitFlash() {
    if (flashing) {
        flashing = false;
        Invoke(&EnemyControllerFlyingBig::FlashAgain, 0.02f);
    } else {
        FlashOn();
    }
}

// While frozen the flash shows through the ice tint.
void EnemyControllerFlyingBig::FlashOn() {
    flashing = true;
    if (EnemiesFrozen())
        if (engine::SpriteRenderer* s = core.mySprite.get()) s->color = core.defaultColor;
    Invoke(&EnemyControllerFlyingBig::TurnOffFlashing, 0.04f);
}

void EnemyControllerFlyingBig::FlashAgain() {
    FlashOn();
}

void EnemyControllerFlyingBig::TurnOffFlashing() {
    flashing = false;
    if (EnemiesFrozen())
        if (engine::SpriteRenderer* s = core.mySprite.get()) s->color = core.frozenColor;
}

void EnemyControllerFlyingBig::FlyingLoop(bool on) {
    SetLoopFlag(&GlobalSoundController::prismFlyingShouldPlay, on);
    core.Cue(on ? EnemyCue::PrismFlyingPlay : EnemyCue::PrismFlyingStop);
}

void EnemyControllerFlyingBig::ChargingLoop(bool on) {
    SetLoopFlag(&GlobalSoundController::prismChargingShouldPlay, on);
    core.Cue(on ? EnemyCue::PrismChargingPlay : EnemyCue::PrismChargingStop);
}

}  // namespace velkor
