#pragma once
// The shockwave friend's wave: placed at local (-13, 0, 0) beside the camera and switched on by
// the friend's power, which sets the record's shockwaveActive. It sweeps toward local x 16 at
// `speed` during play and switches off, clearing the flag, once past x 15, in the bonus level or
// outside play. Every enemy it touches dies ("dogshield" on the friends' power layer).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velkor {

class ShockwaveController : public engine::Component {
  public:
    static constexpr float kEndX = 15;
    float speed = 0;  // units per second; scene-authored

    void Start() override;
    void Update() override;
    engine::Vector3 target() const { return target_; }

  private:
    void End();
    engine::Vector3 target_{16, 0, 5};
};

}  // namespace velkor
