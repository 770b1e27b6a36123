#pragma once
// The sign that announces a low runner, with the dog's alert. Level generation shows it; it rides
// ahead of the hero near the floor and hides itself after 2.5 s of real time (so also while the
// game is paused), when the low runner reaches it, at the bonus level and at the hero's death.
// However it leaves, the dog's alert stops with it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyCues.h"

namespace velkor {

class WarningSignController : public engine::Component {
  public:
    static constexpr float kAhead = 12;  // units ahead of the target
    static constexpr float kY = -3.4f;

    engine::Ref<engine::Transform> target;  // scene-authored: the hero
    engine::Ref<EnemyCues> cues;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void DisableAlert();
    engine::Routine WaitAndDisableAlert();

    float maxTime() const { return maxTime_; }

  private:
    float maxTime_ = 2.5f;
};

}  // namespace velkor
