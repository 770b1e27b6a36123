#pragma once
// One layer of a friend power's burst. The burst plays while the game stands still for the
// power's intro, so it runs and removes itself on real time.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace velkor {

class FriendPowerVfx : public engine::Component {
  public:
    float lifetime = 2.17f;  // real seconds; scene-authored
    float spin = 0;          // degrees per real second

    void OnEnable() override;
    void Update() override;
    engine::Routine Expire();
};

}  // namespace velkor
