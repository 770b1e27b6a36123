/*
 * Measures the piece once when it wakes, then checks its position every update and deactivates it
 * when it is behind or too low.
 */
#include "game/world/PieceDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ObjectDestroyer.h"

namespace velkor {

void PieceDestroyer::Awake() {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) halfWidth = box->size().x / 2;
}

void PieceDestroyer::Update() {
    engine::Vector3 at = transform().position();
    bool behind = false;
    // With half-width 4, a piece at x 10 stays until the point passes 14. Without a record or a
    // point, only the height check can retire it.
    if (GlobalGameController* record = GlobalGameController::control.get())
        if (engine::GameObject* point = record->destructionPoint.get())
            behind = at.x + halfWidth < point->transform().position().x;
    if (behind || at.y < ObjectDestroyer::kFloorY) gameObject().SetActive(false);
}

}  // namespace velkor
