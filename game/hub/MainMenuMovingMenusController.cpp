/*
 * Slides a panel up or down, with StartMovingUp and StartMovingDown raising a flag that Update
 * acts on each frame. Slide eases a fraction of the remaining way and sets the music from the new
 * height. Finish places the panel exactly on its end and tells the hub GUI when this panel is the
 * one that notifies.
 */
#include "game/hub/MainMenuMovingMenusController.h"

#include <cmath>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/hub/AptGUIManager.h"

namespace velkor {

void MainMenuMovingMenusController::Start() {
    rect_ = &engine::RectTransform::Of(gameObject());
    if (menuMusic && !menuMusicHpFilter)
        menuMusicHpFilter = menuMusic->GetComponent<engine::AudioHighPassFilter>();
}

void MainMenuMovingMenusController::StartMovingUp() {
    // Each slide starts from rest, and Slide builds the rate up again.
    currentSpeed = 0;
    lerpObjectUp = true;
}

void MainMenuMovingMenusController::StartMovingDown() {
    currentSpeed = 0;
    lerpObjectDown = true;
}

float MainMenuMovingMenusController::Ratio(float y) const {
    // A threshold of 0 is refused by the validator; here it leaves the music as if down.
    return tuning.setPositionUp.y != 0 ? y / tuning.setPositionUp.y : 0;
}

// Clamped, so the volume stays between its two settings even past the threshold. With the
// defaults, y = 179 is half way and gives 0.7 - 0.4 * 0.5 = 0.5.
float MainMenuMovingMenusController::VolumeAt(float y) const {
    return tuning.volumeDefault +
           (tuning.volumeApt - tuning.volumeDefault) * engine::Mathf::Clamp01(Ratio(y));
}

// Not clamped like the volume: y = 179 gives 1000 Hz and y = 360 slightly over 2000. The absolute
// value keeps the cut-off from going negative when the panel is below 0.
float MainMenuMovingMenusController::CutoffAt(float y) const {
    return std::fabs(Ratio(y) * tuning.hpFreqApt);
}

void MainMenuMovingMenusController::Update() {
    if (!rect_) return;
    if (lerpObjectUp) {
        const float y = rect_->anchoredPosition().y;
        if (y < tuning.setPositionUp.y) {
            Slide(tuning.endPositionUp);
        } else {
            // At or past the threshold: a panel sitting exactly on it ends its slide too.
            Finish(tuning.endPositionUp);
            lerpObjectUp = false;
        }
    }
    if (lerpObjectDown) {
        const float y = rect_->anchoredPosition().y;
        if (y > tuning.setPositionDown.y) {
            Slide(tuning.endPositionDown);
        } else {
            Finish(tuning.endPositionDown);
            lerpObjectDown = false;
        }
    }
}

void MainMenuMovingMenusController::Slide(engine::Vector3 end) {
    const float dt = engine::Time::deltaTime();
    if (currentSpeed < tuning.speed) currentSpeed += dt * tuning.acceleration;
    const engine::Vector2 from = rect_->anchoredPosition();
    // Each step covers a share of what remains, so the panel slows as it nears the end and would
    // creep there for long. That is why the thresholds lie 2 units short of the ends and Finish
    // covers the rest.
    const engine::Vector3 p = engine::Vector3::Lerp({from.x, from.y, 0}, end, dt * currentSpeed);
    rect_->SetAnchoredPosition({p.x, p.y});
    if (tuning.notifyGuiManagerAndSound && menuMusic) {
        if (menuMusicHpFilter) menuMusicHpFilter->SetCutoffFrequency(CutoffAt(p.y));
        menuMusic->SetVolume(VolumeAt(p.y));
    }
}

void MainMenuMovingMenusController::Finish(engine::Vector3 end) {
    rect_->SetAnchoredPosition({end.x, end.y});
    if (tuning.notifyGuiManagerAndSound && theAptGUIManager)
        theAptGUIManager->ApartmentAnimationFinished();
}

}  // namespace velkor
