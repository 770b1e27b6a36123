#pragma once
// Lets the hero jump up through platforms and wires from below and land on them from above.
// The physics has no one-way colliders, so while the hero rises its layer stops meeting ground
// and wires; solid contact comes back once it no longer rises and its feet are clear of them
// (restoring it with the feet inside a platform would shove the hero out sideways).
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

namespace velkor {

class PlatformPassThrough : public engine::Component {
  public:
    // Upward speed (units per second) above which the hero counts as rising.
    float risingSpeed = 0.5f;
    // The box above the feet that must be clear before contact comes back.
    float feetClearance = 0.45f;
    float feetWidth = 0.5f;

    void FixedUpdate() override;
    void OnDisable() override;

    bool passing() const { return passing_; }

  private:
    void SetPassing(bool on);
    bool passing_ = false;
};

}  // namespace velkor
