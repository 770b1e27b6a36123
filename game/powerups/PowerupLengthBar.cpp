/*
 * Turns the time left of a running powerup into the bar's x scale. ActivatePowerup loads the full
 * time and the colour, Update counts down and rescales each frame, and OnDisable empties the bar
 * unless the game is paused. Reaching zero does not clear powerupActive; OnDisable does.
 */
#include "game/powerups/PowerupLengthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

constexpr engine::Color Rgba8(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1};
}

}  // namespace

// An unknown kind returns false and leaves `out` untouched, so ActivatePowerup keeps the bar's
// previous colour while the countdown still runs.
bool PowerupLengthBar::KindColor(int kind, engine::Color& out) {
    switch (kind) {
        case 0:
            out = Rgba8(0, 254, 255);
            return true;
        case 1:
            out = Rgba8(254, 255, 0);
            return true;
        case 2:
            out = Rgba8(0, 255, 116);
            return true;
        case 3:
            out = Rgba8(255, 0, 178);
            return true;
        default:
            return false;
    }
}

void PowerupLengthBar::Start() {
    image_ = GetComponent<engine::Image>();
}

void PowerupLengthBar::SetXScale(float x) {
    engine::Vector3 s = transform().localScale();
    transform().SetLocalScale({x, s.y, s.z});
}

void PowerupLengthBar::ActivatePowerup(float length, int kind) {
    fullTime = currentTime = length;
    currentXScale = kDefaultXScale;
    powerupActive = true;
    engine::Color c;
    if (!KindColor(kind, c)) return;
    // Covers a pickup that arrives before Start has found the image.
    if (!image_) image_ = GetComponent<engine::Image>();
    if (engine::Image* image = image_.get()) image->color = c;
}

void PowerupLengthBar::Update() {
    if (!powerupActive) return;
    currentTime -= engine::Time::deltaTime();
    // A powerup of no length shows an empty bar.
    currentXScale = fullTime > 0 ? kDefaultXScale * currentTime / fullTime : 0;
    // currentTime keeps falling past zero, so the raw scale can go negative and is clamped here.
    // With a length of 5 and 2 seconds left it is 600 * 2 / 5 = 240.
    SetXScale(engine::Mathf::Clamp(currentXScale, 0.0f, kDefaultXScale));
}

void PowerupLengthBar::OnDisable() {
    if (RecordFlag(&GlobalGameController::gamePaused)) return;
    SetXScale(0);
    currentXScale = 0;
    currentTime = 0;
    powerupActive = false;
}

}  // namespace velkor
