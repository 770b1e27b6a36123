#pragma once
// A 2D rigid body. Its colliders are those on its object and on child objects without a body of
// their own. Code that moves the object's Transform teleports the body; after each step the body
// writes its pose back to the Transform. Angles are degrees, as on Transform.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: applied over the next step (velocity change = force / mass x step).
// Impulse: velocity change = impulse / mass at once.
enum class ForceMode2D { Force, Impulse };

enum RigidbodyConstraints2D : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = kFreezePositionX | kFreezePositionY,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) {
        SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void SetFreezeRotation(bool on);
    // A body that is not simulated leaves the world: no contacts, no queries, no motion.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    // The body's pose (equal to the Transform's after each step).
    Vector2 position() const;
    float rotation() const;
    // Moves the body and its Transform now.
    void SetPosition(Vector2 p);
    void SetRotation(float degrees);
    // Moves through the next step so that it meets what lies on the way.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    const std::vector<Collider2D*>& attachedColliders() const { return attached_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Collider2D;
    friend class PhysicsSystem;

    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    void ApplyConstraints();
    void BeforeStep(float step);
    // True when it moved an object with another rigid body below it (now behind its Transform).
    bool AfterStep();
    void SyncFromTransform();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = kConstraintsNone;
    bool simulated_ = true;
    Vector2 velocity_;           // kept while there is no body
    float angularVelocity_ = 0;  // radians per second, the same

    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    bool tearingDown_ = false;
    std::vector<Collider2D*> attached_;
    uint64_t seenVersion_ = 0;
    int slot_ = -1;  // in the physics system's list
    Vector2 frozenAt_;
    float lastWrittenAngle_ = 0;
    std::optional<Vector2> movePosition_;
    std::optional<float> moveRotation_;
    Vector2 velocityBeforeMove_;
    float angularBeforeMove_ = 0;
};

}  // namespace engine
