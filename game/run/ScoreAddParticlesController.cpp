/*
 * Counts a burst down by frame time and switches its object off at zero; the disable callback then
 * reports its slot as free to the score manager.
 */
#include "game/run/ScoreAddParticlesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/run/ScoreManager.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void ScoreAddParticlesController::OnEnable() {
    GlobalGameController* c = GlobalGameController::control.get();
    // Before play the countdown is not refilled, so a new burst still at 0 goes off in its first
    // Update.
    if (c && c->gameStarted) currentTime_ = timeToFire;
}

void ScoreAddParticlesController::Update() {
    currentTime_ -= engine::Time::deltaTime();
    if (currentTime_ <= 0) gameObject().SetActive(false);
}

void ScoreAddParticlesController::OnDisable() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (ScoreManager* score = c ? c->theScoreManager.get() : nullptr)
        score->onScoreParticlesFree.Emit(whichParticleObject);
}

}  // namespace velkor
