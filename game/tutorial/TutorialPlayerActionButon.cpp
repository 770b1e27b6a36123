#include "game/tutorial/TutorialPlayerActionButon.h"

#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace velkor {

void TutorialPlayerActionButon::Start() {
    player = RecordRef(&GlobalGameController::tutorialPlayer);
}

void TutorialPlayerActionButon::OnPointerDown(engine::PointerEventData& e) {
    // A press before the first frame still finds the hero.
    if (!player) player = RecordRef(&GlobalGameController::tutorialPlayer);
    PlayerActionButton::OnPointerDown(e);
}

}  // namespace velkor
