#pragma once
// The on-screen action button of the tutorial: the run's button acting on the tutorial's hero.
#include "game/run/PlayerActionButton.h"

namespace velkor {

class TutorialPlayerActionButon : public PlayerActionButton {
  public:
    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
};

}  // namespace velkor
