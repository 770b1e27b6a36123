/*
 * Opening the cage spawns a blast at a fixed offset and asks the tutorial's misc controller for
 * the friend; either half still runs if the other's service is absent. The card animates while
 * tutorialActive is set.
 */
#include "game/tutorial/TutorialFriendsCageController.h"

#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialMiscController.h"
#include "game/world/ExplosionGenerator.h"

namespace velkor {

void TutorialFriendsCageController::Open() {
    GlobalGameController* c = Record();
    if (ExplosionGenerator* e = c ? c->tutorialExplosionGenerator.get() : nullptr)
        e->SpawnDefaultExplosion(transform().position() + kExplosionOffset);
    if (TutorialMiscController* misc = c ? c->tutorialMiscController.get() : nullptr)
        misc->SpawnFriend();
}

bool TutorialMeetFriendController::Animates() const {
    return RecordFlag(&GlobalGameController::tutorialActive);
}

}  // namespace velkor
