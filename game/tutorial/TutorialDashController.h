#pragma once
// The dash pickup of the tutorial's dash pages: the run's pickup, dashing the tutorial's hero,
// which never dies, so there is no alive check.
#include "game/run/DashController.h"

namespace velkor {

class TutorialDashController : public DashController {
  protected:
    PlayerController* Dasher(const engine::GameObject& toucher) const override;
};

}  // namespace velkor
