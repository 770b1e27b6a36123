/*
 * Runs a ground enemy that moves between platforms on a repeating timer, jumping up or dropping
 * through. FixedUpdate looks for ground below and above and keeps the choice in jumpNext; Update
 * works out whether the enemy is standing and shows the arrow for that choice; JumpFall hides the
 * arrow and carries the move out. These steps share jumpNext and arrowDecided, the latter holding
 * back a new arrow until the move is under way.
 */
#include "game/enemies/EnemyControllerJumper.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace velkor {

void EnemyControllerJumper::Awake() {
    core.Awake(*this);
    myBoxCollider2D = GetComponent<engine::BoxCollider2D>();
    engine::Physics2D::IgnoreLayerCollision(layers::kGroundEnemies, layers::kGroundEnemies);
    engine::Vector2 half = HalfSize(core.mySprite.get());
    myWidth = half.x;
    myHeight = half.y;
}

void EnemyControllerJumper::OnEnable() {
    core.Enabled();
    // The first move comes a full interval after enabling, which leaves time to land and show an
    // arrow.
    InvokeRepeating(&EnemyControllerJumper::JumpFall, kStepInterval, kStepInterval);
    // The last use may have ended halfway through a drop, with the box still a trigger.
    if (myBoxCollider2D) myBoxCollider2D->SetIsTrigger(false);
    core.isActivated = false;
    grounded = groundedRight = groundedLeft = false;
    Unfreeze();
    HideArrows();
    arrowDecided = false;
}

void EnemyControllerJumper::OnDisable() {
    CancelInvoke(&EnemyControllerJumper::JumpFall);
    HideArrows();
    arrowDecided = false;
}

void EnemyControllerJumper::Update() {
    const engine::Vector3 p = transform().position();
    const engine::Vector2 right = transform().right();
    const uint32_t mask = tuning.groundMask;
    // The two probes stand a third of myWidth either side of the position: with myWidth 0.6, that
    // is 0.2 each way.
    groundedLeft = GroundBelow(engine::Vector2(p) - right * (myWidth / 3), 0.1f, mask);
    groundedRight = GroundBelow(engine::Vector2(p) + right * (myWidth / 3), 0.1f, mask);
    // Ground under a foot isn't enough: y must also have changed by less than 0.01 since the last
    // frame, so brushing past a platform in mid-move doesn't count as landing.
    grounded = (groundedLeft || groundedRight) && std::fabs(p.y - lastPosition.y) < 0.01f;
    if (engine::Animator* a = core.myAnimator.get()) a->SetBool("Grounded", grounded);

    // Half over an edge: back onto the platform by half its width.
    if (groundedLeft && !groundedRight)
        transform().SetPosition({p.x - myWidth * 0.5f, p.y, p.z});
    else if (groundedRight && !groundedLeft)
        transform().SetPosition({p.x + myWidth * 0.5f, p.y, p.z});

    core.FreezeTint(grounded);
    core.ReadVisibility();
    if (core.FirstSightDue()) {
        core.SightCues(EnemyCue::RandomSpotEnemy, false);
        core.isActivated = true;
    }
    GlobalGameController* c = Record();
    if (c && (c->bonusLevelActive || c->lavaFloorActive)) core.Remove(*this, true);

    // One decision per move: arrowDecided stays set until JumpFall's delayed reset. Mode 1 shows
    // no arrows.
    if (grounded && !arrowDecided && !(c && c->gameMode == 1)) {
        DecideArrow();
        arrowDecided = true;
    }
    lastPosition = transform().position();
}

void EnemyControllerJumper::FixedUpdate() {
    const engine::Vector2 origin =
        engine::Vector2(transform().position()) + transform().up() * (myHeight / 4);
    const uint32_t mask = tuning.groundMask;
    // Both lines start one unit from the origin, so ground lying wholly nearer is missed. Upright
    // with myHeight 0.8, the origin is 0.2 up and this look covers 0.8 to 4.8 below the position.
    groundBelow = static_cast<bool>(engine::Physics2D::Linecast(
        origin + engine::Vector2{0, -1}, origin + engine::Vector2{0, -5}, mask));
    groundAbove = static_cast<bool>(engine::Physics2D::Linecast(
        origin + engine::Vector2{0, 1}, origin + engine::Vector2{0, 4}, mask));
    // Ground only above means jump, only below means fall, and neither means removal. With both,
    // jumpNext keeps its value, so an enemy on its way up goes on climbing until nothing is above,
    // then turns round.
    if (!groundBelow) {
        jumpNext = groundAbove;
        if (!groundAbove) {
            // Nowhere to go: it leaves.
            core.Remove(*this, ExplodesWhenStranded());
        }
    } else if (!groundAbove) {
        jumpNext = false;
    }
}

bool EnemyControllerJumper::ExplodesWhenStranded() const {
    // Stranded in view it goes with an explosion, unseen without one.
    return core.mySprite && core.mySprite->isVisible();
}

void EnemyControllerJumper::DecideArrow() {
    engine::SetActive(arrowUp, jumpNext);
    engine::SetActive(arrowDown, !jumpNext);
}

void EnemyControllerJumper::JumpFall() {
    HideArrows();
    if (jumpNext) {
        if (engine::Rigidbody2D* rb = core.myRigidbody2D.get())
            rb->AddForce(transform().up() * tuning.jumpForce);
    } else {
        Fall();
    }
    // Delayed because the first frames after the move may still read as grounded and would bring
    // the arrow straight back.
    Invoke(&EnemyControllerJumper::CancelArrowDecided, kArrowGrace);
}

void EnemyControllerJumper::Fall() {
    engine::BoxCollider2D* box = myBoxCollider2D.get();
    if (!box) return;
    box->SetIsTrigger(true);
    // On the lowest level the box turns solid again at once, so the enemy stays there. Higher up
    // it remains a trigger for kDropThroughTime, which has to outlast the passage through the
    // platform yet end before the next one.
    if (transform().position().y < kLowestLevelY)
        box->SetIsTrigger(false);
    else
        Invoke(&EnemyControllerJumper::CancelFall, kDropThroughTime);
}

void EnemyControllerJumper::CancelArrowDecided() {
    arrowDecided = false;
}

void EnemyControllerJumper::CancelFall() {
    if (engine::BoxCollider2D* box = myBoxCollider2D.get()) box->SetIsTrigger(false);
}

void EnemyControllerJumper::HideArrows() {
    engine::SetActive(arrowUp, false);
    engine::SetActive(arrowDown, false);
}

void EnemyControllerJumper::OnTriggerEnter2D(engine::Collider2D& other) {
    // Both contact handlers are needed, as the box is a trigger during a drop and solid otherwise.
    core.GroundContact(*this, other.gameObject(), false);
}

void EnemyControllerJumper::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) core.GroundContact(*this, *collision.gameObject, false);
}

}  // namespace velkor
