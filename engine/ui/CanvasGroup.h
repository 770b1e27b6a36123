#pragma once
// Fades, disables and lets touches through a whole subtree: alpha multiplies every graphic
// below, interactable=false makes buttons below ignore presses, blocksRaycasts=false makes the
// subtree invisible to pointer ray casts (touches reach what lies beneath).
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Start afresh here instead of combining with the groups above.
    bool ignoreParentGroups = false;
};

}  // namespace engine
