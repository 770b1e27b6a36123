#pragma once
// Internal to engine/physics: reaching our colliders through Box2D's fixtures and area queries.
#include <box2d/box2d.h>

#include <utility>

namespace engine {

class Collider2D;

namespace physics_detail {

// Every fixture we make carries its collider in the user data.
inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

template <class F>
struct QueryFn : b2QueryCallback {
    F fn;
    explicit QueryFn(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
};
// Calls fn(b2Fixture*) for each fixture whose box overlaps `box`; fn returns false to stop.
template <class F>
void Query(b2World& world, const b2AABB& box, F fn) {
    QueryFn<F> q(std::move(fn));
    world.QueryAABB(&q, box);
}

}  // namespace physics_detail
}  // namespace engine
