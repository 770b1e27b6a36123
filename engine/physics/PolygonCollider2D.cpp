/*
 * Turns a local outline into Box2D fixtures, one for each convex piece that makes a valid polygon,
 * and keeps the previous outline when a new one has a non-finite coordinate.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/ShapeBuild.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    for (Vector2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::CreateShapes(const Placement& place) {
    bool any = false;
    for (const auto& piece : physics_detail::ConvexPieces(points_)) {
        b2Vec2 v[b2_maxPolygonVertices];
        int n = 0;
        // The offset is added before the placement maps the point, so the placement acts on it
        // too.
        for (Vector2 p : piece) v[n++] = place(p + offset());
        b2PolygonShape shape;
        if (physics_detail::MakePolygon(v, n, shape)) {
            AddShape(shape);
            any = true;
        }
    }
    if (!any) WarnOnce("A polygon collider needs three points enclosing an area");
}

}  // namespace engine
