#pragma once
// The tutorial shooter's shot: the run's enemy laser, bursting through the tutorial's effects.
#include "game/enemies/EnemyLaserController.h"

namespace velkor {

class TutorialEnemyLaserController : public EnemyLaserController {
  protected:
    ExplosionGenerator* Explosions() const override;
};

}  // namespace velkor
