#pragma once
// Cycles a graphic through the fourteen colours of an old home computer's palette, one step every
// `RotateTimeDelay` game seconds: the cycle holds while the game is paused.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace velkor {

struct OldschoolColorRotatorTuning {
    float RotateTimeDelay = 0.05f;  // game seconds, above 0
};

class OldschoolColorRotator : public engine::Component {
  public:
    static constexpr int MAX_COLORS = 14;

    engine::Ref<engine::Graphic> ColorTarget;
    OldschoolColorRotatorTuning tuning;

    void Start() override;
    void Update() override;

    // The palette in cycle order.
    static const std::array<engine::Color, MAX_COLORS>& Palette();
    int currentColorIndex() const { return currentColorIndex_; }

  private:
    std::array<engine::Color, MAX_COLORS> colors_{};
    int currentColorIndex_ = 0;
    float nextTime_ = 0;
};

}  // namespace velkor
