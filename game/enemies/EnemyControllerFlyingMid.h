#pragma once
// The mid flyer (Evil Zudiz): keeps `distance` ahead of the hero, jumps to a random lane of
// -4.82, -1.82 and 1.1 and shoots there. It dies by the one-hit rule and leaves the bonus level
// without an explosion.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/FlyerParts.h"

namespace velkor {

struct EnemyControllerFlyingMidTuning {
    int scoreToGive = 0;
    float distance = 0;
    float laserSpeed = 0;
    float heightDamping = 2;
};

class EnemyControllerFlyingMid : public engine::Component {
  public:
    static constexpr float kLaneWait = 1.7f;  // from a lane change to the shot
    static constexpr float kAfterShot = 1.2f;

    EnemyControllerFlyingMidTuning tuning;
    EnemyCore core{EnemyKind::FlyingMid};

    std::vector<float> heights;
    int heightChooser = 0;
    FlyerFollow follow;
    engine::Ref<engine::Transform> laserSpawn;
    float facing = -1;  // turned round when enabled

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
