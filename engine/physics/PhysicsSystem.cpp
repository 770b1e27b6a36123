#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/FixtureQuery.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

using physics_detail::ColliderOf;
using physics_detail::Query;

Vector2 V(b2Vec2 v) {
    return {v.x, v.y};
}

const char* HookName(int kind) {
    static const char* names[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D",
                                  "OnTriggerEnter2D",   "OnTriggerStay2D",   "OnTriggerExit2D"};
    return names[kind];
}

}  // namespace

// Box2D's callbacks only record; everything reaches components after the step.
class PhysicsSystem::Listener : public b2ContactListener, public b2ContactFilter {
  public:
    explicit Listener(PhysicsSystem& s) : s_(s) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Box2D keeps the pairs of triggers too (where one body is dynamic); the system decides
        // from them after each step whether they touch.
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        return ca && cb && s_.LayersCollide(ca->seenLayer_, cb->seenLayer_);
    }
    void BeginContact(b2Contact* c) override { s_.BeginContact(c); }
    void EndContact(b2Contact* c) override { s_.EndContact(c); }
    void PreSolve(b2Contact* c, const b2Manifold*) override { s_.PreSolve(c); }

  private:
    PhysicsSystem& s_;
};

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
    matrix_.fill(0xffffffffu);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
}

PhysicsSystem::~PhysicsSystem() {
    // Components are gone by now; let Box2D free what is left without calling back.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

PhysicsSystem& PhysicsSystem::Get() {
    return Runtime::Current().Service<PhysicsSystem>();
}

Vector2 PhysicsSystem::gravity() const {
    return V(world_->GetGravity());
}
void PhysicsSystem::SetGravity(Vector2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
    world_->SetGravity({g.x, g.y});
    for (size_t i = 0; i < bodies_.span(); ++i)
        if (Rigidbody2D* rb = bodies_[i]) rb->WakeUp();
}

// ---- registration ----

// Pooled objects switch on and off all run, so joining and leaving never search the lists.
void PhysicsSystem::Register(Collider2D* c) {
    CompactLists();
    colliders_.Add(c);
}
void PhysicsSystem::Unregister(Collider2D* c) {
    colliders_.Remove(c);
}
void PhysicsSystem::Register(Rigidbody2D* rb) {
    CompactLists();
    bodies_.Add(rb);
    syncedAt_ = ~uint64_t{0};
}
void PhysicsSystem::Unregister(Rigidbody2D* rb) {
    bodies_.Remove(rb);
}

void PhysicsSystem::CompactLists() {
    if (walking_ > 0) return;
    if (colliders_.span() > 2 * colliders_.size() + 64) colliders_.Compact();
    if (bodies_.span() > 2 * bodies_.size() + 64) bodies_.Compact();
}

void PhysicsSystem::AdoptColliders(Rigidbody2D* rb) {
    std::vector<Collider2D*> adopt;
    for (size_t i = 0; i < colliders_.span(); ++i) {
        Collider2D* c = colliders_[i];
        if (c && c->rigidbody_ != rb && c->transform().IsChildOf(&rb->transform()) &&
            c->FindRigidbody() == rb)
            adopt.push_back(c);
    }
    for (Collider2D* c : adopt) c->Build();
}

// ---- layers ----

bool PhysicsSystem::LayersCollide(int a, int b) const {
    a = ValidLayer(a);
    b = ValidLayer(b);
    return ((matrix_[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Warning("IgnoreLayerCollision: layers must be 0-31, got " + std::to_string(a) +
                     " and " + std::to_string(b));
        return;
    }
    if (LayersCollide(a, b) == !ignore) return;
    auto set = [&](int row, int col) {
        uint32_t& m = matrix_[static_cast<size_t>(row)];
        m = ignore ? (m & ~(1u << col)) : (m | (1u << col));
    };
    set(a, b);
    set(b, a);
    RefilterLayer(a, b);
}

uint32_t PhysicsSystem::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return matrix_[static_cast<size_t>(layer)];
}

void PhysicsSystem::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("SetLayerCollisionMask: layer must be 0-31, got " + std::to_string(layer));
        return;
    }
    for (int other = 0; other < kLayerCount; ++other)
        IgnoreLayerCollision(layer, other, ((mask >> other) & 1u) == 0);
}

// Box2D drops filtered contacts at the next step and finds re-allowed pairs again.
void PhysicsSystem::RefilterLayer(int a, int b) {
    for (size_t i = 0; i < colliders_.span(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c || (c->seenLayer_ != a && c->seenLayer_ != b)) continue;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        if (c->body_ && c->body_->GetType() != b2_staticBody) c->body_->SetAwake(true);
    }
}

void PhysicsSystem::WakeOverlapping(b2Body* body) {
    if (!body->IsEnabled()) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        Query(*world_, f->GetAABB(0), [](b2Fixture* other) {
            b2Body* b = other->GetBody();
            if (b->GetType() != b2_staticBody && !b->IsAwake()) b->SetAwake(true);
            return true;
        });
    }
}

// ---- the step ----

void PhysicsSystem::SyncIfMoved() {
    if (Transform::changeCount() != syncedAt_ || GameObject::layerChangeCount() != layersAt_)
        SyncTransforms();
}

void PhysicsSystem::SyncTransforms() {
    if (world_->IsLocked()) return;
    if (walking_ == 0) {
        colliders_.Compact();
        bodies_.Compact();
    }
    syncedAt_ = Transform::changeCount();
    layersAt_ = GameObject::layerChangeCount();
    // Rebuilding a collider can list it again; the walk skips what leaves and what joins waits.
    ++walking_;
    for (size_t i = 0; i < bodies_.span(); ++i)
        if (Rigidbody2D* rb = bodies_[i]) rb->SyncFromTransform();
    for (size_t i = 0; i < colliders_.span(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c || !c->built()) continue;
        // Layers are read here, so a changed layer re-filters its contacts before the next step.
        int layer = ValidLayer(c->gameObject().layer());
        if (layer != c->seenLayer_) {
            c->seenLayer_ = layer;
            for (b2Fixture* f : c->fixtures_) f->Refilter();
            if (c->body_->GetType() != b2_staticBody) c->body_->SetAwake(true);
        }
        uint64_t v = c->transform().version();
        if (v == c->seenVersion_) continue;
        c->seenVersion_ = v;
        if (c->FindRigidbody() != c->rigidbody_) {
            c->Build();  // re-parented onto or off a body
        } else if (c->ownBody_) {
            c->SyncStatic();
        } else if (c->PlacementChanged()) {
            c->Build();
        }
    }
    --walking_;
}

void PhysicsSystem::PhysicsStep(float step) {
    if (!(step > 0) || world_->IsLocked()) return;
    lastStep_ = step;
    SyncIfMoved();
    const bool synced = syncedAt_ == Transform::changeCount();
    for (size_t i = 0; i < bodies_.span(); ++i)
        if (Rigidbody2D* rb = bodies_[i]) rb->BeforeStep(step);
    for (Touch& t : touching_) t.begunThisStep = false;
    world_->Step(step, velocityIterations, positionIterations);
    ++steps_;
    // The bodies write their poses back and mark them seen; only a body nested under one that
    // moved is left behind its Transform.
    bool nestedMoved = false;
    for (size_t i = 0; i < bodies_.span(); ++i)
        if (Rigidbody2D* rb = bodies_[i]) nestedMoved |= rb->AfterStep();
    if (synced && !nestedMoved) syncedAt_ = Transform::changeCount();
    UpdateTriggers();
    AddStays();
    CollapseRestarts();
}

PhysicsSystem::Event PhysicsSystem::MakeCollisionEvent(Kind kind, b2Contact* c) const {
    Event e{kind, ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB())};
    b2Body* a = c->GetFixtureA()->GetBody();
    b2Body* b = c->GetFixtureB()->GetBody();
    e.relativeVelocity = V(b->GetLinearVelocity() - a->GetLinearVelocity());
    if (kind == Kind::CollisionExit) return e;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    e.normal = V(wm.normal);
    e.pointCount = std::min(c->GetManifold()->pointCount, 2);
    for (int i = 0; i < e.pointCount; ++i) {
        e.points[static_cast<size_t>(i)] = V(wm.points[i]);
        e.separations[static_cast<size_t>(i)] = wm.separations[i];
    }
    return e;
}

bool PhysicsSystem::OneWayPasses(b2Contact* c, Collider2D& a, Collider2D& b) const {
    if (!a.usedByEffector_ && !b.usedByEffector_) return false;
    // Box2D calls BeginContact with the new manifold in place, so the normal is this touch's.
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    b2Body* bodyA = c->GetFixtureA()->GetBody();
    b2Body* bodyB = c->GetFixtureB()->GetBody();
    b2Vec2 at = c->GetManifold()->pointCount > 0 ? wm.points[0] : bodyB->GetWorldCenter();
    // B's motion against A at the touch; normal from A toward B.
    b2Vec2 rel =
        bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at);
    auto passes = [&](Collider2D& surface, bool isA) {
        if (!surface.usedByEffector_) return false;
        auto* effector = surface.gameObject().GetComponent<PlatformEffector2D>();
        if (!effector || !effector->isActiveAndEnabled()) return false;
        Vector2 n = isA ? V(wm.normal) : -V(wm.normal);
        Vector2 v = isA ? V(rel) : -V(rel);
        return !effector->Holds(n, v);
    };
    return passes(a, true) || passes(b, false);
}

void PhysicsSystem::BeginContact(b2Contact* c) {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) return;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) return;
    if (OneWayPasses(c, *a, *b)) {
        // Passing through reports nothing, from the first touch to the last.
        passing_.insert(c);
        return;
    }
    events_.push_back(MakeCollisionEvent(Kind::CollisionEnter, c));
    touching_.push_back({c, true});
}

// Box2D turns every contact back on before each step's PreSolve.
void PhysicsSystem::PreSolve(b2Contact* c) {
    if (!passing_.empty() && passing_.count(c)) c->SetEnabled(false);
}

void PhysicsSystem::EndContact(b2Contact* c) {
    // Box2D reuses contact memory, so a passing contact must be forgotten when it ends.
    if (!passing_.empty() && passing_.erase(c)) return;
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) return;
    auto it = std::find_if(touching_.begin(), touching_.end(),
                           [c](const Touch& t) { return t.contact == c; });
    if (it == touching_.end()) return;
    touching_.erase(it);
    events_.push_back(MakeCollisionEvent(Kind::CollisionExit, c));
}

void PhysicsSystem::MarkTrigger(Collider2D* a, Collider2D* b) {
    if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
    auto key = std::make_pair(a->GetInstanceID(), b->GetInstanceID());
    auto it = triggerIndex_.find(key);
    if (it != triggerIndex_.end()) {
        triggerPairs_[it->second].seen = true;
        return;
    }
    triggerIndex_.emplace(key, triggerPairs_.size());
    triggerPairs_.push_back({key.first, key.second, a, b, true, true});
}

void PhysicsSystem::UpdateTriggers() {
    for (TriggerPair& p : triggerPairs_) p.seen = false;
    auto test = [&](b2Fixture* f, b2Fixture* other) {
        Collider2D* c = ColliderOf(f);
        Collider2D* oc = ColliderOf(other);
        if (!c || !oc || c == oc || !LayersCollide(c->seenLayer_, oc->seenLayer_)) return;
        // Where the step left them, not where Box2D last looked. Apart boxes (the step has just
        // updated them; a hair wider than the overlap test's tolerance) need no closer look.
        b2AABB near = f->GetAABB(0);
        near.lowerBound -= b2Vec2(1e-5f, 1e-5f);
        near.upperBound += b2Vec2(1e-5f, 1e-5f);
        if (!b2TestOverlap(near, other->GetAABB(0))) return;
        if (b2TestOverlap(f->GetShape(), 0, other->GetShape(), 0, f->GetBody()->GetTransform(),
                          other->GetBody()->GetTransform()))
            MarkTrigger(c, oc);
    };
    // Pairs with a dynamic body: Box2D's broadphase keeps them as contacts.
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) test(fa, fb);
    }
    // Box2D makes no contacts between kinematic and static bodies: those bodies look themselves.
    ++walking_;
    for (size_t i = 0; i < bodies_.span(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        b2Body* body = rb ? rb->body_ : nullptr;
        if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const bool trigger = f->IsSensor();
            Query(*world_, f->GetAABB(0), [&](b2Fixture* other) {
                // Solid pairs and pairs with a dynamic body are the contacts' above.
                if (!trigger && !other->IsSensor()) return true;
                if (other->GetBody() == body || other->GetBody()->GetType() == b2_dynamicBody)
                    return true;
                test(f, other);
                return true;
            });
        }
    }
    --walking_;
    // Pairs that ended leave the list; the index follows those that move up.
    size_t out = 0;
    for (size_t i = 0; i < triggerPairs_.size(); ++i) {
        TriggerPair& p = triggerPairs_[i];
        Kind kind = p.fresh ? Kind::TriggerEnter : p.seen ? Kind::TriggerStay : Kind::TriggerExit;
        events_.push_back(Event{kind, p.a, p.b});
        p.fresh = false;
        const auto key = std::make_pair(p.idA, p.idB);
        if (!p.seen) {
            triggerIndex_.erase(key);
            continue;
        }
        if (out != i) {
            triggerIndex_[key] = out;
            triggerPairs_[out] = std::move(p);
        }
        ++out;
    }
    triggerPairs_.resize(out);
}

void PhysicsSystem::AddStays() {
    for (const Touch& t : touching_) {
        if (t.begunThisStep || !t.contact->IsTouching()) continue;
        // Resting pairs that went to sleep stop reporting, as they stop moving.
        if (!t.contact->GetFixtureA()->GetBody()->IsAwake() &&
            !t.contact->GetFixtureB()->GetBody()->IsAwake())
            continue;
        events_.push_back(MakeCollisionEvent(Kind::CollisionStay, t.contact));
    }
}

// A contact that ended only because its fixture was rebuilt (new size, body type switch) and
// began again in the same step is one unbroken contact.
void PhysicsSystem::CollapseRestarts() {
    bool any = false;
    for (const Event& e : events_)
        if (e.kind == Kind::CollisionExit || e.kind == Kind::TriggerExit) any = true;
    if (!any) return;
    std::vector<bool> drop(events_.size(), false);
    for (size_t i = 0; i < events_.size(); ++i) {
        Event& exit = events_[i];
        if (exit.kind != Kind::CollisionExit && exit.kind != Kind::TriggerExit) continue;
        Kind enter = exit.kind == Kind::CollisionExit ? Kind::CollisionEnter : Kind::TriggerEnter;
        Collider2D* a = exit.a.get();
        Collider2D* b = exit.b.get();
        if (!a || !b) continue;
        for (size_t j = i + 1; j < events_.size(); ++j) {
            Event& e = events_[j];
            if (drop[j] || e.kind != enter) continue;
            Collider2D* x = e.a.get();
            Collider2D* y = e.b.get();
            if ((x == a && y == b) || (x == b && y == a)) {
                drop[i] = true;
                e.kind = exit.kind == Kind::CollisionExit ? Kind::CollisionStay : Kind::TriggerStay;
                break;
            }
        }
    }
    size_t out = 0;
    for (size_t i = 0; i < events_.size(); ++i)
        if (!drop[i]) events_[out++] = std::move(events_[i]);
    events_.resize(out);
}

// ---- dispatch ----

void PhysicsSystem::DispatchContacts() {
    if (events_.empty()) return;
    // Callbacks that end contacts (a collider switched off) add to the other buffer, for the
    // next dispatch; the two buffers keep their room between steps.
    std::vector<Event> batch;
    batch.swap(spare_);
    batch.swap(events_);
    for (const Event& e : batch) Deliver(e);
    batch.clear();
    if (spare_.capacity() < batch.capacity()) spare_.swap(batch);
}

void PhysicsSystem::Deliver(const Event& e) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    // A collider destroyed before its turn ends its contacts silently.
    if (!a || !b) return;
    DeliverSide(e, true, *a, *b);
    DeliverSide(e, false, *b, *a);
}

void PhysicsSystem::DeliverSide(const Event& e, bool sideA, Collider2D& self, Collider2D& other) {
    GameObject* own = &self.gameObject();
    Rigidbody2D* ownBody = self.rigidbody_;
    GameObject* bodyObject = ownBody ? &ownBody->gameObject() : nullptr;
    if (bodyObject == own) bodyObject = nullptr;

    const bool trigger = e.kind >= Kind::TriggerEnter;
    Collision2D col;
    if (!trigger) {
        col.collider = &other;
        col.otherCollider = &self;
        col.rigidbody = other.rigidbody_;
        col.otherRigidbody = ownBody;
        col.gameObject = &other.gameObject();
        col.transform = &other.transform();
        col.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
        // Box2D's normal points from a to b; the receiver's points from the other toward it.
        Vector2 n = sideA ? -e.normal : e.normal;
        col.contactCount = e.pointCount;
        for (size_t i = 0; i < static_cast<size_t>(e.pointCount); ++i)
            col.contacts[i] = {e.points[i], n, e.separations[i]};
    }

    auto deliverTo = [&](GameObject* g) {
        auto& comps = g->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            // A callback may have switched off or destroyed this object.
            if (!g->alive() || g->destroyed() || !g->activeInHierarchy()) return;
            Component* c = comps[i].get();
            if (!c->alive()) continue;
            try {
                switch (e.kind) {
                    case Kind::CollisionEnter:
                        c->OnCollisionEnter2D(col);
                        break;
                    case Kind::CollisionStay:
                        c->OnCollisionStay2D(col);
                        break;
                    case Kind::CollisionExit:
                        c->OnCollisionExit2D(col);
                        break;
                    case Kind::TriggerEnter:
                        c->OnTriggerEnter2D(other);
                        break;
                    case Kind::TriggerStay:
                        c->OnTriggerStay2D(other);
                        break;
                    case Kind::TriggerExit:
                        c->OnTriggerExit2D(other);
                        break;
                }
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in ") + HookName(static_cast<int>(e.kind)) +
                           ": " + ex.what());
            } catch (...) {
                Log::Error(std::string("Exception in ") + HookName(static_cast<int>(e.kind)));
            }
        }
    };
    deliverTo(own);
    if (bodyObject) deliverTo(bodyObject);
}

}  // namespace engine
