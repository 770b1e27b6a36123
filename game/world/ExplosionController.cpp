/*
 * Starts a timer at each enabling, which deactivates the whole object after animationLength
 * seconds of game time.
 */
#include "game/world/ExplosionController.h"

#include "engine/core/GameObject.h"

namespace velkor {

void ExplosionController::OnEnable() {
    StartCoroutine(&ExplosionController::DisableExplosion);
}

engine::Routine ExplosionController::DisableExplosion() {
    co_await engine::WaitSeconds{animationLength};
    gameObject().SetActive(false);
}

}  // namespace velkor
