#pragma once
// The low runner (Mike on his bike): rides along the bottom of the level at y -4.5 towards the
// hero, announced by the warning sign, with the bike loop playing while it rides. It takes three
// shots (health 100, 40 a shot, with a hit flash); the shield and the car kill it at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "game/enemies/EnemyRules.h"
#include "game/world/Layers.h"

namespace velkor {

struct EnemyControllerLowrunTuning {
    int scoreToGive = 0;
    float moveSpeed = 0;
    engine::LayerMask groundMask = engine::LayerMask::Of({layers::kGround});
};

class EnemyControllerLowrun : public engine::Component {
  public:
    static constexpr float kRideY = -4.5f;
    static constexpr float kFullHealth = 100;

    EnemyControllerLowrunTuning tuning;
    EnemyCore core{EnemyKind::Lowrun};
    float facing = -1;  // the template rides to the left, towards the hero

    engine::Vector3 lastPosition{};
    float health = kFullHealth;
    bool flashing = false;
    bool grounded = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Unfreeze() { core.Unfreeze(); }
    void LowrunKilled(bool killedByKitt);
    void TurnOffFlashing();
    void FlashAgain();

  protected:
    // The first frame it is seen since it was enabled (the tutorial's copy registers itself).
    virtual void FirstSeen() {}

  private:
    void HitFlash();
    void StopBike();
};

}  // namespace velkor
