#pragma once
// The tutorial's shooter: the run's shooter, except that its animator runs from its enabling
// even under the enemy freeze, and that out of view it stops shooting and forgets it was seen,
// so it barks, announces itself and opens fire again each time the player comes back to it.
#include "game/enemies/EnemyControllerShooter.h"

namespace velkor {

class TutorialShooterController : public EnemyControllerShooter {
  public:
    TutorialShooterController() { core.tutorial = true; }

  protected:
    bool AnimatesWhenFrozen() const override { return true; }
    void AfterSight() override;
};

}  // namespace velkor
