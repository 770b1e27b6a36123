/*
 * Runs the life of a powerup across three places that must agree: this component's kind flags, the
 * matching flags in the shared record, and the shields and magnet on the hero and the dog.
 * ActivatePowerup clears the old kind, stores the new one and calls StartPowerup. Update counts
 * down and calls PowerupsOff at zero, and the game manager's signals can also end a powerup
 * through PowerupsOff or PlayerDead. The virtual hooks let a tutorial version reuse the same path
 * with other rules.
 */
#include "game/powerups/PowerupManager.h"

#include "engine/core/Time.h"
#include "game/companions/DogController.h"
#include "game/powerups/PowerupVFX.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

using G = GlobalGameController;

DogController* Dog() {
    return RecordRef(&G::theDogController);
}
void Play(const engine::Ref<engine::AudioSource>& s) {
    if (s) s->Play();
}
void MagnetTrail(PlayerController* hero, bool on) {
    if (hero) engine::SetActive(hero->magnetTrail, on);
}
// Stops both shields at once, for a replacement or a death. PowerupsOff stops the dog's alone
// first, because the hero may go on into the grace shield.
void StopShields(PlayerController* hero) {
    if (DogController* dog = Dog()) dog->StopShield();
    if (hero) hero->StopShield();
}

}  // namespace

PlayerController* PowerupManager::Hero() const {
    return RecordRef(&G::thePlayer);
}

void PowerupManager::MakeInvincibleForASecond() {
    if (GameManager* run = RecordRef(&G::theGameManager)) run->MakeInvincibleForASecond();
}

void PowerupManager::Start() {
    GlobalGameController* c = Record();
    if (GameManager* run = c ? c->theGameManager.get() : nullptr) {
        run->onPowerupsOff.Connect(this, &PowerupManager::PowerupsOff);
        run->onPowerupsPlayerDead.Connect(this, &PowerupManager::PlayerDead);
    }
    // Remembers the scene's own lava setting before a freeze can force it on; PowerupsOff puts it
    // back.
    if (PlayerController* hero = Hero()) authoredLavaFloorCheck_ = hero->lavaFloorCheck;
}

void PowerupManager::Update() {
    if (!powerupActive) return;
    powerupLengthCounter -= engine::Time::deltaTime();
    // PowerupsOff clears powerupActive, so a countdown that runs out ends the powerup once.
    if (powerupLengthCounter <= 0) PowerupsOff();
}

// The old powerup is undone by hand instead of through PowerupsOff, so a replacement plays no end
// sound or end effect and sends no signal to hide the labels. The bar restarts with the new
// length, so time left on the old powerup is not carried over.
void PowerupManager::ActivatePowerup(bool freeze, bool magnet, bool shield, bool bullets,
                                     float length, int kind) {
    GlobalGameController* c = Record();
    PlayerController* hero = Hero();
    if (c) c->freezeEnemiesActive = c->tripleBulletsActive = false;
    StopShields(hero);
    // moneyMagnet still describes the old powerup here, so this must run before the new kind is
    // stored below.
    if (moneyMagnet) {
        if (hero) hero->StopMagnet();
        MagnetTrail(hero, false);
    }
    if (c) c->moneyMagnetActive = c->dogShieldActive = false;
    shieldStarted = false;
    // Stays down until StartPowerup has finished, so the steps in between run with no powerup
    // marked active.
    powerupActive = false;
    freezeEnemies = freeze;
    moneyMagnet = magnet;
    dogShield = shield;
    tripleBullets = bullets;
    powerupLengthCounter = length;
    MakeInvincibleForASecond();
    StartPowerup();
    powerupActive = true;
    if (PowerupLengthBar* bar = thePowerupLengthBar.get()) bar->ActivatePowerup(length, kind);
    Play(powerupCollectSound);
}

void PowerupManager::StartPowerup() {
    PlayerController* hero = Hero();
    // The tutorial counts nothing.
    GlobalGameController* c = Record();
    // `counts` is null in the tutorial, which skips the run statistics, while the record's active
    // flags are still set through `c`.
    GlobalGameController* counts = RunRules() ? c : nullptr;
    if (freezeEnemies) {
        if (c) c->freezeEnemiesActive = true;
        if (hero) {
            // A freeze shields the hero too, which is why its end has to choose between the grace
            // and an immediate stop.
            hero->StartShield();
            if (RunRules()) hero->lavaFloorCheck = true;
        }
        onGUIPowerupOn.Emit(kFreezeEnemies);
        if (counts) ++counts->thisRunFreezeEnemiesCollected;
    }
    // shieldStarted keeps a repeated call from starting, announcing and counting the same dog
    // shield twice. The other kinds have no such guard.
    if (dogShield && !shieldStarted) {
        shieldStarted = true;
        if (DogController* dog = Dog()) dog->StartShield();
        if (hero) hero->StartShield();
        if (c) c->dogShieldActive = true;
        onGUIPowerupOn.Emit(kDogShield);
        if (counts) ++counts->thisRunDogShieldsCollected;
    }
    if (tripleBullets) {
        if (c) c->tripleBulletsActive = true;
        onGUIPowerupOn.Emit(kTripleBullets);
        if (counts) ++counts->thisRunTripleBulletsCollected;
    }
    if (moneyMagnet) {
        if (c) c->moneyMagnetActive = true;
        onGUIPowerupOn.Emit(kMoneyMagnet);
        if (counts) ++counts->thisRunMoneyMagnetsCollected;
        if (hero) hero->StartMagnet();
        MagnetTrail(hero, true);
    }
}

void PowerupManager::PowerupsOff() {
    GlobalGameController* c = Record();
    // Nothing running (the bonus level's start): nothing to end, show or play.
    const bool wasActive = powerupActive;
    // The tutorial ends the freeze without the grace: its shield stops at once.
    const bool graceKind = moneyMagnet || dogShield || (freezeEnemies && RunRules());
    // A powerup that runs out while the hero dies leaves the dead hero as the death has it.
    PlayerController* hero = c && c->playerDead ? nullptr : Hero();
    // With nothing running the hero is treated as absent, so every hero step below is skipped; the
    // flags are still cleared.
    if (!wasActive) hero = nullptr;

    powerupActive = false;
    if (c) c->tripleBulletsActive = false;
    if (wasActive)
        if (DogController* dog = Dog()) dog->StopShield();
    if (hero) {
        // Both choices were taken from the kind flags before they are cleared below. In a run the
        // magnet, dog shield and freeze end with the grace; triple bullets stop the hero's shield
        // at once.
        if (graceKind) {
            // The freeze is over before the grace asks whether a shield still holds.
            if (c && !RunRules()) c->freezeEnemiesActive = false;
            MakeInvincibleForASecond();
        } else {
            hero->StopShield();
        }
    }
    moneyMagnet = shieldStarted = false;
    freezeEnemies = dogShield = tripleBullets = false;
    if (c) {
        c->freezeEnemiesActive = false;
        c->dogShieldActive = false;
        c->moneyMagnetActive = false;
    }
    if (hero) {
        // Back to the scene's own lava rule (the freeze had the lava kill).
        hero->lavaFloorCheck = authoredLavaFloorCheck_;
        hero->StopMagnet();
        MagnetTrail(hero, false);
    }
    if (!wasActive) return;
    onGUIPowerupsOff.Emit();
    // In a run the end effect and sound need a started game and a living hero, so clearing
    // powerups at other times stays quiet. The labels have been hidden by then either way.
    if (!RunRules() || (c && c->gameStarted && !c->playerDead)) {
        if (PowerupVFXGenerator* vfx = RecordRef(&G::thePowerupVFX)) vfx->PowerupEnded();
        Play(powerupEndSound);
    }
}

// Death does not go through PowerupsOff, so there is no grace, end effect or end sound. The zeroed
// counter and the lowered active flag stop Update from ending the powerup a second time. The
// signal goes out even when nothing was running.
void PowerupManager::PlayerDead() {
    GlobalGameController* c = Record();
    powerupLengthCounter = 0;
    powerupActive = false;
    if (c) c->freezeEnemiesActive = c->tripleBulletsActive = c->dogShieldActive = false;
    shieldStarted = false;
    StopShields(Hero());
    moneyMagnet = false;
    if (c) c->moneyMagnetActive = false;
    onGUIPowerupsOff.Emit();
}

}  // namespace velkor
