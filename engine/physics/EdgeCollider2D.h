#pragma once
// An open line of segments, solid from both sides.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    // At least two points.
    void SetPoints(std::vector<Vector2> points);

  protected:
    void CreateShapes(const Placement& place) override;

  private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
