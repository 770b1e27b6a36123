/*
 * Answers world queries in two stages: Box2D's broadphase gives the fixtures near the probe, then
 * an exact test decides, and each fixture is mapped back to its collider. Line and ray casts share
 * Cast, boxes and circles share Overlap, and points have their own walk. Queries first bring moved
 * transforms into the world through Ready, if automatic syncing is on. They collect into static
 * vectors, so one query must finish before the next starts. The remaining functions forward
 * settings to PhysicsSystem.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureQuery.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

using physics_detail::ColliderOf;
using physics_detail::Query;

// Casts need a finite end point: an infinite length times a zero direction component would be NaN.
constexpr float kMaxCast = 100000.0f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Cheap when nothing moved, as SyncIfMoved compares change counters before it walks the bodies and
// colliders.
PhysicsSystem& Ready() {
    PhysicsSystem& s = PhysicsSystem::Get();
    if (s.autoSyncTransforms) s.SyncIfMoved();
    return s;
}

// Reads the object's layer as it is now, while contact filtering uses the layer stored at the last
// sync.
bool Accept(const Collider2D* c, LayerMask mask, bool triggers) {
    return c && mask.Contains(ValidLayer(c->gameObject().layer())) && (triggers || !c->isTrigger());
}

// Scratch space reused by every query, so casts allocate nothing once warm.
std::vector<RaycastHit2D>& HitScratch() {
    // The next call empties the same vector, so results must be copied out before another query
    // runs.
    static std::vector<RaycastHit2D> hits;
    hits.clear();
    return hits;
}
std::vector<Collider2D*>& ColliderScratch() {
    static std::vector<Collider2D*> found;
    found.clear();
    return found;
}

// Reduces hits to one per collider, since a collider may own several fixtures, such as an edge
// collider with one per segment. The linear search suits the few hits a cast gathers.
void KeepNearest(std::vector<RaycastHit2D>& hits, const RaycastHit2D& h) {
    for (RaycastHit2D& old : hits)
        if (old.collider == h.collider) {
            // Strictly less, so on a tie the first hit stays. A replacement takes over the old
            // slot and with it the old place in the order.
            if (h.fraction < old.fraction) old = h;
            return;
        }
    hits.push_back(h);
}

// Separate from HitScratch because Cast fills both vectors during one walk.
std::vector<RaycastHit2D>& RayScratch() {
    static std::vector<RaycastHit2D> hits;
    hits.clear();
    return hits;
}

// One walk of the broadphase over the cast's box: colliders that contain the start are hit at
// distance 0, the others are cast against as Box2D's own ray cast would (each single-child
// fixture, every hit along the whole ray). Hits inside come first, then the ray's in the order
// the tree gave them, so ties keep the order of two separate queries.
int Cast(Vector2 origin, Vector2 dir, float length, LayerMask mask, RaycastHit2D* results,
         int capacity) {
    // Written as !(length >= 0) so that NaN is refused along with negative lengths.
    if (!results || capacity <= 0 || !Finite(origin) || !Finite(dir) || !(length >= 0)) return 0;
    PhysicsSystem& s = Ready();
    b2World& world = s.world();
    auto& hits = HitScratch();
    auto& along = RayScratch();
    const b2Vec2 o(origin.x, origin.y);
    const Vector2 endPoint = origin + dir * length;
    const b2Vec2 e(endPoint.x, endPoint.y);
    // With a maximum fraction of 1 the ray ends exactly at e, and fractions are shares of length.
    const b2RayCastInput input{o, e, 1.0f};
    b2AABB box;
    // The margin gives the box some thickness when the cast is axis-aligned or has zero length.
    box.lowerBound = b2Min(o, e) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = b2Max(o, e) + b2Vec2(1e-4f, 1e-4f);
    const bool triggers = s.queriesHitTriggers;
    Query(world, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // Returning true continues the walk. The cast never stops early, because the tree's order
        // is not by distance and the nearest collider may come last.
        if (!Accept(c, mask, triggers)) return true;
        // Box2D's edge shapes contain no points, so an edge collider can only be hit by the ray
        // below.
        if (f->TestPoint(o)) {
            RaycastHit2D h;
            h.collider = c;
            h.point = origin;
            // Inside a shape there is no entry surface, so the normal points back along the cast;
            // it is zero for a zero-length cast.
            h.normal = -dir;
            KeepNearest(hits, h);
            return true;
        }
        b2RayCastOutput out;
        if (length > 0 && f->RayCast(&out, input, 0)) {
            // From (0, 0) to (10, 0), a fraction of 0.25 gives the point (2.5, 0) and later a
            // distance of 2.5.
            const b2Vec2 p = (1.0f - out.fraction) * o + out.fraction * e;
            RaycastHit2D h;
            h.collider = c;
            h.point = {p.x, p.y};
            h.normal = {out.normal.x, out.normal.y};
            h.fraction = out.fraction;
            along.push_back(h);
        }
        return true;
    });
    // Merged after the walk, so a collider that contains the start through one fixture keeps that
    // hit even if the ray meets another of its fixtures.
    for (const RaycastHit2D& h : along) KeepNearest(hits, h);
    // Nearest first, ties in the order found. A cast meets a handful of colliders: an insertion
    // sort, which needs no buffer.
    for (size_t i = 1; i < hits.size(); ++i)
        for (size_t j = i; j > 0 && hits[j].fraction < hits[j - 1].fraction; --j)
            std::swap(hits[j], hits[j - 1]);
    // Capacity is applied after sorting, so a small buffer receives the nearest hits.
    int n = std::min(capacity, static_cast<int>(hits.size()));
    for (int i = 0; i < n; ++i) {
        RaycastHit2D h = hits[static_cast<size_t>(i)];
        h.distance = h.fraction * length;
        h.rigidbody = h.collider->attachedRigidbody();
        h.transform = &h.collider->transform();
        results[i] = h;
    }
    return n;
}

// Writes each overlapping collider once, in the tree's order rather than by distance.
int Overlap(const b2Shape& shape, const b2Transform& xf, LayerMask mask, Collider2D** results,
            int capacity) {
    if (!results || capacity <= 0) return 0;
    PhysicsSystem& s = Ready();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    auto& found = ColliderScratch();
    Query(s.world(), box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!Accept(c, mask, s.queriesHitTriggers)) return true;
        // One matching fixture is enough, so further fixtures of the same collider skip the exact
        // test.
        if (std::find(found.begin(), found.end(), c) != found.end()) return true;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
            found.push_back(c);
        // Ends the walk once the buffer is full; which colliders fill it then depends on the
        // tree's order.
        return static_cast<int>(found.size()) < capacity;
    });
    int n = std::min(capacity, static_cast<int>(found.size()));
    std::copy(found.begin(), found.begin() + n, results);
    return n;
}

}  // namespace

int Physics2D::Linecast(Vector2 start, Vector2 end, LayerMask layerMask, RaycastHit2D* results,
                        int capacity) {
    if (!Finite(start) || !Finite(end)) return 0;
    Vector2 d = end - start;
    float len = d.magnitude();
    // Points this close give no usable direction, so the line becomes a point probe that finds
    // only colliders containing the start.
    if (len < 1e-6f) return Cast(start, {0, 0}, 0, layerMask, results, capacity);
    // From (0, 0) to (3, 4) the length is 5 and the direction (0.6, 0.8), which keeps distances in
    // world units.
    return Cast(start, d / len, std::min(len, kMaxCast), layerMask, results, capacity);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, LayerMask layerMask) {
    RaycastHit2D hit;
    // On a miss nothing is written and the hit keeps its default values.
    Linecast(start, end, layerMask, &hit, 1);
    return hit;
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask,
                       RaycastHit2D* results, int capacity) {
    if (!Finite(direction)) return 0;
    float len = direction.magnitude();
    // Unlike Linecast, a direction too short to normalize finds nothing. A distance of 0 is
    // accepted and probes the origin alone.
    if (len < 1e-6f || !(distance >= 0)) return 0;
    // Only the direction's heading counts: (0, 2) with distance 5 reaches 5 units up, not 10.
    return Cast(origin, direction / len, std::min(distance, kMaxCast), layerMask, results,
                capacity);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                LayerMask layerMask) {
    RaycastHit2D hit;
    Raycast(origin, direction, distance, layerMask, &hit, 1);
    return hit;
}

int Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask, Collider2D** results,
                            int capacity) {
    if (!results || capacity <= 0 || !Finite(point)) return 0;
    PhysicsSystem& s = Ready();
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    auto& found = ColliderScratch();
    Query(s.world(), box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // TestPoint is the exact check here; the tree's boxes may be larger than the shapes in
        // them.
        if (!Accept(c, layerMask, s.queriesHitTriggers) || !f->TestPoint(p)) return true;
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return static_cast<int>(found.size()) < capacity;
    });
    int n = std::min(capacity, static_cast<int>(found.size()));
    std::copy(found.begin(), found.begin() + n, results);
    return n;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
    Collider2D* c = nullptr;
    OverlapPoint(point, layerMask, &c, 1);
    return c;
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask layerMask,
                          Collider2D** results, int capacity) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angle)) return 0;
    // Negative sizes count as their absolute values.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // Either side being too thin rejects the whole box, so a zero-width box finds nothing rather
    // than acting as a line.
    if (hx < b2_linearSlop || hy < b2_linearSlop) return 0;
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    box.m_radius = 0;  // the query box is exact, without Box2D's skin
    b2Transform xf({center.x, center.y}, b2Rot(angle * Mathf::Deg2Rad));
    return Overlap(box, xf, layerMask, results, capacity);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask layerMask) {
    Collider2D* c = nullptr;
    OverlapBox(center, size, angle, layerMask, &c, 1);
    return c;
}

int Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask layerMask,
                             Collider2D** results, int capacity) {
    if (!Finite(center) || !std::isfinite(radius)) return 0;
    // A zero or negative radius falls back to a point test at the center.
    if (!(radius > 0)) return OverlapPoint(center, layerMask, results, capacity);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf({center.x, center.y}, b2Rot(0));
    return Overlap(circle, xf, layerMask, results, capacity);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask layerMask) {
    Collider2D* c = nullptr;
    OverlapCircle(center, radius, layerMask, &c, 1);
    return c;
}

// Applies to the pair in both directions and re-filters existing contacts. A layer out of range
// logs a warning and changes nothing.
void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsSystem::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Checked here because LayersCollide would treat a bad layer as layer 0 and answer for that
    // one.
    if (layer1 < 0 || layer1 >= kLayerCount || layer2 < 0 || layer2 >= kLayerCount) return false;
    return !PhysicsSystem::Get().LayersCollide(layer1, layer2);
}
uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return PhysicsSystem::Get().GetLayerCollisionMask(layer);
}
// Also updates this layer's bit in the other layers' masks, which keeps the matrix symmetric: mask
// 0 for layer 8 clears bit 8 in every row.
void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
    PhysicsSystem::Get().SetLayerCollisionMask(layer, mask);
}
Vector2 Physics2D::gravity() {
    return PhysicsSystem::Get().gravity();
}
// Wakes the registered bodies so that sleeping ones feel the change; non-finite values are
// ignored.
void Physics2D::SetGravity(Vector2 g) {
    PhysicsSystem::Get().SetGravity(g);
}
bool Physics2D::queriesHitTriggers() {
    return PhysicsSystem::Get().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool on) {
    PhysicsSystem::Get().queriesHitTriggers = on;
}
// Needed before queries that must see moved objects when automatic syncing is off. It does nothing
// while the world is locked in a step.
void Physics2D::SyncTransforms() {
    PhysicsSystem::Get().SyncTransforms();
}

}  // namespace engine
