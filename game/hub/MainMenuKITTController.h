#pragma once
// The car that drives across the main menu at random intervals.
#include "engine/core/Component.h"

namespace velkor {

class MainMenuKITTController : public engine::Component {
  public:
    void StartMovingKITT();
};

}  // namespace velkor
