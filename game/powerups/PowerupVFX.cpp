/*
 * Plays a powerup's animation and hides the effect after animationLength. The generator switches
 * the effect object on before calling the controller, since the previous effect, or the
 * controller's Start, may have left it off. The controller sets the animator and restarts its hide
 * timer.
 */
#include "game/powerups/PowerupVFX.h"

namespace velkor {

void PowerupVFXController::Start() {
    animator_ = GetComponent<engine::Animator>();
    gameObject().SetActive(false);
}

void PowerupVFXController::Play(bool reversed, int kind) {
    // Looks the animator up again if an effect is asked for before Start has found it.
    if (!animator_) animator_ = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator_.get()) {
        a->SetBool("Reversed", reversed);
        a->SetBool("Active", true);
        a->SetInteger("PowerupType", kind);
    }
    // A new effect restarts the timer rather than being cut short by the old one's.
    StopCoroutine(&PowerupVFXController::DisablePowerupVFX);
    StartCoroutine(&PowerupVFXController::DisablePowerupVFX);
}

void PowerupVFXController::StartPowerup(int kind) {
    currentPowerupType = kind;
    Play(false, kind);
}

// Reverses the kind remembered by the last StartPowerup, so whoever ends a powerup need not know
// which one it was.
void PowerupVFXController::EndPowerup() {
    Play(true, currentPowerupType);
}

engine::Routine PowerupVFXController::DisablePowerupVFX() {
    co_await engine::WaitSeconds{animationLength};
    if (engine::Animator* a = animator_.get()) a->SetBool("Active", false);
    gameObject().SetActive(false);
}

void PowerupVFXGenerator::PowerupPickedUp(int kind) {
    engine::SetActive(powerupVfx, true);
    if (PowerupVFXController* vfx = theVFXController.get()) vfx->StartPowerup(kind);
}

void PowerupVFXGenerator::PowerupEnded() {
    engine::SetActive(powerupVfx, true);
    if (PowerupVFXController* vfx = theVFXController.get()) vfx->EndPowerup();
}

}  // namespace velkor
