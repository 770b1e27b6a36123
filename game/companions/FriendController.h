#pragma once
// The three friends a cage can hold. They share one way of following the hero, looking under
// themselves for ground and wires, rising for the power's intro and reacting to the hero's death
// (FriendController); each kind adds how it leaves and what its power does:
//   FriendControllerShockwave (kind 0): rises, shouts and falls back; the wave is the generator's.
//   FriendControllerShooter (kind 1): fires a burst of lasers straight ahead.
//   FriendControllerRolling (kind 2): rolls ahead of the hero as a "dogshield", then leaves.
// Like the dog, a friend always faces the hero's way: it sits at the target's x + distance.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/companions/CompanionMotion.h"
#include "game/world/FriendPower.h"
#include "game/world/Layers.h"

namespace velkor {

// A friend template's scene values, assigned whole by its builder; each kind reads its own.
struct FriendTuning {
    float distanceStore = 0;  // x offset from the hero while the friend waits (negative: behind)
    float height = 0;         // y offset above the hero
    float heightDampingStore = 2;
    float rotationDamping = 3;
    float rollingSpeed = 0;      // rolling: how fast it pulls ahead, units per second
    int timesToShoot = 0;        // shooter: lasers in the burst
    float timeBetweenShots = 0;  // shooter: seconds between lasers
    float laserSpeedSet = 0;     // shooter: laser speed on top of the hero's
};

// While the record's tutorialActive is set a friend follows the tutorial's hero and hands its
// power's effects to the tutorial's sequence instead of the misc generator's. The tutorial's
// builder sets these on its friends (this folder cannot reach the tutorial's classes).
struct FriendTutorialHooks {
    std::function<engine::Transform*()> hero;
    std::function<void()> powerVfx;
};

class FriendController : public FriendPower {
  public:
    static constexpr float kFloorY = kCompanionFloorY;
    static constexpr float kRise = 2;       // units the intro lifts the friend
    static constexpr float kRiseSpeed = 3;  // units per real second
    static constexpr float kFallBackSpeed = 2;
    static constexpr int kFrontOrder = 35, kDefaultOrder = 8;

    FriendTuning tuning;
    FriendTutorialHooks tutorialHooks;
    engine::LayerMask whatIsGroundWires =
        engine::LayerMask::Of({layers::kGround, layers::kWires});
    engine::Ref<engine::GameObject> wiresVfx;

    engine::Ref<engine::Transform> target;
    float distance = 0;
    float height = 0;
    float heightDamping = 2;
    float rotationDamping = 3;
    float wantedRotationAngle = 0, wantedHeight = 0, currentRotationAngle = 0, currentHeight = 0;
    bool playerDead = false;
    bool grounded = false, jumpingUp = false, wiresGrounded = false;
    bool isVisible = true;
    bool wiresVfxActive = false;
    float deathAnimationRotationSpeed = 800;
    engine::Vector3 lastScaleVector{1, 1, 1};
    engine::Vector3 positionStore{};
    engine::Vector3 movingUpPos{};
    bool movingUp = false;
    engine::RaycastHit2D groundCheckHits[3];
    int groundRaycastHits = 0, groundRayGroundHits = 0, groundRayWiresHits = 0;
    bool groundedRayTrue = false, wiresRayTrue = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    void StartPower() override;
    engine::Routine StartPowerCo();
    void ShoutBye();
    void PlayerDead();

  protected:
    // What the kinds do differently: enabling, leaving and the bonus level (a friend that
    // leaves in it is removed; the others are only hidden until it ends).
    virtual void Enabled() = 0;
    virtual void Leave() = 0;
    virtual bool leavesInBonus() const = 0;
    virtual bool followsHeight() const { return true; }
    virtual void PowerStarted() {}

    // Beside the hero at the template's place, shown.
    void FollowTheHero();
    void ShowSprite(bool on);
    bool spriteShown() const;
    void BackToStore();
    engine::Transform* Hero() const;
    // The tutorial is running and this friend was given its hooks.
    bool InTutorial() const;

    engine::Ref<engine::Rigidbody2D> myRigidbody2d;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
    engine::Vector3 lastPosition{};

  private:
    void Probe();
    void AnimateDeath();
    bool hiddenByBonus_ = false;
};

class FriendControllerShockwave : public FriendController {
  public:
    static constexpr float kByeDelay = 1.8f;  // game seconds, so after the power is released
    int kind() const override { return kShockwave; }
    void ReleasePower() override {}
    // Not called by the generator: the friend falls back from where the intro left it.
    void ContinuePower();

  protected:
    void Enabled() override;
    void Leave() override;
    bool leavesInBonus() const override;
    void PowerStarted() override;
};

class FriendControllerShooter : public FriendController {
  public:
    engine::Vector3 shootingPositionAdjustment{1.1f, 1.05f, 0};
    engine::Ref<engine::Transform> laserSpawn;  // its own transform unless the scene says
    engine::Ref<engine::AudioSource> shotSound;
    int shootingCounter = 0;
    float laserSpeed = 0;
    float shootingTimer = 0;

    int kind() const override { return kShooter; }
    void ReleasePower() override { FriendShoot(); }
    void FriendShoot();
    void ShootAFewTimes();

  protected:
    void Enabled() override;
    void Leave() override;
    bool leavesInBonus() const override;
};

class FriendControllerRolling : public FriendController {
  public:
    static constexpr float kLeaveDistance = 20;
    static constexpr float kRollingHeightDamping = 64;
    engine::Ref<engine::GameObject> rollingVfx;
    // The box that meets enemies and cages; on only while rolling.
    engine::Ref<engine::Collider2D> rollingCollider;
    float heightDampingStore = 2;
    bool activated = false;

    int kind() const override { return kRolling; }
    void ReleasePower() override { Activate(); }
    void Activate();

  protected:
    void Enabled() override;
    void Leave() override;
    bool leavesInBonus() const override { return activated; }
    bool followsHeight() const override { return !activated; }
};

}  // namespace velkor
