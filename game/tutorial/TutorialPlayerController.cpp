/*
 * Fits the run's hero to the tutorial by overriding its hooks. Allowed answers from the
 * sequencer's permission flags, Reported passes actions back to the sequencer, and DeadlyContact
 * asks it for a rewind. Start and Update set the speed and the shot cost around the base class's
 * own steps, while pause, control scheme and friend state come from the global record.
 */
#include "game/tutorial/TutorialPlayerController.h"

#include "engine/core/Time.h"
#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialCameraController.h"
#include "game/tutorial/TutorialGUIManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialMiscController.h"

namespace velkor {

void TutorialPlayerController::Start() {
    // The base goes first so that the values below replace whatever it has set.
    PlayerController::Start();
    // The tutorial's hero runs from the first frame, at one speed, with the plain energy rules.
    moveSpeed = tuning.moveSpeedSet;
    laserEnergySet_ = kLaserEnergyDefault;
    laserEnergy = laserEnergySet_;
    laserEnergyRestore_ = kLaserEnergyRestoreDefault;
    laserEnergyShotNormal = laserEnergyShot;
    laserEnergyShot_ = laserEnergyShot;
    // Needs moveSpeed from above: with the speeds in TutorialHeroTuning, 20 + 8 gives 28.
    laserSpeed_ = tuning.laserSpeedSet + moveSpeed;
}

void TutorialPlayerController::Update() {
    // Worked out each frame from the stored normal cost, so the division never compounds: 30
    // becomes 10 while triple bullets are active, then 30 again.
    laserEnergyShot = RecordFlag(&GlobalGameController::tripleBulletsActive)
                          ? laserEnergyShotNormal / 3
                          : laserEnergyShotNormal;
    // Copied before the base Update, so that its shots use this frame's cost.
    laserEnergyShot_ = laserEnergyShot;
    PlayerController::Update();
}

void TutorialPlayerController::MoveDown() {
    // The run's magnet and bonus lanes never exist here: only the drop.
    if (!Allowed(HeroAction::Fall) || transform().position().y <= -3.0f) return;
    Fall();
}

bool TutorialPlayerController::Allowed(HeroAction action) const {
    const TutorialManager* m = tutorialManager.get();
    // Without a sequencer every action is refused, the dash included, though the dash has no flag
    // of its own.
    if (!m) return false;
    switch (action) {
        case HeroAction::Jump:
            return m->allowJumping;
        case HeroAction::DoubleJump:
            return m->allowDoubleJumping;
        case HeroAction::Fall:
            return m->allowFalling;
        case HeroAction::Shoot:
            return m->allowShooting;
        case HeroAction::Dash:
            return true;
    }
    return false;
}

void TutorialPlayerController::Reported(HeroAction action) {
    TutorialManager* m = tutorialManager.get();
    if (!m) return;
    switch (action) {
        case HeroAction::Jump:
            m->PlayerJumped();
            break;
        case HeroAction::DoubleJump:
            m->PlayerDoubleJumped();
            break;
        case HeroAction::Fall:
            m->PlayerFell();
            break;
        case HeroAction::Shoot:
            m->PlayerShot();
            break;
        case HeroAction::Dash:
            m->PlayerDashed();
            break;
    }
}

void TutorialPlayerController::DeadlyContact() {
    if (TutorialManager* m = tutorialManager.get()) m->PlayerDead();
}

void TutorialPlayerController::ShotKeyPressed() {
    Shoot();
}

// The key pauses a running game and acts as the quit button in a paused one. With no record the
// game counts as running.
void TutorialPlayerController::PauseKeyPressed() {
    GlobalGameController* c = Record();
    if (c && c->gamePaused) {
        if (TutorialGUIManager* gui = c->tutorialGUIManager.get()) gui->GUIQuitButton();
    } else if (TutorialManager* m = tutorialManager.get()) {
        m->PauseGame();
    }
}

bool TutorialPlayerController::GesturesRead() const {
    GlobalGameController* c = Record();
    return c && !c->gamePaused && c->controlScheme == 0;
}

bool TutorialPlayerController::ShakeUsesFriend() const {
    GlobalGameController* c = Record();
    return c && !c->gamePaused && c->friendsControlScheme == 0;
}

float TutorialPlayerController::ShakeClock() const {
    // The friend page runs slowed: a shake is timed on the clock the player feels.
    return engine::Time::unscaledDeltaTime();
}

CameraController* TutorialPlayerController::ShakingCamera() const {
    return RecordRef(&GlobalGameController::tutorialCameraController);
}

void TutorialPlayerController::ActivateFriend() {
    const TutorialManager* m = tutorialManager.get();
    GlobalGameController* c = Record();
    if (!m || !m->allowFriend || !c || !c->friendActive || c->bonusLevelActive) return;
    // It works at any time scale: the friend page runs slowed.
    if (TutorialMiscController* misc = c->tutorialMiscController.get()) misc->SpawnFriendPower();
    // Spent here, so another shake does nothing until the flag is raised again.
    c->friendActive = false;
    currentShakingTime_ = 0;
    onHideFriendsButton.Emit();
}

// Keeps the horizontal speed, so a hero who is moved elsewhere runs on without the old jump or
// fall.
void TutorialPlayerController::ResetVerticalVelocity() {
    if (engine::Rigidbody2D* rb = rb_.get()) rb->SetVelocity({rb->velocity().x, 0});
}

}  // namespace velkor
