#pragma once
// Sends a generated world object back to its pool once it falls behind the run's destruction
// point or drops out of the world.
#include "engine/core/Component.h"

namespace velkor {

class ObjectDestroyer : public engine::Component {
  public:
    static constexpr float kFloorY = -9;

    void Update() override;
};

}  // namespace velkor
