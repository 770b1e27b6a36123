/*
 * In each late frame this either silences the line, while the bonus level is active, or places it
 * by the tutorial camera's point for the player.
 */
#include "game/tutorial/TutorialSubtitleController.h"

#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialCameraController.h"

namespace velkor {

void TutorialSubtitleController::HideSubtitleNow() {
    // A timed hide still pending would otherwise fire later and cut short the next line.
    CancelInvoke(&PlayerSubtitlesController::HideSubtitle);
    ClearNow();
}

void TutorialSubtitleController::LateUpdate() {
    GlobalGameController* c = Record();
    if (c && c->bonusLevelActive) {
        HideSubtitleNow();
        return;
    }
    FollowOn(RecordRef(&GlobalGameController::tutorialCameraController),
             &CameraController::ReturnPlayerPosInScreenPoint);
}

}  // namespace velkor
