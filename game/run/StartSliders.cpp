/*
 * Slides the start menu off and the HUD parts in, each set going by its start call and then driven
 * by Update. The start call zeroes the speed and raises a flag; Update moves the object while the
 * flag is up and drops it past a set line. A repeated start call restarts the acceleration from
 * wherever the object is.
 */
#include "game/run/StartSliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace velkor {

namespace {

// The speed is tested before the gain is added, so it can end up to one frame's gain above top.
void Accelerate(float& current, float top, float acceleration) {
    if (current < top) current += engine::Time::deltaTime() * acceleration;
}

}  // namespace

void StartMenuController::HideStartMenu() {
    currentSpeed_ = 0;
    lerpObject_ = true;
    // Play has begun under the leaving menu: touches go through it to the game, and its start
    // button takes no second press.
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
}

void StartMenuController::Update() {
    if (!lerpObject_) return;
    const engine::Vector3 at = transform().localPosition();
    if (at.y < kDisappearPosition.y) {
        Accelerate(currentSpeed_, speed, acceleration);
        // A step covers a share of the rest, so the target lies beyond the hiding line: at y =
        // 300, dt 0.02 and speed 4 it is 0.08 * 40 = 3.2.
        transform().SetLocalPosition(engine::Vector3::Lerp(
            at, kEndPosition, engine::Time::deltaTime() * currentSpeed_));
    } else {
        lerpObject_ = false;
        gameObject().SetActive(false);
    }
}

void StartUIController::StartMovingUI() {
    currentSpeed_ = 0;
    lerpObject = true;
}

void StartUIController::Update() {
    if (!lerpObject) return;
    auto& rt = engine::RectTransform::Of(gameObject());
    const engine::Vector2 at = rt.anchoredPosition();
    if (at.y < setPosition.y) {
        Accelerate(currentSpeed_, speed, acceleration);
        rt.SetAnchoredPosition(engine::Vector2::Lerp(at, {endPosition.x, endPosition.y},
                                                     engine::Time::deltaTime() * currentSpeed_));
    } else {
        rt.SetAnchoredPosition({endPosition.x, endPosition.y});
        lerpObject = false;
    }
}

}  // namespace velkor
