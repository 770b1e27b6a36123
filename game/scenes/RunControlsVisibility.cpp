#include "game/scenes/RunControlsVisibility.h"

#include "game/state/GlobalGameController.h"

namespace velkor {

void RunControlsVisibility::Update() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c) return;
    bool playing = c->gameStarted && !c->gamePaused && !c->playerDead;
    engine::SetActive(buttonControls1, c->controlScheme == 1);
    engine::SetActive(buttonControls2, c->controlScheme == 2);
    engine::SetActive(buttonControls3, c->controlScheme == 3 && playing);
    engine::SetActive(friendsButtonControls,
                      c->friendsControlScheme == 1 && c->friendActive && playing);
}

}  // namespace velkor
