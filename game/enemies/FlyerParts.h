#pragma once
// What the three flyers do alike: they follow the hero at a fixed x offset, gliding between
// lanes, and they take the thawed look and the hero as their target when enabled in a started
// run.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyRules.h"

namespace velkor {

// The follow: what a flyer keeps to stay beside its target and glide between lanes.
struct FlyerFollow {
    engine::Ref<engine::Transform> target;  // the hero's, set when enabled in a started run
    float height = 0;                       // the lane being approached (world y)
    float heightDamping = 2;                // speed of the lane change
    float currentHeight = 0;                // the height reached this frame

    // Late in the frame: x = the target's + distance, y eased from `from` towards `height` by
    // heightDamping x frame time, z kept. Nothing happens without a target.
    void Follow(engine::Component& self, float distance, float from);
    // When enabled in a started run: the thawed look and the hero as the target. True then.
    bool TakeTheHero(EnemyCore& core);
};

// Waits a frame at a time while the freeze powerup is on.
bool EnemiesFrozen();

}  // namespace velkor
