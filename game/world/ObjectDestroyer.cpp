#include "game/world/ObjectDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void ObjectDestroyer::Update() {
    engine::Vector3 at = transform().position();
    bool behind = false;
    // Scenes without a bound destruction point only use the floor rule.
    if (GlobalGameController* record = GlobalGameController::control.get())
        if (engine::GameObject* point = record->destructionPoint.get())
            behind = at.x < point->transform().position().x;
    if (behind || at.y < kFloorY) gameObject().SetActive(false);
}

}  // namespace velkor
