#include "game/enemies/FlyerParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace velkor {

float FollowTarget(engine::Component& self, const engine::Ref<engine::Transform>& target,
                   float distance, float from, float height, float damping) {
    engine::Transform* t = target.get();
    if (!t) return from;
    float reached = engine::Mathf::Lerp(from, height, damping * engine::Time::deltaTime());
    engine::Vector3 own = self.transform().position();
    self.transform().SetPosition({t->position().x + distance, reached, own.z});
    return reached;
}

bool TakeTheHero(EnemyCore& core, engine::Ref<engine::Transform>& target) {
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
