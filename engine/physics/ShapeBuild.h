#pragma once
// Shape helpers shared by the colliders (internal to the physics module).
#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine::physics_detail {

// Fills `out` when the points make a convex polygon Box2D can hold (at most 8 points, not
// collapsed); false otherwise, and Box2D is never handed a degenerate hull.
bool MakePolygon(const b2Vec2* points, int count, b2PolygonShape& out);

// Splits a simple polygon (either winding) into convex pieces of at most 8 points.
std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> outline);

}  // namespace engine::physics_detail
