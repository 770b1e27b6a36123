#pragma once
// One hit of a line cast or ray cast. Empty (false) when nothing was hit.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    // World units from the start; 0 for a collider that contains the start.
    float distance = 0;
    // Share of the cast's length, 0..1.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
