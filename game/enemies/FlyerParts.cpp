/*
 * Moves a flyer along with its target, which TakeTheHero sets only once the game has started;
 * without a target Follow leaves the flyer where it is.
 */
#include "game/enemies/FlyerParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace velkor {

void FlyerFollow::Follow(engine::Component& self, float distance, float from) {
    engine::Transform* t = target.get();
    if (!t) return;
    // From 0 towards 4, with damping 2 and a 0.02 s frame, the step is 4% of the gap, to 0.16.
    currentHeight = engine::Mathf::Lerp(from, height, heightDamping * engine::Time::deltaTime());
    engine::Vector3 own = self.transform().position();
    self.transform().SetPosition({t->position().x + distance, currentHeight, own.z});
}

bool FlyerFollow::TakeTheHero(EnemyCore& core) {
    GlobalGameController* c = Record();
    if (!c || !c->gameStarted) return false;
    core.Unfreeze();
    target = c->heroTransform;
    return true;
}

bool EnemiesFrozen() {
    return RecordFlag(&GlobalGameController::freezeEnemiesActive);
}

}  // namespace velkor
