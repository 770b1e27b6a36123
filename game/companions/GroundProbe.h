#pragma once
// The short look straight down that the dog and the friends take each frame to choose their
// animation: a line cast into a fixed three-entry buffer, its hits counted by layer.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace velkor {

struct GroundProbeResult {
    int hits = 0, ground = 0, wires = 0;
};

// Casts from `from` down by `length` against `mask`, refilling `hits` (3 entries).
GroundProbeResult ProbeGround(engine::Vector2 from, float length, engine::LayerMask mask,
                              engine::RaycastHit2D (&hits)[3]);

}  // namespace velkor
