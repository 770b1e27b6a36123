#pragma once
// What the three flyers do alike: they follow the hero at a fixed x offset, gliding between
// lanes, and they take the thawed look and the hero as their target when enabled in a started
// run.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyRules.h"

namespace velkor {

// Late in the frame: x = the target's + distance, y eased from `from` towards `height` by
// damping x frame time, z kept. Returns the height reached; nothing happens without a target.
float FollowTarget(engine::Component& self, const engine::Ref<engine::Transform>& target,
                   float distance, float from, float height, float damping);

// When enabled in a started run: the thawed look and the hero as the target. True then.
bool TakeTheHero(EnemyCore& core, engine::Ref<engine::Transform>& target);

// Waits a frame at a time while the freeze powerup is on.
bool EnemiesFrozen();

}  // namespace velkor
