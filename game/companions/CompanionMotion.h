#pragma once
// What the dog and the friends do alike: the short look straight down each frame (a line cast
// into a fixed three-entry buffer, its hits counted by layer), the damped follow beside the hero
// above the floor line, and the whirl into nothing when the hero dies.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace velkor {

// The lowest a living hero's companion goes.
inline constexpr float kCompanionFloorY = -4.744038f;

struct GroundProbeResult {
    int hits = 0, ground = 0, wires = 0;
};

// Casts from `from` down by `length` against `mask`, refilling `hits` (3 entries).
GroundProbeResult ProbeGround(engine::Vector2 from, float length, engine::LayerMask mask,
                              engine::RaycastHit2D (&hits)[3]);

// Where a companion goes this frame: `distance` beside the target (the engine turns nothing
// about the vertical, so there is no yaw to follow), its height `height` above it reached by
// the share `damping` x frame time of the way (kept as it is unless `followHeight`), and not
// below the floor line while the hero lives. `wanted` and `current` are the follow's heights.
engine::Vector3 FollowBeside(const engine::Transform& self, engine::Vector3 target, float distance,
                             float height, float damping, bool followHeight, bool heroDead,
                             float& wanted, float& current);

// One frame of the whirl at the hero's death: a turn of `degreesPerSecond`, the scale down by
// `shrink` on each axis (from `lastScale`, never below 0) and a negative `distance` drifting
// toward the hero.
void Whirl(engine::Transform& t, engine::Vector3& lastScale, float degreesPerSecond, float shrink,
           float& distance);

}  // namespace velkor
