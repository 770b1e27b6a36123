#include "game/run/FPSCounter.h"

#include <cmath>

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void FPSCounter::Awake() {
    if (engine::Text* t = fpsCounter.get()) authoredColor_ = t->color;
}

void FPSCounter::Update() {
    // Real time: the game's frame time is 0 while paused, and 1 / 0 has no rate to show.
    const float frame = engine::Time::unscaledDeltaTime();
    if (!(frame > 0) || !std::isfinite(frame)) return;
    // The first measured frame starts the average, so the early readings are not ten times off.
    if (deltaTime_ <= 0)
        deltaTime_ = frame;
    else
        deltaTime_ += (frame - deltaTime_) * kSmoothing;
}

std::string FPSCounter::Reading() const {
    GlobalGameController* c = Record();
    if (c && c->gamePaused) return "FPS:PAUSED";
    const int64_t rate = deltaTime_ > 0 ? engine::RoundToInt64(1.0f / deltaTime_) : 0;
    return "FPS:" + std::to_string(rate);
}

void FPSCounter::OnGUI() {
    engine::Text* t = fpsCounter.get();
    if (!t) return;
    GlobalGameController* c = Record();
    t->color = c && c->gamePaused ? engine::Color::white() : authoredColor_;
    t->text = Reading();
}

}  // namespace velkor
