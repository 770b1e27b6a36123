#pragma once
// The tutorial's runner: the run's runner, except that it faces as placed and, on the bottom
// row, keeps within maxDistanceFromOrigin of where it was enabled, so a player who is sent back
// meets it again where the page put it.
#include "game/enemies/EnemyControllerRunner.h"

namespace velkor {

class TutorialRunnerController : public EnemyControllerRunner {
  public:
    static constexpr float kBottomRowBelow = -3;  // the patrol bounds hold only under this y
    static constexpr float kRotateBlock = 1;      // seconds between two patrol turns

    float maxDistanceFromOrigin = 3;
    float leftXTreshold = 0, rightXTreshold = 0;
    bool rotateBlocked = false;

    TutorialRunnerController() { core.tutorial = true; }

    void OnDisable() override;
    void AllowRotate() { rotateBlocked = false; }

  protected:
    void ChooseFacing() override;
    void AfterTurns() override;
};

}  // namespace velkor
