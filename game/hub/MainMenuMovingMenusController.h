#pragma once
// Slides the apartment view and the main buttons; the menu music's volume and cut-off follow.
#include "engine/core/Component.h"

namespace velkor {

class MainMenuMovingMenusController : public engine::Component {
  public:
    void StartMovingUp();
    void StartMovingDown();
};

}  // namespace velkor
