/*
 * Measures a pool's template on a borrowed copy, which is left inactive and so stays free for the
 * next caller.
 */
#include "game/world/StripLayer.h"

#include "engine/physics/BoxCollider2D.h"

namespace velkor {

float PooledBoxWidth(ObjectPooler* pool) {
    if (!pool) return 0;
    engine::GameObject* copy = pool->GetPooledObject();
    auto* box = copy ? copy->GetComponent<engine::BoxCollider2D>() : nullptr;
    // A missing box gives 0, a width at which LayStrip lays nothing.
    return box ? box->size().x : 0;
}

}  // namespace velkor
