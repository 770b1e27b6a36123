/*
 * Adds a stored size, 1 by 1 at first, to the base collider and overrides its shape-building hook.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

  protected:
    void CreateShapes(const Placement& place) override;

  private:
    Vector2 size_{1, 1};
};

}  // namespace engine
