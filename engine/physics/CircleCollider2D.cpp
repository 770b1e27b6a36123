/*
 * Builds a circle from a scaled radius and an offset, and rebuilds it when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::CreateShapes(const Placement& place) {
    float r = place.Radius(radius_);
    // The negated comparison also turns away a NaN radius.
    if (!(r > b2_linearSlop)) {
        WarnOnce("A circle collider has a radius too small to simulate");
        return;
    }
    b2CircleShape shape;
    shape.m_p = place(offset());
    shape.m_radius = r;
    AddShape(shape);
}

}  // namespace engine
