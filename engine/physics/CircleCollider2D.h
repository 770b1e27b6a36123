/*
 * Round counterpart of the box collider, described by one radius.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void CreateShapes(const Placement& place) override;

  private:
    // Gives a diameter of 1, matching the default box's sides.
    float radius_ = 0.5f;
};

}  // namespace engine
