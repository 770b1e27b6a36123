/*
 * On first being seen, hands its object to the tutorial manager, whose PlayerDead repositions it
 * on step 15.
 */
#include "game/tutorial/TutorialLowrunController.h"

#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialManager.h"

namespace velkor {

void TutorialLowrunController::FirstSeen() {
    if (TutorialManager* m = RecordRef(&GlobalGameController::tutorialManager))
        m->bikeyMike = &gameObject();
}

}  // namespace velkor
