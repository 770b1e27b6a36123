#pragma once
// Removes a one-off particle object once its particles are done: the emission's duration plus
// the longest a particle can live.
#include "engine/core/Component.h"

namespace velkor {

class ParticleSelfDestruct : public engine::Component {
  public:
    void Start() override;
};

}  // namespace velkor
