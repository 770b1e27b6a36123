#pragma once
// Base of the 2D colliders. A collider joins the nearest Rigidbody2D on its object or an
// ancestor; without one it stands as static and follows its transform when code moves it.
// Shape, offset, trigger flag and enabled flag may change at any time.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Vec2;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);
    // Hands the collider's contacts to an effector on its object (PlatformEffector2D); without
    // one it collides as usual. Changing it restarts the collider's contacts.
    bool usedByEffector() const { return usedByEffector_; }
    void SetUsedByEffector(bool on);

    // World-space box around the shape; empty at the object's position while not simulated.
    Bounds bounds() const;
    // The body the collider moves with, or nullptr when it stands as static.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    bool OverlapPoint(Vector2 point) const;
    // In the world now (enabled, active, and its body simulated).
    bool simulated() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Maps a point in the collider's local space into the body's space.
    class Placement {
      public:
        b2Vec2 operator()(Vector2 local) const;
        // Radii grow with the larger of the two scales.
        float Radius(float r) const;

      private:
        friend class Collider2D;
        const Transform* collider_ = nullptr;
        Vector2 bodyPos_;
        float bodyCos_ = 1, bodySin_ = 0;
        float scale_ = 1;
    };

    // Subclasses add their shapes (in local space, offset applied) through AddShape.
    virtual void CreateShapes(const Placement& place) = 0;
    void AddShape(const b2Shape& shape);
    // Call after a shape parameter changes.
    void ShapeChanged();
    // Logs a bad shape once per collider rather than on every rebuild.
    void WarnOnce(const char* what);

  private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    void Build();
    void Teardown(bool keepListed);
    bool built() const { return body_ != nullptr; }
    Rigidbody2D* FindRigidbody() const;
    Placement MakePlacement() const;
    // Three points that pin the collider's pose and scale in its body's space.
    bool PlacementChanged();
    void SyncStatic();

    bool isTrigger_ = false;
    bool usedByEffector_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    bool warned_ = false;

    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;     // what the fixtures hang on
    b2Body* ownBody_ = nullptr;  // our own static body, when there is no rigid body
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    uint64_t seenVersion_ = 0;
    int seenLayer_ = 0;
    int slot_ = -1;  // in the physics system's list
    float ref_[6] = {};
};

}  // namespace engine
