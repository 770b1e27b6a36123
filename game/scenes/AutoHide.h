#pragma once
// Hides its object a moment after it is shown: one-shot effects such as the double-jump ring.
#include "engine/core/Component.h"

namespace velkor {

class AutoHide : public engine::Component {
  public:
    float after = 0.3f;  // game seconds

    void OnEnable() override { Invoke(&AutoHide::Hide, after); }
    void Hide() { gameObject().SetActive(false); }
};

}  // namespace velkor
