#pragma once
// The shooter friend's lasers: a laser ends on a kill box ("killbox"), and every sixth frame one
// past the friendly-laser end point (just beyond the view's right edge) or in the bonus level
// goes back to its pool.
#include "engine/core/Component.h"

namespace velkor {

class FriendlyLaserController : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class FriendlyLaserDestroyer : public engine::Component {
  public:
    static constexpr int kCheckEvery = 6;
    float frames = 0;

    void Update() override;
};

}  // namespace velkor
