#pragma once
// The big flyer (Prism): sinks in from above, keeps `distance` ahead of the hero, picks a random
// lane of -3.82, -0.82 and 2.1, aims for a second with its charging loop and fires its beam for
// 0.7 s. It takes three shots (health 100, 40 a shot, with a hit flash); the shield and the car
// kill it at once. It leaves the bonus level without an explosion.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/FlyerParts.h"

namespace velkor {

struct EnemyControllerFlyingBigTuning {
    int scoreToGive = 0;
    float distance = 0;
    float heightDamping = 2;
};

class EnemyControllerFlyingBig : public engine::Component {
  public:
    static constexpr float kFullHealth = 100;
    static constexpr float kWait = 1, kAim = 1, kAfterFire = 1.2f, kBeamLength = 0.7f;
    static constexpr float kShootingLoopDelay = 4;
    static constexpr float kEnterDamping = 5, kShootingDamping = 3;
    static constexpr float kEnterHeight = 8;

    EnemyControllerFlyingBigTuning tuning;
    EnemyCore core{EnemyKind::FlyingBig};
    engine::Ref<engine::GameObject> shootingLaser;  // the beam, scene-authored

    std::vector<float> heights;
    int heightChooser = 0;
    FlyerFollow follow;
    float health = kFullHealth;
    bool flashing = false;
    bool aiming = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void StartShootingLoop();
    void Shoot();
    void CancelShoot();
    void FlyingBigKilled(bool killedByKitt);
    void TurnOffFlashing();
    void FlashAgain();
    engine::Routine EnemyShoot();

  private:
    void HitFlash();
    void FlashOn();
    // Each loop's flag and its source, switched together.
    void FlyingLoop(bool on);
    void ChargingLoop(bool on);
};

}  // namespace velkor
