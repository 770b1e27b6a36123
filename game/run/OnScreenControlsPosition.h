#pragma once
// Moves a group of on-screen buttons inward on wide screens, clear of rounded corners and
// notches.
#include "engine/core/Component.h"

namespace velkor {

class OnScreenControlsPosition : public engine::Component {
  public:
    bool onTheRight = false;  // the group sits at the right screen edge

    void Start() override;
};

}  // namespace velkor
