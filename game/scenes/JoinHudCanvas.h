#pragma once
// Moves its object into the run screens' canvas when the scene starts, stretched over it, so
// effects that fly to the HUD's counters are drawn with the HUD. The run screens build that
// canvas; without it the object stays where it is and draws nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace velkor {

class JoinHudCanvas : public engine::Component {
  public:
    engine::Ref<engine::Canvas> canvas;

    void Start() override {
        if (!canvas) return;
        transform().SetParent(&canvas->transform(), false);
        engine::RectTransform::Of(gameObject()).Stretch();
    }
};

}  // namespace velkor
