#pragma once
// Hides the system mouse cursor while its object lives (phones have none; desktops would show it
// over the game).
#include "engine/core/Component.h"

namespace velkor {

class MouseCursorHider : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    bool hidden_ = false;
};

}  // namespace velkor
