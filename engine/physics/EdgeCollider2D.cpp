/*
 * Rebuilds a polyline as separate Box2D edges whenever the base class asks for shapes.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    // One non-finite coordinate rejects the whole list and keeps the old points.
    for (Vector2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    points_ = std::move(points);
    ShapeChanged();
}

// One two-sided edge per segment: Box2D chains collide from one side only.
void EdgeCollider2D::CreateShapes(const Placement& place) {
    bool any = false;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        b2Vec2 a = place(points_[i] + offset()), b = place(points_[i + 1] + offset());
        // Measured after placement, so scaling can shrink a segment below the slop; such a segment
        // is skipped.
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        AddShape(shape);
        any = true;
    }
    if (!any) WarnOnce("An edge collider needs two distinct points");
}

}  // namespace engine
