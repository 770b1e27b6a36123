/*
 * Stops an activated shooter's pending shots and deactivates it once it is not visible.
 */
#include "game/tutorial/TutorialShooterController.h"

namespace velkor {

void TutorialShooterController::AfterSight() {
    if (core.isVisible || !core.isActivated) return;
    CancelInvoke(&EnemyControllerShooter::EnemyShoot);
    core.isActivated = false;
}

}  // namespace velkor
