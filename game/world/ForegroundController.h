#pragma once
// A foreground prop: nearer than the course, so it slides past faster than the course does
// while the run is on; the bonus level has no street to stand on, so the prop goes.
#include "engine/core/Component.h"

namespace velkor {

class ForegroundController : public engine::Component {
  public:
    float speed = -9;  // units per second along x
    void Update() override;
};

}  // namespace velkor
