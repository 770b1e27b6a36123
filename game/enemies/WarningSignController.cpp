/*
 * Keeps a sign placed ahead of its target and ends it by timer, contact, bonus level or the hero's
 * death. Each of these goes through DisableAlert, which only deactivates the object; OnDisable
 * then silences the dog, so the sound also stops when something else switches the sign off.
 */
#include "game/enemies/WarningSignController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/GlobalSoundController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/Layers.h"

namespace velkor {

void WarningSignController::OnEnable() {
    // Outside a run and the tutorial the sign gets no time limit.
    if (RecordFlag(&GlobalGameController::gameStarted) ||
        RecordFlag(&GlobalGameController::tutorialActive))
        StartCoroutine(&WarningSignController::WaitAndDisableAlert);
}

void WarningSignController::Update() {
    if (engine::Transform* t = target.get()) {
        engine::Vector3 at = t->position();
        transform().SetPosition({at.x + kAhead, kY, at.z});
    }
    GlobalGameController* c = Record();
    if (c && (c->bonusLevelActive || c->playerDead)) DisableAlert();
}

void WarningSignController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer() == layers::kLowRunner) DisableAlert();
}

void WarningSignController::OnDisable() {
    // The flag is tested first so that the stop cue is sent only for an alert that was due to
    // play.
    if (!LoopFlag(&GlobalSoundController::dogAlertShouldPlay)) return;
    SetLoopFlag(&GlobalSoundController::dogAlertShouldPlay, false);
    Cue(cues.get(), EnemyCue::DogAlertStop);
}

void WarningSignController::DisableAlert() {
    // The alert stops as the sign goes.
    gameObject().SetActive(false);
}

engine::Routine WarningSignController::WaitAndDisableAlert() {
    co_await engine::WaitRealtime{maxTime_};
    DisableAlert();
}

}  // namespace velkor
