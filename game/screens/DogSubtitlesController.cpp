/*
 * Shows the dog's line for a moment and keeps it beside the dog on screen. Showing a line picks
 * its text by skin and schedules a delayed hide. LateUpdate then either places the line through
 * the camera controller's dog position or, while silenced, clears it at once. The signal connected
 * in Start leads to the same immediate clear.
 */
#include "game/screens/DogSubtitlesController.h"

#include "engine/core/GameObject.h"
#include "game/run/CameraController.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SkinService.h"
#include "game/world/MiscGenerator.h"

namespace velkor {

SubtitlesTuning DogSubtitlesController::DefaultTuning() {
    SubtitlesTuning t;
    t.posCorrectionVector = {2, 40, 0};
    t.posCorrectionVector1610 = {2, -15, 0};
    t.posCorrectionVector43 = {2, -50, 0};
    t.hideDelay = 1;
    return t;
}

DogSubtitlesController::DogSubtitlesController() { tuning = DefaultTuning(); }

void DogSubtitlesController::Awake() { TakeOwnParts(gameObject()); }

void DogSubtitlesController::Start() {
    if (MiscGenerator* misc = RecordRef(&GlobalGameController::theMiscGenerator))
        misc->onHideSubtitlesNow.Connect(this, &DogSubtitlesController::HideSubtitleNow);
}

void DogSubtitlesController::ShowSubtitleText() {
    SkinService* skins = SkinService::current.get();
    // Without a skin service the bark line is used.
    bool cat = skins && skins->currentDogType() == kCatType;
    ShowLine(cat ? catSubtitleText : viruvSubtitleText);
    Invoke(&DogSubtitlesController::HideSubtitle, tuning.hideDelay);
}

void DogSubtitlesController::HideSubtitle() { CountHide(); }

void DogSubtitlesController::HideSubtitleNow() {
    // Drops the pending delayed hide first, so it does not fire for a line that is already gone.
    CancelInvoke(&DogSubtitlesController::HideSubtitle);
    ClearNow();
}

void DogSubtitlesController::LateUpdate() {
    if (Silenced()) {
        HideSubtitleNow();
        return;
    }
    FollowOnCamera(&CameraController::ReturnDogPosInScreenPoint);
}

}  // namespace velkor
