#pragma once
// A pixel (the run's money) on the course: the hero picks it up by touch, the magnet pulls it in,
// and in the bonus level it sweeps towards the hero. Pixels laid before the bonus level leave
// when it starts; the bonus level's own leave when it ends.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

class PickupPoints : public engine::Component {
  public:
    static constexpr float kBonusSpeed = 9;    // units per second, leftwards
    static constexpr float kMagnetSpeed = 15;  // units per second, towards the hero
    static constexpr float kLavaDepth = -2;    // uncaught pixels below this melt on a lava floor

    // Scene-authored.
    int scoreToGive = 10;
    int moneyToGive = 1;  // 1, 2 or 3: single, double or triple pixel
    float magnetMaxDistance = 6;

    bool magnetFlagged = false;
    bool bonusFlagged = false;
    bool bonusAnimationSet = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;

  private:
    void Leave();
    engine::Ref<engine::Animator> myAnimator_;
};

}  // namespace velkor
