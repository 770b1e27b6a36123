/*
 * Gives a laser two independent ends, both by deactivating its object: a trigger contact, and a
 * periodic test of position and bonus level.
 */
#include "game/companions/FriendlyLaser.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void FriendlyLaserController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("killbox")) gameObject().SetActive(false);
}

void FriendlyLaserDestroyer::Update() {
    // The count rises first, so calls 1 to 5 return here and the sixth runs the test.
    if (++frames < kCheckEvery) return;
    frames = 0;
    GlobalGameController* c = Record();
    if (!c) return;
    bool past = false;
    if (engine::GameObject* end = c->friendlyLaserDestructionPoint.get())
        past = transform().position().x > end->transform().position().x;
    if (past || c->bonusLevelActive) gameObject().SetActive(false);
}

}  // namespace velkor
