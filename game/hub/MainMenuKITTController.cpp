/*
 * Keeps one car crossing the menu: the KITTDriveBy coroutine waits a random pause, starts a drive
 * through StartMovingKITT, then waits out the drive. Update does the moving, and lerpObject tells
 * it that a drive is under way. The position itself decides when a drive ends, by passing
 * setPosition.x.
 */
#include "game/hub/MainMenuKITTController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace velkor {

void MainMenuKITTController::Start() {
    rect_ = &engine::RectTransform::Of(gameObject());
    StartCoroutine(&MainMenuKITTController::KITTDriveBy);
}

engine::Routine MainMenuKITTController::KITTDriveBy() {
    for (;;) {
        co_await engine::WaitSeconds{
            engine::Random::Range(tuning.minTimeToWait, tuning.maxTimeToWait)};
        StartMovingKITT();
        co_await engine::WaitSeconds{tuning.timeForDrive};
    }
}

void MainMenuKITTController::StartMovingKITT() {
    // A drive still under way is left to finish instead of jumping back to the start.
    if (lerpObject) return;
    engine::RectTransform::Of(gameObject())
        .SetAnchoredPosition({tuning.startPosition.x, tuning.startPosition.y});
    currentTime = 0;
    lerpObject = true;
}

void MainMenuKITTController::Update() {
    if (!rect_) return;
    const float x = rect_->anchoredPosition().x;
    if (x < tuning.setPosition.x && lerpObject) {
        // A drive time of 0 (refused by the validator) puts the car at its end at once.
        auto progress = [&] {
            return tuning.timeForDrive > 0 ? currentTime / tuning.timeForDrive : 1;
        };
        if (progress() < 1) currentTime += engine::Time::deltaTime();
        // With the default tuning, x passes 400 after about 2.93 of the 3 seconds, and the next
        // update snaps the car to 420.
        const engine::Vector3 p =
            engine::Vector3::Lerp(tuning.startPosition, tuning.endPosition, progress());
        rect_->SetAnchoredPosition({p.x, p.y});
    } else if (x > tuning.setPosition.x) {
        rect_->SetAnchoredPosition({tuning.endPosition.x, tuning.endPosition.y});
        currentTime = 0;
        lerpObject = false;
    }
}

}  // namespace velkor
