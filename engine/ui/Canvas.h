#pragma once
// The root of a piece of UI: a screen-space overlay drawn over the cameras. Canvases draw by
// sortingOrder (ties in the order they were enabled); a higher order is in front and is hit
// first by pointer ray casts. A canvas lays itself over the whole screen, so keep it at the
// root of its hierarchy. A Canvas inside another canvas is just part of the outer one.
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
  public:
    int sortingOrder = 0;

    // Canvas units to screen pixels, from a CanvasScaler on the object (1 without one).
    float scaleFactor() const { return scaleFactor_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UISystem;
    float scaleFactor_ = 1;
};

}  // namespace engine
