#pragma once
// On each pooled explosion: once its animation has run, the copy switches itself off and is
// free in its pool again.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace velkor {

class ExplosionController : public engine::Component {
  public:
    float animationLength = 0.5f;  // seconds of game time; scene-authored

    void OnEnable() override;
    engine::Routine DisableExplosion();
};

}  // namespace velkor
