#pragma once
// The flying enemy (Cyberghost): keeps `distance` ahead of the hero and visits the lanes 2.1,
// -0.82 and -3.82 in turn, shooting once in each. It dies by the one-hit rule.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/FlyerParts.h"

namespace velkor {

struct EnemyControllerFlyingTuning {
    int scoreToGive = 0;
    float distance = 0;    // x offset from the hero
    float laserSpeed = 0;  // units per second, to the left
    float heightDamping = 2;
};

class EnemyControllerFlying : public engine::Component {
  public:
    // The lanes in visiting order and the wait after reaching each.
    static constexpr float kLanes[3] = {2.1f, -0.82f, -3.82f};
    static constexpr float kLaneWaits[3] = {1, 1, 1.2f};
    static constexpr float kAfterShot = 0.5f;

    EnemyControllerFlyingTuning tuning;
    EnemyCore core{EnemyKind::Flying};

    FlyerFollow follow;
    engine::Ref<engine::Transform> laserSpawn;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Shoot();
    engine::Routine EnemyShoot();
};

}  // namespace velkor
