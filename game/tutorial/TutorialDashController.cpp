/*
 * Makes the pickup dash the record's tutorial hero, whatever object touched it.
 */
#include "game/tutorial/TutorialDashController.h"

#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace velkor {

PlayerController* TutorialDashController::Dasher(const engine::GameObject&) const {
    return RecordRef(&GlobalGameController::tutorialPlayer);
}

}  // namespace velkor
