/*
 * Polls the shared run record on the frames FifthFrame lets through; before gameStarted, or with
 * no record, the strip is left as it is.
 */
#include "game/world/LavaFloorController.h"

#include "engine/core/GameObject.h"
#include "game/state/GlobalGameController.h"
#include "game/world/StripLayer.h"

namespace velkor {

void LavaFloorController::Update() {
    if (!FifthFrame(lavaCheckFrames)) return;
    GlobalGameController* c = GlobalGameController::control.get();
    if (c && c->gameStarted && (c->bonusLevelActive || !c->lavaFloorActive))
        gameObject().SetActive(false);
}

}  // namespace velkor
