#include "game/scenes/RunControlsVisibility.h"

#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void RunControlsVisibility::Update() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c) return;
    bool playing = c->gameStarted && !c->gamePaused && !c->playerDead;
    Show(buttonControls1, c->controlScheme == 1);
    Show(buttonControls2, c->controlScheme == 2);
    Show(buttonControls3, c->controlScheme == 3 && playing);
    Show(friendsButtonControls, c->friendsControlScheme == 1 && c->friendActive && playing);
}

}  // namespace velkor
