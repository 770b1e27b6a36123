/*
 * Takes the shot's effect service from the record's tutorial explosion generator.
 */
#include "game/tutorial/TutorialEnemyLaserController.h"

#include "game/state/GlobalGameController.h"

namespace velkor {

ExplosionGenerator* TutorialEnemyLaserController::Explosions() const {
    return RecordRef(&GlobalGameController::tutorialExplosionGenerator);
}

}  // namespace velkor
