#pragma once
// The dog that runs with the hero: it follows a little behind at a damped height, looks under
// itself for ground and wires to pick its animation, rides a hoverboard during the money magnet,
// grows into the dog-shield powerup's shield (enemies that touch a "dogshield" die), plays its
// running loop by dog kind and spins and shrinks away when the hero dies.
//
// The engine turns objects about the screen axis only, so the dog always faces the hero's way:
// the follow's yaw has nothing to turn and the dog sits at the target's x + distance.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/companions/CompanionMotion.h"
#include "game/world/Layers.h"

namespace velkor {

// The dog's scene values, assigned whole by its builder.
struct DogControllerTuning {
    float distance = 0;  // x offset from the target; negative is behind
    float height = 0;    // y offset above the target
    float heightDamping = 2;
    float rotationDamping = 3;
};

class DogController : public engine::Component {
  public:
    static constexpr float kFloorY = kCompanionFloorY;  // a living hero's dog never sinks below
    static constexpr float kProbeLength = 1.0f / 3.0f;
    static constexpr float kHeightSpeed = 14;  // units per second toward the wanted height
    static constexpr float kShieldSpriteDelay = 0.11f;

    // Scene-authored; the first frame copies the tuning into the live values below.
    DogControllerTuning tuning;
    engine::Ref<engine::Transform> target;
    engine::LayerMask whatIsGroundWires =
        engine::LayerMask::Of({layers::kGround, layers::kWires});
    engine::Ref<engine::GameObject> wiresVfx, dogHoverboard, shieldVfx;
    // The running loops: kinds 0 and 1 run large, kind 2 small, other kinds silently.
    engine::Ref<engine::AudioSource> largeDogRunningSound, smallDogRunningSound;

    float distance = 0;
    float height = 0;
    float heightDamping = 2;
    float rotationDamping = 3;

    // Written by the hero as it gets on and off the wires.
    bool playerOnWires = false;

    // Follow and probe state.
    float wantedRotationAngle = 0, wantedHeight = 0, currentRotationAngle = 0, currentHeight = 0;
    engine::RaycastHit2D groundCheckHits[3];
    int groundRaycastHits = 0, groundRayGroundHits = 0, groundRayWiresHits = 0;
    bool groundedRayTrue = false, wiresRayTrue = false;
    bool grounded = false, wiresGrounded = false, jumpingUp = false, jumpingMiddle = false;
    bool wiresAnimationRequired = false;
    bool wiresVfxActive = false, dogHoverboardActive = false, checkShieldVfx = false;

    // The shield's voice lines, for the run's sound controller.
    engine::Signal<> onShieldStartVoice;
    engine::Signal<> onShieldEndVoice;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void StartShield();
    void StopShield();
    void StartShieldSprite();
    // After the bonus level: a dog still grown from a shield that has ended is set back at once.
    void CheckScale();
    void PlayerDead();
    void SetTypeOfDog(int type);
    // Shows or hides the dog's sprite (hidden through the bonus level).
    void SetVisible(bool on);
    void SetPlayerOnWires(bool on) { playerOnWires = on; }

    engine::Routine CheckTypeOfDog();
    engine::Routine IncreaseScale();
    engine::Routine DecreaseScale();

    bool shieldActive() const { return shieldActive_; }
    bool playerDead() const { return playerDead_; }
    int currentDogType() const { return currentDogType_; }
    float currentScale() const { return currentScale_; }
    float distanceStore() const { return distanceStore_; }
    float distanceShield() const { return distanceShield_; }
    float heightStore() const { return heightStore_; }
    float heightShieldWires() const { return heightShieldWires_; }
    static constexpr float kDefaultScale = 0.5f;
    static constexpr float kDogShieldScale = 1.0f;
    static constexpr float kDeathRotationSpeed = 700;  // degrees per second

  private:
    void Probe();
    void UpdateRunningSound();
    void AnimateDeath();
    void SetScale(float s);
    void StartResize(bool grow);

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Rigidbody2D> body_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    float distanceStore_ = 0, distanceShield_ = 0;
    float heightStore_ = 0, heightShieldWires_ = 0;
    bool shieldActive_ = false;
    float currentScale_ = kDefaultScale;
    engine::Vector3 lastScaleVector_{kDefaultScale, kDefaultScale, kDefaultScale};
    int currentDogType_ = 0;
    bool playerDead_ = false;
    float lastY_ = 0;
};

}  // namespace velkor
