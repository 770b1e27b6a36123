#pragma once
// The tutorial's jumper: the run's jumper, except that with no platform below it and none above
// it simply goes, without a blast: the course has no use for an explosion nobody caused.
#include "game/enemies/EnemyControllerJumper.h"

namespace velkor {

class TutorialJumperController : public EnemyControllerJumper {
  public:
    TutorialJumperController() { core.tutorial = true; }

  protected:
    bool ExplodesWhenStranded() const override { return false; }
};

}  // namespace velkor
