/*
 * Turns a press on the button into one call on the hero, which is looked up through the global
 * controller at start or, failing that, at the press.
 */
#include "game/run/PlayerActionButton.h"

#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void PlayerActionButton::Start() {
    if (GlobalGameController* c = GlobalGameController::control.get()) player = c->thePlayer;
}

void PlayerActionButton::OnPointerDown(engine::PointerEventData& /*e*/) {
    // A press that comes before the first frame still finds the hero.
    if (!player)
        if (GlobalGameController* c = GlobalGameController::control.get()) player = c->thePlayer;
    PlayerController* hero = player.get();
    if (!hero) return;
    // The move and shoot calls check for a dead hero and a barred action themselves, so the button
    // need not.
    switch (playerAction) {
        case PlayerAction::MoveUp:
            hero->MoveUp();
            break;
        case PlayerAction::MoveDown:
            hero->MoveDown();
            break;
        case PlayerAction::Shoot:
            hero->Shoot();
            break;
        case PlayerAction::Friend:
            hero->ActivateFriend();
            break;
    }
}

}  // namespace velkor
