#pragma once
// The shaking labels' jitter. It draws from its own stream rather than the game's shared one, so
// a label that shakes during a run never shifts what the run draws next; the stream starts from
// the run's seed, so a seeded run shakes the same way each time.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace velkor {

class UIJitter {
  public:
    // An offset with x and y each uniform in [-magnitude, magnitude].
    engine::Vector3 Next(float magnitude) {
        const float m = std::isfinite(magnitude) ? std::fabs(magnitude) : 0.0f;
        const float x = stream_.value(), y = stream_.value();
        return {m * (2 * x - 1), m * (2 * y - 1), 0};
    }

  private:
    engine::RandomStream stream_{engine::Random::seed() ^ 0x5ea7e5u};
};

}  // namespace velkor
