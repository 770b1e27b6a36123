#pragma once
// A text that jitters around its place for as long as it is enabled, on game time: it holds still
// while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ui/UIJitter.h"

namespace velkor {

struct UITextShakingSimpleTuning {
    float magnitude = 1;  // canvas units
};

class UITextShakingSimple : public engine::Component {
  public:
    UITextShakingSimpleTuning tuning;

    void OnEnable() override { shouldShake_ = true; }
    void Start() override;
    void Update() override;
    // Leaves the text in its place, not where the last jitter put it.
    void OnDisable() override;

    bool shaking() const { return shouldShake_; }

  private:
    bool shouldShake_ = false;
    bool placed_ = false;
    engine::Vector3 startPos_{};
    UIJitter jitter_;
};

}  // namespace velkor
