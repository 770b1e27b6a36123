/*
 * Builds a box's polygon from its size and offset, and asks the base class for a rebuild when the
 * size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/ShapeBuild.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::CreateShapes(const Placement& place) {
    const Vector2 h = size_ * 0.5f, o = offset();
    // Corners are placed one by one, so rotation and uneven scale both reach the polygon.
    b2Vec2 corners[4] = {place({o.x - h.x, o.y - h.y}), place({o.x + h.x, o.y - h.y}),
                         place({o.x + h.x, o.y + h.y}), place({o.x - h.x, o.y + h.y})};
    b2PolygonShape shape;
    if (physics_detail::MakePolygon(corners, 4, shape))
        AddShape(shape);
    else
        WarnOnce("A box collider has a size too small to simulate");
}

}  // namespace engine
