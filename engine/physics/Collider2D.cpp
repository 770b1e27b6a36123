/*
 * Turns a collider component into Box2D fixtures and keeps them in line with its transform. Build
 * picks a body, either that of the nearest Rigidbody2D at or above the object or a static one of
 * its own, and CreateShapes then feeds shapes to AddShape; Teardown undoes this. Changes to
 * trigger, effector or offset settings go through ShapeChanged to a full rebuild, while friction
 * and bounciness are written straight to the live fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
bool Finite(Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
}  // namespace

Collider2D::~Collider2D() {
    if (built()) Teardown(false);
}

// Goes from local to world space, then subtracts the body's position and turns back by its angle.
// With the body at (2, 0) turned 90 degrees, world point (2, 1) has dx 0 and dy 1 and becomes (1,
// 0).
b2Vec2 Collider2D::Placement::operator()(Vector2 local) const {
    Vector3 w = collider_->TransformPoint(Vector3(local));
    float dx = w.x - bodyPos_.x, dy = w.y - bodyPos_.y;
    return {bodyCos_ * dx + bodySin_ * dy, -bodySin_ * dx + bodyCos_ * dy};
}

float Collider2D::Placement::Radius(float r) const {
    return r * scale_;
}

void Collider2D::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}
void Collider2D::SetUsedByEffector(bool on) {
    if (usedByEffector_ == on) return;
    usedByEffector_ = on;
    // Contacts choose at their start whether they pass; a rebuild lets every one choose again.
    ShapeChanged();
}
void Collider2D::SetOffset(Vector2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Warning("Collider2D offset must be finite on '" + name() + "'");
        return;
    }
    offset_ = offset;
    ShapeChanged();
}
void Collider2D::SetFriction(float f) {
    // A negative or NaN value becomes 0, since std::max keeps its first argument when the
    // comparison fails.
    friction_ = std::max(0.0f, f);
    for (b2Fixture* fx : fixtures_) fx->SetFriction(friction_);
}
void Collider2D::SetBounciness(float b) {
    bounciness_ = std::clamp(b, 0.0f, 1.0f);
    for (b2Fixture* fx : fixtures_) fx->SetRestitution(bounciness_);
}

void Collider2D::ShapeChanged() {
    if (built()) Build();
}

// Each rebuild runs CreateShapes again, so the flag keeps one bad size from filling the log.
void Collider2D::WarnOnce(const char* what) {
    if (warned_) return;
    warned_ = true;
    Log::Warning(std::string(what) + " on '" + name() + "'; it has no shape");
}

void Collider2D::OnEnable() {
    Build();
}
void Collider2D::OnDisable() {
    Teardown(false);
}

bool Collider2D::simulated() const {
    return built() && body_->IsEnabled();
}

// The nearest Rigidbody2D decides: if it has no body, the search ends with null and does not try
// one higher up, and Build then makes a static body.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb->body_ ? rb : nullptr;
    return nullptr;
}

Collider2D::Placement Collider2D::MakePlacement() const {
    Placement p;
    p.collider_ = &transform();
    const Transform& frame = rigidbody_ ? rigidbody_->transform() : transform();
    Vector3 pos = frame.position();
    float a = frame.rotationZ() * Mathf::Deg2Rad;
    p.bodyPos_ = {pos.x, pos.y};
    p.bodyCos_ = std::cos(a);
    p.bodySin_ = std::sin(a);
    Vector3 s = transform().lossyScale();
    // A circle cannot be stretched unevenly, so the larger axis scale counts: (2, -3) gives 3.
    p.scale_ = std::max(std::fabs(s.x), std::fabs(s.y));
    return p;
}

// Checks where three local points land in the body's frame against the values stored last time.
// Three points fix an affine map, so a shift, turn, scale or skew relative to the body shows up,
// while moving together with the body does not. The call also stores the new values, so asking
// twice in a row reports a change only once.
bool Collider2D::PlacementChanged() {
    Placement p = MakePlacement();
    b2Vec2 q[3] = {p({0, 0}), p({1, 0}), p({0, 1})};
    float now[6] = {q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y};
    bool changed = false;
    for (int i = 0; i < 6; ++i) {
        if (std::fabs(now[i] - ref_[i]) > 1e-5f) changed = true;
        ref_[i] = now[i];
    }
    return changed;
}

void Collider2D::Build() {
    if (built()) Teardown(true);
    if (!isActiveAndEnabled()) return;
    system_ = &PhysicsSystem::Get();
    b2World& world = system_->world();
    if (world.IsLocked()) {
        Log::Error("A collider cannot change during the physics step");
        return;
    }
    rigidbody_ = FindRigidbody();
    if (rigidbody_) {
        body_ = rigidbody_->body_;
    } else {
        Vector3 pos = transform().position();
        if (!Finite(pos)) pos = {};
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {pos.x, pos.y};
        def.angle = transform().rotationZ() * Mathf::Deg2Rad;
        if (!std::isfinite(def.angle)) def.angle = 0;
        ownBody_ = world.CreateBody(&def);
        body_ = ownBody_;
    }
    seenLayer_ = ValidLayer(gameObject().layer());
    CreateShapes(MakePlacement());
    // Called for its side effect: it stores the placement just built as the reference for later
    // checks.
    PlacementChanged();
    seenVersion_ = transform().version();
    system_->Register(this);
    if (rigidbody_) {
        rigidbody_->attached_.push_back(this);
        rigidbody_->ApplyMass();
    }
}

void Collider2D::Teardown(bool keepListed) {
    if (!built()) {
        if (!keepListed && system_) system_->Unregister(this);
        return;
    }
    // Fixtures go before the body, because DestroyBody frees a body's fixtures itself and would
    // leave these pointers dangling.
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    if (ownBody_) system_->world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    if (rigidbody_) {
        auto& list = rigidbody_->attached_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (!rigidbody_->tearingDown_) rigidbody_->ApplyMass();
    }
    rigidbody_ = nullptr;
    body_ = nullptr;
    if (!keepListed) system_->Unregister(this);
}

// Needs a built collider that owns its static body, as ownBody_ is used unchecked. A plain move or
// turn carries the fixtures along with the body; a new scale alters the placement within the body
// and forces a rebuild.
void Collider2D::SyncStatic() {
    Vector3 p = transform().position();
    float a = transform().rotationZ() * Mathf::Deg2Rad;
    if (!Finite(p) || !std::isfinite(a)) return;
    b2Vec2 at = ownBody_->GetPosition();
    if (p.x != at.x || p.y != at.y || a != ownBody_->GetAngle()) {
        ownBody_->SetTransform({p.x, p.y}, a);
        system_->WakeOverlapping(ownBody_);
    }
    if (PlacementChanged()) Build();
}

void Collider2D::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    // Leads from a Box2D fixture back to its collider. CreateFixture clones the shape, so callers
    // can pass a local one.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(body_->CreateFixture(&def));
}

Bounds Collider2D::bounds() const {
    if (system_ && system_->autoSyncTransforms) system_->SyncIfMoved();
    // With no fixtures, the result is a box of zero size at the transform's position.
    if (!built() || fixtures_.empty()) {
        Vector3 p = transform().position();
        return {{p.x, p.y}, {0, 0}};
    }
    b2AABB box;
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        b2AABB a;
        const b2Shape* s = f->GetShape();
        s->ComputeAABB(&a, body_->GetTransform(), 0);
        // Box2D pads polygons and edges by its skin; the collider's extent is the shape itself.
        if (s->GetType() != b2Shape::e_circle) {
            b2Vec2 r(s->m_radius, s->m_radius);
            a.lowerBound += r;
            a.upperBound -= r;
        }
        if (first)
            box = a;
        else
            box.Combine(a);
        first = false;
    }
    b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    // GetExtents gives half widths, hence the doubling: a box from 1 to 5 has center 3, extent 2
    // and size 4.
    return {{c.x, c.y}, {e.x * 2, e.y * 2}};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (system_ && system_->autoSyncTransforms) system_->SyncIfMoved();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

}  // namespace engine
