#pragma once
// One of the three particle bursts at the score counter: it plays for a fixed time, then frees
// its slot so the HUD can fire it again.
#include "engine/core/Component.h"

namespace velkor {

class ScoreAddParticlesController : public engine::Component {
  public:
    int whichParticleObject = 0;  // 0..2; scene-authored
    float timeToFire = 0.5f;      // seconds; scene-authored

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    float currentTime() const { return currentTime_; }

  private:
    float currentTime_ = 0;
};

}  // namespace velkor
