#pragma once
// The hero of a run: runs right at a speed that grows through the run, senses ground, wires and
// bouncy tiles under its feet with three short line casts, jumps (ground, double and the boosted
// triple jump), drops through platforms and bounces once per bouncy-tile contact.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace velkor {

namespace layers {
inline constexpr int kGround = 8;
inline constexpr int kHero = 9;
inline constexpr int kGroundEnemies = 10;
inline constexpr int kLowRunner = 11;
inline constexpr int kFlyers = 12;
inline constexpr int kBouncy = 14;
inline constexpr int kWires = 15;
}  // namespace layers

class PlayerController : public engine::Component {
  public:
    // Tuning, authored with the scene.
    float moveSpeedSet = 0;
    float hcMoveSpeedSet = 0;
    float moveSpeedIncrease = 0;
    float dampTime = 0.15f;
    float jumpForce = 0;
    float jumpCooldown = 0;
    engine::LayerMask whatIsGroundBouncyWires =
        engine::LayerMask::Of({layers::kGround, layers::kBouncy, layers::kWires});

    // Scene objects.
    engine::Ref<engine::EdgeCollider2D> mainPlayerCollider;
    engine::Ref<engine::EdgeCollider2D> bonusPlayerCollider;
    engine::Ref<engine::GameObject> wiresVfx;
    engine::Ref<engine::GameObject> doubleJumpVfx;
    engine::Ref<engine::GameObject> shield;
    engine::Ref<engine::GameObject> magnetTrail;
    engine::Ref<engine::AudioSource> jumpSound;
    engine::Ref<engine::AudioSource> bounceSound;
    engine::Ref<engine::AudioSource> fallSound;

    // Movement state.
    float moveSpeed = 0;
    float speedDifference = 0;
    float jumpCooldownTimer = 0;
    bool canJump = false;
    bool canDoubleJump = true;
    bool canTripleJump = true;
    bool doubleJumping = false;
    bool jumpingUp = false;
    bool grounded = false, groundedFront = false, groundedBack = false;
    bool wiresGrounded = false, wiresGroundedFront = false, wiresGroundedBack = false;
    bool bouncyGrounded = false, bouncyGroundedFront = false, bouncyGroundedBack = false;
    bool bouncyJumped = false;
    bool wiresVfxActive = false;
    int wiresShakeFrames = 0;

    engine::RaycastHit2D forwardCheckHits[3];
    engine::RaycastHit2D backCheckHits[3];
    engine::RaycastHit2D lowerCheckHits[3];
    int forwardRaycastHits = 0, backRaycastHits = 0, lowerRaycastHits = 0;
    int forwardRayGroundHits = 0, forwardRayBouncyHits = 0, forwardRayWiresHits = 0;
    int backRayGroundHits = 0, backRayBouncyHits = 0, backRayWiresHits = 0;

    // Action state the rest of the hero shares.
    bool playerDead = false;
    bool shieldActive = false;
    bool dashActive = false;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color blinkColor{1, 1, 1, 90.0f / 255.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void MoveUp();
    void MoveDown();
    void Jump();
    void Fall();
    void BouncyJump();
    void SetCanJumpToFalse();

    // Shield: enemies die on touch and cannot hurt the hero.
    void StartShield();
    void StopShield();
    void BlinkForInvincibility(float duration);
    void StopBlinking();

    // Lanes of the bonus level and the magnet, and the lift at a lava floor's start.
    static constexpr float kBonusUpperLane = -1.557f;
    static constexpr float kBonusLowerLane = -4.033f;
    static constexpr float kMagnetTopLane = 1.125f;
    static constexpr float kMagnetMiddleLane = -1.775f;
    static constexpr float kMagnetBottomLane = -4.744f;
    static constexpr float kLavaFloorLift = -1.3f;
    void StartBonus();
    void BonusMoveUp();
    void BonusMoveDown();
    void MagnetMoveUp();
    void MagnetMoveDown();
    void StartLavaFloor();

    engine::Rigidbody2D* body() const { return rb_.get(); }
    // The collider in use now: the bonus one during the bonus level.
    engine::EdgeCollider2D* activeCollider() const;

  private:
    void Probe();
    void ReadAxes();
    void SetAnimatorParameters();
    void ControlSpeed();
    void UpdateWires();
    void UpdateLoopingSounds();
    void SetY(float y);
    void PlayJumpImpulse();
    engine::Routine Blink(float interval);

    engine::Ref<engine::Rigidbody2D> rb_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::Animator> animator_;
    engine::Vector2 velocity_{};
    engine::Vector3 lastPosition_{};
    bool jumpAxisInUse_ = false;
    bool pauseAxisInUse_ = false;
};

}  // namespace velkor
