/*
 * Fades a sprite by swapping fixed colours as time adds up, then disables its own object. OnEnable
 * rewinds the time and the colour, so an object that is used again starts at full strength.
 */
#include "game/run/DashVFXController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void DashVFXController::Awake() {
    sprite_ = GetComponent<engine::SpriteRenderer>();
    // Worked out once, so timeToFade has to be set before Awake: 0.5 gives steps of 0.1.
    timeToSwitchColor_ = timeToFade / 5;
}

void DashVFXController::OnEnable() {
    currentColor_ = 0;
    fadingTime_ = 0;
    if (sprite_) sprite_->color = colors[0];
}

void DashVFXController::Update() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (c && c->bonusLevelActive) {
        currentColor_ = 0;
        fadingTime_ = 0;
        if (sprite_) sprite_->color = colors[0];
        gameObject().SetActive(false);
        return;
    }
    fadingTime_ += engine::Time::deltaTime();
    // Every second frame is often enough for a five-step fade.
    if (++frames_ % 2 != 0) return;
    // Rounds to the nearest step: with steps of 0.1, 0.04 s gives 0, 0.06 s gives 1 and 0.46 s
    // already gives 5.
    int index = timeToSwitchColor_ > 0
                    ? static_cast<int>(std::nearbyint(fadingTime_ / timeToSwitchColor_))
                    : 5;
    // The colours end at index 4, so 5 has to leave before the lookup.
    if (index >= 5) {
        gameObject().SetActive(false);
        return;
    }
    if (index != currentColor_) {
        currentColor_ = index;
        if (sprite_) sprite_->color = colors[static_cast<size_t>(index)];
    }
}

}  // namespace velkor
