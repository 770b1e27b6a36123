/*
 * Turns a touch by the hero into a call to Dash and then switches the pickup's object off. Update
 * polls the record for the two special events, and Dasher decides who may take the pickup.
 */
#include "game/run/DashController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void DashController::Update() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (c && (c->bonusLevelActive || c->lavaFloorActive)) gameObject().SetActive(false);
}

void DashController::OnTriggerEnter2D(engine::Collider2D& other) {
    // A second contact can still arrive after the first has switched the object off; this keeps
    // one pickup to one dash.
    if (!gameObject().activeSelf()) return;
    const engine::GameObject& g = other.gameObject();
    if (g.layer() == layers::kHero) {
        PlayerController* hero = Dasher(g);
        if (!hero) return;
        hero->Dash();
        gameObject().SetActive(false);
    } else if (g.layer() == layers::kKillBoxes) {
        gameObject().SetActive(false);
    }
}

PlayerController* DashController::Dasher(const engine::GameObject& toucher) const {
    GlobalGameController* c = GlobalGameController::control.get();
    PlayerController* hero = c ? c->thePlayer.get() : nullptr;
    if (!hero) hero = toucher.GetComponent<PlayerController>();
    // A dead hero counts as none.
    return hero && !hero->playerDead ? hero : nullptr;
}

}  // namespace velkor
