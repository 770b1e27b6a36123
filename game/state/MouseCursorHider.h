#pragma once
// Hides the system mouse cursor while its object lives (phones have none; desktops would show it
// over the game).
#include <functional>

#include "engine/core/Component.h"

namespace velkor {

class MouseCursorHider : public engine::Component {
  public:
    // The engine has no cursor call yet, so the windowed platform installs one here (false hides).
    // Headless runs leave it unset and nothing happens.
    static inline std::function<void(bool visible)> setCursorVisible;

    void Start() override;
    void OnDestroy() override;

  private:
    bool hidden_ = false;
};

}  // namespace velkor
