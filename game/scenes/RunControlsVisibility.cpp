/*
 * Recomputes the friend button's visibility from the shared game record on every Update, and
 * leaves it as it was while no record exists.
 */
#include "game/scenes/RunControlsVisibility.h"

#include "game/state/GlobalGameController.h"

namespace velkor {

void RunControlsVisibility::Update() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c) return;
    bool playing = c->gameStarted && !c->gamePaused && !c->playerDead;
    engine::SetActive(friendsButtonControls,
                      c->friendsControlScheme == 1 && c->friendActive && playing);
}

}  // namespace velkor
