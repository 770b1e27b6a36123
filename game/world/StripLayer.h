#pragma once
// The laying step the ground and the lava floor share: every fifth frame, when the layer has
// fallen behind its generation point, one strip is taken from the pool and laid edge to edge
// after the last one.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

// Counts a frame; true on every fifth.
inline bool FifthFrame(float& counter) {
    counter += 1;
    if (counter < 5) return false;
    counter = 0;
    return true;
}

// Lays one strip of `width` at the layer's transform when it is behind `point`. A width of 0 or
// less would pile strips on one spot for ever, so nothing is laid then.
inline void LayStrip(engine::Transform& layer, const engine::GameObject* point, ObjectPooler* pool,
                     float width) {
    if (!point || !pool || width <= 0) return;
    if (!(layer.position().x < point->transform().position().x)) return;
    layer.Translate({width / 2, 0, 0});
    engine::GameObject* strip = pool->GetPooledObject();
    strip->transform().SetPosition(layer.position());
    strip->transform().SetRotationZ(layer.rotationZ());
    strip->SetActive(true);
    layer.Translate({width / 2, 0, 0});
}

// The x size of the box collider on a free copy of the pool's template.
float PooledBoxWidth(ObjectPooler* pool);

}  // namespace velkor
