/*
 * Places and turns a pooled pickup before activating it, so activation sees its final position;
 * without a pool nothing is laid.
 */
#include "game/powerups/PowerupGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace velkor {

void PowerupGenerator::SpawnPowerup(engine::Vector3 position) {
    ObjectPooler* pool = powerupPool.get();
    if (!pool) return;
    engine::GameObject* g = pool->GetPooledObject();
    g->transform().SetPosition(position);
    g->transform().SetRotationZ(transform().rotationZ());
    g->SetActive(true);
}

}  // namespace velkor
