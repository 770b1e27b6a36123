#pragma once
// A simple polygon, convex or not, in either winding; concave outlines are split into triangles.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    // At least three points, not self-intersecting.
    void SetPoints(std::vector<Vector2> points);

  protected:
    void CreateShapes(const Placement& place) override;

  private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
