/*
 * Moves the prop along x while the run is started and deactivates it once the bonus level is
 * active.
 */
#include "game/world/ForegroundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void ForegroundController::Update() {
    GlobalGameController* c = Record();
    if (!c) return;
    if (c->gameStarted) transform().Translate({speed * engine::Time::deltaTime(), 0, 0});
    if (c->bonusLevelActive) gameObject().SetActive(false);
}

}  // namespace velkor
