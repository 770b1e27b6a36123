#pragma once
// One score pop-up: it waits a moment over the kill, then eases to the score counter, fires the
// counter's particles as it gets there and credits its score to the shown count when it goes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velkor {

class ScoreNotificationController : public engine::Component {
  public:
    static constexpr float kFlightDelay = 0.7f;
    static constexpr float kEase = 4;  // fraction of the way per second

    int scoreToGive = 0;
    // Local positions in the HUD canvas (units from its bottom-left corner).
    engine::Vector3 endPosition{80, 320, 0};
    engine::Vector3 fireParticlesPosition{88, 304, 0};
    engine::Vector3 disappearPosition{84, 309, 0};

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void SetScore(int score) { scoreToGive = score; }
    void LerpObject() { lerpObject_ = true; }

    bool flying() const { return lerpObject_; }
    bool particlesFired() const { return particlesFired_; }

  private:
    bool lerpObject_ = false;
    bool particlesFired_ = false;
};

}  // namespace velkor
