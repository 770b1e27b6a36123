/*
 * Keeps a Box2D body and its object's Transform in step, in both directions. Settings live in
 * fields, so they outlast the body and are applied again when one is made. SyncFromTransform
 * carries moves made by code into the body; around a step, BeforeStep turns pending moves into
 * velocities, and AfterStep puts the old velocities back and writes the pose out. seenVersion_
 * marks the Transform state the body already matches, so a write made here while a body exists
 * must refresh it, or it would look like a move made by code. Angles are radians inside and
 * degrees in the public calls.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// Searches the whole subtree, excluding `t` itself, and stops at the first rigid body found.
bool HasBodyBelow(const Transform& t) {
    for (const Transform* c : t.children())
        if (c->gameObject().GetComponent<Rigidbody2D>() || HasBodyBelow(*c)) return true;
    return false;
}
b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (body_) DestroyBody();
}

void Rigidbody2D::OnEnable() {
    CreateBody();
    // CreateBody leaves body_ null when the world is locked, so there may be nothing to adopt
    // colliders into.
    if (body_) system_->AdoptColliders(this);
}
void Rigidbody2D::OnDisable() {
    DestroyBody();
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    system_ = &PhysicsSystem::Get();
    b2World& world = system_->world();
    if (world.IsLocked()) {
        Log::Error("A rigid body cannot be made during the physics step");
        return;
    }
    Vector3 p = transform().position();
    float a = transform().rotationZ() * Mathf::Deg2Rad;
    b2BodyDef def;
    def.type = ToB2(type_);
    // A non-finite pose falls back to the origin or to angle zero, so it never enters the world.
    def.position = Finite(p) ? b2Vec2(p.x, p.y) : b2Vec2(0, 0);
    def.angle = std::isfinite(a) ? a : 0;
    def.linearVelocity = B2(velocity_);
    def.angularVelocity = angularVelocity_;
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation();
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.CreateBody(&def);
    // The body starts at the Transform's pose; recording that here keeps the next sync from
    // treating it as a move, and the next write-back from rewriting an unchanged angle.
    seenVersion_ = transform().version();
    frozenAt_ = {def.position.x, def.position.y};
    lastWrittenAngle_ = def.angle;
    system_->Register(this);
    ApplyMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // The live velocities are saved because CreateBody starts the next body with them: disabling
    // and enabling again resumes the motion.
    velocity_ = {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    angularVelocity_ = body_->GetAngularVelocity();
    tearingDown_ = true;
    // The copy is needed after attached_ is cleared, when the same colliders are rebuilt. Teardown
    // comes before the body is destroyed, since Box2D frees a body's remaining fixtures with it.
    std::vector<Collider2D*> orphans = attached_;
    for (Collider2D* c : orphans) c->Teardown(true);
    attached_.clear();
    system_->world().DestroyBody(body_);
    body_ = nullptr;
    system_->Unregister(this);
    tearingDown_ = false;
    movePosition_.reset();
    moveRotation_.reset();
    // Colliders that stay in the world stand as static (or join a body further up).
    for (Collider2D* c : orphans) {
        if (c->isActiveAndEnabled())
            c->Build();
        else
            system_->Unregister(c);
    }
}

// Mass is set, not derived from the shapes: shapes only place the centre and scale the inertia.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // Recomputing from the shapes first stops an earlier scaling from being applied twice. The
    // inertia then follows the mass ratio: shapes giving mass 2 and inertia 0.5, with mass_ at 6,
    // end with inertia 1.5.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
        md.I *= mass_ / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.125f * mass_;  // as a disc half a unit across
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::ApplyConstraints() {
    if (!body_) return;
    if (body_->IsFixedRotation() != freezeRotation()) {
        // Box2D recomputes the mass from the shapes when fixed rotation changes, which would lose
        // the set mass, so ApplyMass must follow. The same holds for SetType in SetBodyType.
        body_->SetFixedRotation(freezeRotation());
        ApplyMass();
    }
    frozenAt_ = {body_->GetPosition().x, body_->GetPosition().y};
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (type == RigidbodyType2D::Static) velocity_ = {};
    if (!body_) return;
    body_->SetType(ToB2(type));
    ApplyMass();
    body_->SetAwake(type != RigidbodyType2D::Static);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Finite(v)) {
        Log::Warning("Rigidbody2D velocity must be finite on '" + name() + "'");
        return;
    }
    if (type_ == RigidbodyType2D::Static) return;
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity(B2(v));
        body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) || type_ == RigidbodyType2D::Static) return;
    angularVelocity_ = degreesPerSecond * Mathf::Deg2Rad;
    if (body_) {
        body_->SetAngularVelocity(angularVelocity_);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass)) {
        Log::Warning("Rigidbody2D mass must be finite on '" + name() + "'");
        return;
    }
    // Zero and negative masses become 0.0001, because Box2D would replace a mass of zero with 1.
    mass_ = std::max(mass, 0.0001f);
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    if (!std::isfinite(drag)) return;
    drag_ = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!std::isfinite(drag)) return;
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(int constraints) {
    // Bits outside kFreezeAll are dropped.
    constraints_ = constraints & kFreezeAll;
    ApplyConstraints();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    SetConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    if (body_) body_->SetEnabled(on);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position();
    return {body_->GetPosition().x, body_->GetPosition().y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().rotationZ();
}

// Teleports the Transform and the body at once, keeping z. Moving frozenAt_ along makes the new
// place the one a frozen axis holds.
void Rigidbody2D::SetPosition(Vector2 p) {
    if (!Finite(p)) return;
    Vector3 now = transform().position();
    transform().SetPosition({p.x, p.y, now.z});
    if (!body_) return;
    body_->SetTransform(B2(p), body_->GetAngle());
    body_->SetAwake(true);
    seenVersion_ = transform().version();
    frozenAt_ = p;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    transform().SetRotationZ(degrees);
    if (!body_) return;
    float a = degrees * Mathf::Deg2Rad;
    body_->SetTransform(body_->GetPosition(), a);
    body_->SetAwake(true);
    // AfterStep compares against this angle, so it writes a rotation back only once physics has
    // turned the body.
    lastWrittenAngle_ = a;
    seenVersion_ = transform().version();
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Finite(p)) return;
    if (!body_ || type_ == RigidbodyType2D::Static) {
        SetPosition(p);
        return;
    }
    // The target waits for the next BeforeStep; a second call before then replaces it. Without a
    // body, or with a static one, the move is an immediate teleport instead.
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    if (!body_ || type_ == RigidbodyType2D::Static) {
        SetRotation(degrees);
        return;
    }
    moveRotation_ = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        Log::Warning("Rigidbody2D force must be finite on '" + name() + "'");
        return;
    }
    if (!body_) return;
    // An impulse changes the velocity at once, while a force accumulates and acts over the next
    // step. Both wake the body.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(B2(force), true);
    else
        body_->ApplyForceToCenter(B2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!Finite(force) || !Finite(worldPoint) || !body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    else
        body_->ApplyForce(B2(force), B2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque) || !body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_) return;
    uint64_t v = transform().version();
    if (v == seenVersion_) return;
    // Recorded before the checks below, so a non-finite pose is skipped once and not looked at
    // again until the Transform changes.
    seenVersion_ = v;
    Vector3 p = transform().position();
    float a = transform().rotationZ() * Mathf::Deg2Rad;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) return;
    b2Vec2 at = body_->GetPosition();
    // The version can change while the pose ends up the same; leaving here keeps a sleeping body
    // asleep.
    if (p.x == at.x && p.y == at.y && a == body_->GetAngle()) return;
    body_->SetTransform({p.x, p.y}, a);
    lastWrittenAngle_ = a;
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    system_->WakeOverlapping(body_);
}

// Must be paired with AfterStep, which undoes the temporary velocities. A pending move becomes the
// velocity that covers the distance in one step: from x = 1 to x = 2 with a step of 0.02 gives 50
// units per second, so the body pushes what it meets instead of jumping through.
void Rigidbody2D::BeforeStep(float step) {
    if (!body_ || !body_->IsEnabled() || type_ == RigidbodyType2D::Static) return;
    b2Vec2 pos = body_->GetPosition();
    if (movePosition_) {
        velocityBeforeMove_ = velocity();
        body_->SetLinearVelocity(
            b2Vec2((movePosition_->x - pos.x) / step, (movePosition_->y - pos.y) / step));
        body_->SetAwake(true);
    }
    if (moveRotation_) {
        angularBeforeMove_ = body_->GetAngularVelocity();
        body_->SetAngularVelocity((*moveRotation_ - body_->GetAngle()) / step);
        body_->SetAwake(true);
    }
    // This comes after the pending moves, so a frozen axis wins over MovePosition. The position is
    // captured anew at each step, which lets a teleport between steps stand.
    if (constraints_ & kFreezePosition) {
        frozenAt_ = {pos.x, pos.y};
        b2Vec2 v = body_->GetLinearVelocity();
        if (constraints_ & kFreezePositionX) v.x = 0;
        if (constraints_ & kFreezePositionY) v.y = 0;
        body_->SetLinearVelocity(v);
    }
}

// Returns true only when this write-back changed the Transform and a rigid body sits somewhere
// below it, since moving a parent also shifts the Transforms of nested bodies.
bool Rigidbody2D::AfterStep() {
    if (!body_ || !body_->IsEnabled() || type_ == RigidbodyType2D::Static) return false;
    bool moved = false;
    if (movePosition_) {
        // A kinematic body lands exactly where it was sent; a dynamic one where contacts let it.
        if (type_ == RigidbodyType2D::Kinematic)
            body_->SetTransform(B2(*movePosition_), body_->GetAngle());
        // The velocity from before the move returns, so a body sent one unit in 0.02 does not fly
        // on at 50 units per second.
        body_->SetLinearVelocity(B2(velocityBeforeMove_));
        movePosition_.reset();
        moved = true;
    }
    if (moveRotation_) {
        if (type_ == RigidbodyType2D::Kinematic)
            body_->SetTransform(body_->GetPosition(), *moveRotation_);
        body_->SetAngularVelocity(angularBeforeMove_);
        moveRotation_.reset();
        moved = true;
    }
    if (constraints_ & kFreezePosition) {
        b2Vec2 p = body_->GetPosition(), v = body_->GetLinearVelocity();
        // Zeroing the velocity before the step is not enough, because gravity and contacts can
        // still push along a frozen axis; the drift is taken back here.
        if (constraints_ & kFreezePositionX) p.x = frozenAt_.x, v.x = 0;
        if (constraints_ & kFreezePositionY) p.y = frozenAt_.y, v.y = 0;
        if (p != body_->GetPosition()) body_->SetTransform(p, body_->GetAngle());
        body_->SetLinearVelocity(v);
    }
    // A sleeping body has no new pose to write, unless a pending move was just completed.
    if (!moved && !body_->IsAwake()) return false;
    Transform& t = transform();
    const uint64_t before = t.version();
    b2Vec2 p = body_->GetPosition();
    Vector3 now = t.position();
    if (now.x != p.x || now.y != p.y) t.SetPosition({p.x, p.y, now.z});
    float a = body_->GetAngle();
    // Comparing in radians with the last written angle avoids a false change from converting to
    // degrees and back.
    if (a != lastWrittenAngle_) {
        t.SetRotationZ(a * Mathf::Rad2Deg);
        lastWrittenAngle_ = a;
    }
    seenVersion_ = t.version();
    // The colliders moved with us; that is no change made by code.
    for (Collider2D* c : attached_) c->seenVersion_ = c->transform().version();
    return seenVersion_ != before && t.childCount() > 0 && HasBodyBelow(t);
}

}  // namespace engine
