/*
 * Walks an enemy back and forth on its platform by probing the ground under and ahead of it. Each
 * Update casts both probes, flips facing at edges and bouncy tiles, then handles tint, first sight
 * and removal. FixedUpdate turns facing into velocity and compares positions between physics steps
 * to find the direction moved and whether it is stuck. Triggers and collisions both end in the
 * core's contact rule.
 */
#include "game/enemies/EnemyControllerRunner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace velkor {

namespace {

// Casts straight down from `from` and counts the ground and bouncy-tile hits among `hits`.
int Probe(engine::Vector2 from, float length, uint32_t mask, engine::RaycastHit2D (&hits)[3],
          int& ground, int& bouncy) {
    // The buffer holds three hits, so further colliders on the line go uncounted. Slots from n
    // onwards may hold results of an earlier cast, which is why the loop stops at n.
    int n = engine::Physics2D::Linecast(from, from + engine::Vector2{0, -length}, mask, hits, 3);
    ground = bouncy = 0;
    for (int i = 0; i < n; ++i) {
        if (!hits[i].collider) continue;
        int layer = hits[i].collider->gameObject().layer();
        if (layer == layers::kGround) ++ground;
        if (layer == layers::kBouncy) ++bouncy;
    }
    return n;
}

}  // namespace

void EnemyControllerRunner::Awake() {
    core.Awake(*this);
    engine::Physics2D::IgnoreLayerCollision(layers::kGroundEnemies, layers::kGroundEnemies);
    engine::Vector2 half = HalfSize(core.mySprite.get());
    myWidth = half.x;
    myHeight = half.y;
}

// Clears what the last use of a pooled copy left behind. lastPosition is taken from the new place,
// so the first physics step doesn't measure a jump from the old one.
void EnemyControllerRunner::OnEnable() {
    core.Enabled();
    forwardRaycastHits = forwardRayGroundHits = forwardRayBouncyHits = 0;
    groundRaycastHits = groundRayGroundHits = groundRayBouncyHits = 0;
    core.isActivated = false;
    isGrounded = false;
    isBlockedBouncy = false;
    groundInFront = true;
    Unfreeze();
    ChooseFacing();
    lastPosition = transform().position();
}

void EnemyControllerRunner::ChooseFacing() {
    // The integer range leaves out its upper bound, so this draws 0 or 1: entry 0 gives facing 1,
    // entry 180 gives -1.
    chosenRotation = engine::Random::Range(0, 2);
    facing = possibleRotations[chosenRotation] == 0 ? 1.0f : -1.0f;
}

void EnemyControllerRunner::Update() {
    if (engine::Animator* a = core.myAnimator.get()) a->SetBool("MovingRight", movingRight);
    const engine::Vector3 p = transform().position();
    const engine::Vector2 right = FacingRight(*this, facing);
    const engine::Vector2 up = transform().up();
    const uint32_t mask = tuning.groundAndBouncyMask;

    // Ahead of it in its walking direction, a little above its feet.
    engine::Vector2 ahead = engine::Vector2(p) + right * (myWidth / 2) + up * (myHeight / 4);
    // The cast starts ahead by half of myWidth, itself half the sprite: for a sprite 2 units wide,
    // 0.5 from the centre. It reaches 1 unit down.
    forwardRaycastHits =
        Probe(ahead, 1, mask, forwardCheckHits, forwardRayGroundHits, forwardRayBouncyHits);
    groundInFront = forwardRayGroundHits > 0;
    isBlockedBouncy = forwardRayBouncyHits > 0;

    // Much shorter than the forward probe, so it counts as grounded only when the ground is within
    // an eighth of a unit below its position.
    groundRaycastHits =
        Probe(p, 1.0f / 8, mask, groundCheckHits, groundRayGroundHits, groundRayBouncyHits);
    isGrounded = groundRayGroundHits > 0;
    // A runner never stands on a bouncy tile.
    if (groundRayBouncyHits > 0) {
        core.Remove(*this, false);
        return;
    }

    // Being grounded is required because in mid-air the missing ground ahead would flip it every
    // frame.
    if (!groundInFront && isGrounded) RotateEnemy();
    if (isBlockedBouncy) RotateEnemy();
    AfterTurns();

    core.FreezeTint(isGrounded);
    core.ReadVisibility();
    if (core.FirstSightDue()) {
        core.SightCues(EnemyCue::RandomSpotEnemy, false);
        core.isActivated = true;
    }
    GlobalGameController* c = Record();
    // The bonus level clears it at any height, the lava floor only below y -2: a runner at y -1
    // stays.
    if (c && (c->bonusLevelActive || (c->lavaFloorActive && p.y < -2))) core.Remove(*this, true);
}

void EnemyControllerRunner::FixedUpdate() {
    engine::Rigidbody2D* rb = core.myRigidbody2D.get();
    const engine::Vector3 p = transform().position();
    // Must come before lastPosition is overwritten below. Standing still counts as moving right.
    movingRight = p.x >= lastPosition.x;
    if (rb) {
        rb->SetVelocity({FacingRight(*this, facing).x * tuning.moveSpeed, rb->velocity().y});
        // A runner stuck against a step hops free.
        if (std::fabs(p.x - lastPosition.x) < 0.01f && isGrounded)
            rb->AddForce(transform().up() * kStuckHopForce);
    }
    lastPosition = p;
}

void EnemyControllerRunner::OnTriggerEnter2D(engine::Collider2D& other) {
    core.GroundContact(*this, other.gameObject(), true);
}

void EnemyControllerRunner::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A collision may carry no object, hence the check before the dereference.
    if (collision.gameObject) core.GroundContact(*this, *collision.gameObject, true);
}

}  // namespace velkor
