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
#include "engine/core/Signal.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/world/Layers.h"

namespace velkor {

class CameraController;
class ExplosionGenerator;
class ObjectPooler;

// The hero's actions another scene's hero reports and gates.
enum class HeroAction { Jump, DoubleJump, Fall, Shoot, Dash };

// The hero's tuning, authored with the scene and assigned whole by its builder.
struct PlayerControllerTuning {
    float moveSpeedSet = 0;       // units per second at the start of a normal run
    float hcMoveSpeedSet = 0;     // hardcore and rage
    float moveSpeedIncrease = 0;  // units per second, per second of play
    float dampTime = 0.15f;
    float jumpForce = 0;
    float jumpCooldown = 0;
    float laserSpeedSet = 0;  // shot speed relative to the hero
    float dashForce = 0;
};

class PlayerController : public engine::Component {
  public:
    PlayerControllerTuning tuning;
    engine::LayerMask whatIsGroundBouncyWires =
        engine::LayerMask::Of({layers::kGround, layers::kBouncy, layers::kWires});

    // Scene objects.
    engine::Ref<engine::EdgeCollider2D> mainPlayerCollider;
    engine::Ref<engine::EdgeCollider2D> bonusPlayerCollider;
    // A trigger over the drawn figure, so pixels, pickups and kill boxes meet the whole hero;
    // the edge colliders alone stand, land and drop.
    engine::Ref<engine::BoxCollider2D> pickupArea;
    engine::Ref<engine::GameObject> wiresVfx;
    engine::Ref<engine::GameObject> doubleJumpVfx;
    engine::Ref<engine::GameObject> shield;
    engine::Ref<engine::GameObject> magnetTrail;
    engine::Ref<engine::AudioSource> jumpSound;
    engine::Ref<engine::AudioSource> bounceSound;
    engine::Ref<engine::AudioSource> fallSound;

    // Actions tuning and objects, authored with the scene.
    bool lavaFloorCheck = true;
    engine::Ref<ObjectPooler> friendlyLaserPool;
    engine::Ref<ObjectPooler> friendlyTripleLaserPool;
    engine::Ref<ObjectPooler> dashVfxPool;
    engine::Ref<ObjectPooler> dashMagnetVfxPool;
    engine::Ref<engine::AudioSource> laserShotSound;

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
    float laserEnergy = 0;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color blinkColor{1, 1, 1, 90.0f / 255.0f};

    // What the hero tells the layers that present it.
    engine::Signal<bool> onWires;              // on or off the wires: the dog runs differently
    engine::Signal<> onShowWatchFloppiesText;  // a shot found too little laser energy
    engine::Signal<> onHideFriendsButton;      // the friend's power has been used

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    virtual void MoveUp();
    virtual void MoveDown();
    void Jump();
    void Fall();
    void BouncyJump();
    void SetCanJumpToFalse();

    // Shield: enemies die on touch and cannot hurt the hero.
    void StartShield();
    void StopShield();
    void BlinkForInvincibility(float duration);
    void StopBlinking();

    // Lanes of the bonus level and the magnet, and the lift at a lava floor's start. On either
    // kind of lane the body is kinematic: it keeps running but nothing pulls it off its lane.
    static constexpr float kBonusUpperLane = -1.557f;
    static constexpr float kBonusLowerLane = -4.033f;
    static constexpr float kMagnetTopLane = 1.125f;
    static constexpr float kMagnetMiddleLane = -1.775f;
    static constexpr float kMagnetBottomLane = -4.744f;
    static constexpr float kLavaFloorLift = -1.3f;
    void StartBonus();
    void StopBonus();  // the bonus level is over: back to falling and jumping
    void BonusMoveUp();
    void BonusMoveDown();
    void MagnetMoveUp();
    void MagnetMoveDown();
    void StartLavaFloor();
    void StartMagnet();
    void StopMagnet();

    // Laser energy and shots.
    static constexpr float kLaserEnergyDefault = 100;
    static constexpr float kLaserEnergyFourFloppies = 130;
    static constexpr float kLaserEnergyRestoreDefault = 10;
    static constexpr float kLaserEnergyRestoreWithModifier = 13.3f;
    static constexpr float kLaserEnergyShotNormal = 30;
    static constexpr float kLaserEnergyShotRageMode = 0;
    virtual void Shoot();
    void ShootTriple();
    float laserEnergySet() const { return laserEnergySet_; }
    float laserEnergyRestore() const { return laserEnergyRestore_; }
    float laserEnergyShot() const { return laserEnergyShot_; }
    int shootingCounter() const { return shootingCounter_; }

    // The dash from a dash pickup: a shove forward behind the shield, with afterimages.
    static constexpr float kDashLength = 0.8f;
    virtual void Dash();
    void DashVfx();
    void EndDash();
    void EndDashNow();

    // Death: a deadly contact or the lava, then the pull into the black hole.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void PlayerDead();
    void StartDeadAnimation(engine::Vector3 position);
    engine::Vector3 blackHolePosition() const { return blackHolePosition_; }

    // The friend's one-shot power, from the friend button, the "Friend" input or a shake.
    virtual void ActivateFriend();
    // Whether the pointer (mouse or first finger) is over a user-interface element.
    bool IsPointerOverUIObject() const;
    float currentShakingTime() const { return currentShakingTime_; }

    // Touch gestures, in screen pixels and game seconds.
    static constexpr float kMinSwipeDist = 35;
    static constexpr float kMaxSwipeTime = 0.5f;

    engine::Rigidbody2D* body() const { return rb_.get(); }
    // The collider in use now: the bonus one during the bonus level.
    engine::EdgeCollider2D* activeCollider() const;

  protected:
    // What a hero of another scene answers differently (the tutorial's gates its actions by
    // page, reports them and never dies); the run's answers are these defaults.
    virtual bool Allowed(HeroAction) const { return true; }
    virtual void Reported(HeroAction) {}
    // Counters, the triple jump, the dash's speed preset and shield layer belong to a run.
    virtual bool KeepsRunRules() const { return true; }
    virtual void DeadlyContact() { Die(); }
    virtual void ShotKeyPressed();
    virtual void PauseKeyPressed();
    virtual bool GesturesRead() const;
    virtual bool ShakeUsesFriend() const;
    virtual float ShakeClock() const;
    virtual CameraController* ShakingCamera() const;
    virtual ExplosionGenerator* Effects() const;
    // Energy a shot of a triple burst takes.
    virtual float TripleShotCost() const { return laserEnergyShot_ / 3; }

    float laserEnergySet_ = kLaserEnergyDefault;
    float laserEnergyRestore_ = kLaserEnergyRestoreDefault;
    float laserEnergyShot_ = kLaserEnergyShotNormal;
    float laserSpeed_ = 0;
    int shootingCounter_ = 0;
    float currentShakingTime_ = 0;
    engine::Ref<engine::Rigidbody2D> rb_;

  private:
    void Probe();
    void ReadAxes();
    void ReadTouches();
    void ReadShake();
    void SetUpActions();
    void RestoreLaserEnergy();
    void FireLaser(ObjectPooler* pool, bool triple);
    void TouchedKillBox(const engine::GameObject& other);
    void Die();
    void CheckLava();
    void AnimateDeath();
    void SetAnimatorParameters();
    void ControlSpeed();
    void UpdateWires();
    void UpdateLoopingSounds();
    void SetY(float y);
    void HoldOnLanes();
    void PlayJumpImpulse();
    engine::Routine Blink(float interval);

    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::Animator> animator_;
    engine::Vector2 velocity_{};
    engine::Vector3 lastPosition_{};
    bool jumpAxisInUse_ = false;
    bool shootAxisInUse_ = false;
    bool friendAxisInUse_ = false;
    bool pauseAxisInUse_ = false;
    bool onBonusLanes_ = false;
    bool onMagnetLanes_ = false;

    engine::Vector3 shootingPositionAdjustment_{1.1f, 1.05f, 0};

    int dashStartCounter_ = 0;
    int dashEndCounter_ = 0;
    int dashVfxCounter_ = 0;

    engine::Vector3 blackHolePosition_{};
    bool deathAnimationStarted_ = false;
    engine::Vector3 lastScaleVector_{1, 1, 1};
    static constexpr float kDeathAnimationMoveSpeed = 1.5f;
    static constexpr float kDeathAnimationRotationSpeed = 600;

    float fingerStartTime_ = 0;
    engine::Vector2 fingerStartPos_{};
    bool isSwipe_ = false;
    bool fingerTracked_ = false;
    float accelerometerUpdateInterval_ = 1.0f / 30.0f;
    float lowPassKernelWidthInSeconds_ = 1;
    float shakeDetectionThreshold_ = 0.65f;
    float longshakeDetectionThreshold_ = 0.3f;
    float longshakeTimeThreshold_ = 0.5f;
    float lowPassFilterFactor_ = 0;
    engine::Vector3 lowPassValue_{};
    engine::Vector3 acceleration_{};
    engine::Vector3 deltaAcceleration_{};
};

}  // namespace velkor
