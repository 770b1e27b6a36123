/*
 * Movement steps for companions: a downward ground probe, a follow position beside a target, and a
 * shrinking spin. They keep no state of their own; the caller owns the hit buffer, heights, scale
 * and distance and passes them in by reference.
 */
#include "game/companions/CompanionMotion.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/world/Layers.h"

namespace velkor {

GroundProbeResult ProbeGround(engine::Vector2 from, float length, engine::LayerMask mask,
                              engine::RaycastHit2D (&hits)[3]) {
    // Clears the caller's buffer, so slots beyond the new hit count hold nothing from an earlier
    // probe.
    for (auto& h : hits) h = {};
    GroundProbeResult r;
    r.hits = engine::Physics2D::Linecast(from, {from.x, from.y - length}, mask, hits, 3);
    for (int i = 0; i < r.hits; ++i) {
        if (!hits[i].collider) continue;
        int layer = hits[i].collider->gameObject().layer();
        if (layer == layers::kGround) ++r.ground;
        if (layer == layers::kWires) ++r.wires;
    }
    return r;
}

engine::Vector3 FollowBeside(const engine::Transform& self, engine::Vector3 target, float distance,
                             float height, float damping, bool followHeight, bool heroDead,
                             float& wanted, float& current) {
    wanted = target.y + height;
    current = self.position().y;
    // At time scale 0 this does not move, so what rises meanwhile stays risen.
    if (followHeight)
        current = engine::Mathf::Lerp(current, wanted, damping * engine::Time::deltaTime());
    engine::Vector3 at{target.x + distance, current, target.z};
    // The floor limits only the returned position; current keeps the unclamped height.
    if (!heroDead && at.y < kCompanionFloorY) at = {at.x, kCompanionFloorY, 0};
    return at;
}

void Whirl(engine::Transform& t, engine::Vector3& lastScale, float degreesPerSecond, float shrink,
           float& distance) {
    const float dt = engine::Time::deltaTime();
    t.Rotate(degreesPerSecond * dt);
    // Once x reaches 0 the scale is left alone.
    if (t.localScale().x > 0) {
        engine::Vector3 s = lastScale - engine::Vector3{shrink, shrink, shrink};
        s = {std::max(s.x, 0.0f), std::max(s.y, 0.0f), std::max(s.z, 0.0f)};
        t.SetLocalScale(s);
        lastScale = s;
    }
    // The last step may pass 0: at -0.004 with a frame of 0.016 seconds, distance becomes 0.004
    // and then stays.
    if (distance < 0) distance += 0.5f * dt;
}

}  // namespace velkor
