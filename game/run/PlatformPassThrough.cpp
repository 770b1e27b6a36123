/*
 * Checks the vertical speed in each physics step: a rise faster than the threshold turns layer
 * contact off, and the first later step with a clear box above the feet turns it on again.
 */
#include "game/run/PlatformPassThrough.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/run/PlayerController.h"

namespace velkor {

void PlatformPassThrough::SetPassing(bool on) {
    if (passing_ == on) return;
    passing_ = on;
    int own = gameObject().layer();
    engine::Physics2D::IgnoreLayerCollision(own, layers::kGround, on);
    engine::Physics2D::IgnoreLayerCollision(own, layers::kWires, on);
}

void PlatformPassThrough::FixedUpdate() {
    auto* rb = GetComponent<engine::Rigidbody2D>();
    if (!rb) return;
    if (rb->velocity().y > risingSpeed) {
        SetPassing(true);
        return;
    }
    if (!passing_) return;
    engine::Vector3 p = transform().position();
    // Clear of anything solid from just above the feet (where a resting hero touches) upward.
    engine::Vector2 centre{p.x, p.y + 0.02f + feetClearance * 0.5f};
    // With a clearance of 0.45 the box spans 0.02 to 0.47 above the position.
    engine::Collider2D* hit =
        engine::Physics2D::OverlapBox(centre, {feetWidth, feetClearance}, 0,
                                      engine::LayerMask::Of({layers::kGround, layers::kWires}));
    if (!hit || hit->isTrigger()) SetPassing(false);
}

void PlatformPassThrough::OnDisable() {
    // The ignore setting belongs to the layer pair, not to this component, so it would outlast a
    // hero disabled in mid-rise.
    SetPassing(false);
}

}  // namespace velkor
