/*
 * Ties the run's powerup code to the tutorial: the hero comes from the global record, and the
 * grace shield and pickup reports go to the sequencer.
 */
#include "game/tutorial/TutorialPowerups.h"

#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace velkor {

PlayerController* TutorialPowerupManager::Hero() const {
    return RecordRef(&GlobalGameController::tutorialPlayer);
}

void TutorialPowerupManager::MakeInvincibleForASecond() {
    if (TutorialManager* m = tutorialManager.get()) m->MakeInvincibleForASecond();
}

void TutorialPowerups::Collected(PowerupManager* started) {
    // Reported whether or not a manager was started.
    if (TutorialManager* m = RecordRef(&GlobalGameController::tutorialManager))
        m->PowerupPickedUp();
    if (powerupSelector != kDogShield && started) started->PowerupStartVoice();
}

}  // namespace velkor
