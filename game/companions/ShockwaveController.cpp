/*
 * Moves its object towards a fixed local target during play, then deactivates it and clears the
 * shared shockwaveActive flag.
 */
#include "game/companions/ShockwaveController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void ShockwaveController::Start() {
    target_ = {16, 0, 5};
}

void ShockwaveController::Update() {
    GlobalGameController* c = Record();
    const bool play = c && c->gameStarted && !c->bonusLevelActive;
    if (play) {
        // The step is capped at the target's x of 16, which lies past kEndX, so the end test below
        // is met no later than on arrival.
        transform().SetLocalPosition(engine::Vector3::MoveTowards(
            transform().localPosition(), target_, speed * engine::Time::deltaTime()));
    }
    if (!play || transform().localPosition().x > kEndX) End();
}

void ShockwaveController::End() {
    gameObject().SetActive(false);
    if (GlobalGameController* c = Record()) c->shockwaveActive = false;
}

}  // namespace velkor
