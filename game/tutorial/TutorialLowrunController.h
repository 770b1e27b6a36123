#pragma once
// The friend page's low runner: the run's, as a tutorial copy (its kill gives nothing and
// explodes through the tutorial's effects), which tells the sequencer about itself the first
// time it is seen, so a death on the page can put it back.
#include "game/enemies/EnemyControllerLowrun.h"

namespace velkor {

class TutorialLowrunController : public EnemyControllerLowrun {
  public:
    TutorialLowrunController() { core.tutorial = true; }

  protected:
    void FirstSeen() override;
};

}  // namespace velkor
