#pragma once
// The passing car: laid behind the hero during play, it drives past faster than the hero (its
// "kitt" box kills the enemies it meets) and leaves play once well ahead or in the bonus level.
// Its engine sound is the sound service's car loop. A car enabled before play stands still.
#include "engine/core/Component.h"

namespace velkor {

struct KittControlerTuning {
    float speedDifference = 0;  // units per second faster than the hero
};

class KittControler : public engine::Component {
  public:
    static constexpr float kLeaveAhead = 26;  // units right of the hero

    KittControlerTuning tuning;

    void OnEnable() override;
    void Update() override;

    float speed() const { return speed_; }

  private:
    float speed_ = 0;
};

}  // namespace velkor
