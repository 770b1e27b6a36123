#pragma once
// Sends a wide course piece (a platform, a wire stretch, a ground or lava strip) back to its
// pool once its right end, not its centre, falls behind the run's destruction point, so a long
// piece never vanishes while part of it is still on screen.
#include "engine/core/Component.h"

namespace velkor {

class PieceDestroyer : public engine::Component {
  public:
    float halfWidth = 0;  // read from the piece's box collider when it wakes

    void Awake() override;
    void Update() override;
};

}  // namespace velkor
