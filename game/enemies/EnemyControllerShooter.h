#pragma once
// The shooter (Hack): stands on its platform and, from the moment it is first seen, fires a laser
// to the left every timeBetweenShots seconds, skipping the shots that fall due while it is off
// screen or frozen. It dies by the one-hit rule.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "game/enemies/EnemyRules.h"
#include "game/world/Layers.h"

namespace velkor {

struct EnemyControllerShooterTuning {
    int scoreToGive = 0;
    float laserSpeed = 0;        // units per second, always to the left
    float timeBetweenShots = 0;  // seconds
    engine::LayerMask groundMask = engine::LayerMask::Of({layers::kGround});
};

class EnemyControllerShooter : public engine::Component {
  public:
    EnemyControllerShooterTuning tuning;
    EnemyCore core{EnemyKind::Shooter};

    float myWidth = 0;
    engine::Ref<engine::Transform> laserSpawn;  // its own transform
    bool groundedRight = false, groundedLeft = false;
    float frames = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The repeating shot; it fires only while the shooter is seen and not frozen.
    void EnemyShoot();

  protected:
    // Whether its animator runs from its enabling under the enemy freeze.
    virtual bool AnimatesWhenFrozen() const { return false; }
    // Each frame after its first-sight check: a scene's rule for a shooter out of view.
    virtual void AfterSight() {}
};

}  // namespace velkor
