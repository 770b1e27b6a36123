/*
 * Turns the hero's voice events into text that follows the hero on screen and goes away after a
 * delay. The event methods choose a line, by index or fixed, and pass it to NewSubtitleText, which
 * shows it and schedules HideSubtitle. That call is virtual, so a derived class that replaces it
 * changes how every event's line is shown. LateUpdate then moves the text each frame, or drops it
 * at once when silenced.
 */
#include "game/screens/PlayerSubtitlesController.h"

#include "engine/core/GameObject.h"
#include "game/run/CameraController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/MiscGenerator.h"

namespace velkor {

void PlayerSubtitlesController::Awake() { TakeOwnParts(gameObject()); }

void PlayerSubtitlesController::Start() {
    if (MiscGenerator* misc = RecordRef(&GlobalGameController::theMiscGenerator))
        misc->onHideSubtitlesNow.Connect(this, &PlayerSubtitlesController::HideSubtitleNow);
}

void PlayerSubtitlesController::NewSubtitleText(const std::string& textToSet) {
    ShowLine(textToSet);
    Invoke(&PlayerSubtitlesController::HideSubtitle, tuning.hideDelay);
}

void PlayerSubtitlesController::HideSubtitle() { CountHide(); }

// The pending hide is cancelled first, so that it can't fall on a line shown later.
void PlayerSubtitlesController::HideSubtitleNow() {
    CancelInvoke(&PlayerSubtitlesController::HideSubtitle);
    ClearNow();
    // The sound controller switches the object on again before the next line.
    gameObject().SetActive(false);
}

void PlayerSubtitlesController::LateUpdate() {
    // Tested before following, since a silenced subtitle is switched off and needs no new
    // position.
    if (Silenced()) {
        HideSubtitleNow();
        return;
    }
    FollowOnCamera(&CameraController::ReturnPlayerPosInScreenPoint);
}

void PlayerSubtitlesController::LineAt(const std::vector<std::string>& lines, int index) {
    // Leaves before NewSubtitleText, so a line already showing stays up and keeps its own hide
    // time.
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) return;
    NewSubtitleText(lines[static_cast<size_t>(index)]);
}

void PlayerSubtitlesController::KilledEnemy(int index) { LineAt(killEnemyTexts, index); }
void PlayerSubtitlesController::SpottedShooter(int index) { LineAt(spotShooterTexts, index); }
void PlayerSubtitlesController::SpottedEnemy(int index) { LineAt(spotEnemyTexts, index); }
void PlayerSubtitlesController::ShieldStarted() { NewSubtitleText(shieldStartText); }
void PlayerSubtitlesController::ShieldEnded() { NewSubtitleText(shieldEndText); }

// Only the exact word "hardcore" picks the hardcore line; any other mode gets the normal one.
void PlayerSubtitlesController::StartedGame(const std::string& mode) {
    NewSubtitleText(mode == "hardcore" ? startGameHardcoreText : startGameNormalText);
}

void PlayerSubtitlesController::MetAntiZudiz() { NewSubtitleText(antiZudizText); }
void PlayerSubtitlesController::MetFriend(int index) { LineAt(meetFriendTexts, index); }
void PlayerSubtitlesController::PowerupStarted(int index) { LineAt(powerupStartTexts, index); }

}  // namespace velkor
