/*
 * Each offset is added to the place recorded at start, not to the last position, so the text
 * cannot drift.
 */
#include "game/ui/UITextShakingSimple.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace velkor {

void UITextShakingSimple::Start() {
    startPos_ = transform().localPosition();
    placed_ = true;
}

void UITextShakingSimple::OnDisable() {
    // Before Start has run, startPos_ is still zero and would move the text.
    if (placed_) transform().SetLocalPosition(startPos_);
}

void UITextShakingSimple::Update() {
    if (!shouldShake_ || engine::Time::timeScale() <= 0) return;
    transform().SetLocalPosition(startPos_ + jitter_.Next(tuning.magnitude));
}

}  // namespace velkor
