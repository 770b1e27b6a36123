#pragma once
// Makes the colliders on its object that have usedByEffector set one-way. A body meeting them
// from outside the surface arc (from below, from the side, or while moving out through the
// surface) passes, and keeps passing until the two separate, so a body half-way through is never
// shoved out. A body landing within the arc, or resting there, stands on them as on any collider.
// The choice is made when a contact begins; passing contacts make no collision callbacks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PlatformEffector2D : public Component {
  public:
    bool useOneWay = true;
    // Degrees of solid directions, centred on the surface normal; 360 or more is solid all round.
    float surfaceArc = 180;
    // Degrees, turning the surface normal away from the object's up.
    float rotationalOffset = 0;

    // The surface normal in world space: the object's up turned by its rotation and the offset.
    Vector2 surfaceNormal() const;
    // Whether a body may stand on the surface when its contact normal (from the surface toward
    // the body) is `normal` and it moves at `relativeVelocity` against the surface.
    bool Holds(Vector2 normal, Vector2 relativeVelocity) const;

  private:
    float Arc() const;
    mutable bool warned_ = false;
};

}  // namespace engine
