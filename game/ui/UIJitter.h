#pragma once
// The shaking labels' jitter. It draws from its own small stream rather than the game's seeded
// one, so a label that shakes during a run never shifts what the run draws next.
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace velkor {

class UIJitter {
  public:
    // An offset with x and y each uniform in [-magnitude, magnitude].
    engine::Vector3 Next(float magnitude) {
        const float m = std::isfinite(magnitude) ? std::fabs(magnitude) : 0.0f;
        const float x = Unit(), y = Unit();
        return {m * (2 * x - 1), m * (2 * y - 1), 0};
    }

  private:
    // A value in [0, 1] (xorshift32).
    float Unit() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / static_cast<float>(0xffffff);
    }
    uint32_t state_ = 0x9e3779b9u;
};

}  // namespace velkor
