#include "game/ui/UITextShaking.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void UITextShaking::Start() {
    startPos_ = transform().localPosition();
    if (!textObj_) textObj_ = GetComponent<engine::Text>();
}

void UITextShaking::ShakeText() {
    // A shake from rest takes the place afresh: the layout may have moved the text since start.
    if (!shouldShake_) startPos_ = transform().localPosition();
    shouldShake_ = true;
    ++startShakeCounter_;
    SetColor(tuning.blinkingColor);
    Invoke(&UITextShaking::StopShakeText, tuning.shakeTime);
    Invoke(&UITextShaking::StopTextBlinking, tuning.blinkTime);
}

void UITextShaking::StopShakeText() {
    ++stopShakeCounter_;
    // Only the latest shake's timer ends the shake.
    if (stopShakeCounter_ != startShakeCounter_) return;
    shouldShake_ = false;
    transform().SetLocalPosition(startPos_);
}

void UITextShaking::StopTextBlinking() {
    SetColor(tuning.defaultColor);
}

void UITextShaking::StopShakeTextNow() {
    CancelInvoke(&UITextShaking::StopShakeText);
    const bool wasShaking = shouldShake_;
    shouldShake_ = false;
    stopShakeCounter_ = startShakeCounter_;
    if (wasShaking) transform().SetLocalPosition(startPos_);
    SetColor(tuning.defaultColor);
}

void UITextShaking::Update() {
    if (!shouldShake_ || engine::Time::timeScale() <= 0) return;
    transform().SetLocalPosition(startPos_ + jitter_.Next(tuning.magnitude));
    if (RecordFlag(&GlobalGameController::bonusLevelActive)) StopShakeTextNow();
}

void UITextShaking::SetColor(engine::Color c) {
    // A shake can come before the first frame of the counter.
    if (!textObj_) textObj_ = GetComponent<engine::Text>();
    if (engine::Text* text = textObj_.get()) text->color = c;
}

}  // namespace velkor
