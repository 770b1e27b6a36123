/*
 * Senses what is under the hero's feet and turns that into movement, sound and effects. Update
 * probes first, derives the grounded flags and jump rights from the hits, then reads input, steers
 * the speed and switches wires and looping sounds; FixedUpdate uses those flags for bounces and
 * raises the target speed. Move requests go to bonus lanes, magnet lanes or ordinary jumps and
 * drops, in that order of priority. The lane modes share one helper that decides whether the body
 * is kinematic, and the shield works through layer pairs and the hero's tag.
 */
#include "game/run/PlayerController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SmoothDamp.h"
#include "game/audio/GlobalSoundController.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionGenerator.h"

namespace velkor {

namespace {

// Hits of one probe, counted by the layer of the object each hit collider sits on.
struct LayerCounts {
    int ground = 0, bouncy = 0, wires = 0;
};
// The count must not exceed the array's length. Hits without a collider and other layers are left
// out.
LayerCounts CountLayers(const engine::RaycastHit2D* hits, int count) {
    LayerCounts n;
    for (int i = 0; i < count; ++i) {
        if (!hits[i].collider) continue;
        switch (hits[i].collider->gameObject().layer()) {
            case layers::kGround:
                ++n.ground;
                break;
            case layers::kBouncy:
                ++n.bouncy;
                break;
            case layers::kWires:
                ++n.wires;
                break;
            default:
                break;
        }
    }
    return n;
}

void Play(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

}  // namespace

void PlayerController::Awake() {
    gameObject().SetTag("Player");
}

void PlayerController::Start() {
    sprite_ = GetComponent<engine::SpriteRenderer>();
    rb_ = GetComponent<engine::Rigidbody2D>();
    animator_ = GetComponent<engine::Animator>();
    engine::SetActive(shield, false);
    // The hero stands still until something sets a speed; FixedUpdate adds to it only once the
    // game has started.
    moveSpeed = 0;
    canDoubleJump = true;
    canTripleJump = true;
    gameObject().SetTag("Player");
    engine::SetActive(magnetTrail, false);
    // Without this the first Update would compare the height with zero and could misread a
    // standing hero as moving.
    lastPosition_ = transform().position();
    SetUpActions();
}

// During the bonus level this is a different collider, so ask here rather than keep the result
// across a mode change.
engine::EdgeCollider2D* PlayerController::activeCollider() const {
    return RecordFlag(&GlobalGameController::bonusLevelActive) ? bonusPlayerCollider.get()
                                                               : mainPlayerCollider.get();
}

void PlayerController::Probe() {
    // Cleared first, so a dead hero, for whom no cast is made, reports no contact at all instead
    // of the last one it had.
    for (auto* hits : {forwardCheckHits, backCheckHits, lowerCheckHits})
        for (int i = 0; i < 3; ++i) hits[i] = {};
    forwardRaycastHits = backRaycastHits = lowerRaycastHits = 0;

    if (!playerDead) {
        engine::Vector3 p = transform().position();
        // Two short casts, 0.2 ahead of and behind the position, reach 0.1 down, so the hero still
        // counts as standing while only one side is over an edge.
        forwardRaycastHits =
            engine::Physics2D::Linecast({p.x + 0.2f, p.y}, {p.x + 0.2f, p.y - 0.1f},
                                        whatIsGroundBouncyWires, forwardCheckHits, 3);
        backRaycastHits = engine::Physics2D::Linecast({p.x - 0.2f, p.y}, {p.x - 0.2f, p.y - 0.1f},
                                                      whatIsGroundBouncyWires, backCheckHits, 3);
        // Looks for the next surface in a thin band about 1 to 1.07 units below the position. Only
        // the end of a drop-through uses it.
        lowerRaycastHits = engine::Physics2D::Linecast({p.x + 0.25f, p.y - 1.0f},
                                                       {p.x + 0.25f, p.y - 1.0f - 1.0f / 15.0f},
                                                       whatIsGroundBouncyWires, lowerCheckHits, 3);
    }

    LayerCounts front = CountLayers(forwardCheckHits, forwardRaycastHits);
    LayerCounts back = CountLayers(backCheckHits, backRaycastHits);
    forwardRayGroundHits = front.ground;
    forwardRayBouncyHits = front.bouncy;
    forwardRayWiresHits = front.wires;
    backRayGroundHits = back.ground;
    backRayBouncyHits = back.bouncy;
    backRayWiresHits = back.wires;
    groundedFront = front.ground > 0;
    bouncyGroundedFront = front.bouncy > 0;
    wiresGroundedFront = front.wires >= 1;
    groundedBack = back.ground > 0;
    bouncyGroundedBack = back.bouncy > 0;
    wiresGroundedBack = back.wires >= 1;
}

void PlayerController::Update() {
    engine::Vector3 p = transform().position();

    Probe();
    // Standing still vertically tells ground under the feet from ground flown through.
    bool level = std::fabs(p.y - lastPosition_.y) < 0.02f;
    // The limit is per frame: at 60 frames per second, 0.02 equals a vertical speed of 1.2 units
    // per second.
    grounded = (groundedFront || groundedBack) && level;
    // Has no level test, because a bounce must also trigger while the hero is still coming down
    // onto the tile.
    bouncyGrounded = bouncyGroundedFront || bouncyGroundedBack;
    wiresGrounded = (wiresGroundedFront || wiresGroundedBack) && level;

    // Something a unit below the feet, or the floor: a drop-through ends.
    if (lowerRaycastHits > 0 || p.y < -4.5f) {
        // Undoes the trigger state set by Fall, so the hero lands on the next surface instead of
        // passing through it too.
        if (engine::EdgeCollider2D* c = activeCollider()) c->SetIsTrigger(false);
    }

    if (!grounded && !wiresGrounded) {
        jumpingUp = p.y >= lastPosition_.y;
    } else {
        jumpingUp = false;
        // Refreshed in every frame on ground or wires. That is why Jump clears canJump with a
        // delay: cleared at once, it would be set again here while the feet still touch.
        canJump = canDoubleJump = canTripleJump = true;
        doubleJumping = false;
    }

    if (jumpCooldownTimer > 0) jumpCooldownTimer -= engine::Time::deltaTime();

    ReadAxes();
    SetAnimatorParameters();
    ReadTouches();
    ReadShake();
    if (!playerDead) ControlSpeed();
    UpdateWires();
    UpdateLoopingSounds();
    CheckLava();

    // Taken after input and steering, so a lane change made earlier in this Update does not look
    // like vertical movement in the next one.
    lastPosition_ = transform().position();
    if (playerDead) AnimateDeath();
}

void PlayerController::SetAnimatorParameters() {
    engine::Animator* a = animator_.get();
    // An animator without a controller has no parameters to set.
    if (!a || !a->runtimeAnimatorController()) return;
    a->SetFloat("Speed", moveSpeed);
    a->SetBool("Grounded", grounded);
    a->SetBool("Wires", wiresGrounded);
    a->SetBool("JumpingUp", jumpingUp);
    a->SetBool("DoubleJumping", doubleJumping);
    a->SetBool("Magnet", RecordFlag(&GlobalGameController::moneyMagnetActive));
    a->SetBool("Dashing", dashActive);
}

// Pulls the body's horizontal speed towards moveSpeed and leaves the vertical speed alone. After a
// dash the difference is negative, so the hero is always eased down, never cut.
void PlayerController::ControlSpeed() {
    engine::Rigidbody2D* rb = rb_.get();
    if (!rb) return;
    engine::Vector2 v = rb->velocity();
    speedDifference = moveSpeed - v.x;
    // With moveSpeed 12, a body at 6 is set to 12 at once, while one at 8 is eased up.
    if (speedDifference > 5) {
        // Knocked far below speed (a wall, a landing): catch up at once rather than crawl.
        rb->SetVelocity({moveSpeed, v.y});
    } else if (!engine::Mathf::Approximately(v.x, moveSpeed)) {
        // velocity_ carries the smoothing state from frame to frame. The target repeats v.y, so
        // gravity and jumps are not damped.
        rb->SetVelocity(engine::Mathf::SmoothDamp(v, engine::Vector2{moveSpeed, v.y}, velocity_,
                                                  tuning.dampTime, 20.0f,
                                                  engine::Time::deltaTime()));
    }
}

void PlayerController::UpdateWires() {
    if (wiresGrounded) {
        // The camera shakes on every sixth frame spent on wires.
        if (++wiresShakeFrames >= 6) {
            wiresShakeFrames = 0;
            if (CameraController* cam = ShakingCamera()) cam->ShakeCameraSmall();
        }
        // Effect and signal fire only on the change, so listeners hear once about getting on and
        // once about getting off.
        if (!wiresVfxActive) {
            wiresVfxActive = true;
            engine::SetActive(wiresVfx, true);
            onWires.Emit(true);
        }
    } else if (wiresVfxActive) {
        wiresVfxActive = false;
        engine::SetActive(wiresVfx, false);
        onWires.Emit(false);
    }
}

// Each loop has a flag in the sound controller that tells whether it is playing. Comparing it with
// the hero's state sends play or stop only on a change; calling play each frame would restart the
// loop.
void PlayerController::UpdateLoopingSounds() {
    using S = GlobalSoundController;
    const bool step = LoopFlag(&S::stepShouldPlay);
    bool magnet = RecordFlag(&GlobalGameController::moneyMagnetActive);
    if (grounded && !magnet && !step) {
        Sound(&S::StepSoundPlay);
        SetLoopFlag(&S::stepShouldPlay, true);
    } else if (step && (!grounded || magnet || wiresGrounded)) {
        Sound(&S::StepSoundStop);
        SetLoopFlag(&S::stepShouldPlay, false);
    }

    const bool hoverboard = LoopFlag(&S::hoverboardShouldPlay);
    if (magnet && !hoverboard) {
        Sound(&S::HoverboardSoundPlay);
        SetLoopFlag(&S::hoverboardShouldPlay, true);
    } else if (!magnet && hoverboard) {
        Sound(&S::HoverboardSoundStop);
        SetLoopFlag(&S::hoverboardShouldPlay, false);
    }

    if (wiresGrounded != LoopFlag(&S::slidingWiresShouldPlay)) {
        Sound(wiresGrounded ? &S::SlidingWiresPlay : &S::SlidingWiresStop);
        SetLoopFlag(&S::slidingWiresShouldPlay, wiresGrounded);
    }
}

void PlayerController::FixedUpdate() {
    RestoreLaserEnergy();
    // Uses the flag from the latest Update, which may be seen by several physics steps;
    // bouncyJumped keeps them from bouncing twice.
    if (bouncyGrounded) BouncyJump();
    // Re-arms the bounce only after the feet have left every surface.
    if (!grounded && !bouncyGrounded && !wiresGrounded) bouncyJumped = false;

    GlobalGameController* c = Record();
    // No upper limit is applied here.
    if (c && c->gameStarted) moveSpeed += tuning.moveSpeedIncrease * engine::Time::fixedDeltaTime();

    // Fallen out of the course: back onto the floor rather than lost below it.
    engine::Vector3 p = transform().position();
    // Placed a little above the limit, so the next step does not trigger it again.
    if (p.y < -5.0f) SetY(-4.7f);
}

CameraController* PlayerController::ShakingCamera() const {
    return RecordRef(&GlobalGameController::theCameraController);
}

ExplosionGenerator* PlayerController::Effects() const {
    return RecordRef(&GlobalGameController::theExplosionGenerator);
}

// Moves the transform directly, with no sweep: anything between the old and new height is skipped.
void PlayerController::SetY(float y) {
    engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, y, p.z});
}

void PlayerController::MoveUp() {
    if (playerDead || !Allowed(HeroAction::Jump)) return;
    if (RecordFlag(&GlobalGameController::bonusLevelActive))
        BonusMoveUp();
    else if (RecordFlag(&GlobalGameController::moneyMagnetActive))
        MagnetMoveUp();
    else
        Jump();
}

void PlayerController::MoveDown() {
    if (playerDead || !Allowed(HeroAction::Fall)) return;
    // An ordinary drop needs a height above -3: at -2.9 the hero falls, at -3.5 the press does
    // nothing.
    if (RecordFlag(&GlobalGameController::bonusLevelActive))
        BonusMoveDown();
    else if (RecordFlag(&GlobalGameController::moneyMagnetActive))
        MagnetMoveDown();
    else if (transform().position().y > -3.0f)
        Fall();
}

void PlayerController::PlayJumpImpulse() {
    engine::Rigidbody2D* rb = rb_.get();
    if (rb) {
        engine::Vector2 v = rb->velocity();
        // Clearing the vertical speed first gives the same jump height whether the hero was
        // falling or rising; otherwise a late double jump would mostly just brake the fall.
        rb->SetVelocity({v.x, 0});
        rb->AddForce(transform().up() * tuning.jumpForce, engine::ForceMode2D::Force);
    }
    // Shared by all jumps, so a double jump has to wait for it as well.
    jumpCooldownTimer = tuning.jumpCooldown;
    Play(jumpSound);
    if (!KeepsRunRules()) return;
    if (GlobalGameController* c = Record()) ++c->thisRunTimesJumped;
}

// Tries the ground jump, then the double, then the triple. Running off an edge leaves canJump set,
// so the first press in the air is still a ground jump and the double stays available.
void PlayerController::Jump() {
    bool cooled = jumpCooldownTimer <= 0;
    if (canJump && !bouncyGrounded && cooled) {
        PlayJumpImpulse();
        // Leaves the ground jump usable for a moment, so a late press still counts as one.
        Invoke(&PlayerController::SetCanJumpToFalse, 0.1f);
        Reported(HeroAction::Jump);
        return;
    }
    if (grounded) return;
    // On wires or bouncy tiles an air jump is never spent.
    if (wiresGrounded || bouncyGrounded || !cooled) return;
    if (canDoubleJump) {
        if (!Allowed(HeroAction::DoubleJump)) return;
        PlayJumpImpulse();
        doubleJumping = true;
        engine::SetActive(doubleJumpVfx, true);
        canDoubleJump = false;
        Reported(HeroAction::DoubleJump);
    } else if (canTripleJump && KeepsRunRules() && RecordFlag(&GlobalGameController::tripleJumpActive)) {
        PlayJumpImpulse();
        // The triple jump reuses the double's flag, so the animator shows the same move.
        doubleJumping = true;
        engine::SetActive(doubleJumpVfx, true);
        canTripleJump = false;
    }
}

void PlayerController::SetCanJumpToFalse() {
    canJump = false;
}

void PlayerController::Fall() {
    if (transform().position().y < -4.65f) return;
    if (!RecordFlag(&GlobalGameController::bonusLevelActive)) {
        // As a trigger the collider no longer rests on the platform. Update makes it solid again.
        if (mainPlayerCollider) mainPlayerCollider->SetIsTrigger(true);
        if (engine::Rigidbody2D* rb = rb_.get()) {
            engine::Vector2 v = rb->velocity();
            // Stops a rise at once, so a drop pressed in mid-jump takes effect without waiting for
            // the top.
            if (v.y > 0) rb->SetVelocity({v.x, 0});
            rb->AddForce(-transform().up(), engine::ForceMode2D::Force);
        }
    }
    Play(fallSound);
    Reported(HeroAction::Fall);
}

void PlayerController::BouncyJump() {
    // One bounce per contact: the latch holds until FixedUpdate sees the feet clear.
    if (!bouncyGrounded || bouncyJumped || RecordFlag(&GlobalGameController::moneyMagnetActive))
        return;
    if (engine::Rigidbody2D* rb = rb_.get()) {
        engine::Vector2 v = rb->velocity();
        rb->SetVelocity({v.x, 0});
        rb->AddForce(transform().up() * tuning.jumpForce, engine::ForceMode2D::Force);
    }
    if (ExplosionGenerator* e = Effects()) e->SpawnBouncy(transform().position());
    if (CameraController* cam = ShakingCamera()) cam->ShakeCameraBouncy();
    Play(bounceSound);
    bouncyJumped = true;
}

// The ignored pairs cover whole layers and last until StopShield, so each start needs a stop.
void PlayerController::StartShield() {
    gameObject().SetTag("dogshield");
    for (int hostile : {layers::kGroundEnemies, layers::kLowRunner, layers::kFlyers})
        engine::Physics2D::IgnoreLayerCollision(layers::kHero, hostile, true);
    engine::SetActive(shield, true);
    shieldActive = true;
}

// Shields are not counted: one stop ends the shield no matter how many starts came before.
void PlayerController::StopShield() {
    gameObject().SetTag("Player");
    for (int hostile : {layers::kGroundEnemies, layers::kLowRunner, layers::kFlyers})
        engine::Physics2D::IgnoreLayerCollision(layers::kHero, hostile, false);
    engine::SetActive(shield, false);
    shieldActive = false;
}

// Steps 0, 2, 4 and 6 show the blink colour and the others the default, so it begins faded and
// ends restored.
engine::Routine PlayerController::Blink(float interval) {
    for (int i = 0; i < 7; ++i) {
        if (sprite_) sprite_->color = (i % 2 == 0) ? blinkColor : defaultColor;
        co_await engine::WaitSeconds{interval};
    }
    if (sprite_) sprite_->color = defaultColor;
}

void PlayerController::BlinkForInvincibility(float duration) {
    // A new grace period restarts the blink instead of interleaving two.
    StopCoroutine(&PlayerController::Blink);
    // Seven waits of an eighth each: a grace period of 2 seconds gives 0.25 second steps and ends
    // the blink at 1.75, shortly before the protection does.
    StartCoroutine(&PlayerController::Blink, duration / 8.0f);
}

void PlayerController::StopBlinking() {
    StopCoroutine(&PlayerController::Blink);
    // The stopped routine may have left the faded colour on, so it is reset here.
    if (sprite_) sprite_->color = defaultColor;
}

void PlayerController::StartBonus() {
    // Ending a dash drops its shield; the bonus level's own shield, raised just before, stays.
    bool shielded = shieldActive;
    EndDashNow();
    if (shielded) StartShield();
    onBonusLanes_ = true;
    HoldOnLanes();
    // The limit is about midway between the two lanes, so the nearer one is taken.
    SetY(transform().position().y > -2.75f ? kBonusUpperLane : kBonusLowerLane);
}

void PlayerController::StopBonus() {
    onBonusLanes_ = false;
    // If the magnet still holds the hero on its lanes, the body stays kinematic.
    HoldOnLanes();
}

void PlayerController::HoldOnLanes() {
    engine::Rigidbody2D* rb = rb_.get();
    // The dead hero's body belongs to the death animation.
    if (!rb || playerDead) return;
    if (onBonusLanes_ || onMagnetLanes_) {
        // A kinematic body keeps moving with its velocity, so leftover vertical speed would carry
        // it off the lane.
        rb->SetVelocity({rb->velocity().x, 0});
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    } else {
        rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

void PlayerController::BonusMoveUp() {
    SetY(kBonusUpperLane);
}
void PlayerController::BonusMoveDown() {
    SetY(kBonusLowerLane);
}

// One lane per press: -4.744 goes to the middle; -1.775 is just above -1.8, so it goes to the top;
// at 1.125 nothing happens.
void PlayerController::MagnetMoveUp() {
    float y = transform().position().y;
    if (y < -1.8f)
        SetY(kMagnetMiddleLane);
    else if (y < 1.0f && y > -4.0f)
        SetY(kMagnetTopLane);
}

// The mirror case: 1.125 goes to the middle; -1.775 is just below -1.7, so it goes to the bottom;
// at -4.744 nothing happens.
void PlayerController::MagnetMoveDown() {
    float y = transform().position().y;
    if (y > -1.7f)
        SetY(kMagnetMiddleLane);
    else if (y > -4.0f)
        SetY(kMagnetBottomLane);
}

void PlayerController::StartLavaFloor() {
    // Only ever lifts, well clear of the -4.5 at which CheckLava kills; a hero already higher
    // stays where it is.
    if (transform().position().y < kLavaFloorLift) SetY(kLavaFloorLift);
}

}  // namespace velkor
