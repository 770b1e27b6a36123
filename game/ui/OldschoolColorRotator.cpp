/*
 * Counts a timer down by game time and, when it runs out, gives the target the current colour and
 * moves the index on. Start has to run before Update, since it copies the palette and sets the
 * first delay.
 */
#include "game/ui/OldschoolColorRotator.h"

#include "engine/core/Time.h"

namespace velkor {

namespace {

constexpr engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1};
}

}  // namespace

const std::array<engine::Color, OldschoolColorRotator::MAX_COLORS>&
OldschoolColorRotator::Palette() {
    static constexpr std::array<engine::Color, MAX_COLORS> kPalette{
        Rgb(255, 255, 255), Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),
        Rgb(0, 0, 255),     Rgb(128, 0, 0),     Rgb(0, 128, 0),   Rgb(0, 0, 128),
        Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 0), Rgb(128, 0, 128),
        Rgb(0, 128, 128),   Rgb(128, 128, 0),
    };
    return kPalette;
}

void OldschoolColorRotator::Start() {
    colors_ = Palette();
    nextTime_ = tuning.RotateTimeDelay;
}

void OldschoolColorRotator::Update() {
    nextTime_ -= engine::Time::deltaTime();
    engine::Graphic* target = ColorTarget.get();
    // Without a target the timer keeps falling, so one set later may be coloured at once.
    if (!target || nextTime_ > 0) return;
    // The overshoot is dropped: with a delay of 0.05 s and frames of 0.02 s, a step comes every
    // third frame.
    nextTime_ = tuning.RotateTimeDelay;
    target->color = colors_[static_cast<size_t>(currentColorIndex_)];
    currentColorIndex_ = (currentColorIndex_ + 1) % MAX_COLORS;
}

}  // namespace velkor
