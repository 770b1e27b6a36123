#pragma once
// What a collision callback receives. Pointers are valid for the callback only; keep a Ref to
// hold on to anything.
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider toward the receiver's.
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;
    // The other body's velocity minus the receiver's (before the impact on enter).
    Vector2 relativeVelocity;
    // At most two points; none on exit.
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
