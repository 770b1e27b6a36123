/*
 * Casts one vertical line and tallies its hits by layer, leaving the raw hits in the caller's
 * buffer.
 */
#include "game/companions/GroundProbe.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/world/Layers.h"

namespace velkor {

GroundProbeResult ProbeGround(engine::Vector2 from, float length, engine::LayerMask mask,
                              engine::RaycastHit2D (&hits)[3]) {
    // Entries past the new hit count would otherwise still show colliders from an earlier cast.
    for (auto& h : hits) h = {};
    GroundProbeResult r;
    r.hits = engine::Physics2D::Linecast(from, {from.x, from.y - length}, mask, hits, 3);
    for (int i = 0; i < r.hits; ++i) {
        if (!hits[i].collider) continue;
        int layer = hits[i].collider->gameObject().layer();
        // Other layers in the mask count only in `hits`, which can therefore exceed ground plus
        // wires.
        if (layer == layers::kGround) ++r.ground;
        if (layer == layers::kWires) ++r.wires;
    }
    return r;
}

}  // namespace velkor
