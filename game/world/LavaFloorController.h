#pragma once
#include "engine/core/Component.h"

namespace velkor {

// On each lava strip: switches the strip off once the lava floor is over or a bonus level runs.
class LavaFloorController : public engine::Component {
  public:
    float lavaCheckFrames = 0;
    void Update() override;
};

}  // namespace velkor
