#pragma once
// Owns the Box2D world. Each fixed step: follow Transforms moved by code, step the world, write
// poses back, and buffer contacts; DispatchContacts then delivers them to the components of each
// collider's object and of its body's object.
//
// Triggers are tracked here rather than through Box2D's callbacks, and tested where each step
// leaves them: the pairs with a dynamic body come from Box2D's contacts (its broadphase keeps
// them), and since Box2D makes none between kinematic and static bodies, each kinematic or static
// rigid body also looks up what its fixtures overlap (a kinematic hero still collects static
// pickups). A pair needs a rigid body on at least one side.
//
// The step and the queries first follow the Transforms code has moved, but only when some
// Transform or layer changed since the last look: a run of casts between two steps rescans
// nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SlotList.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;
class b2Contact;
class b2Fixture;

namespace engine {

class PhysicsSystem : public Subsystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The runtime's physics (made on first use).
    static PhysicsSystem& Get();

    int order() const override { return 100; }
    void PhysicsStep(float step) override;
    void DispatchContacts() override;

    b2World& world() { return *world_; }
    int64_t stepCount() const { return steps_; }

    // Moves bodies and static colliders whose Transforms code has changed, and re-filters the
    // contacts of objects whose layer changed.
    void SyncTransforms();
    // SyncTransforms, unless no Transform and no layer changed since the last one (what the
    // step and the queries call).
    void SyncIfMoved();

    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    // Queries and bounds first follow Transforms moved since the last step.
    bool autoSyncTransforms = true;

    // The layer collision matrix: bit b of mask(a) says whether layers a and b meet.
    bool LayersCollide(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    uint32_t GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, uint32_t mask);

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;

    enum class Kind : uint8_t {
        CollisionEnter,
        CollisionStay,
        CollisionExit,
        TriggerEnter,
        TriggerStay,
        TriggerExit
    };
    struct Event {
        Kind kind;
        Ref<Collider2D> a, b;
        // For collisions, from a's side of the pair: normal points a -> b, velocity is b - a.
        Vector2 normal;
        Vector2 relativeVelocity;
        std::array<Vector2, 2> points{};
        std::array<float, 2> separations{};
        int pointCount = 0;
    };
    struct Touch {
        b2Contact* contact;
        bool begunThisStep;
    };
    struct TriggerPair {
        int64_t idA, idB;
        Ref<Collider2D> a, b;
        bool seen;
        bool fresh;
    };

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    // Rebuilds the colliders under `rb` that now belong to it.
    void AdoptColliders(Rigidbody2D* rb);
    void RefilterLayer(int a, int b);
    void WakeOverlapping(b2Body* body);

    void BeginContact(b2Contact* c);
    void EndContact(b2Contact* c);
    void PreSolve(b2Contact* c);
    // Whether a one-way collider in the pair lets the other side pass.
    bool OneWayPasses(b2Contact* c, Collider2D& a, Collider2D& b) const;
    Event MakeCollisionEvent(Kind kind, b2Contact* c) const;
    void UpdateTriggers();
    void CompactLists();
    void AddStays();
    void CollapseRestarts();
    void MarkTrigger(Collider2D* a, Collider2D* b);
    void Deliver(const Event& e);
    void DeliverSide(const Event& e, bool sideA, Collider2D& self, Collider2D& other);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::array<uint32_t, 32> matrix_{};
    SlotList<Collider2D, &Collider2D::slot_> colliders_;
    SlotList<Rigidbody2D, &Rigidbody2D::slot_> bodies_;
    // Walks over the lists in progress: holes are closed only outside them.
    int walking_ = 0;
    // Transform::changeCount() and GameObject::layerChangeCount() when the bodies last matched
    // their Transforms and the contacts their layers.
    uint64_t syncedAt_ = ~uint64_t{0};
    uint64_t layersAt_ = ~uint64_t{0};
    std::vector<Touch> touching_;
    // Contacts with one-way colliders that began from outside the arc: off until they end.
    std::unordered_set<b2Contact*> passing_;
    std::vector<TriggerPair> triggerPairs_;
    struct PairHash {
        size_t operator()(const std::pair<int64_t, int64_t>& k) const {
            return std::hash<int64_t>()(k.first) * 1000003u ^ std::hash<int64_t>()(k.second);
        }
    };
    std::unordered_map<std::pair<int64_t, int64_t>, size_t, PairHash> triggerIndex_;
    std::vector<Event> events_;
    std::vector<Event> spare_;  // the buffer the last dispatch emptied
    float lastStep_ = 0.02f;
    int64_t steps_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
